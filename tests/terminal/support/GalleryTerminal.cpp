/*
 * Runs the gallery in a detached tmux session and lets a test type into it and read its screen.
 * The start methods build a quoted command line and hand it to StartPane, which runs pane.sh in
 * the object's folder; that script leaves the pid, exit code and terminal modes there as files.
 * Screen state comes from asking tmux, the rest from those files, and the waiting methods poll
 * either one until a common deadline. Variables must be set before the start, recording begun
 * before its bytes are asked for, and WaitExit called before the files written at the end are
 * read. RunGallery does without tmux altogether.
 */
#include "GalleryTerminal.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto patience = std::chrono::seconds(15); // generous for the sanitizer build
// Also the pause after each key and mouse report, so a change here alters the pace of typing too.
constexpr auto pollInterval = std::chrono::milliseconds(50);
int terminalsMade = 0; // each on a server of its own: one being killed is never reused

// The pane's shell: the modes before, the program (its pid noted), its exit code,
// the modes after (written under another name first: the test takes the file's
// existence as the program's end); then it waits to be killed with the server.
constexpr char paneScript[] = R"(stty -g > modes-before
sh -c 'echo $$ > pid; exec "$@"' sh "$@"
echo "[exit $?]" > exit-code
stty -g > modes-after.part && mv modes-after.part modes-after
echo "[ended]"
exec sleep 600
)";

// One word for the shell, whatever it holds: a quote inside closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'. An empty word becomes '' and still counts
// as an argument.
std::string quoted(const std::string& word) {
    std::string result = "'";
    for (char ch : word)
        result += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return result + "'";
}

// The gallery in the terminal (or printing) whatever display the machine has,
// with the `settings` (NAME=value words) in its environment.
std::string commandLine(const std::vector<std::string>& arguments, const std::string& settings = {}) {
    // `settings` runs straight into the program's path, so it must be empty or end with a space.
    std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY " + settings + quoted(VYNDLG_PATH);
    for (const std::string& argument : arguments)
        line += " " + quoted(argument);
    return line;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The standard output of a shell command; its wait status in *status.
std::string capture(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // *status is left untouched here, so a caller that reads it must set it beforehand.
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    for (std::size_t count; (count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), count);
    const int ended = pclose(pipe);
    if (status) *status = ended;
    return output;
}

// An xterm mouse report: the button code and the cell, each as a byte from 32.
std::string mouseReport(int button, int x, int y) {
    // x and y count from 0 but the report counts cells from 1, hence 33: the left button pressed
    // in the corner cell sends the bytes 32, 33, 33.
    return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(33 + x) +
           static_cast<char>(33 + y);
}

// The cells that the UTF-8 text takes (one per character: the screens tested hold
// no wide ones).
int cellsOf(const std::string& text) {
    int cells = 0;
    for (char byte : text)
        cells += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return cells;
}

// Checks before it looks at the clock, so a condition that already holds costs no wait. Some
// callers also collect their result inside `check`, which keeps what the last look found.
template <class Check> bool waitUntil(Check check) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

} // namespace

// A file that is not there gives an empty string; the polling methods rely on it while the pane
// has yet to write theirs.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The pid keeps test processes running side by side apart, the counter the terminals within one.
// No tmux server runs until StartPane.
GalleryTerminal::GalleryTerminal()
    : _socket("vyndlg-test-" + std::to_string(getpid()) + "-" + std::to_string(++terminalsMade)) {
    _folder.WriteFile("pane.sh", paneScript);
}

void GalleryTerminal::SetEnvironment(const std::string& name, const std::string& value) {
    // Quoted as a whole, so the value may hold spaces; the space after it parts it from the next
    // word.
    _settings += quoted(name + "=" + value) + " ";
}

std::string GalleryTerminal::CommandLine(const std::vector<std::string>& arguments) const {
    return commandLine(arguments, _settings);
}

void GalleryTerminal::Start(const std::vector<std::string>& arguments, int width, int height) {
    StartPane(CommandLine(arguments), width, height);
}

// As a script takes a command's output: `output=$(vyndlg ...)`.
void GalleryTerminal::StartTakingOutput(const std::vector<std::string>& arguments) {
    // The `sh` after the script fills $0, leaving the command as "$@". The code is saved before
    // printf replaces $?. As $(...) drops final line breaks and printf adds one, a program that
    // prints nothing gives "\n". The pid noted is this shell's, not the gallery's.
    StartPane("sh -c " + quoted("output=$(\"$@\"); code=$?; printf '%s\\n' \"$output\" > taken; exit $code") +
                  " sh " + CommandLine(arguments),
              100, 30);
}

