// Push, check and radio buttons, labels, separators, and the face of any other
// one-line widget.
#include "VynDlgButtons.h"
#include "VynDlgInteraction.h"
#include "VynDlgLayout.h"
#include "VynDlgUser.h"
#include "VynGtkBinding.h"
#include "VynGtkWindow.h"

namespace {

// A button carrying only an icon: the theme's icon, its short help as tooltip and
// accessible name.
bool showsIconOnly(const VynDialog& widget) {
    // An empty title alone is not enough: without an icon name the widget keeps its text face,
    // with nothing on it. Push buttons, check buttons and labels all ask here, so they agree on
    // when the icon takes over.
    return widget.GetTitle().IsEmpty() && !std::string(widget.GetIconName().ConvertToChar()).empty();
}

// What a screen reader reads for a button: the text it shows, without the mark of
// its mnemonic (GTK would read the underscore), or its short help for an icon.
void nameForReaders(GtkWidget* button, const VynDialog& widget) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   VynGtkUtf8(VynDlgFaceText(widget)).c_str(), -1);
}

void showIcon(GtkWidget* button, const VynDialog& widget) {
    gtk_button_set_icon_name(GTK_BUTTON(button), VynGtkThemeIcon(widget.GetIconName().ConvertToChar()));
    // The icon is the button's face, not a node of its own.
    gtk_accessible_update_state(GTK_ACCESSIBLE(gtk_button_get_child(GTK_BUTTON(button))),
                                GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    nameForReaders(button, widget);
}

class PushBinding : public VynGtkBinding {
public:
    PushBinding(VynGtkWindow& window, VynDlgPushButton& button)
        : VynGtkBinding(window, button, gtk_button_new()), _button(button) {
        Connect(Outer(), "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                    auto* binding = static_cast<PushBinding*>(self);
                    binding->Act([&] { VynUser::Press(&binding->_button); });
                }));
    }
    std::string ShownText() const override { return showsIconOnly(_button) ? "" : VynGtkTitle(_button); }
    void Sync() override {
        if (showsIconOnly(_button))
            showIcon(Outer(), _button);
        else
            VynGtkSetMnemonicLabel(GTK_BUTTON(Outer()), VynGtkMnemonicTitle(_button, mnemonic.index));
    }

private:
    VynDlgPushButton& _button;
};

// A check button carrying only an icon: a toggle button with the icon.
class ToggleIconBinding : public VynGtkBinding {
public:
    ToggleIconBinding(VynGtkWindow& window, VynDlgCheckButton& button)
        : VynGtkBinding(window, button, gtk_toggle_button_new()), _button(button) {
        Connect(Outer(), "toggled", G_CALLBACK(+[](GtkToggleButton*, gpointer self) {
                    auto* binding = static_cast<ToggleIconBinding*>(self);
                    binding->Act([&] { VynUser::Toggle(&binding->_button); });
                }));
    }
    void Sync() override {
        showIcon(Outer(), _button);
        // GTK emits "toggled" whenever this changes the state, not just on a click, so the handler
        // above also runs for changes made by the program and hands them to Act.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Outer()), _button.GetState() == VynDlgStateOn);
    }

private:
    VynDlgCheckButton& _button;
};

// Check and radio buttons: a GTK check button, radios grouped with their siblings.
template <class Toolkit> class CheckBinding : public VynGtkBinding {
public:
    CheckBinding(VynGtkWindow& window, Toolkit& button)
        : VynGtkBinding(window, button, gtk_check_button_new()), _button(button) {
        Connect(Outer(), "toggled", G_CALLBACK(+[](GtkCheckButton* gtk, gpointer self) {
                    auto* binding = static_cast<CheckBinding*>(self);
                    binding->Act([&] { binding->Toggled(gtk_check_button_get_active(gtk)); });
                }));
    }
    std::string ShownText() const override { return VynGtkTitle(_button); }
    void Sync() override {
        auto* check = GTK_CHECK_BUTTON(Outer());
        gtk_check_button_set_use_underline(check, TRUE);
        gtk_check_button_set_label(check, VynGtkMnemonicTitle(_button, mnemonic.index).c_str());
        gtk_check_button_set_active(check, _button.GetState() == VynDlgStateOn);
        nameForReaders(Outer(), _button);
    }
    void JoinGroupOf(GtkWidget* first) {
        gtk_check_button_set_group(GTK_CHECK_BUTTON(Outer()), GTK_CHECK_BUTTON(first));
    }

private:
    void Toggled(bool active);
    Toolkit& _button;
};

// The new state is dropped, because the toggle carries no target state. Both specializations must
// stay above VynGtkMakeButton: a template member cannot be specialized after a use has
// instantiated it.
template <> void CheckBinding<VynDlgCheckButton>::Toggled(bool) { VynUser::Toggle(&_button); }
// Only the radio turned on acts; the one the group turns off follows the toolkit.
template <> void CheckBinding<VynDlgRadioButton>::Toggled(bool active) {
    // Turning on B while A is on emits "toggled" for both, A with active false and B with true;
    // only B's reaches Check.
    if (active) VynUser::Check(&_button);
}

