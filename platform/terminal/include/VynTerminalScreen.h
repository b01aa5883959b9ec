#pragma once
#include <cstdio>
#include <string>

#include "VynDlgFrontEnd.h"

struct screen;

/// @file
/// The terminal as the terminal front end draws on it and reads its keys from, in
/// character cells.

/// A key as the front end reads it: the owner's key, with where the mouse is for a
/// `Mouse` event. Printable characters and control keys come as `Char` with their
/// code point (Ctrl-S is 19); Ctrl-C comes as `Interrupt`, and `None` when nothing
/// was read.
struct VynTerminalKey : VynDlgKey {
    /// A key of that code and character.
    VynTerminalKey(Code read = None, char32_t character = 0) {
        code = read;
        ch = character;
    }
    /// What the mouse did.
    enum Press {
        ButtonDown, ///< the left button went down
        ButtonUp,   ///< the left button came up
        WheelUp,    ///< the wheel turned up
        WheelDown   ///< the wheel turned down
    };
    Press press = ButtonDown; ///< of the mouse
    /// @{
    /// Where the mouse is, in screen cells from the top left (0, 0).
    int x = 0, y = 0;
    /// @}
};

/// How a cell is drawn: each style has its colours where the terminal has them.
enum class VynTerminalStyle {
    Window,    ///< the body of a window
    Title,     ///< bold: the line of key hints at the bottom
    Field,     ///< a field: a multi-line editor, a combo, a spinner, a list's lines
    Focus,     ///< the widget with the focus
    Selection, ///< what is chosen: selected text, a list's line, a grid's day
    Button,    ///< a button
    Message,   ///< a message in place of the windows: the terminal is too small
    Dim        ///< an insensitive widget
};

/// The terminal while the front end owns it: full screen, keys unbuffered, colours
/// when the terminal has them. Only one exists at a time. The terminal comes back as
/// it was on every way out: destruction, exit(), a fatal signal, an uncaught
/// exception. The signals that ask the program to end are noted and end the wait
/// for keys (VynEndingSignals.h); Ctrl-C is a key of its own.
class VynTerminalScreen {
public:
    /// Takes the terminal over: full screen, keys unbuffered, the mouse's left
    /// button and wheel reported. On the standard streams when both are the
    /// terminal, else on the controlling terminal.
    VynTerminalScreen();
    /// Gives the terminal back as it was.
    ~VynTerminalScreen();
    /// @{
    /// Not copied: the terminal is owned once.
    VynTerminalScreen(const VynTerminalScreen&) = delete;
    VynTerminalScreen& operator=(const VynTerminalScreen&) = delete;
    /// @}

    /// There is a terminal, of a type that can be addressed (TERM is set and not
    /// "dumb"): standard input and output, or else the controlling terminal (when a
    /// script takes the output, as in `user=$(vyndlg login)`).
    static bool IsInteractive();

    int Width() const;  ///< the terminal's columns (they change when a Resize is read)
    int Height() const; ///< the terminal's lines (as the columns)
    /// Blanks the whole screen in the window's style and hides the cursor; the
    /// terminal shows it at the next Refresh().
    void Clear();
    /// Draws `text` from (x, y) by its display width (VynDisplayWidth.h); what falls
    /// outside is clipped, a wide character cut by an edge is drawn as blanks.
    void Put(int x, int y, std::u16string_view text, VynTerminalStyle style);
    void Underline(int x, int y); ///< the mnemonic letter of a label: the cell at (x, y) underlined
    /// The cursor the next Refresh() shows: at (x, y), or none. Clear() hides it.
    void ShowCursor(int x, int y);
    void HideCursor(); ///< no cursor at the next Refresh()
    /// Shows on the terminal what was drawn since the last refresh, and the cursor.
    void Refresh();
    /// Waits, without using the processor, for the next key.
    VynTerminalKey ReadKey();

private:
    void StartOnControllingTerminal(); // leaves _screen null when it cannot
    std::FILE* _device = nullptr;      // the controlling terminal, when it is not on the standard streams
    screen* _screen = nullptr;         // curses' screen on it
    int _cursorX = 0, _cursorY = 0;
    bool _cursorShown = false;
};
