/*
 * Keeps one native GTK window in step with a toolkit window and turns its keys, button clicks and
 * close box into toolkit actions. Sync is the path from toolkit to GTK: it drops bindings whose
 * widgets are gone, adds bindings for new ones, places them by a fresh layout, hands out mnemonics
 * and lets the bindings update themselves. The way back runs through OnKey, Answer and
 * CloseRequested, which act on the toolkit or record a result that Ended reports. While Sync runs,
 * _syncing makes those handlers ignore signals that its own changes set off. _bindings owns the
 * bindings, and _order lists them parents first as plain pointers.
 */
#include "VynGtkWindow.h"

#include <algorithm>
#include <vector>

#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgInteraction.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynGtkState.h"

namespace {

constexpr int spacing = 6, margin = 12;

// Climbs from the widget to the nearest window and stops there. The test comes before the break,
// so that window's own visibility counts too: a shown field in a hidden group is hidden.
bool hiddenByProgram(const VynDialog& widget) {
    for (const VynDialog* at = &widget; at; at = at->GetParentWidget()) {
        if (at->GetVisibility() != VynDlgShow) return true;
        if (dynamic_cast<const VynDlgWindow*>(at)) break;
    }
    return false;
}

// Whether any of the tracks [first, first + count) stretches.
bool anyStretches(const std::vector<bool>& stretching, int first, int count) {
    // A span that reaches past the known tracks is cut off: with 4 tracks, first 2 and count 3,
    // tracks 2 and 3 are looked at and 4 is not.
    for (int track = first; track < first + count && track < static_cast<int>(stretching.size()); ++track)
        if (stretching[static_cast<std::size_t>(track)]) return true;
    return false;
}

// Centering wins over the other bits. Otherwise one side alone aligns to that side, while both
// sides or neither fill the cell: left and right together give FILL, just as no bits do.
GtkAlign alignOf(int justification, int startBit, int endBit, int centerBit) {
    if (justification & centerBit) return GTK_ALIGN_CENTER;
    const bool start = justification & startBit, end = justification & endBit;
    return start == end ? GTK_ALIGN_FILL : start ? GTK_ALIGN_START : GTK_ALIGN_END;
}

void align(GtkWidget* gtk, const VynDialog& widget, int justification) {
    gtk_widget_set_halign(
        gtk, alignOf(justification, VynDlgJustifyLeft, VynDlgJustifyRight, VynDlgJustifyCenterHorizontally));
    GtkAlign vertical =
        alignOf(justification, VynDlgJustifyTop, VynDlgJustifyBottom, VynDlgJustifyCenterVertically);
    // Widgets drawn on one line never grow taller.
    if (vertical == GTK_ALIGN_FILL && VynDlgKindOf(widget) == VynDlgKind::OneLine)
        vertical = GTK_ALIGN_CENTER;
    gtk_widget_set_valign(gtk, vertical);
}

// The window's title; one without a title of its own is called after the tab page
// it shows (the find dialog's "Find", "Replace" or "Go To").
std::string titleOf(const VynDlgWindow& window) {
    const std::string title = VynGtkTitle(window);
    if (!title.empty()) return title;
    // Looks at direct children, and the first tab container with a selected page decides, even if
    // that page's title is empty.
    for (const VynDialog* child : window.GetChildren())
        if (const auto* tabs = dynamic_cast<const VynDlgTabContainer*>(child))
            if (const VynDialog* page = tabs->GetPage(tabs->GetSelectedPage())) return VynGtkTitle(*page);
    return title;
}

// The widget's short help as its tooltip. Setting a tooltip on a visible widget
// asks the X server where the pointer is, even when it does not change it: only a
// change is set.
void showTooltip(GtkWidget* gtk, const VynDialog& widget) {
    const std::string help = VynGtkUtf8(widget.GetShortHelp().View());
    // GTK gives null for a widget without a tooltip. Reading that as empty text makes it equal to
    // an empty help, so nothing is set.
    const char* shown = gtk_widget_get_tooltip_text(gtk);
    if (help != (shown ? shown : "")) gtk_widget_set_tooltip_text(gtk, help.empty() ? nullptr : help.c_str());
}

// The binding of `widget`, its GTK widget hidden until the layout places it: GTK
// then sets its tooltip without a question to the X server.
std::unique_ptr<VynGtkBinding> makeHidden(VynGtkWindow& window, VynDialog& widget) {
    auto made = VynGtkMakeBinding(window, widget);
    gtk_widget_set_visible(made->Outer(), FALSE);
    showTooltip(made->Outer(), widget);
    return made;
}

} // namespace

