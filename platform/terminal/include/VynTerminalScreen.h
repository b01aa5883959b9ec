#pragma once
#include <cstdio>
#include <string>

#include "VynDlgFrontEnd.h"

struct screen;

// A key as the front end reads it: the owner's key, with where the mouse is for a
// `Mouse` event. Printable characters and control keys come as `Char` with their
// code point (Ctrl-S is 19); Ctrl-C comes as `Interrupt`.
struct VynTerminalKey : VynDlgKey {
    VynTerminalKey(Code read = None, char32_t character = 0) {
        code = read;
        ch = character;
    }
    enum Press { ButtonDown, ButtonUp, WheelUp, WheelDown };
    Press press = ButtonDown; // of the mouse
    int x = 0, y = 0;         // where the mouse is, in screen cells
};

// How a cell is drawn.
enum class VynTerminalStyle { Window, Title, Field, Focus, Selection, Button, Message, Dim };

// The terminal while the front end owns it: full screen, keys unbuffered, colours
// when the terminal has them. Only one exists at a time. The terminal comes back as
// it was on every way out: destruction, exit(), a fatal signal, an uncaught
// exception. The signals that ask the program to end are noted and end the wait
// for keys (VynEndingSignals.h); Ctrl-C is a key of its own.
class VynTerminalScreen {
public:
    VynTerminalScreen();
    ~VynTerminalScreen();
    VynTerminalScreen(const VynTerminalScreen&) = delete;
    VynTerminalScreen& operator=(const VynTerminalScreen&) = delete;

    // There is a terminal, of a type that can be addressed (TERM is set and not
    // "dumb"): standard input and output, or else the controlling terminal (when a
    // script takes the output, as in `user=$(vyndlg login)`).
    static bool IsInteractive();

    int Width() const;
    int Height() const;
    void Clear();
    // Draws `text` from (x, y) by its display width (VynDisplayWidth.h); what falls
    // outside is clipped, a wide character cut by an edge is drawn as blanks.
    void Put(int x, int y, std::u16string_view text, VynTerminalStyle style);
    void Underline(int x, int y); // the mnemonic letter of a label
    // The cursor the next Refresh() shows: at (x, y), or none. Clear() hides it.
    void ShowCursor(int x, int y);
    void HideCursor();
    void Refresh();
    // Waits, without using the processor, for the next key.
    VynTerminalKey ReadKey();

private:
    void StartOnControllingTerminal(); // leaves _screen null when it cannot
    std::FILE* _device = nullptr;      // the controlling terminal, when it is not on the standard streams
    screen* _screen = nullptr;         // curses' screen on it
    int _cursorX = 0, _cursorY = 0;
    bool _cursorShown = false;
};
