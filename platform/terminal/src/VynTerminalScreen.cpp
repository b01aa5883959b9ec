#include "VynTerminalScreen.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>

// Before curses, whose terminfo names are macros.
#include "VynDisplayWidth.h"
#include "VynEndingSignals.h"

#include <curses.h>
#include <term.h>

namespace {

// What puts the terminal back, kept ready so that a signal handler only has to
// make async-signal-safe calls.
struct SavedTerminal {
    termios modes{};
    int input = STDIN_FILENO, output = STDOUT_FILENO; // the terminal's
    bool active = false;
    char leave[256] = {}; // the capabilities that leave full-screen mode
    std::size_t leaveLength = 0;
};
SavedTerminal saved;

void restoreTerminal() {
    if (!saved.active) return;
    saved.active = false;
    if (saved.leaveLength) {
        [[maybe_unused]] const ssize_t written = write(saved.output, saved.leave, saved.leaveLength);
    }
    tcsetattr(saved.input, TCSAFLUSH, &saved.modes);
}

const char* capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    return value && value != reinterpret_cast<const char*>(-1) ? value : nullptr;
}

void appendLeaving(const char* value) {
    for (; value && *value && saved.leaveLength + 1 < sizeof saved.leave; ++value)
        saved.leave[saved.leaveLength++] = *value;
}

void appendCapability(const char* name) { appendLeaving(capability(name)); }

// Mouse reporting off, as curses turns it off when it ends: by the terminal's own
// string, else xterm's.
void appendMouseOff() {
    if (!capability("kmous")) return; // curses did not turn it on
    const char* toggle = capability("XM");
    appendLeaving(toggle ? tiparm(toggle, 0) : "\033[?1000l");
}

// Those that end the program at once; the ending ones are caught (VynEndingSignals.h).
constexpr int fatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

void onFatalSignal(int signal) {
    restoreTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installRestorers() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
    VynCatchEndingSignals(restoreTerminal);
    static bool once = false;
    if (once) return;
    once = true;
    std::atexit(restoreTerminal);
    std::set_terminate([] {
        restoreTerminal();
        std::abort();
    });
}

// Keys that terminfo often leaves out, or names only as extended capabilities:
// the shifted cursor keys, Ctrl-Home and Ctrl-End, Alt-Down. Their codes lie beyond those
// curses gives the extended capabilities.
enum : int {
    keyShiftUp = KEY_MAX + 1000,
    keyShiftDown,
    keyShiftLeft,
    keyShiftRight,
    keyShiftHome,
    keyShiftEnd,
    keyCtrlHome,
    keyCtrlEnd,
    keyAltDown
};

struct KeySequence {
    const char* bytes;
    int code;
};

// What xterm (either cursor mode), tmux and screen, the Linux console and rxvt
// send for the keys the front end reads. A terminal often sends these whatever
// TERM says (tmux with TERM=xterm-256color sends "\033[1~" for Home), so they are
// read beside the terminal's own terminfo entry.
constexpr KeySequence usualSequences[] = {
    {"\033[A", KEY_UP},           {"\033OA", KEY_UP},    // normal and application cursor mode
    {"\033[B", KEY_DOWN},         {"\033OB", KEY_DOWN},  //
    {"\033[C", KEY_RIGHT},        {"\033OC", KEY_RIGHT}, //
    {"\033[D", KEY_LEFT},         {"\033OD", KEY_LEFT},  //
    {"\033[H", KEY_HOME},         {"\033OH", KEY_HOME},  // xterm
    {"\033[F", KEY_END},          {"\033OF", KEY_END},   //
    {"\033[1~", KEY_HOME},        {"\033[4~", KEY_END},  // tmux, screen, the Linux console
    {"\033[7~", KEY_HOME},        {"\033[8~", KEY_END},  // rxvt
    {"\033[3~", KEY_DC},          {"\033[5~", KEY_PPAGE},    {"\033[6~", KEY_NPAGE}, {"\033[Z", KEY_BTAB},
    {"\033OP", KEY_F(1)},         {"\033[11~", KEY_F(1)},    {"\033[[A", KEY_F(1)}, // xterm, rxvt, Linux
    {"\033[1;2A", keyShiftUp},    {"\033[a", keyShiftUp},                           // xterm, rxvt
    {"\033[1;2B", keyShiftDown},  {"\033[b", keyShiftDown},                         //
    {"\033[1;2C", keyShiftRight}, {"\033[c", keyShiftRight},                        //
    {"\033[1;2D", keyShiftLeft},  {"\033[d", keyShiftLeft},                         //
    {"\033[1;2H", keyShiftHome},  {"\033[7$", keyShiftHome},                        //
    {"\033[1;2F", keyShiftEnd},   {"\033[8$", keyShiftEnd},                         //
    {"\033[1;5H", keyCtrlHome},   {"\033[7^", keyCtrlHome},                         //
    {"\033[1;5F", keyCtrlEnd},    {"\033[8^", keyCtrlEnd},                          //
    {"\033[1;3B", keyAltDown}, // xterm; rxvt sends Escape and Down
};

