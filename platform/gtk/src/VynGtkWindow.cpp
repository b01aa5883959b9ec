#include "VynGtkWindow.h"

#include <algorithm>
#include <map>
#include <set>

#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgInteraction.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynGtkState.h"

namespace {

constexpr int spacing = 6, margin = 12;
// The layout's extra room that shows which rows and columns stretch.
constexpr int growWidth = 8, growHeight = 4;

bool hiddenByProgram(const VynDialog& widget) {
    for (const VynDialog* at = &widget; at; at = at->GetParentWidget()) {
        if (at->GetVisibility() != VynDlgShow) return true;
        if (dynamic_cast<const VynDlgWindow*>(at)) break;
    }
    return false;
}

// Where each start lies among the sorted distinct starts; how many starts a run covers.
int indexOf(const std::vector<int>& starts, int at) {
    return static_cast<int>(std::lower_bound(starts.begin(), starts.end(), at) - starts.begin());
}
int spanOf(const std::vector<int>& starts, int from, int length) {
    return std::max(1, indexOf(starts, from + length) - indexOf(starts, from));
}

GtkAlign alignOf(int justification, int startBit, int endBit, int centerBit) {
    if (justification & centerBit) return GTK_ALIGN_CENTER;
    const bool start = justification & startBit, end = justification & endBit;
    return start == end ? GTK_ALIGN_FILL : start ? GTK_ALIGN_START : GTK_ALIGN_END;
}

void align(GtkWidget* gtk, const VynDialog& widget) {
    const int justification = widget.GetGridConstraints().justification;
    gtk_widget_set_halign(
        gtk, alignOf(justification, VynDlgJustifyLeft, VynDlgJustifyRight, VynDlgJustifyCenterHorizontally));
    GtkAlign vertical =
        alignOf(justification, VynDlgJustifyTop, VynDlgJustifyBottom, VynDlgJustifyCenterVertically);
    // Widgets drawn on one line never grow taller.
    if (vertical == GTK_ALIGN_FILL && VynDlgKindOf(widget) == VynDlgKind::OneLine)
        vertical = GTK_ALIGN_CENTER;
    gtk_widget_set_valign(gtk, vertical);
}

} // namespace

VynGtkWindow::VynGtkWindow(VynGtkSession::State& session, VynDlgWindow& window, const VynGtkRun& how,
                           GtkWindow* below)
    : _session(session), _window(window), _watch(&window), _how(how) {
    _native = GTK_WINDOW(gtk_window_new());
    if (below) {
        gtk_window_set_transient_for(_native, below);
        gtk_window_set_modal(_native, TRUE);
    }
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, spacing);
    for (auto side : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom, gtk_widget_set_margin_start,
                      gtk_widget_set_margin_end})
        side(box, margin);
    auto root = VynGtkMakeBinding(*this, window);
    gtk_widget_set_vexpand(root->Outer(), TRUE);
    gtk_box_append(GTK_BOX(box), root->Outer());
    _order.push_back(root.get());
    _bindings.emplace(&window, std::move(root));
    AddButtons(how, box);
    gtk_window_set_child(_native, box);
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(KeyPressed), this);
    gtk_widget_add_controller(GTK_WIDGET(_native), keys);
    g_signal_connect(_native, "close-request", G_CALLBACK(CloseRequested), this);
    g_signal_connect_swapped(_native, "realize", G_CALLBACK(+[](VynGtkWindow* self) { self->WatchFrames(); }),
                             this);
    Sync();
    FocusFirst();
    if (how.large) gtk_window_set_default_size(_native, 900, 640);
    gtk_window_present(_native);
}

void VynGtkWindow::WatchFrames() {
    if (_session.dumpFile.empty()) return;
    _clock = gtk_widget_get_frame_clock(GTK_WIDGET(_native));
    _painted = g_signal_connect_swapped(_clock, "after-paint",
                                        G_CALLBACK(+[](VynGtkWindow* self) { self->_session.Dump(); }), this);
}

VynGtkWindow::~VynGtkWindow() {
    if (_clock) g_signal_handler_disconnect(_clock, _painted);
    g_signal_handlers_disconnect_by_data(_native, this);
    _order.clear();
    _bindings.clear();
    gtk_window_destroy(_native);
}

void VynGtkWindow::AddButtons(const VynGtkRun& how, GtkWidget* box) {
    for (const std::u16string& line : how.message) {
        _added.push_back(gtk_label_new(VynGtkUtf8(line).c_str()));
        gtk_box_append(GTK_BOX(box), _added.back());
    }
    if (!how.okCancel && !how.okOnly) return;
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, spacing);
    gtk_widget_set_halign(row, GTK_ALIGN_END);
    auto add = [&](const char* title, GCallback clicked) {
        GtkWidget* button = gtk_button_new_with_label(title);
        g_signal_connect(button, "clicked", clicked, this);
        gtk_box_append(GTK_BOX(row), button);
        _added.push_back(button);
        return button;
    };
    _ok = add("OK", G_CALLBACK(+[](GtkButton*, gpointer self) {
                  static_cast<VynGtkWindow*>(self)->Answer(VynDlgResultOK);
              }));
    if (how.okCancel)
        add("Cancel", G_CALLBACK(+[](GtkButton*, gpointer self) {
                static_cast<VynGtkWindow*>(self)->Answer(VynDlgResultCancel);
            }));
    gtk_window_set_default_widget(_native, _ok);
    gtk_box_append(GTK_BOX(box), row);
}

