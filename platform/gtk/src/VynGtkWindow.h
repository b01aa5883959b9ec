#pragma once
#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "VynCommand.h"
#include "VynGtkBinding.h"
#include "VynGtkSession.h"

class VynDialog;
class VynDlgWindow;

// A toolkit window being worked on the desktop: its GTK window, the bindings of its
// widgets, and the buttons the front end added.
class VynGtkWindow {
public:
    VynGtkWindow(VynGtkSession::State& session, VynDlgWindow& window, const VynDlgRun& how, GtkWindow* below);
    ~VynGtkWindow();
    VynGtkWindow(const VynGtkWindow&) = delete;
    VynGtkWindow& operator=(const VynGtkWindow&) = delete;

    GtkWindow* Native() const { return _native; }
    VynDlgWindow& Toolkit() const { return _window; }
    bool IsAlive() const { return _watch.IsAlive(); }
    // The toolkit window closed, ended or was hidden, or an added button answered.
    bool Ended() const;
    int Result() const { return _result.value_or(0); }

    // Brings the GTK window in step with the toolkit window: new widgets get their
    // GTK widget, gone ones lose it, every widget its state and its cell.
    void Sync();
    bool Syncing() const { return _syncing; }
    VynGtkSession::State& Session() const { return _session; }

    VynGtkBinding* BindingOf(const VynDialog* widget) const;
    // The toolkit widget shown by `gtk` or by the nearest GTK widget holding it.
    VynDialog* WidgetOf(GtkWidget* gtk) const;
    // Every binding, in tree order.
    const std::vector<VynGtkBinding*>& Bindings() const { return _order; }
    // What the front end added: the lines of a message, OK, Cancel.
    const std::vector<GtkWidget*>& Added() const { return _added; }

private:
    void AddButtons(const VynDlgRun& how, GtkWidget* box);
    void Answer(int result);
    void FocusFirst();
    void AddNewWidgets();
    void DropGoneWidgets();
    void PlaceWidgets(const VynDlgLayout& layout);
    void GiveMnemonics(const VynDlgLayout& layout);
    bool OnKey(guint keyval, GdkModifierType state);
    bool OfferToOwner(const VynDlgKey& key); // true when the owner handled it
    void Cancel();                           // Escape, or the close box
    bool ActByLetter(char16_t letter);
    static gboolean KeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                               gpointer self);
    static gboolean CloseRequested(GtkWindow*, gpointer self);
    void WatchFrames(); // each frame drawn updates the structure dump

    VynGtkSession::State& _session;
    VynDlgWindow& _window;
    VynCommandWatch _watch;
    VynDlgRun _how;
    GtkWindow* _native = nullptr;
    GtkWidget* _ok = nullptr; // the added OK button
    struct AddedButton {
        GtkWidget* button;
        std::u16string face;
    };
    std::vector<AddedButton> _answers; // the added OK and Cancel
    std::vector<GtkWidget*> _added;
    GdkFrameClock* _clock = nullptr;
    gulong _painted = 0;
    std::unordered_map<const VynDialog*, std::unique_ptr<VynGtkBinding>> _bindings;
    std::vector<VynGtkBinding*> _order;
    std::optional<int> _result;
    bool _syncing = false;
};
