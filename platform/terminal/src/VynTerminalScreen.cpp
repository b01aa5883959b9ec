#include "VynTerminalScreen.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace {

// What puts the terminal back, kept ready so that a signal handler only has to
// make async-signal-safe calls.
struct SavedTerminal {
    termios modes{};
    bool active = false;
    char leave[256] = {}; // the capabilities that leave full-screen mode
    std::size_t leaveLength = 0;
};
SavedTerminal saved;

void restoreTerminal() {
    if (!saved.active) return;
    saved.active = false;
    if (saved.leaveLength) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, saved.leave, saved.leaveLength);
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved.modes);
}

void appendCapability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (!value || value == reinterpret_cast<const char*>(-1)) return;
    for (; *value && saved.leaveLength + 1 < sizeof saved.leave; ++value)
        saved.leave[saved.leaveLength++] = *value;
}

constexpr int fatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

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
    static bool once = false;
    if (once) return;
    once = true;
    std::atexit(restoreTerminal);
    std::set_terminate([] {
        restoreTerminal();
        std::abort();
    });
}

// Shifted cursor keys that terminfo often leaves out, as xterm-style terminals send them.
enum : int { keyShiftUp = KEY_MAX + 1, keyShiftDown, keyShiftLeft, keyShiftRight, keyShiftHome, keyShiftEnd };

void defineShiftedKeys() {
    define_key("\033[1;2A", keyShiftUp);
    define_key("\033[1;2B", keyShiftDown);
    define_key("\033[1;2C", keyShiftRight);
    define_key("\033[1;2D", keyShiftLeft);
    define_key("\033[1;2H", keyShiftHome);
    define_key("\033[1;2F", keyShiftEnd);
}

constexpr short colourPairs[][2] = {
    {COLOR_WHITE, COLOR_BLUE},   // Window
    {COLOR_YELLOW, COLOR_BLUE},  // Title
    {COLOR_BLACK, COLOR_WHITE},  // Field
    {COLOR_BLACK, COLOR_CYAN},   // Focus
    {COLOR_BLACK, COLOR_YELLOW}, // Selection
    {COLOR_WHITE, COLOR_BLUE},   // Button
    {COLOR_WHITE, COLOR_RED},    // Message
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

VynTerminalKey key(VynTerminalKey::Code code, bool shift = false) { return {code, 0, shift, false}; }

// The left button's presses and releases, and the wheel; nothing else of the mouse.
VynTerminalKey mouseKey() {
    using K = VynTerminalKey;
    MEVENT event{};
    if (getmouse(&event) != OK) return {K::Char, 0, false, false};
    K mouse = key(K::Mouse);
    mouse.x = event.x;
    mouse.y = event.y;
    if (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) return mouse;
    mouse.press = event.bstate & BUTTON1_RELEASED  ? K::ButtonUp
                  : event.bstate & BUTTON4_PRESSED ? K::WheelUp
                  : event.bstate & BUTTON5_PRESSED ? K::WheelDown
                                                   : K::ButtonDown;
    return mouse.press == K::ButtonDown ? K{K::Char, 0, false, false} : mouse;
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
        return key(K::Home);
    case KEY_END:
        return key(K::End);
    case KEY_SHOME:
    case keyShiftHome:
        return key(K::Home, true);
    case KEY_SEND:
    case keyShiftEnd:
        return key(K::End, true);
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
        return {K::Char, 0, false, false};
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
        return {K::Char, static_cast<char32_t>(ch), false, false};
    }
}

// One key from curses; None at the end of input (or, without waiting, when no key
// is there). A signal that interrupts the wait is not a key.
VynTerminalKey readOne() {
    wint_t ch = 0;
    int kind = ERR;
    do {
        errno = 0;
        kind = get_wch(&ch);
    } while (kind == ERR && errno == EINTR);
    if (kind == ERR) return {};
    return kind == KEY_CODE_YES ? functionKey(static_cast<int>(ch)) : characterKey(ch);
}

// Curses reads and writes characters in the locale's encoding: the user's, or UTF-8
// when the user's has no more than ASCII.
void useCharacterLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

bool VynTerminalScreen::IsInteractive() {
    const char* type = std::getenv("TERM");
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && type && *type && std::strcmp(type, "dumb") != 0;
}

VynTerminalScreen::VynTerminalScreen() {
    useCharacterLocale();
    tcgetattr(STDIN_FILENO, &saved.modes);
    installRestorers();
    initscr();
    saved.leaveLength = 0;
    appendCapability("rmcup");
    appendCapability("cnorm");
    appendCapability("sgr0");
    appendCapability("rmkx");
    saved.active = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0); // presses and releases as they come, not gathered into clicks
    defineShiftedKeys();
    startColours();
}

VynTerminalScreen::~VynTerminalScreen() {
    endwin();
    restoreTerminal();
}

int VynTerminalScreen::Width() const { return COLS; }
int VynTerminalScreen::Height() const { return LINES; }

void VynTerminalScreen::Clear() {
    bkgdset(' ' | attributeOf(VynTerminalStyle::Window));
    erase();
    bkgdset(' ');
}

void VynTerminalScreen::Put(int x, int y, std::u16string_view text, VynTerminalStyle style) {
    if (y < 0 || y >= LINES) return;
    attrset(attributeOf(style));
    for (int i = 0; i < static_cast<int>(text.size()) && x + i < COLS; ++i) {
        if (x + i < 0) continue;
        // A surrogate pair takes its two cells as one wide character; a lone
        // surrogate shows as U+FFFD.
        const char16_t unit = text[i];
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < static_cast<int>(text.size()) &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000 && x + i + 1 < COLS;
        const bool lone = !pair && unit >= 0xD800 && unit < 0xE000;
        const wchar_t cell[2] = {
            pair ? static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00))
                 : static_cast<wchar_t>(lone ? 0xFFFD : unit),
            0};
        mvaddnwstr(y, x + i, cell, 1);
        if (pair) ++i;
    }
    attrset(A_NORMAL);
}

void VynTerminalScreen::Underline(int x, int y) {
    if (x < 0 || y < 0 || x >= COLS || y >= LINES) return;
    mvchgat(y, x, 1, static_cast<attr_t>((mvinch(y, x) & A_ATTRIBUTES) | A_UNDERLINE),
            static_cast<short>(PAIR_NUMBER(mvinch(y, x))), nullptr);
}

void VynTerminalScreen::ShowCursor(int x, int y) {
    move(y, x);
    curs_set(1);
}

void VynTerminalScreen::HideCursor() { curs_set(0); }
void VynTerminalScreen::Refresh() { refresh(); }

VynTerminalKey VynTerminalScreen::ReadKey() {
    VynTerminalKey next = readOne();
    if (next.code == VynTerminalKey::Char && next.ch == 3) std::raise(SIGINT); // Ctrl-C
    if (next.code != VynTerminalKey::Escape) return next;
    nodelay(stdscr, TRUE); // a key right after Escape is that key with Alt
    VynTerminalKey withAlt = readOne();
    nodelay(stdscr, FALSE);
    if (withAlt.code == VynTerminalKey::None) return next;
    withAlt.alt = true;
    return withAlt;
}
