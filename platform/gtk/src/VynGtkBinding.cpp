/*
 * Holds what the GTK bindings share: signal bookkeeping, the choice of binding for a toolkit
 * widget, and helpers for keys, accessible names and text. A signal connected here carries its
 * binding as user data; the binding's action runs only while the window is not syncing, and the
 * session then brings the windows in step. Toolkit text is UTF-16 and is converted to UTF-8 on its
 * way to GTK.
 */
#include "VynGtkBinding.h"

#include <cstring>

#include "VynDialog.h"
#include "VynDlgTreeView.h"
#include "VynGtkState.h"
#include "VynGtkWindow.h"
#include "VynUtf.h"

VynGtkBinding::VynGtkBinding(VynGtkWindow& window, VynDialog& widget, GtkWidget* outer)
    : _window(window), _widget(widget), _outer(outer), _watch(&widget) {}

// The list keeps plain pointers without a reference, so each connected instance must still exist
// here. An instance listed twice does no harm: the first pass removes all its handlers for this
// binding and the second finds none.
VynGtkBinding::~VynGtkBinding() {
    for (gpointer instance : _connected)
        g_signal_handlers_disconnect_by_data(instance, this);
}

void VynGtkBinding::Connect(gpointer instance, const char* signal, GCallback callback) {
    g_signal_connect(instance, signal, callback, this);
    _connected.push_back(instance);
}

bool VynGtkBinding::Quiet() const { return _window.Syncing(); }

// Defined here because the header only forward declares VynGtkWindow, while the Act template there
// needs this call.
void VynGtkBinding::AfterAction() { _window.Session().AfterAction(); }

// Defaults for bindings that hold no children; a container overrides them together with
// HoldsChildren.
void VynGtkBinding::Adopt(VynGtkBinding&) {}
void VynGtkBinding::Place(VynGtkBinding&, const VynGtkCell&) {}
void VynGtkBinding::Drop(GtkWidget*) {}

std::unique_ptr<VynGtkBinding> VynGtkMakeBinding(VynGtkWindow& window, VynDialog& widget) {
    // A tree view is settled before the other makers are asked. Each of those returns null for a
    // widget it does not take, which passes it to the next, so their order decides when more than
    // one would accept it; the face maker comes last and its result is returned as it is.
    if (VynDlgTreeViewOf(widget)) return VynGtkMakeTree(window, widget);
    if (auto made = VynGtkMakeButton(window, widget)) return made;
    if (auto made = VynGtkMakeField(window, widget)) return made;
    if (auto made = VynGtkMakeTextView(window, widget)) return made;
    if (auto made = VynGtkMakeContainer(window, widget)) return made;
    return VynGtkMakeFace(window, widget);
}

void VynGtkEnterPressesDefault(GtkWidget* widget) {
    GtkEventController* keys = gtk_event_controller_key_new();
    // In the capture phase the key arrives here before the widget or a child inside it can use it
    // up.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed",
                     G_CALLBACK(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                                    gpointer gtk) -> gboolean {
                         const bool enter = keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter ||
                                            keyval == GDK_KEY_ISO_Enter;
                         if (!enter || (state & (GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SHIFT_MASK)))
                             return FALSE;
                         // The typed digits must become the value before the default button acts,
                         // or its handler would read the old number.
                         if (GTK_IS_SPIN_BUTTON(gtk)) gtk_spin_button_update(GTK_SPIN_BUTTON(gtk));
                         // The result tells GTK whether the key was used: without such an action
                         // it is FALSE and Enter goes on to the widget.
                         return gtk_widget_activate_action(GTK_WIDGET(gtk), "default.activate", nullptr);
                     }),
                     widget);
    // The widget takes ownership of the controller, so nothing is left to release.
    gtk_widget_add_controller(widget, keys);
}

void VynGtkNameField(GtkWidget* accessible, const VynDialog& widget, const std::string& shown,
                     GtkWidget* labelled) {
    GList* labels = gtk_widget_list_mnemonic_labels(labelled ? labelled : accessible);
    GtkWidget* label = labels ? GTK_WIDGET(labels->data) : nullptr;
    // Only the list belongs to the caller; the label itself stays with its own parent.
    g_list_free(labels);
    if (label) {
        // An earlier call may have set a text as the name when there was no label yet; it is
        // cleared so that the label alone names the field.
        gtk_accessible_reset_property(GTK_ACCESSIBLE(accessible), GTK_ACCESSIBLE_PROPERTY_LABEL);
        gtk_accessible_update_relation(GTK_ACCESSIBLE(accessible), GTK_ACCESSIBLE_RELATION_LABELLED_BY, label,
                                       nullptr, -1);
        return;
    }
    const std::string help = VynGtkUtf8(widget.GetShortHelp().View());
    gtk_accessible_update_property(GTK_ACCESSIBLE(accessible), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   (help.empty() ? shown : help).c_str(), -1);
}

// A lone surrogate becomes U+FFFD, one character for one unit.
std::string VynGtkUtf8(std::u16string_view text) { return VynUtf8FromUtf16(text); }

bool VynGtkIsPairAt(std::u16string_view text, std::size_t at) { return VynIsSurrogatePairAt(text, at); }

std::string VynGtkTitle(const VynDialog& widget) { return VynGtkUtf8(widget.GetTitle().View()); }

// The index counts UTF-16 units, so marking comes before the conversion. "a_bc" with index 2
// becomes "a___bc": a doubled underscore, then the mark before b. An index that falls on an
// underscore adds just one, which GTK shows as a plain underscore without a mnemonic.
std::string VynGtkMnemonicText(std::u16string_view text, int index) {
    std::u16string marked;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'_' || static_cast<int>(at) == index) marked += u'_';
        marked += text[at];
    }
    return VynGtkUtf8(marked);
}

std::string VynGtkMnemonicTitle(const VynDialog& widget, int index) {
    return VynGtkMnemonicText(widget.GetTitle().View(), index);
}

void VynGtkSetMnemonicLabel(GtkButton* button, const std::string& marked) {
    gtk_button_set_use_underline(button, TRUE);
    // An unchanged label is not set again, and a button without one counts as empty.
    if (marked != (gtk_button_get_label(button) ? gtk_button_get_label(button) : ""))
        gtk_button_set_label(button, marked.c_str());
    // Its label reads it; GTK's own name would add the text with its mark.
    gtk_accessible_reset_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL);
}

GtkWidget* VynGtkScrolledWindow() {
    GtkWidget* scrolled = gtk_scrolled_window_new();
    gtk_widget_set_focusable(scrolled, FALSE);
    return scrolled;
}

std::string VynGtkJoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Compares addresses, not texts, so a later line equal to the first still gets its
        // separator: "a", "", "a" gives "a\n\na".
        if (&line != &lines.front()) text += '\n';
        text += line;
    }
    return text;
}

// The result points to a string literal, so it stays valid and must not be freed. A name outside
// the table gets the "image-missing" icon, never null.
const char* VynGtkThemeIcon(const std::string& toolkitIcon) {
    static const struct {
        const char *toolkit, *theme;
    } icons[] = {
        {"VynDlgAddDir", "folder-new-symbolic"},      {"VynDlgMoveUp", "go-up-symbolic"},
        {"VynDlgMoveDown", "go-down-symbolic"},       {"VynDlgDelete", "edit-delete-symbolic"},
        {"I_Options", "preferences-system-symbolic"},
    };
    for (const auto& icon : icons)
        if (toolkitIcon == icon.toolkit) return icon.theme;
    return "image-missing";
}