std::string GalleryTerminal::TakenOutput() const { return ReadFile(_folder / "taken"); }

void GalleryTerminal::StartAs(int user, int group, const std::vector<std::string>& arguments) {
    StartPane("setpriv --reuid=" + std::to_string(user) + " --regid=" + std::to_string(group) +
                  " --clear-groups " + CommandLine(arguments),
              100, 30);
}

void GalleryTerminal::StartPane(const std::string& command, int width, int height) {
    // No user configuration is read, and the session starts in the folder because pane.sh names
    // its files relatively. The command is quoted once more since two shells read it: popen's and
    // the one tmux starts.
    Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
         " -c " + quoted(_folder.Path().string()) + " " + quoted("sh pane.sh " + command) +
         " \\; set-option -g status off");
}

GalleryTerminal::~GalleryTerminal() { Tmux("kill-server"); }

std::string GalleryTerminal::Tmux(const std::string& arguments) const {
    // Error messages are joined to the output, so a failed tmux call shows up in the Screen() text
    // that a test prints.
    return capture("tmux -L " + _socket + " " + arguments + " 2>&1");
}

void GalleryTerminal::Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // The key goes to the shell unquoted, so it must be a plain tmux key name.
        Tmux("send-keys " + key);
        std::this_thread::sleep_for(pollInterval); // one key at a time, as a person types
    }
}

// With -l a word such as Enter is typed as letters, and -- allows text that begins with a dash.
void GalleryTerminal::Type(const std::string& text) { Tmux("send-keys -l -- " + quoted(text)); }

void GalleryTerminal::Click(int x, int y, int toX, int toY) {
    constexpr int left = 0, released = 3;
    Type(mouseReport(left, x, y));
    std::this_thread::sleep_for(pollInterval);
    // The release names no button: 3 stands for whichever was down. Each target coordinate falls
    // back to the pressed one separately.
    Type(mouseReport(released, toX < 0 ? x : toX, toY < 0 ? y : toY));
    std::this_thread::sleep_for(pollInterval);
}

void GalleryTerminal::WheelDown(int x, int y) {
    constexpr int wheelDown = 65;
    Type(mouseReport(wheelDown, x, y));
    std::this_thread::sleep_for(pollInterval);
}

std::pair<int, int> GalleryTerminal::Find(const std::string& text) const {
    std::istringstream screen(Screen());
    std::string line;
    for (int y = 0; std::getline(screen, line); ++y)
        if (const std::size_t x = line.find(text); x != std::string::npos)
            return {cellsOf(line.substr(0, x)), y};
    return {-1, -1};
}