void VynGtkWindow::Answer(int result) {
    if (_syncing || (result == VynDlgResultOK && _window.GetOKSensitivity() != VynDlgEnable)) return;
    _result = result;
}

// The widget that asked for the focus, else the first field the user can type in,
// else the checked radio of a set.
void VynGtkWindow::FocusFirst() {
    const auto first = [&](auto&& wanted) {
        const auto found = std::find_if(_order.begin(), _order.end(), [&](VynGtkBinding* binding) {
            return binding->Widget().IsUsable() && wanted(binding->Widget());
        });
        return found == _order.end() ? nullptr : *found;
    };
    VynGtkBinding* focus = first([](VynDialog& widget) { return widget.HasFocus(); });
    if (!focus)
        focus = first([](VynDialog& widget) {
            auto* editor = dynamic_cast<VynDlgEditor*>(&widget);
            return editor && !(editor->GetStyle() & VynDlgEditorReadOnly);
        });
    if (!focus)
        focus = first([](VynDialog& widget) {
            auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget);
            return radio && radio->GetState() == VynDlgStateOn;
        });
    if (focus) gtk_widget_grab_focus(focus->Focusable());
}

bool VynGtkWindow::Ended() const {
    return !IsAlive() || _result || _window.IsClosed() || _window.GetVisibility() != VynDlgShow;
}

VynGtkBinding* VynGtkWindow::BindingOf(const VynDialog* widget) const {
    const auto found = _bindings.find(widget);
    return found == _bindings.end() ? nullptr : found->second.get();
}

VynDialog* VynGtkWindow::WidgetOf(GtkWidget* gtk) const {
    for (; gtk; gtk = gtk_widget_get_parent(gtk))
        for (VynGtkBinding* binding : _order)
            if (binding->Outer() == gtk && binding->IsAlive()) return &binding->Widget();
    return nullptr;
}

void VynGtkWindow::Sync() {
    if (!IsAlive() || _syncing) return;
    _syncing = true;
    DropGoneWidgets();
    AddNewWidgets();
    const VynDlgLayout natural(_window);
    PlaceWidgets(natural);
    GiveMnemonics(natural);
    for (VynGtkBinding* binding : _order) {
        VynDialog& widget = binding->Widget();
        gtk_widget_set_sensitive(binding->Outer(), widget.GetSensitivity() == VynDlgEnable);
        const std::string help = VynGtkUtf8(widget.GetShortHelp().View());
        gtk_widget_set_tooltip_text(binding->Outer(), help.empty() ? nullptr : help.c_str());
        binding->Sync();
    }
    gtk_window_set_title(_native, VynGtkTitle(_window).c_str());
    if (VynGtkBinding* button = BindingOf(_window.GetDefaultButton()))
        gtk_window_set_default_widget(_native, button->Outer());
    if (_ok) gtk_widget_set_sensitive(_ok, _window.GetOKSensitivity() == VynDlgEnable);
    _syncing = false;
}

void VynGtkWindow::DropGoneWidgets() {
    // The topmost gone widgets leave their parents, taking the GTK widgets below them
    // along; every gone binding disconnects first.
    std::vector<std::pair<VynGtkBinding*, GtkWidget*>> leaving;
    std::vector<VynGtkBinding*> kept;
    for (VynGtkBinding* binding : _order) {
        if (binding->IsAlive()) {
            kept.push_back(binding);
        } else if (binding->parent && binding->parent->IsAlive()) {
            leaving.emplace_back(binding->parent, binding->Outer());
        }
    }
    if (kept.size() == _order.size()) return;
    std::erase_if(_bindings, [](const auto& entry) { return !entry.second->IsAlive(); });
    _order = std::move(kept);
    for (const auto& [parent, outer] : leaving)
        parent->Drop(outer);
}

void VynGtkWindow::AddNewWidgets() {
    std::vector<VynGtkBinding*> order;
    auto visit = [&](auto& self, VynDialog& widget) -> void {
        VynGtkBinding* binding = BindingOf(&widget);
        if (!binding) {
            auto made = VynGtkMakeBinding(*this, widget);
            binding = made.get();
            _bindings.emplace(&widget, std::move(made));
            if (VynGtkBinding* parent = BindingOf(widget.GetParentWidget())) {
                binding->parent = parent;
                parent->Adopt(*binding);
            }
        }
        order.push_back(binding);
        if (!binding->HoldsChildren()) return;
        for (VynDialog* child : widget.GetChildren())
            if (!dynamic_cast<VynDlgWindow*>(child)) self(self, *child);
    };
    visit(visit, _window);
    _order = std::move(order);
}

