#pragma once
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "VynCommand.h"
#include "VynDlgLayout.h"

class VynDialog;
class VynDlgRadioButton;
class VynGtkWindow;

// A cell of a parent's grid, as the layout placed the widget.
struct VynGtkCell {
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    bool hexpand = false, vexpand = false;
    friend bool operator==(const VynGtkCell&, const VynGtkCell&) = default;
};

// One toolkit widget shown by a GTK widget. It connects its GTK widget's signals
// to user actions on the toolkit widget and brings the GTK widget in step with it.
class VynGtkBinding {
public:
    VynGtkBinding(VynGtkWindow& window, VynDialog& widget, GtkWidget* outer);
    virtual ~VynGtkBinding(); // disconnects its signals; the GTK widget stays with its parent
    VynGtkBinding(const VynGtkBinding&) = delete;
    VynGtkBinding& operator=(const VynGtkBinding&) = delete;

    VynDialog& Widget() const { return _widget; }
    bool IsAlive() const { return _watch.IsAlive(); }
    GtkWidget* Outer() const { return _outer; }             // what its parent holds
    virtual GtkWidget* Focusable() const { return _outer; } // what takes the keys
    // The GTK widget whose text a person reads (the structure dump reports it).
    virtual std::string ShownText() const { return {}; }

    // Containers hold the GTK widgets of the toolkit widget's children.
    virtual bool HoldsChildren() const { return false; }
    virtual void Adopt(VynGtkBinding& child);
    virtual void Place(VynGtkBinding& child, const VynGtkCell& cell);
    virtual void Drop(GtkWidget* childOuter); // the child's binding has gone

    // Brings the GTK widget in step with the toolkit widget, without rebuilding it.
    virtual void Sync() = 0;

    VynGtkBinding* parent = nullptr; // the binding of its toolkit parent, null for the window
    // The letter of its title that Alt takes to `target` (from the toolkit).
    struct Mnemonic {
        int index = -1;
        GtkWidget* target = nullptr;
    } mnemonic;
    VynGtkCell cell;     // where its parent placed it
    bool placed = false; // it has had a cell from the layout

protected:
    // Connects `callback(instance, ..., this)`; disconnected with the binding.
    void Connect(gpointer instance, const char* signal, GCallback callback);
    // A user action from a GTK signal: nothing while the front end itself changes
    // the GTK widgets, else `action` runs and the windows are brought in step.
    template <class Action> void Act(Action&& action);
    bool Quiet() const; // the front end is changing the GTK widgets

    VynGtkWindow& _window;

private:
    void AfterAction();

    VynDialog& _widget;
    GtkWidget* _outer;
    VynCommandWatch _watch;
    std::vector<gpointer> _connected;
};

template <class Action> void VynGtkBinding::Act(Action&& action) {
    if (Quiet() || !IsAlive()) return;
    action();
    AfterAction();
}

// The binding that shows `widget`, its GTK widget made.
std::unique_ptr<VynGtkBinding> VynGtkMakeBinding(VynGtkWindow& window, VynDialog& widget);

// The makers, one family per file.
std::unique_ptr<VynGtkBinding> VynGtkMakeContainer(VynGtkWindow& window, VynDialog& widget);
std::unique_ptr<VynGtkBinding> VynGtkMakeButton(VynGtkWindow& window, VynDialog& widget);
std::unique_ptr<VynGtkBinding> VynGtkMakeField(VynGtkWindow& window, VynDialog& widget);
std::unique_ptr<VynGtkBinding> VynGtkMakeTextView(VynGtkWindow& window, VynDialog& widget);
std::unique_ptr<VynGtkBinding> VynGtkMakeTree(VynGtkWindow& window, VynDialog& widget);
std::unique_ptr<VynGtkBinding> VynGtkMakeFace(VynGtkWindow& window, VynDialog& widget);
// A radio of a grid (VynDlgIsGridRadio), in the GTK group of `group` when not null.
std::unique_ptr<VynGtkBinding> VynGtkMakeGridRadio(VynGtkWindow& window, VynDlgRadioButton& radio,
                                                   GtkWidget* group);

// Enter on `widget` (or a widget inside it) presses the window's default button, as
// in GTK's own dialogs, for widgets that have no use of their own for Enter; a spin
// button first takes the digits typed.
void VynGtkEnterPressesDefault(GtkWidget* widget);

// What a screen reader reads for a field: the label that names it (the mnemonic
// label of `labelled`, by default the field itself), else its short help, else
// what it shows (`shown`: a spinner's number).
void VynGtkNameField(GtkWidget* accessible, const VynDialog& widget, const std::string& shown,
                     GtkWidget* labelled = nullptr);

// Texts between the toolkit (UTF-16) and GTK (UTF-8).
std::string VynGtkUtf8(std::u16string_view text);
// A surrogate pair starts at `at`: two units of one character.
bool VynGtkIsPairAt(std::u16string_view text, std::size_t at);
std::string VynGtkTitle(const VynDialog& widget);
// The text with its mnemonic letter at `index` marked for GTK ("_" before it, other
// "_" doubled); none marked for -1.
std::string VynGtkMnemonicText(std::u16string_view text, int index);
// The widget's title so marked.
std::string VynGtkMnemonicTitle(const VynDialog& widget, int index);
// Shows `marked` on the button, its letter underlined, read by screen readers as
// the text alone.
void VynGtkSetMnemonicLabel(GtkButton* button, const std::string& marked);
// A scrolled window around a widget that takes the focus itself: no stop of its
// own, nor a nameless node for screen readers.
GtkWidget* VynGtkScrolledWindow();
// Lines as one text, "\n" between them.
std::string VynGtkJoinLines(const std::vector<std::string>& lines);
// The theme icon for a toolkit icon name ("add", "up", "down", "delete"...).
const char* VynGtkThemeIcon(const std::string& toolkitIcon);