void GalleryTerminal::Resize(int width, int height) {
    Tmux("resize-window -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string GalleryTerminal::Screen() const { return Tmux("capture-pane -p"); }
std::string GalleryTerminal::ScreenWithAttributes() const { return Tmux("capture-pane -p -e"); }

std::string GalleryTerminal::ShownScreen() const {
    static const std::map<char, std::string> lines = {
        {'l', "\u250C"}, {'k', "\u2510"}, {'m', "\u2514"}, {'j', "\u2518"}, {'q', "\u2500"},
        {'x', "\u2502"}, {'t', "\u251C"}, {'u', "\u2524"}, {'a', "\u2592"}, {'0', "\u2588"}};
    const std::string drawn = ScreenWithAttributes();
    std::string shown;
    bool alternate = false;
    for (std::size_t at = 0; at < drawn.size(); ++at) {
        // Shift out (0x0E) switches to the line letters and shift in (0x0F) back, so lqk between
        // them becomes a top border with both corners.
        if (drawn[at] == '\x0e' || drawn[at] == '\x0f') {
            alternate = drawn[at] == '\x0e';
        } else if (drawn[at] == '\x1b') { // a control sequence: up to its final byte
            // Stops on the letter, which the outer loop then steps over: of ESC[31mA only A is
            // kept.
            while (at + 1 < drawn.size() && !std::isalpha(static_cast<unsigned char>(drawn[++at])))
                ;
        } else {
            const auto line = alternate ? lines.find(drawn[at]) : lines.end();
            shown += line != lines.end() ? line->second : std::string(1, drawn[at]);
        }
    }
    return shown;
}

int GalleryTerminal::CursorColumn() const {
    return std::atoi(Tmux("display-message -p '#{cursor_x}'").c_str());
}

int GalleryTerminal::CursorRow() const { return std::atoi(Tmux("display-message -p '#{cursor_y}'").c_str()); }

bool GalleryTerminal::CursorShown() const {
    return trimmed(Tmux("display-message -p '#{cursor_flag}'")) == "1";
}

bool GalleryTerminal::WaitFor(const std::string& text) const {
    // The text must lie within one screen line, as a line break separates the rows.
    return waitUntil([&] { return Screen().find(text) != std::string::npos; });
}

void GalleryTerminal::RecordOutput() {
    // Quoted twice, for popen's shell and for the one tmux runs cat in. With -o a second call
    // would end the recording.
    Tmux("pipe-pane -o " + quoted("cat >> " + quoted((_folder / "output").string())));
}

bool GalleryTerminal::WaitForOutput(const std::string& bytes) const {
    return waitUntil([&] { return ReadFile(_folder / "output").find(bytes) != std::string::npos; });
}

namespace {

// A mode and the sequences that turn it on and off, as tmux's terminal type has them.
struct TerminalMode {
    const char* name;
    const char* on;
    const char* off;
};
// The mode is the cursor being hidden, so its `on` is the sequence ending in l, the reverse of the
// others.
constexpr TerminalMode terminalModes[] = {{"mouse", "\x1b[?1000h", "\x1b[?1000l"},
                                          {"keypad", "\x1b[?1h", "\x1b[?1l"},
                                          {"alternate screen", "\x1b[?1049h", "\x1b[?1049l"},
                                          {"hidden cursor", "\x1b[?25l", "\x1b[?25h"}};

std::vector<std::string> modesLeftOn(const std::string& output) {
    std::vector<std::string> left;
    for (const TerminalMode& mode : terminalModes) {
        const std::size_t on = output.rfind(mode.on), off = output.rfind(mode.off);
        // The last sequence decides: on at byte 80 after off at 50 is left on. No off at all also
        // counts as left on, since the mode may have been set before the recording.
        if (off == std::string::npos || (on != std::string::npos && on > off)) left.push_back(mode.name);
    }
    return left;
}

} // namespace

std::vector<std::string> GalleryTerminal::ModesLeftOn() const {
    std::vector<std::string> left;
    // Whether the wait succeeded needs no check: `left` is empty if it did, and otherwise names
    // the modes from the last look.
    waitUntil([&] { return (left = modesLeftOn(ReadFile(_folder / "output"))).empty(); });
    return left;
}

int GalleryTerminal::WaitExit() const {
    // modes-after appears by a rename after exit-code is written, so the code can be read at once.
    if (!waitUntil([&] { return std::filesystem::exists(_folder / "modes-after"); })) return -1;
    int code = -1;
    std::sscanf(ReadFile(_folder / "exit-code").c_str(), "[exit %d]", &code);
    return code;
}

int GalleryTerminal::ProgramPid() const {
    int pid = 0;
    // The file can exist before the number is in it, so the wait is for a number that parses; 0 if
    // none comes.
    waitUntil([&] { return std::sscanf(ReadFile(_folder / "pid").c_str(), "%d", &pid) == 1; });
    return pid;
}

void GalleryTerminal::CloseTerminal() { Tmux("kill-server"); }

// Gone, or a zombie that nobody reaps (the pane's shell that started it is gone).
bool GalleryTerminal::WaitProgramGone() const {
    const std::filesystem::path status = "/proc/" + std::to_string(ProgramPid()) + "/stat";
    return waitUntil([&] {
        const std::string line = ReadFile(status);
        // The state follows the program name in parentheses; the last ) is sought because the name
        // may hold one itself.
        const std::size_t state = line.rfind(')');
        return line.empty() || (state != std::string::npos && line.compare(state, 3, ") Z") == 0);
    });
}

std::string GalleryTerminal::ModesBefore() const { return trimmed(ReadFile(_folder / "modes-before")); }
// Read without waiting: empty until the program has ended, so WaitExit goes first.
std::string GalleryTerminal::ModesAfter() const { return trimmed(ReadFile(_folder / "modes-after")); }

bool GalleryTerminal::AlternateScreenOn() const {
    return trimmed(Tmux("display-message -p '#{alternate_on}'")) == "1";
}

GalleryRun RunGallery(const std::vector<std::string>& arguments) {
    TemporaryFolder folder;
    const std::string errorFile = (folder / "error").string();
    GalleryRun run;
    int status = -1;
    // In a session of its own: no controlling terminal either.
    run.output =
        capture("setsid -w " + commandLine(arguments) + " </dev/null 2>" + quoted(errorFile), &status);
    // The preset -1 does not count as a normal exit, so a failed popen also gives the code -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.error = ReadFile(errorFile);
    return run;
}
