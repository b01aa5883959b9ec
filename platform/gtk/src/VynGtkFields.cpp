// One-line editors, password editors, spinners, combos and selector lists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgUser.h"
#include "VynGtkBinding.h"
#include "VynGtkWindow.h"

namespace {

constexpr int lineHeight = 24;      // pixels of a list's line
constexpr int widestListLine = 480; // a list is as wide as its longest line up to this

// Positions in a GTK text count characters, the toolkit's UTF-16 units: a
// character above U+FFFF is two units. Both walk the entry's own UTF-8 text, so a
// password is never copied for it.
int unitsBefore(const char* utf8, int characters) {
    int units = 0;
    for (const char* at = utf8; *at && characters > 0; at = g_utf8_next_char(at), --characters)
        units += g_utf8_get_char(at) > 0xFFFF ? 2 : 1;
    return units;
}
int charactersBefore(const char* utf8, int units) {
    int characters = 0;
    for (const char* at = utf8; *at && units > 0; at = g_utf8_next_char(at), ++characters)
        units -= g_utf8_get_char(at) > 0xFFFF ? 2 : 1;
    return characters;
}

// A one-line editor as a GTK entry, a password editor as a password entry: GTK keeps
// its text out of accessible names and off the clipboard, and so does this binding
// (its text is never a tooltip, a label or a dump).
class EntryBinding : public VynGtkBinding {
public:
    EntryBinding(VynGtkWindow& window, VynDlgEditor& editor, GtkWidget* entry)
        : VynGtkBinding(window, editor, entry), _editor(editor) {
        gtk_editable_set_width_chars(GTK_EDITABLE(entry),
                                     editor.GetVisibleTextWidth() > 0 ? editor.GetVisibleTextWidth() : 10);
        gtk_editable_set_editable(GTK_EDITABLE(entry), !(editor.GetStyle() & VynDlgEditorReadOnly));
        Connect(entry, "changed", G_CALLBACK(+[](GtkEditable* gtk, gpointer self) {
                    static_cast<EntryBinding*>(self)->Typed(gtk);
                }));
        Connect(entry, "notify::cursor-position", G_CALLBACK(+[](GObject* gtk, GParamSpec*, gpointer self) {
                    static_cast<EntryBinding*>(self)->Selected(GTK_EDITABLE(gtk));
                }));
        Connect(entry, "notify::selection-bound", G_CALLBACK(+[](GObject* gtk, GParamSpec*, gpointer self) {
                    static_cast<EntryBinding*>(self)->Selected(GTK_EDITABLE(gtk));
                }));
        Connect(entry, "activate", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                    auto* binding = static_cast<EntryBinding*>(self);
                    binding->Act([&] { VynUser::Validate(&binding->_editor); });
                }));
    }
    std::string ShownText() const override { return IsPassword() ? std::string() : Text(); }
    void Sync() override {
        auto* entry = GTK_EDITABLE(Outer());
        const bool changed = _editor.GetRevision() != _seenRevision; // by the program
        if (changed) gtk_editable_set_text(entry, _editor.GetText().ConvertToChar());
        int start = 0, end = 0;
        _editor.GetSelection(start, end);
        if (changed || start != _seenStart || end != _seenEnd) {
            const char* shown = gtk_editable_get_text(entry);
            gtk_editable_select_region(entry, charactersBefore(shown, start), charactersBefore(shown, end));
        }
        Remember();
        VynGtkNameField(Outer(), _editor, "");
    }

private:
    bool IsPassword() const { return _editor.GetStyle() & VynDlgEditorPassword; }
    std::string Text() const { return gtk_editable_get_text(GTK_EDITABLE(Outer())); }
    void Typed(GtkEditable* entry) {
        Act([&] {
            VynUser::Type(&_editor, VynUnicodeString(gtk_editable_get_text(entry)));
            Remember();
        });
    }
    void Selected(GtkEditable* entry) {
        int start = 0, end = 0;
        if (!gtk_editable_get_selection_bounds(entry, &start, &end))
            start = end = gtk_editable_get_position(entry);
        const char* shown = gtk_editable_get_text(entry);
        start = unitsBefore(shown, start);
        end = unitsBefore(shown, end);
        Act([&] {
            VynUser::Select(&_editor, start, end);
            Remember();
        });
    }
    // What the entry shows of the toolkit's editor: its text as of that revision, its
    // selection. No copy of the text is kept, a password's included.
    void Remember() {
        _seenRevision = _editor.GetRevision();
        _editor.GetSelection(_seenStart, _seenEnd);
    }

    VynDlgEditor& _editor;
    // These starting values make the first Sync see a difference: no selection starts at -1, and
    // the revision is the largest an unsigned can hold.
    unsigned _seenRevision = ~0u;
    int _seenStart = -1, _seenEnd = -1;
};