// Alt and a widget's letter, as the toolkit gives them, underlined in its label.
void VynGtkWindow::GiveMnemonics(const VynDlgLayout& layout) {
    for (VynGtkBinding* binding : _order)
        binding->mnemonic = {};
    for (const VynDlgInteractive& interactive : VynDlgInteractives(_window, layout)) {
        VynGtkBinding* label = BindingOf(interactive.label);
        VynGtkBinding* target = BindingOf(interactive.widget);
        if (label && target) label->mnemonic = {interactive.mnemonicIndex, target->Focusable()};
    }
}

void VynGtkWindow::PlaceWidgets(const VynDlgLayout& natural) {
    const VynDlgLayout grown(_window, natural.Window().width + growWidth,
                             natural.Window().height + growHeight);
    std::map<VynGtkBinding*, std::vector<std::pair<VynGtkBinding*, VynDlgRect>>> byParent;
    for (VynGtkBinding* binding : _order) {
        VynDialog& widget = binding->Widget();
        const VynDlgRect* rect = natural.Find(&widget);
        gtk_widget_set_visible(binding->Outer(), rect || (&widget != &_window && !hiddenByProgram(widget)));
        if (rect && binding->parent) byParent[binding->parent].emplace_back(binding, *rect);
    }
    for (auto& [parent, children] : byParent) {
        std::set<int> xs, ys;
        for (const auto& [child, rect] : children) {
            xs.insert(rect.x);
            ys.insert(rect.y);
        }
        const std::vector<int> columns(xs.begin(), xs.end()), rows(ys.begin(), ys.end());
        for (const auto& [child, rect] : children) {
            const VynDlgRect* larger = grown.Find(&child->Widget());
            VynGtkCell cell{indexOf(rows, rect.y),
                            indexOf(columns, rect.x),
                            spanOf(rows, rect.y, rect.height),
                            spanOf(columns, rect.x, rect.width),
                            larger && larger->width > rect.width,
                            larger && larger->height > rect.height};
            align(child->Outer(), child->Widget());
            if (child->placed && child->cell == cell) continue;
            parent->Place(*child, cell);
            child->cell = cell;
            child->placed = true;
        }
    }
}

// Alt and a letter: the focus to the widget the toolkit gave that letter.
bool VynGtkWindow::FocusByLetter(char32_t letter) {
    const VynDlgLayout layout(_window);
    for (const VynDlgInteractive& interactive : VynDlgInteractives(_window, layout))
        if (interactive.mnemonic == letter)
            if (VynGtkBinding* binding = BindingOf(interactive.widget)) {
                gtk_widget_grab_focus(binding->Focusable());
                return true;
            }
    return false;
}

bool VynGtkWindow::OnKey(guint keyval, GdkModifierType state) {
    VynGtkKey key;
    key.control = state & GDK_CONTROL_MASK;
    key.alt = state & GDK_ALT_MASK;
    if (keyval == GDK_KEY_Escape)
        key.code = VynGtkKey::Escape;
    else if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter)
        key.code = VynGtkKey::Enter;
    else if ((key.control || key.alt) && gdk_keyval_to_unicode(keyval) > ' ') {
        key.code = VynGtkKey::Char;
        key.ch = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    }
    if (key.code == VynGtkKey::Other) return false;
    if (_how.onKey) {
        VynDialog* focused = WidgetOf(gtk_window_get_focus(_native));
        const bool handled = _how.onKey(key, focused);
        if (handled) _session.AfterAction();
        if (handled) return true;
    }
    if (key.code == VynGtkKey::Char && key.alt) return FocusByLetter(key.ch);
    if (key.code != VynGtkKey::Escape) return false;
    if (_how.okCancel || _how.okOnly) {
        Answer(VynDlgResultCancel);
        return true;
    }
    VynCommandWatch watch(&_window);
    if (!VynUser::Escape(&_window) && watch.IsAlive()) VynUser::Close(&_window);
    _session.AfterAction();
    return true;
}

gboolean VynGtkWindow::KeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                                  gpointer self) {
    auto* window = static_cast<VynGtkWindow*>(self);
    return !window->_syncing && window->IsAlive() && window->OnKey(keyval, state);
}

gboolean VynGtkWindow::CloseRequested(GtkWindow*, gpointer self) {
    auto* window = static_cast<VynGtkWindow*>(self);
    if (window->_how.okCancel || window->_how.okOnly)
        window->Answer(VynDlgResultCancel);
    else if (window->IsAlive() && !window->_syncing) {
        VynUser::Close(&window->_window);
        window->_session.AfterAction();
    }
    return TRUE; // the run ends it
}
