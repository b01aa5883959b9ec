/*
 * Runs the program under test as a child process on a private Xvfb display, works it with xdotool
 * and Xlib, and reads back what it shows. Spawn hands the child the path of a structure file;
 * Windows reads and parses that file afresh, and the waiting methods poll until a check holds or
 * time runs out. A successful wait for a window stores its X number in _top, which clicks,
 * resizing and the Xlib queries aim at, so such a wait or WorkTop has to come before them. Running
 * collects the child's exit status, from which WaitExit derives its result.
 */
#include "DesktopGallery.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifdef VYNDLG_DESKTOP
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

#ifdef VYNDLG_DESKTOP
// A connection of the test's own to the server. The program may close the window
// asked about at any moment: the error that then comes back is no failure of the
// test, and Xlib's default handler would end the whole test program on it.
class XConnection {
public:
    explicit XConnection(const std::string& name)
        : _display(XOpenDisplay(name.c_str())), _previous(XSetErrorHandler(ignore)) {}
    ~XConnection() {
        // The display closes before the old handler returns, because closing still reads pending
        // errors from the server and they must meet ignore. The handler is one for the whole
        // process, not one per connection.
        if (_display) XCloseDisplay(_display); // which flushes what was sent
        XSetErrorHandler(_previous);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return _display; }

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }
    Display* _display;
    XErrorHandler _previous;
};
#endif

constexpr auto patience = std::chrono::seconds(20); // generous for the sanitizer build
constexpr auto pollInterval = std::chrono::milliseconds(40);

// Polls with a sleep between tries and gives whether the check came true within patience. The last
// call after the deadline catches a condition met during the final sleep, or during a check that
// itself took long.
template <class Check> bool waitFor(Check&& check) {
    const auto end = std::chrono::steady_clock::now() + patience;
    for (; std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(pollInterval))
        if (check()) return true;
    return check();
}

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so each one
// closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string result = "'";
    for (char ch : word)
        result += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return result + "'";
}

// Splits at tabs and keeps empty fields, so "a\t\tb" gives three parts. An empty line gives one
// empty part, which is why ParseStructure may read part[0] unchecked.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

} // namespace

// Reads until the command closes its output, so the call blocks until then. The exit status is
// dropped: a command that fails without printing looks the same as one with nothing to say.
std::string CaptureOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

// A file that does not exist reads as an empty string, so polling may begin before the program has
// written its first dump.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Blocks until the server writes a whole line or closes the descriptor. The characters are
// appended to `line`, so pass it in empty.
pid_t StartServer(const std::vector<const char*>& command, std::string& line,
                  const std::function<void()>& prepare) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // Descriptor 3 survives the exec, and the command line has to name it, as XServer does
        // with -displayfd 3.
        dup2(pipeEnds[1], 3);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (prepare) prepare();
        std::vector<const char*> arguments(command);
        arguments.push_back(nullptr);
        execvp(arguments.front(), const_cast<char* const*>(arguments.data()));
        // Reached only when the exec fails. _exit leaves without running the exit handlers copied
        // from the test process, and its end closes the pipe, so the parent reads an empty line.
        _exit(127);
    }
    // The parent must give up its own writing end: while it is open, the read below would never
    // see the end of the pipe if the server died without a newline.
    close(pipeEnds[1]);
    for (char ch; pid > 0 && read(pipeEnds[0], &ch, 1) == 1 && ch != '\n';)
        line += ch;
    close(pipeEnds[0]);
    return pid;
}