VynGtkWindow::VynGtkWindow(VynGtkSession::State& session, VynDlgWindow& window, const VynDlgRun& how,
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
    auto root = makeHidden(*this, window);
    // The root takes the spare height, which keeps the message lines and the button row at their
    // natural height below it.
    gtk_widget_set_vexpand(root->Outer(), TRUE);
    gtk_box_append(GTK_BOX(box), root->Outer());
    // The plain pointer is taken before the move below and stays good after it, since moving a
    // unique_ptr leaves the binding where it is. With the root registered here, AddNewWidgets
    // finds it and makes no second one.
    _order.push_back(root.get());
    _bindings.emplace(&window, std::move(root));
    AddButtons(how, box);
    gtk_window_set_child(_native, box);
    GtkEventController* keys = gtk_event_controller_key_new();
    // In the capture phase the window sees a key before the focused widget does, so an entry or a
    // list cannot swallow Escape or Alt and a letter first.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(KeyPressed), this);
    gtk_widget_add_controller(GTK_WIDGET(_native), keys);
    g_signal_connect(_native, "close-request", G_CALLBACK(CloseRequested), this);
    // A window has no frame clock until it is realized, which presenting it below brings about, so
    // WatchFrames waits for this signal.
    g_signal_connect_swapped(_native, "realize", G_CALLBACK(+[](VynGtkWindow* self) { self->WatchFrames(); }),
                             this);
    // Fills in title, places and states before the window is presented, so that it first appears
    // complete.
    Sync();
    if (how.document) gtk_window_set_default_size(_native, 900, 640);
    if (!how.message.empty()) gtk_window_set_resizable(_native, FALSE); // a message box
    // Shown first, then focused: a screen reader announces the window, then its focus.
    gtk_window_present(_native);
    FocusFirst();
}

void VynGtkWindow::WatchFrames() {
    if (_session.dumpFile.empty()) return;
    _clock = gtk_widget_get_frame_clock(GTK_WIDGET(_native));
    _painted = g_signal_connect_swapped(_clock, "after-paint",
                                        G_CALLBACK(+[](VynGtkWindow* self) { self->_session.Dump(); }), this);
}

// The order matters. The window's own signals are cut off first, then the bindings go while their
// GTK widgets still exist, since a binding's destructor may still call GTK on them, as the tree's
// does on its list. The native window is destroyed last.
VynGtkWindow::~VynGtkWindow() {
    if (_clock) g_signal_handler_disconnect(_clock, _painted);
    g_signal_handlers_disconnect_by_data(_native, this);
    _order.clear();
    _bindings.clear();
    gtk_window_destroy(_native);
}