// Each usual sequence means its key, unless the terminal's entry makes it one of
// curses' own keys (rxvt's Find for "\033[1~", read as Home) or the start of a
// longer sequence.
void defineUsualKeys() {
    for (const KeySequence& sequence : usualSequences) {
        const int bound = key_defined(sequence.bytes);
        if (bound == 0 || bound > KEY_MAX) define_key(sequence.bytes, sequence.code);
    }
}

constexpr short colourPairs[][2] = {
    {COLOR_WHITE, COLOR_BLUE},   // Window
    {COLOR_YELLOW, COLOR_BLUE},  // Title
    {COLOR_BLACK, COLOR_WHITE},  // Field
    {COLOR_BLACK, COLOR_CYAN},   // Focus
    {COLOR_BLACK, COLOR_YELLOW}, // Selection
    {COLOR_WHITE, COLOR_BLUE},   // Button
    {COLOR_WHITE, COLOR_RED},    // Message
    {COLOR_WHITE, COLOR_BLUE},   // Dim (an insensitive widget)
};

void startColours() {
    if (!has_colors()) return;
    start_color();
    for (short pair = 0; pair < static_cast<short>(std::size(colourPairs)); ++pair)
        init_pair(pair + 1, colourPairs[pair][0], colourPairs[pair][1]);
}

attr_t attributeOf(VynTerminalStyle style) {
    const auto index = static_cast<int>(style);
    const attr_t bold = style == VynTerminalStyle::Title || style == VynTerminalStyle::Button ||
                                style == VynTerminalStyle::Focus
                            ? A_BOLD
                        : style == VynTerminalStyle::Dim ? A_DIM
                                                         : A_NORMAL;
    if (has_colors()) return COLOR_PAIR(index + 1) | bold;
    switch (style) {
    case VynTerminalStyle::Focus:
    case VynTerminalStyle::Selection:
        return A_REVERSE;
    case VynTerminalStyle::Field:
        return A_UNDERLINE;
    default:
        return bold;
    }
}

VynTerminalKey key(VynTerminalKey::Code code, bool shift = false, bool ctrl = false, char32_t ch = 0) {
    VynTerminalKey made(code, ch);
    made.shift = shift;
    made.ctrl = ctrl;
    return made;
}

// The left button's presses and releases, and the wheel; nothing else of the mouse.
VynTerminalKey mouseKey() {
    using K = VynTerminalKey;
    MEVENT event{};
    if (getmouse(&event) != OK) return key(K::Char);
    K mouse = key(K::Mouse);
    mouse.x = event.x;
    mouse.y = event.y;
    if (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) return mouse;
    mouse.press = event.bstate & BUTTON1_RELEASED  ? K::ButtonUp
                  : event.bstate & BUTTON4_PRESSED ? K::WheelUp
                  : event.bstate & BUTTON5_PRESSED ? K::WheelDown
                                                   : K::ButtonDown;
    return mouse.press == K::ButtonDown ? key(K::Char) : mouse;
}

VynTerminalKey functionKey(int code) {
    using K = VynTerminalKey;
    switch (code) {
    case KEY_UP:
        return key(K::Up);
    case KEY_DOWN:
        return key(K::Down);
    case KEY_LEFT:
        return key(K::Left);
    case KEY_RIGHT:
        return key(K::Right);
    case KEY_SR:
    case keyShiftUp:
        return key(K::Up, true);
    case KEY_SF:
    case keyShiftDown:
        return key(K::Down, true);
    case KEY_SLEFT:
    case keyShiftLeft:
        return key(K::Left, true);
    case KEY_SRIGHT:
    case keyShiftRight:
        return key(K::Right, true);
    case KEY_HOME:
    case KEY_FIND: // where vt220 keyboards have Home and End, and what rxvt's entry
                   // names the tmux and Linux console sequences
        return key(K::Home);
    case KEY_END:
    case KEY_SELECT:
        return key(K::End);
    case KEY_SHOME:
    case keyShiftHome:
        return key(K::Home, true);
    case KEY_SEND:
    case keyShiftEnd:
        return key(K::End, true);
    case keyCtrlHome:
        return key(K::Home, false, true);
    case keyCtrlEnd:
        return key(K::End, false, true);
    case keyAltDown: {
        VynTerminalKey altDown = key(K::Down);
        altDown.alt = true;
        return altDown;
    }
    case KEY_PPAGE:
        return key(K::PageUp);
    case KEY_NPAGE:
        return key(K::PageDown);
    case KEY_BACKSPACE:
        return key(K::Backspace);
    case KEY_DC:
        return key(K::Delete);
    case KEY_BTAB:
        return key(K::BackTab);
    case KEY_ENTER:
        return key(K::Enter);
    case KEY_F(1):
        return key(K::F1);
    case KEY_MOUSE:
        return mouseKey();
    case KEY_RESIZE:
        return key(K::Resize);
    default:
        return key(K::Char);
    }
}