XServer::XServer() {
#ifndef VYNDLG_DESKTOP
    return; // the tests skip: nothing to show
#endif
    std::string number;
    _pid =
        StartServer({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, number);
    // With -displayfd the server picks a free display itself and reports the number, so 5 becomes
    // ":5" and tests running side by side do not collide.
    if (!number.empty()) _display = ":" + number;
    EXPECT_FALSE(_display.empty()) << "Xvfb did not start (scripts/deps.sh installs it)";
}

XServer::~XServer() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

const ShownWidget* ShownWindow::Find(const std::string& path) const {
    for (const ShownWidget& widget : widgets)
        if (widget.path == path) return &widget;
    return nullptr;
}

// Builds the windows in file order, each widget line joining the last window line before it. Lines
// with another field count, such as one only half written when the file was read, are passed over,
// as are widgets before any window.
std::vector<ShownWindow> ParseStructure(const std::string& dump) {
    std::vector<ShownWindow> windows;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> part = fields(line);
        if (part[0] == "window" && part.size() == 6)
            windows.push_back({part[1], std::stoi(part[2]), std::stoi(part[3]), part[4], part[5], {}});
        else if (part[0] == "widget" && part.size() == 10 && !windows.empty())
            windows.back().widgets.push_back({part[1], part[2], std::stoi(part[3]), std::stoi(part[4]),
                                              std::stoi(part[5]), std::stoi(part[6]), part[7] == "1", part[8],
                                              part[9]});
    }
    return windows;
}

DesktopGallery::DesktopGallery() = default;

// The lines of GLib's log at the warning and critical levels ("Gtk-CRITICAL **",
// "GLib-GObject-WARNING **", or "WARNING **" where the message has no domain).
std::vector<std::string> GtkComplaints(const std::string& error) {
    std::vector<std::string> complaints;
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);)
        if (line.find("CRITICAL **") != std::string::npos || line.find("WARNING **") != std::string::npos)
            complaints.push_back(line);
    return complaints;
}

DesktopGallery::~DesktopGallery() {
    // The program is ended and reaped before its standard error is checked, so nothing more can be
    // added to it. _pid is -1 if Running has already collected it.
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    ExpectNoComplaints();
}

void DesktopGallery::ExpectNoComplaints() const {
    // Before the first Spawn there is no standard error to read.
    if (!_spawned) return;
    EXPECT_THAT(GtkComplaints(Error()), ::testing::IsEmpty()) << "GTK complained on standard error";
}