void VynGtkWindow::AddButtons(const VynDlgRun& how, GtkWidget* box) {
    for (const std::u16string& line : how.message) {
        _added.push_back(gtk_label_new(VynGtkUtf8(line).c_str()));
        gtk_box_append(GTK_BOX(box), _added.back());
    }
    // Message lines can stand without buttons. Past this point there is an OK button, and a Cancel
    // button beside it when okCancel is set.
    if (!how.okCancel && !how.okOnly) return;
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, spacing);
    gtk_widget_set_halign(row, GTK_ALIGN_END);
    auto add = [&](int result, GCallback clicked) {
        const std::u16string face = VynDlgAnswerTitle(_window, result);
        GtkWidget* button = gtk_button_new_with_label(VynGtkUtf8(face).c_str());
        g_signal_connect(button, "clicked", clicked, this);
        gtk_box_append(GTK_BOX(row), button);
        _added.push_back(button);
        // The face is kept as the toolkit wrote it, because GiveMnemonics builds the button's
        // label from it again at every Sync.
        _answers.push_back({button, face});
        return button;
    };
    _ok = add(VynDlgResultOK, G_CALLBACK(+[](GtkButton*, gpointer self) {
                  static_cast<VynGtkWindow*>(self)->Answer(VynDlgResultOK);
              }));
    if (how.okCancel)
        add(VynDlgResultCancel, G_CALLBACK(+[](GtkButton*, gpointer self) {
                static_cast<VynGtkWindow*>(self)->Answer(VynDlgResultCancel);
            }));
    // Enter presses OK unless Sync finds a default button with a binding in the toolkit's window,
    // which then takes its place.
    gtk_window_set_default_widget(_native, _ok);
    gtk_box_append(GTK_BOX(box), row);
}

void VynGtkWindow::Answer(int result) {
    if (_syncing) return;
    // OK stores what VynDlgAccept returns, which need not be OK; another answer is stored as it
    // is.
    _result = result == VynDlgResultOK ? VynDlgAccept(_window, _how) : result;
}

// As the terminal: the widget the toolkit starts on, else the first stop of the
// window, else the first button the front end added.
void VynGtkWindow::FocusFirst() {
    const VynDlgLayout layout(_window);
    VynDialog* first = VynDlgFirstFocus(_window, layout);
    if (!first) {
        const std::vector<VynDlgInteractive> order = VynDlgFocusOrder(_window, layout);
        if (!order.empty()) first = order.front().widget;
    }
    // When there is no widget to start on, the lookup of null finds nothing and the added OK
    // button gets the focus. Without that button either, the focus is left to GTK.
    if (VynGtkBinding* binding = BindingOf(first))
        gtk_widget_grab_focus(binding->Focusable());
    else if (_ok)
        gtk_widget_grab_focus(_ok);
}

// IsAlive has to be asked first: the last test uses _window, which must still exist by then.
bool VynGtkWindow::Ended() const { return !IsAlive() || _result || VynDlgRunEnded(_window); }

// Gives null for a null widget or one without a binding. The pointer is borrowed and holds until
// the binding is erased.
VynGtkBinding* VynGtkWindow::BindingOf(const VynDialog* widget) const {
    const auto found = _bindings.find(widget);
    return found == _bindings.end() ? nullptr : found->second.get();
}

// Climbs from a GTK widget to the nearest binding whose outer widget encloses it, so a focused row
// inside a list leads to the list's toolkit widget. The added buttons belong to no binding and
// give null, as does a null start.
VynDialog* VynGtkWindow::WidgetOf(GtkWidget* gtk) const {
    for (; gtk; gtk = gtk_widget_get_parent(gtk))
        for (VynGtkBinding* binding : _order)
            if (binding->Outer() == gtk && binding->IsAlive()) return &binding->Widget();
    return nullptr;
}

void VynGtkWindow::Sync() {
    if (!IsAlive() || _syncing) return;
    _syncing = true;
    // Gone widgets go first, because the steps after this call Widget() on the bindings in _order.
    // New ones follow before the layout is applied, so that its cells find their bindings.
    DropGoneWidgets();
    AddNewWidgets();
    const VynDlgLayout layout(_window);
    PlaceWidgets(layout);
    GiveMnemonics(layout);
    for (VynGtkBinding* binding : _order) {
        VynDialog& widget = binding->Widget();
        gtk_widget_set_sensitive(binding->Outer(), widget.GetSensitivity() == VynDlgEnable);
        showTooltip(binding->Outer(), widget);
        binding->Sync();
    }
    gtk_window_set_title(_native, titleOf(_window).c_str());
    if (VynGtkBinding* button = BindingOf(_window.GetDefaultButton()))
        gtk_window_set_default_widget(_native, button->Outer());
    // The added OK button has no binding, so its state is copied from the window here.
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
            // The GTK widget is noted now because the binding is destroyed below. If a group in a
            // living page is gone with its two fields, the group alone is listed and the fields
            // leave with it.
            leaving.emplace_back(binding->parent, binding->Outer());
        }
    }
    if (kept.size() == _order.size()) return;
    // Gone bindings are destroyed while their GTK widgets still hang in their parents. The parents
    // noted in `leaving` are alive, so this erase spares them and the Drop calls below can use
    // them.
    std::erase_if(_bindings, [](const auto& entry) { return !entry.second->IsAlive(); });
    _order = std::move(kept);
    for (const auto& [parent, outer] : leaving)
        parent->Drop(outer);
}