// Reads the precision out of a printf format: "%.2f" gives 2. The doubled percent sign matches a
// literal one, so a format without a point right after it, such as "%d" or "%5.2f", does not match
// and gives 0.
int digitsOf(const std::string& format) {
    int digits = 0;
    return std::sscanf(format.c_str(), "%%.%df", &digits) == 1 ? digits : 0;
}

class SpinnerBinding : public VynGtkBinding {
public:
    SpinnerBinding(VynGtkWindow& window, VynDlgSpinner& spinner)
        // The toolkit keeps the range: a value past it comes back clamped.
        : VynGtkBinding(window, spinner, gtk_spin_button_new_with_range(-1e9, 1e9, 1)), _spinner(spinner) {
        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(Outer()),
                                   static_cast<guint>(digitsOf(spinner.GetFormat())));
        VynGtkEnterPressesDefault(Outer());
        Connect(Outer(), "value-changed", G_CALLBACK(+[](GtkSpinButton* gtk, gpointer self) {
                    auto* binding = static_cast<SpinnerBinding*>(self);
                    binding->Act(
                        [&] { VynUser::SetValue(&binding->_spinner, gtk_spin_button_get_value(gtk)); });
                }));
    }
    std::string ShownText() const override { return gtk_editable_get_text(GTK_EDITABLE(Outer())); }
    void Sync() override {
        if (gtk_spin_button_get_value(GTK_SPIN_BUTTON(Outer())) != _spinner.GetCurrentValue())
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(Outer()), _spinner.GetCurrentValue());
        VynGtkNameField(Outer(), _spinner, ShownText());
    }

private:
    VynDlgSpinner& _spinner;
};

// The lines of a list or the entries of a combo, in UTF-8.
template <class Lines> std::vector<std::string> linesOf(const Lines& widget) {
    std::vector<std::string> lines;
    for (int line = 0; line < widget.GetLineCount(); ++line) {
        VynUnicodeString text;
        widget.GetLine(text, line);
        lines.emplace_back(text.ConvertToChar());
    }
    return lines;
}

// A combo as a drop-down of its entries.
class ComboBinding : public VynGtkBinding {
public:
    ComboBinding(VynGtkWindow& window, VynDlgCombo& combo)
        : VynGtkBinding(window, combo,
                        gtk_drop_down_new(G_LIST_MODEL(gtk_string_list_new(nullptr)), nullptr)),
          _combo(combo) {
        Connect(Outer(), "notify::selected", G_CALLBACK(+[](GObject* gtk, GParamSpec*, gpointer self) {
                    auto* binding = static_cast<ComboBinding*>(self);
                    const guint selected = gtk_drop_down_get_selected(GTK_DROP_DOWN(gtk));
                    if (selected != GTK_INVALID_LIST_POSITION)
                        binding->Act(
                            [&] { VynUser::SelectEntry(&binding->_combo, static_cast<int>(selected)); });
                }));
    }
    std::string ShownText() const override {
        const int selected = _combo.GetSelect();
        return selected >= 0 && selected < static_cast<int>(_shown.size())
                   ? _shown[static_cast<std::size_t>(selected)]
                   : "";
    }
    void Sync() override {
        auto* dropDown = GTK_DROP_DOWN(Outer());
        if (std::vector<std::string> entries = linesOf(_combo); entries != _shown) {
            _shown = std::move(entries);
            _widthHeld = false;
            std::vector<const char*> strings;
            for (const std::string& entry : _shown)
                strings.push_back(entry.c_str());
            strings.push_back(nullptr);
            GtkStringList* model = gtk_string_list_new(strings.data());
            gtk_drop_down_set_model(dropDown, G_LIST_MODEL(model));
            g_object_unref(model);
        }
        const int selected = _combo.GetSelect();
        gtk_drop_down_set_selected(dropDown,
                                   selected < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(selected));
        if (!_widthHeld) HoldWidestWidth();
        VynGtkNameField(Outer(), _combo, ShownText());
        // The button that opens the list takes the focus: it is read as the drop-down.
        if (GtkWidget* opener = gtk_widget_get_first_child(Outer()))
            VynGtkNameField(opener, _combo, ShownText(), Outer());
    }

private:
    int TextWidth(const std::string& text) const {
        PangoLayout* layout = gtk_widget_create_pango_layout(Outer(), text.c_str());
        int width = 0;
        pango_layout_get_pixel_size(layout, &width, nullptr);
        g_object_unref(layout);
        return width;
    }
    // As wide as its widest entry, whichever is shown: the widgets beside it stay put.
    void HoldWidestWidth() {
        if (_shown.empty()) return;
        int natural = 0, widest = 0;
        gtk_widget_measure(Outer(), GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &natural, nullptr, nullptr);
        for (const std::string& entry : _shown)
            widest = std::max(widest, TextWidth(entry));
        gtk_widget_set_size_request(Outer(), natural - TextWidth(ShownText()) + widest, -1);
        _widthHeld = true;
    }