// Forks and returns at once in the parent; everything after the fork's check runs in the child, so
// the environment changes do not touch the test process. A wait must follow before the windows can
// be used.
void DesktopGallery::Spawn(const std::vector<std::string>& arguments) {
    ExpectNoComplaints(); // of the run before, whose standard error is written over
    _spawned = true;
    // Removed before the fork, so that a wait started straight afterwards cannot accept a window
    // left in the old dump.
    std::filesystem::remove(_folder / "structure"); // a run before's windows are not this one's
    _pid = fork();
    if (_pid != 0) return;
    if (chdir((_workingFolder.empty() ? _folder.Path() : _workingFolder).c_str()) != 0) _exit(127);
    setenv("DISPLAY", _server.Display().c_str(), 1);
    setenv("VYNDLG_GTK_DUMP", (_folder / "structure").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("G_DEBUG", "fatal-criticals", 1); // a GTK critical ends the program there
    if (_sessionBus.empty())
        setenv("GTK_A11Y", "none", 1); // no accessibility bus on the test's server
    else
        setenv("DBUS_SESSION_BUS_ADDRESS", _sessionBus.c_str(), 1);
    // Drawn by the CPU, without GL: the same on every machine, and no GL driver's
    // allocations for the leak checker to report.
    setenv("GSK_RENDERER", "cairo", 1);
    setenv("GDK_DEBUG", "gl-disable", 1);
    // Stacks deep enough for the suppressions to see past GLib's allocator, which has
    // no frame pointers.
    const char* addressOptions = std::getenv("ASAN_OPTIONS");
    // The options are added after those already set, joined by a colon: "a=1" becomes
    // "a=1:fast_unwind_on_malloc=0:malloc_context_size=8". LSAN_OPTIONS below is extended the same
    // way.
    setenv("ASAN_OPTIONS",
           ((addressOptions ? std::string(addressOptions) + ":" : std::string()) +
            "fast_unwind_on_malloc=0:malloc_context_size=8")
               .c_str(),
           1);
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS",
           ((leakOptions ? std::string(leakOptions) + ":" : std::string()) +
            "suppressions=" + VYN_LEAK_SUPPRESSIONS)
               .c_str(),
           1);
    const int output = open((_folder / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = open((_folder / "error").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, 0);
    dup2(output, 1);
    dup2(error, 2);
    // The pointers refer to strings owned by `arguments`, which stay alive until execv replaces
    // the process.
    std::vector<char*> argv{const_cast<char*>(VYNDLG_PATH), const_cast<char*>("--gtk")};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(VYNDLG_PATH, argv.data());
    _exit(127);
}

void DesktopGallery::Start(const std::vector<std::string>& arguments) { Spawn(arguments); }

int DesktopGallery::RunToEnd(const std::vector<std::string>& arguments) {
    Spawn(arguments);
    return WaitExit();
}

std::string DesktopGallery::Dump() const { return ReadFile(_folder / "structure"); }

std::vector<ShownWindow> DesktopGallery::Windows() const { return ParseStructure(Dump()); }

bool DesktopGallery::WaitUntil(const std::function<bool(const std::vector<ShownWindow>&)>& check) {
    return waitFor([&] { return check(Windows()); });
}

// On success _top changes and the window is given the focus; on a timeout the window worked before
// stays the target.
bool DesktopGallery::WaitForWindow(const std::function<bool(const ShownWindow&)>& check) {
    std::string top;
    // Drawn: laid out, every widget mapped.
    const auto drawn = [](const ShownWindow& window) {
        return window.width > 0 && std::all_of(window.widgets.begin(), window.widgets.end(),
                                               [](const ShownWidget& widget) { return widget.mapped; });
    };
    const bool shown = WaitUntil([&](const std::vector<ShownWindow>& windows) {
        // The number is taken from the same dump that passed the check, and emptied on each poll
        // that fails. A number of "0" counts as no X window yet, so the wait goes on.
        top =
            !windows.empty() && check(windows.back()) && drawn(windows.back()) ? windows.back().xWindow : "";
        return !top.empty() && top != "0";
    });
    if (!shown) return false;
    _top = top;
    Xdotool("windowfocus --sync " + _top);
    return true;
}

bool DesktopGallery::WaitForWindow(const std::string& title) {
    return WaitForWindow([&](const ShownWindow& window) { return window.title == title; });
}

bool DesktopGallery::WaitForXWindow(const std::string& titlePattern) {
    std::string found;
    const bool shown = waitFor([&] {
        // Of several matching windows the last one listed is taken. The output ends in a newline,
        // which is cut off below before the number goes into other commands.
        found = Xdotool("search --onlyvisible --name " + quoted(titlePattern) + " | tail -1");
        return !found.empty();
    });
    if (!shown) return false;
    _top = found.substr(0, found.find('\n'));
    Xdotool("windowfocus --sync " + _top);
    return true;
}

bool DesktopGallery::WaitForNoXWindow(const std::string& titlePattern) {
    return waitFor([&] { return Xdotool("search --onlyvisible --name " + quoted(titlePattern)).empty(); });
}

// The arguments go through the shell as they stand, so free text needs quoted first. Error
// messages are discarded, and a failed search shows up only as empty output.
std::string DesktopGallery::Xdotool(const std::string& arguments) const {
    return CaptureOutput("DISPLAY=" + _server.Display() + " xdotool " + arguments + " 2>/dev/null");
}

// Left unquoted on purpose of the shell's splitting: "Left Left shift+Left" arrives as three
// separate keys.
void DesktopGallery::Keys(const std::string& keys) { Xdotool("key --delay 30 " + keys); }

void DesktopGallery::Type(const std::string& text) { Xdotool("type --delay 30 " + quoted(text)); }

// Looks the widget up in the top window of a fresh dump but moves relative to _top, so the two
// must be the same window; wait for a newly opened one first. With x 10 and width 81 the click
// lands at 10 + 40 = 50.
void DesktopGallery::Click(const std::string& path) {
    const std::vector<ShownWindow> windows = Windows();
    const ShownWidget* widget = windows.empty() ? nullptr : windows.back().Find(path);
    ASSERT_NE(widget, nullptr) << "no widget " << path << " in\n" << Dump();
    Xdotool("mousemove --sync --window " + _top + " " + std::to_string(widget->x + widget->width / 2) + " " +
            std::to_string(widget->y + widget->height / 2) + " click 1");
}

void DesktopGallery::ClickAt(int x, int y) {
    Xdotool("mousemove --sync --window " + _top + " " + std::to_string(x) + " " + std::to_string(y) +
            " click 1");
}

bool DesktopGallery::WorkTop() {
    const std::vector<ShownWindow> windows = Windows();
    if (windows.empty() || windows.back().xWindow == "0") return false;
    // The focus is set only when the top window has changed, so repeated calls do not disturb the
    // one being worked.
    if (windows.back().xWindow != _top) {
        _top = windows.back().xWindow;
        Xdotool("windowfocus --sync " + _top);
    }
    return true;
}

void DesktopGallery::Resize(int width, int height) {
    Xdotool("windowsize --sync " + _top + " " + std::to_string(width) + " " + std::to_string(height));
}

void DesktopGallery::CloseBox() {
#ifdef VYNDLG_DESKTOP
    const XConnection connection(_server.Display());
    Display* display = connection.get();
    ASSERT_NE(display, nullptr) << _server.Display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(_top);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the message to the client that created the
    // window.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
#endif
}

std::string DesktopGallery::WindowClass() const {
    std::string names;
#ifdef VYNDLG_DESKTOP
    const XConnection connection(_server.Display());
    Display* display = connection.get();
    if (!display) return names;
    XClassHint hint{};
    // Gives zero when the window has no such property, leaving the result empty. The two strings
    // are allocated by Xlib and belong to the caller, hence the XFree calls.
    if (XGetClassHint(display, std::stoul(_top), &hint)) {
        names =
            std::string(hint.res_name ? hint.res_name : "") + "," + (hint.res_class ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
#endif
    return names;
}

bool DesktopGallery::FixedSize() const {
    bool fixed = false;
#ifdef VYNDLG_DESKTOP
    const XConnection connection(_server.Display());
    Display* display = connection.get();
    if (!display) return fixed;
    XSizeHints hints{};
    long supplied = 0;
    // Both flags are required because a size without its flag was not supplied: the zeroed fields
    // would otherwise compare equal and pass for a fixed size.
    if (XGetWMNormalHints(display, std::stoul(_top), &hints, &supplied))
        fixed = (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
                hints.min_height == hints.max_height;
#endif
    return fixed;
}

void DesktopGallery::Signal(int signal) {
    // _pid turns -1 only once Running or WaitExit has collected the program; one that ended
    // unnoticed still accepts the signal.
    ASSERT_GT(_pid, 0) << "the program has ended"; // kill(-1) would signal every process
    ASSERT_EQ(kill(_pid, signal), 0);
}

bool DesktopGallery::Running() {
    if (_pid <= 0) return false;
    if (waitpid(_pid, &_status, WNOHANG) != _pid) return true;
    // Once reaped, the process number may be given to another process, so it is forgotten here;
    // _status keeps the result for WaitExit.
    _pid = -1;
    return false;
}

// Polls through Running, which fills _status. An exit with 3 gives 3, an end by SIGTERM (15) gives
// 143. After a timeout the program is left running, and the destructor kills it.
int DesktopGallery::WaitExit() {
    if (!waitFor([&] { return !Running(); })) return -1;
    return WIFEXITED(_status) ? WEXITSTATUS(_status) : 128 + WTERMSIG(_status);
}

std::string DesktopGallery::Output() const { return ReadFile(_folder / "output"); }
std::string DesktopGallery::Error() const { return ReadFile(_folder / "error"); }