VynTerminalKey characterKey(wint_t ch) {
    using K = VynTerminalKey;
    switch (ch) {
    case '\r':
    case '\n':
        return key(K::Enter);
    case '\t':
        return key(K::Tab);
    case 8:
    case 127:
        return key(K::Backspace);
    case 27:
        return key(K::Escape);
    default:
        return key(K::Char, false, false, static_cast<char32_t>(ch));
    }
}

VynTerminalKey keyOf(int kind, wint_t ch) {
    return kind == KEY_CODE_YES ? functionKey(static_cast<int>(ch)) : characterKey(ch);
}

// One key from curses; None at the end of input, when a signal asks the program to
// end, or (without waiting) when no key is there. The wait watches the terminal and
// the ending signals together (VynAwaitInputOrEndingSignal), curses then reading what came.
VynTerminalKey readOne(bool wait) {
    for (;;) {
        wint_t ch = 0;
        nodelay(stdscr, TRUE); // what curses holds already, or a resize
        const int kind = get_wch(&ch);
        nodelay(stdscr, FALSE);
        if (kind != ERR) return keyOf(kind, ch);
        if (!wait) return key(VynTerminalKey::None);
        const VynInputWait waited = VynAwaitInputOrEndingSignal(saved.input);
        if (waited == VynInputWait::Signal) return key(VynTerminalKey::None);
        if (waited == VynInputWait::Interrupted) continue;
        errno = 0;
        const int read = get_wch(&ch); // there is input, or its end
        if (read != ERR) return keyOf(read, ch);
        if (errno != EINTR) return key(VynTerminalKey::None);
    }
}

// Curses reads and writes characters in the locale's encoding: the user's, or UTF-8
// when the user's has no more than ASCII. True when the user's is UTF-8. In the
// UTF-8 locale taken for a user whose terminal is not, curses is told to keep the
// terminal's alternate characters for lines, which it would otherwise replace by
// UTF-8 box drawing where the entry says so (screen, tmux, the Linux console).
bool useCharacterLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    setenv("NCURSES_NO_UTF8_ACS", "0", 0);
    return false;
}

// Where the user's locale is not UTF-8, lines and blocks are drawn from the
// terminal's alternate character set (curses falls back to ASCII where the
// terminal has none).
bool drawsUnicodeLines = true;

chtype alternateOf(char32_t ch) {
    switch (ch) {
    case U'\u250C':
        return ACS_ULCORNER;
    case U'\u2510':
        return ACS_URCORNER;
    case U'\u2514':
        return ACS_LLCORNER;
    case U'\u2518':
        return ACS_LRCORNER;
    case U'\u2500':
        return ACS_HLINE;
    case U'\u2502':
        return ACS_VLINE;
    case U'\u251C':
        return ACS_LTEE;
    case U'\u2524':
        return ACS_RTEE;
    case U'\u2588':
        return ACS_BLOCK;
    default:
        return 0;
    }
}

// What curses can print of `ch` in its (UTF-8) locale: else U+FFFD.
wchar_t printable(char32_t ch) {
    const auto wide = static_cast<wchar_t>(ch);
    return wcwidth(wide) < 0 ? L'\uFFFD' : wide;
}

// Draws `cells` (no tabs, every character whole) from column `x`: a character with
// the combining ones after it in one cell, a wide one over two.
void drawCells(int x, int y, std::u16string_view cells) {
    for (std::size_t at = 0; at < cells.size();) {
        const char32_t base = VynDisplayNextChar(cells, at);
        if (const chtype alternate = drawsUnicodeLines ? 0 : alternateOf(base)) {
            mvaddch(y, x++, alternate);
            continue;
        }
        wchar_t characters[CCHARW_MAX + 1] = {printable(base)};
        for (int count = 1; at < cells.size();) {
            std::size_t next = at;
            const char32_t mark = VynDisplayNextChar(cells, next);
            if (VynCharWidth(mark) != 0) break;
            if (count < CCHARW_MAX) characters[count++] = printable(mark);
            at = next;
        }
        cchar_t cell{};
        setcchar(&cell, characters, A_NORMAL, 0, nullptr);
        mvadd_wch(y, x, &cell);
        x += VynCharWidth(base);
    }
}

} // namespace