// The first radio among the siblings of `radio` that has its GTK widget.
GtkWidget* groupOf(VynGtkWindow& window, const VynDialog& radio) {
    // With radios A, B and C under one parent, bound in that order, A finds no bound sibling and
    // starts alone, B joins A, and C joins A too.
    const VynDialog* parent = radio.GetParentWidget();
    if (!parent) return nullptr;
    for (const VynDialog* sibling : parent->GetChildren())
        if (sibling != &radio && dynamic_cast<const VynDlgRadioButton*>(sibling))
            if (VynGtkBinding* binding = window.BindingOf(sibling)) return binding->Outer();
    return nullptr;
}

// A label that names a widget is its mnemonic label: Alt shows the letter, and the
// widget is read by the label's text. A label with no text is a spacer, hidden
// from assistive technologies.
class LabelBinding : public VynGtkBinding {
public:
    LabelBinding(VynGtkWindow& window, VynDialog& label) : VynGtkBinding(window, label, gtk_label_new("")) {
        gtk_label_set_xalign(GTK_LABEL(Outer()), 0);
    }
    std::string ShownText() const override { return gtk_label_get_text(GTK_LABEL(Outer())); }
    void Sync() override {
        auto* label = GTK_LABEL(Outer());
        const std::string marked = VynGtkMnemonicTitle(Widget(), mnemonic.index);
        if (marked != gtk_label_get_label(label)) gtk_label_set_text_with_mnemonic(label, marked.c_str());
        if (gtk_label_get_mnemonic_widget(label) != mnemonic.target)
            gtk_label_set_mnemonic_widget(label, mnemonic.target);
        gtk_accessible_update_state(GTK_ACCESSIBLE(label), GTK_ACCESSIBLE_STATE_HIDDEN, marked.empty(), -1);
    }
};

// A label without a title shows its icon.
class IconBinding : public VynGtkBinding {
public:
    // The icon name is read once, when the binding is made; Sync does nothing afterwards.
    IconBinding(VynGtkWindow& window, VynDialog& label)
        : VynGtkBinding(window, label,
                        gtk_image_new_from_icon_name(VynGtkThemeIcon(label.GetIconName().ConvertToChar()))) {
        gtk_image_set_pixel_size(GTK_IMAGE(Outer()), 32);
    }
    void Sync() override {}
};

class SeparatorBinding : public VynGtkBinding {
public:
    SeparatorBinding(VynGtkWindow& window, VynDialog& separator)
        : VynGtkBinding(window, separator, gtk_separator_new(GTK_ORIENTATION_HORIZONTAL)) {}
    void Sync() override {}
};

// Any other one-line widget: its face as the text rendering draws it.
class FaceBinding : public VynGtkBinding {
public:
    FaceBinding(VynGtkWindow& window, VynDialog& widget) : VynGtkBinding(window, widget, gtk_label_new("")) {}
    std::string ShownText() const override { return gtk_label_get_text(GTK_LABEL(Outer())); }
    void Sync() override {
        // The three parts of the face are joined first and converted to UTF-8 as one string.
        const VynDlgFace face = VynDlgFaceOf(Widget());
        gtk_label_set_text(GTK_LABEL(Outer()), VynGtkUtf8(face.lead + face.body + face.trail).c_str());
    }
};

} // namespace

std::unique_ptr<VynGtkBinding> VynGtkMakeButton(VynGtkWindow& window, VynDialog& widget) {
    if (auto* push = dynamic_cast<VynDlgPushButton*>(&widget))
        return std::make_unique<PushBinding>(window, *push);
    if (auto* check = dynamic_cast<VynDlgCheckButton*>(&widget); check && showsIconOnly(*check))
        return std::make_unique<ToggleIconBinding>(window, *check);
    if (auto* check = dynamic_cast<VynDlgCheckButton*>(&widget))
        return std::make_unique<CheckBinding<VynDlgCheckButton>>(window, *check);
    if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget); radio && VynDlgIsGridRadio(*radio))
        return VynGtkMakeGridRadio(window, *radio, groupOf(window, widget));
    if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget)) {
        auto made = std::make_unique<CheckBinding<VynDlgRadioButton>>(window, *radio);
        VynGtkEnterPressesDefault(made->Outer()); // a radio checked stays checked
        if (GtkWidget* first = groupOf(window, widget)) made->JoinGroupOf(first);
        return made;
    }
    if (dynamic_cast<VynDlgLabel*>(&widget)) {
        if (showsIconOnly(widget)) return std::make_unique<IconBinding>(window, widget);
        return std::make_unique<LabelBinding>(window, widget);
    }
    if (dynamic_cast<VynDlgSeparator*>(&widget)) return std::make_unique<SeparatorBinding>(window, widget);
    return nullptr;
}

// Takes any widget and never returns nullptr, so it can serve as the last resort.
std::unique_ptr<VynGtkBinding> VynGtkMakeFace(VynGtkWindow& window, VynDialog& widget) {
    return std::make_unique<FaceBinding>(window, widget);
}
