#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "VynDlgModal.h"

class VynDialog;
class VynDlgFile;
class VynDlgWindow;

/// @file
/// What every front end shares: the keys and runs a window's owner sees, the texts
/// a front end adds, the base class of the front ends, and the loading of a front
/// end that is a module of its own.

/// A key as the owner of a window gets it, from whichever front end read it.
/// Printable characters come as `Char`, and so do Ctrl and a letter, as its control
/// character (Ctrl-S is 19) whatever the case of the letter.
struct VynDlgKey {
    /// Which key it is.
    enum Code {
        Char,      ///< a character, `ch`
        Enter,     ///< Enter (Return)
        Escape,    ///< Escape
        Tab,       ///< Tab
        BackTab,   ///< Shift-Tab
        Backspace, ///< Backspace
        Delete,    ///< Delete
        Up,        ///< the up arrow
        Down,      ///< the down arrow
        Left,      ///< the left arrow
        Right,     ///< the right arrow
        Home,      ///< Home
        End,       ///< End
        PageUp,    ///< Page Up
        PageDown,  ///< Page Down
        F1,        ///< F1, help
        Interrupt, ///< Ctrl-C in the terminal: a request to quit
        Close,     ///< the window's close box
        Resize,    ///< the room for the windows changed (the terminal was resized)
        Mouse,     ///< a pointer event, which the front end handles itself
        None,      ///< nothing read: the input ended, or a signal asks the program to end
        Other,     ///< any other key
    };
    Code code = Other;  ///< the key
    char32_t ch = 0;    ///< the character of a `Char`; 0 for the other keys
    bool shift = false; ///< with the arrows, Home and End
    bool alt = false;   ///< Alt held
    bool ctrl = false;  ///< with the keys that are not a `Char`
};

/// A key and what it does, for a window's hint line and its help: {"Tab", "next"}.
struct VynDlgKeyHint {
    /// @{
    /// The key's name and, in a few words, what it does.
    std::u16string key, action;
    /// @}
};

/// How one window is worked by a front end.
struct VynDlgRun {
    /// A document window: it fills the terminal, and opens large on the desktop.
    bool document = false;
    /// The front end adds "OK" and "Cancel" below the window (modal windows without
    /// buttons of their own to end the display), or "OK" alone with `okOnly`; OK does
    /// nothing while the window's OK sensitivity is off.
    bool okCancel = false;
    bool okOnly = false;                 ///< the front end adds "OK" alone below the window (a message box)
    std::vector<std::u16string> message; ///< lines shown above the added buttons
    /// Keys the window's owner handles first (with the focused widget); true when it
    /// did. It may run windows of its own.
    std::function<bool(const VynDlgKey&, VynDialog* focused)> onKey;
    /// The keys `onKey` takes, named after the front end's own in its help (and its
    /// hint line, where there is one).
    std::vector<VynDlgKeyHint> keys;
    /// OK chosen (the added button, or Enter where there is no default button): the
    /// run ends with `onOK`'s result, or goes on when that is negative. Without it
    /// the run ends with VynDlgResultOK.
    std::function<int()> onOK;

    /// How a modal display shows `window`: a message box with its message's lines and
    /// OK (its message title becoming the window's title), a dialog with its own OK
    /// and Cancel as it is, any other window with OK and Cancel added.
    static VynDlgRun ModalOf(VynDlgWindow& window);
};

/// A text a front end adds to the windows it shows, from the message catalog
/// "VynDlgFrontEnd" (its English in the library's resources), `english` when no
/// catalog has `key`: an application that translates the library's texts
/// translates these too.
/// "{1}", "{2}"... in the text are replaced by `values` in order.
std::u16string VynDlgFrontEndText(const char* key, std::u16string_view english,
                                  std::initializer_list<std::u16string_view> values = {});
/// The title of the OK (VynDlgResultOK) or Cancel a front end adds to `window`: the
/// "ok.Title" or "cancel.Title" of its resource files, as the toolkit's own answer
/// buttons have.
std::u16string VynDlgAnswerTitle(const VynDlgWindow& window, int result);

/// A front end: it lets a person work the windows it runs, and is the application's
/// modal driver from its construction to its destruction, when the driver it
/// replaced comes back. A modal display of a file dialog goes to the front end's
/// own file dialog, of any other window to its Run with what the toolkit adds
/// (VynDlgRun::ModalOf). Each front end supplies only what is its own: running a
/// window, drawing it, and its file dialog.
class VynDlgFrontEnd : public VynModalDriver {
public:
    /// Installs the front end as the modal driver, noting the one it replaces.
    VynDlgFrontEnd();
    /// Puts the replaced driver back, unless another was installed since.
    ~VynDlgFrontEnd() override;
    /// @{
    /// Not copied: the modal driver is one object.
    VynDlgFrontEnd(const VynDlgFrontEnd&) = delete;
    VynDlgFrontEnd& operator=(const VynDlgFrontEnd&) = delete;
    /// @}

    /// Works `window` until it closes or ends; 1 for OK, 0 for Cancel.
    virtual int Run(VynDlgWindow& window, const VynDlgRun& how) = 0;
    /// A modal display: a file dialog goes to ChooseFile, any other window to Run
    /// as VynDlgRun::ModalOf says.
    int Display(VynDlgWindow& window) final;
    /// Shows a modeless window, such as the find dialog, to a person until it is
    /// closed (its own buttons, Escape or the close box), with nothing added: its
    /// default button takes Enter. The window is shown first (built, for a dialog);
    /// the result is Run's. A modal dialog is shown by its DisplayBlocked.
    int Show(VynDlgWindow& window);
    /// A message box with OK, worked at once by the modal driver.
    static void Tell(std::u16string_view title, std::u16string_view message);

    /// A person works the windows: false for a front end that only draws them.
    virtual bool Interactive() const { return true; }
    /// The width the windows have room for, in character cells; 0 for no limit.
    virtual int Columns() = 0;
    /// The text `window` is drawn as when run as `how` says, the front end's
    /// additions included (a file dialog: as the front end's own).
    virtual std::string Drawing(VynDlgWindow& window, const VynDlgRun& how) = 0;
    /// Of a front end that only draws: what its displays drew since the last call.
    virtual std::string TakeDrawn() { return {}; }

protected:
    /// The file dialog of the front end; 1 when the user chose, 0 when cancelled.
    virtual int ChooseFile(VynDlgFile& dialog) = 0;

private:
    VynModalDriver* _previous;
};

/// A front end that a program loads at run time where it is installed, as the
/// desktop's (so that a program runs without it and never links its toolkit). Its
/// shared library exports the C function VynDlgFrontEndModuleEntry, which gives this.
struct VynDlgFrontEndModule {
    /// The front end can run here (the desktop's opens its display).
    bool (*available)();
    /// A new front end, for whoever made it to delete.
    VynDlgFrontEnd* (*make)();
    /// From now on each window `frontEnd` runs is drawn once into `png`, its structure
    /// written to `structure` (when not empty), then cancelled.
    void (*takeScreenshots)(VynDlgFrontEnd& frontEnd, const char* png, const char* structure);
};
extern "C" {
/// The type of VynDlgFrontEndModuleEntry, by which the loader calls it.
typedef const VynDlgFrontEndModule* VynDlgFrontEndModuleEntryFunction();
}

/// The front end of the shared library `file` in the folder of the package's own
/// libraries, loaded and never unloaded; null where it is not there, does not load
/// or is no front end, with why in `error`.
const VynDlgFrontEndModule* VynDlgLoadFrontEnd(const std::string& file, std::string& error);
