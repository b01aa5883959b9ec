// A radio of a grid (the calendar's days) as a flat cell: the checked one shown
// pressed, those that cannot be chosen (the neighbouring months) dimmed. The
// arrows check the neighbouring cell; past the grid's edge they press the window's
// step button (Previous or Next) and check the cell on the other side, and Page Up
// and Page Down press the step alone. Where the step cannot move the grid (the
// calendar's first and last months) the checked cell stays put.
#include <algorithm>
#include <vector>

#include "VynDlgButtons.h"
#include "VynDlgInteraction.h"
#include "VynDlgUser.h"
#include "VynGtkBinding.h"
#include "VynGtkWindow.h"

namespace {

struct Move {
    int rows = 0, columns = 0; // within the grid
    int step = 0;              // the step button alone: -1 back, +1 forward
};

Move moveOf(guint keyval) {
    switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return {0, -1, 0};
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return {0, 1, 0};
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        return {-1, 0, 0};
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        return {1, 0, 0};
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        return {0, 0, -1};
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        return {0, 0, 1};
    default:
        return {};
    }
}

// The usable radios beside `radio`, in reading order; those of its column only
// for a vertical move.
std::vector<VynDlgRadioButton*> setOf(const VynDlgRadioButton& radio, bool column) {
    std::vector<VynDlgRadioButton*> set;
    for (VynDialog* sibling : radio.GetParentWidget()->GetChildren())
        if (auto* other = dynamic_cast<VynDlgRadioButton*>(sibling);
            other && other->IsUsable() &&
            (!column || other->GetGridConstraints().column == radio.GetGridConstraints().column))
            set.push_back(other);
    std::sort(set.begin(), set.end(), [](const VynDialog* a, const VynDialog* b) {
        const VynDlgGridConstraints &x = a->GetGridConstraints(), &y = b->GetGridConstraints();
        return x.row != y.row ? x.row < y.row : x.column < y.column;
    });
    return set;
}

// What the cells show: a step that changes nothing of it did not move the grid.
std::vector<std::u16string> facesOf(const VynDialog& parent) {
    std::vector<std::u16string> faces;
    for (const VynDialog* child : parent.GetChildren())
        faces.push_back(std::u16string(child->GetTitle().View()) + (child->IsUsable() ? u"+" : u"-"));
    return faces;
}

class GridRadioBinding : public VynGtkBinding {
public:
    GridRadioBinding(VynGtkWindow& window, VynDlgRadioButton& radio)
        : VynGtkBinding(window, radio, gtk_toggle_button_new()), _radio(radio) {
        gtk_widget_add_css_class(Outer(), "flat");
        gtk_widget_set_receives_default(Outer(), FALSE); // Enter is for the default button
        VynGtkEnterPressesDefault(Outer());
        Connect(Outer(), "toggled", G_CALLBACK(+[](GtkToggleButton* gtk, gpointer self) {
                    auto* binding = static_cast<GridRadioBinding*>(self);
                    if (gtk_toggle_button_get_active(gtk))
                        binding->Act([&] { VynUser::Check(&binding->_radio); });
                }));
        GtkEventController* keys = gtk_event_controller_key_new();
        gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
        Connect(keys, "key-pressed",
                G_CALLBACK(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                               gpointer self) -> gboolean {
                    const Move move = moveOf(keyval);
                    if (state & (GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SHIFT_MASK) ||
                        (!move.rows && !move.columns && !move.step))
                        return FALSE;
                    auto* binding = static_cast<GridRadioBinding*>(self);
                    binding->Act([&] { binding->Go(move); });
                    return TRUE;
                }));
        gtk_widget_add_controller(Outer(), keys);
    }
    std::string ShownText() const override { return VynGtkTitle(_radio); }
    void Sync() override {
        auto* button = GTK_TOGGLE_BUTTON(Outer());
        const std::string title = VynGtkTitle(_radio);
        if (title !=
            (gtk_button_get_label(GTK_BUTTON(button)) ? gtk_button_get_label(GTK_BUTTON(button)) : ""))
            gtk_button_set_label(GTK_BUTTON(button), title.c_str());
        gtk_toggle_button_set_active(button, _radio.GetState() == VynDlgStateOn);
        // Read by its short help where it has one: a calendar day by its whole date.
        const std::string help = VynGtkUtf8(_radio.GetShortHelp().View()), name = help.empty() ? title : help;
        if (name != _name) VynGtkNameField(Outer(), _radio, title, nullptr);
        _name = name;
    }
    void JoinGroupOf(GtkWidget* first) {
        gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(Outer()), GTK_TOGGLE_BUTTON(first));
    }

private:
    void Go(const Move& move) {
        if (move.step) {
            Step(move.step);
            return FocusChecked();
        }
        const std::vector<VynDlgRadioButton*> set = setOf(_radio, move.rows != 0);
        const auto at = std::find(set.begin(), set.end(), &_radio);
        if (at == set.end()) return;
        const int forward = move.rows + move.columns;
        const long to = (at - set.begin()) + forward;
        if (to >= 0 && to < static_cast<long>(set.size())) return Choose(*set[static_cast<std::size_t>(to)]);
        if (!Step(forward)) return;
        const std::vector<VynDlgRadioButton*> across = setOf(_radio, move.rows != 0);
        if (!across.empty()) Choose(forward > 0 ? *across.front() : *across.back());
    }
    // Presses the step button; false when there is none or the grid did not move.
    bool Step(int direction) {
        auto* button = dynamic_cast<VynDlgPushButton*>(VynDlgGridStep(*_radio.GetWindow(), direction));
        const std::vector<std::u16string> before = facesOf(*_radio.GetParentWidget());
        if (!button || !VynUser::Press(button)) return false;
        return facesOf(*_radio.GetParentWidget()) != before;
    }
    void FocusChecked() {
        for (VynDlgRadioButton* radio : setOf(_radio, false))
            if (radio->GetState() == VynDlgStateOn) Choose(*radio);
    }
    void Choose(VynDlgRadioButton& radio) {
        VynUser::Check(&radio);
        if (VynGtkBinding* chosen = _window.BindingOf(&radio)) gtk_widget_grab_focus(chosen->Focusable());
    }

    VynDlgRadioButton& _radio;
    std::string _name; // read by screen readers
};

} // namespace

std::unique_ptr<VynGtkBinding> VynGtkMakeGridRadio(VynGtkWindow& window, VynDlgRadioButton& radio,
                                                   GtkWidget* group) {
    auto made = std::make_unique<GridRadioBinding>(window, radio);
    if (group) made->JoinGroupOf(group);
    return made;
}