void VynGtkWindow::AddNewWidgets() {
    std::vector<VynGtkBinding*> order;
    // Walks the tree parent before child, so a new widget's parent already has its binding when
    // Adopt is called. The lambda receives itself as a parameter in order to recurse. The walk
    // ends at a binding that holds no children and passes over nested windows.
    auto visit = [&](auto& self, VynDialog& widget) -> void {
        VynGtkBinding* binding = BindingOf(&widget);
        if (!binding) {
            auto made = makeHidden(*this, widget);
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
    // Cleared before being handed out again, so a label whose widget lost its letter or went away
    // does not keep an old underline.
    for (VynGtkBinding* binding : _order)
        binding->mnemonic = {};
    const std::vector<VynDlgInteractive> interactives = VynDlgInteractives(_window, layout);
    for (const VynDlgInteractive& interactive : interactives) {
        VynGtkBinding* label = BindingOf(interactive.label);
        VynGtkBinding* target = BindingOf(interactive.widget);
        if (label && target) label->mnemonic = {interactive.mnemonicIndex, target->Focusable()};
    }
    // The added buttons take the letters the terminal gives them; GTK presses them.
    std::vector<std::u16string> faces;
    for (const AddedButton& added : _answers)
        faces.push_back(added.face);
    // Faces, letters and _answers run in parallel: entry i of each is about the same button.
    const std::vector<VynDlgMnemonic> letters = VynDlgAddedMnemonics(interactives, faces);
    for (std::size_t i = 0; i < _answers.size(); ++i)
        VynGtkSetMnemonicLabel(GTK_BUTTON(_answers[i].button),
                               VynGtkMnemonicText(faces[i], letters[i].index));
}

// Each widget in its cell of its parent's grid as the toolkit's layout solved it,
// stretching where its columns or rows stretch.
void VynGtkWindow::PlaceWidgets(const VynDlgLayout& layout) {
    for (VynGtkBinding* binding : _order) {
        VynDialog& widget = binding->Widget();
        // A widget the layout knows is shown. One it leaves out is still shown unless the program
        // hid it or something above it, but the root is shown only if the layout has it.
        gtk_widget_set_visible(binding->Outer(),
                               layout.Find(&widget) || (&widget != &_window && !hiddenByProgram(widget)));
    }
    for (VynGtkBinding* parent : _order) {
        const VynDlgGrid* grid = layout.GridOf(&parent->Widget());
        if (!grid) continue;
        for (const VynDlgCell& cell : grid->cells) {
            VynGtkBinding* child = BindingOf(cell.widget);
            // A cell counts only for a child that was adopted by this very parent; otherwise Place
            // would be asked for a widget that sits elsewhere.
            if (!child || child->parent != parent) continue;
            const VynGtkCell at{cell.row,
                                cell.column,
                                cell.rowSpan,
                                cell.columnSpan,
                                anyStretches(grid->stretchingColumns, cell.column, cell.columnSpan),
                                anyStretches(grid->stretchingRows, cell.row, cell.rowSpan)};
            // Justification is not part of the cell compared below, so it is applied at every
            // Sync, even when the child keeps its place.
            align(child->Outer(), child->Widget(), cell.justification);
            if (child->placed && child->cell == at) continue;
            parent->Place(*child, at);
            child->cell = at;
            child->placed = true;
        }
    }
}

namespace {

// A key as the window's owner gets it: Escape, Enter, and Ctrl or Alt with a
// character (Ctrl and a letter as its control character); any other is Other.
VynDlgKey ownerKey(guint keyval, GdkModifierType state) {
    VynDlgKey key;
    const bool control = state & GDK_CONTROL_MASK;
    key.alt = state & GDK_ALT_MASK;
    // Lowered first, so Ctrl+Shift+S and Ctrl+S give the same character. A key without a character
    // gives 0, fails the test against space below and stays Other.
    const gunichar ch = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    if (keyval == GDK_KEY_Escape) {
        key.code = VynDlgKey::Escape;
    } else if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
        key.code = VynDlgKey::Enter;
    } else if ((control || key.alt) && ch > U' ') {
        key.code = VynDlgKey::Char;
        // Ctrl+C becomes 99 - 97 + 1 = 3. Ctrl+1 is no letter and stays '1', and Alt+F stays 'f'
        // with the alt flag set.
        key.ch = control && ch >= U'a' && ch <= U'z' ? ch - U'a' + 1 : ch;
    }
    return key;
}

} // namespace

// The owner also learns which widget has the focus, or null if none of the bindings holds it.
// AfterAction runs only when the owner took the key; without an owner's handler the key counts as
// not taken.
bool VynGtkWindow::OfferToOwner(const VynDlgKey& key) {
    if (!_how.onKey || !_how.onKey(key, WidgetOf(gtk_window_get_focus(_native)))) return false;
    _session.AfterAction();
    return true;
}

// The result is stored before AfterAction, so whatever that call does already finds the window
// answered.
void VynGtkWindow::Cancel() {
    VynDlgCancel(_window);
    _result = VynDlgResultCancel;
    _session.AfterAction();
}

bool VynGtkWindow::ActByLetter(char16_t letter) {
    const VynDlgLayout layout(_window);
    VynDialog* widget = VynDlgWidgetOfLetter(_window, layout, letter);
    VynGtkBinding* binding = BindingOf(widget);
    // No key in _bindings is null, so a binding found here also means that `widget` is not null.
    // False lets the key travel on to GTK, which presses the added buttons by their letters.
    if (!binding) return false;
    gtk_widget_grab_focus(binding->Focusable());
    VynDlgActOnLetter(*widget);
    _session.AfterAction();
    return true;
}

// The owner comes first, even for Escape. True stops the key here; false passes it on to the
// focused widget, so an Enter the owner leaves alone can still press the default button, and
// Ctrl+C can still reach a text field.
bool VynGtkWindow::OnKey(guint keyval, GdkModifierType state) {
    const VynDlgKey key = ownerKey(keyval, state);
    if (key.code == VynDlgKey::Other) return false;
    if (OfferToOwner(key)) return true;
    if (key.code == VynDlgKey::Char && key.alt) return ActByLetter(static_cast<char16_t>(key.ch));
    if (key.code != VynDlgKey::Escape) return false;
    Cancel();
    return true;
}

gboolean VynGtkWindow::KeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                                  gpointer self) {
    auto* window = static_cast<VynGtkWindow*>(self);
    // OnKey runs only for a living window outside Sync; otherwise the key goes on to GTK
    // untouched.
    return !window->_syncing && window->IsAlive() && window->OnKey(keyval, state);
}

// The close box goes to the window's owner first (a document asks about its
// unsaved work), then cancels as Escape does.
gboolean VynGtkWindow::CloseRequested(GtkWindow*, gpointer self) {
    auto* window = static_cast<VynGtkWindow*>(self);
    // During Sync, or once the toolkit window is gone, the request is dropped without asking the
    // owner or cancelling.
    if (window->IsAlive() && !window->_syncing && !window->OfferToOwner({VynDlgKey::Close})) window->Cancel();
    return TRUE; // the run ends it
}