namespace {

bool onStandardStreams() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

// The controlling terminal, when there is one; -1 otherwise.
int openControllingTerminal() { return open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY); }

} // namespace

bool VynTerminalScreen::IsInteractive() {
    const char* type = std::getenv("TERM");
    if (!type || !*type || std::strcmp(type, "dumb") == 0) return false;
    if (onStandardStreams()) return true;
    const int terminal = openControllingTerminal();
    if (terminal >= 0) close(terminal);
    return terminal >= 0;
}

// On standard input and output when both are the terminal; otherwise on the
// controlling terminal, so that a script may take standard output for the result.
VynTerminalScreen::VynTerminalScreen() {
    drawsUnicodeLines = useCharacterLocale();
    installRestorers();
    if (!onStandardStreams()) StartOnControllingTerminal();
    if (!_screen) {
        saved.input = STDIN_FILENO;
        saved.output = STDOUT_FILENO;
        tcgetattr(STDIN_FILENO, &saved.modes);
        initscr();
    }
    saved.leaveLength = 0;
    appendCapability("rmcup");
    appendCapability("cnorm");
    appendCapability("sgr0");
    appendCapability("rmkx");
    appendMouseOff();
    saved.active = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0); // presses and releases as they come, not gathered into clicks
    defineUsualKeys();
    startColours();
}

void VynTerminalScreen::StartOnControllingTerminal() {
    const int terminal = openControllingTerminal();
    if (terminal < 0) return;
    _device = fdopen(terminal, "r+");
    if (!_device) {
        close(terminal);
        return;
    }
    tcgetattr(terminal, &saved.modes);
    saved.input = saved.output = terminal;
    _screen = newterm(nullptr, _device, _device);
    if (_screen) return;
    std::fclose(_device);
    _device = nullptr;
}

VynTerminalScreen::~VynTerminalScreen() {
    endwin();
    restoreTerminal();
    if (_screen) delscreen(_screen);
    if (_device) std::fclose(_device);
}

int VynTerminalScreen::Width() const { return COLS; }
int VynTerminalScreen::Height() const { return LINES; }

void VynTerminalScreen::Clear() {
    _cursorShown = false;
    bkgdset(' ' | attributeOf(VynTerminalStyle::Window));
    erase();
    bkgdset(' ');
}

void VynTerminalScreen::Put(int x, int y, std::u16string_view text, VynTerminalStyle style) {
    if (y < 0 || y >= LINES || x >= COLS) return;
    attrset(attributeOf(style));
    const int first = std::max(0, x);
    const int shown = std::min(VynDisplayWidth(text) - (first - x), COLS - first);
    drawCells(first, y, VynDisplaySlice(text, first - x, shown));
    attrset(A_NORMAL);
}

void VynTerminalScreen::Underline(int x, int y) {
    if (x < 0 || y < 0 || x >= COLS || y >= LINES) return;
    mvchgat(y, x, 1, static_cast<attr_t>((mvinch(y, x) & A_ATTRIBUTES) | A_UNDERLINE),
            static_cast<short>(PAIR_NUMBER(mvinch(y, x))), nullptr);
}

void VynTerminalScreen::ShowCursor(int x, int y) {
    _cursorX = x;
    _cursorY = y;
    _cursorShown = x >= 0 && y >= 0 && x < COLS && y < LINES;
}

void VynTerminalScreen::HideCursor() { _cursorShown = false; }

// Drawing moves curses' cursor along, so the caret's place is taken last.
void VynTerminalScreen::Refresh() {
    if (_cursorShown) move(_cursorY, _cursorX);
    curs_set(_cursorShown ? 1 : 0);
    refresh();
}

VynTerminalKey VynTerminalScreen::ReadKey() {
    VynTerminalKey next = readOne(true);
    if (next.code == VynTerminalKey::Char && next.ch == 3) next.code = VynTerminalKey::Interrupt; // Ctrl-C
    if (next.code != VynTerminalKey::Escape) return next;
    VynTerminalKey withAlt = readOne(false); // a key right after Escape is that key with Alt
    if (withAlt.code == VynTerminalKey::None) return next;
    withAlt.alt = true;
    return withAlt;
}