    VynDlgCombo& _combo;
    std::vector<std::string> _shown;
    bool _widthHeld = false;
};

// A selector list as a list box in a scrolled window, as many lines tall as the
// layout made it and as wide as its longest line up to a cap; a line cut to fit
// loses its middle (a path keeps its root and its last folder) and shows itself
// whole as its tooltip.
class ListBinding : public VynGtkBinding {
public:
    ListBinding(VynGtkWindow& window, VynDlgSelectorList& list)
        : VynGtkBinding(window, list, VynGtkScrolledWindow()), _list(list),
          _box(GTK_LIST_BOX(gtk_list_box_new())) {
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Outer()), GTK_WIDGET(_box));
        gtk_scrolled_window_set_has_frame(GTK_SCROLLED_WINDOW(Outer()), TRUE);
        gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(Outer()), TRUE);
        gtk_scrolled_window_set_max_content_width(GTK_SCROLLED_WINDOW(Outer()), widestListLine);
        VynGtkEnterPressesDefault(GTK_WIDGET(_box));
        Connect(_box, "row-selected", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow* row, gpointer self) {
                    auto* binding = static_cast<ListBinding*>(self);
                    if (row)
                        binding->Act(
                            [&] { VynUser::SelectLine(&binding->_list, gtk_list_box_row_get_index(row)); });
                }));
    }
    std::string ShownText() const override { return VynGtkJoinLines(_shown); }
    GtkWidget* Focusable() const override { return GTK_WIDGET(_box); }
    void Sync() override {
        if (std::vector<std::string> lines = linesOf(_list); lines != _shown) {
            _shown = std::move(lines);
            while (GtkListBoxRow* row = gtk_list_box_get_row_at_index(_box, 0))
                gtk_list_box_remove(_box, GTK_WIDGET(row));
            for (const std::string& line : _shown) {
                GtkWidget* label = gtk_label_new(line.c_str());
                gtk_label_set_xalign(GTK_LABEL(label), 0);
                gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
                gtk_widget_set_tooltip_text(label, line.c_str());
                gtk_list_box_append(_box, label);
                gtk_accessible_update_property(GTK_ACCESSIBLE(gtk_widget_get_parent(label)),
                                               GTK_ACCESSIBLE_PROPERTY_LABEL, line.c_str(), -1);
            }
        }
        int selected = -1;
        if (_list.GetSelect(&selected, 1) == 1)
            gtk_list_box_select_row(_box, gtk_list_box_get_row_at_index(_box, selected));
        else
            gtk_list_box_unselect_all(_box);
        VynGtkNameField(GTK_WIDGET(_box), _list, "");
        const int lines = _list.GetVisibleLineCount() > 0 ? _list.GetVisibleLineCount() : 5;
        gtk_widget_set_size_request(Outer(), -1, lines * lineHeight);
    }

private:
    VynDlgSelectorList& _list;
    GtkListBox* _box;
    std::vector<std::string> _shown;
};

} // namespace

// A multi-line editor is turned away by the first test and, matching none of the other types, ends
// at nullptr. The password style picks the entry widget; EntryBinding handles both through the
// GtkEditable interface.
std::unique_ptr<VynGtkBinding> VynGtkMakeField(VynGtkWindow& window, VynDialog& widget) {
    if (auto* editor = dynamic_cast<VynDlgEditor*>(&widget);
        editor && !(editor->GetStyle() & VynDlgEditorMultiLine))
        return std::make_unique<EntryBinding>(
            window, *editor,
            editor->GetStyle() & VynDlgEditorPassword ? gtk_password_entry_new() : gtk_entry_new());
    if (auto* spinner = dynamic_cast<VynDlgSpinner*>(&widget))
        return std::make_unique<SpinnerBinding>(window, *spinner);
    if (auto* combo = dynamic_cast<VynDlgCombo*>(&widget))
        return std::make_unique<ComboBinding>(window, *combo);
    if (auto* list = dynamic_cast<VynDlgSelectorList*>(&widget))
        return std::make_unique<ListBinding>(window, *list);
    return nullptr;
}
