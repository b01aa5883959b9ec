// Every interactive command of the gallery worked by random keys in a terminal of
// its own: Escape, Enter, Tab, Space, the arrows, Alt and a letter, typed text and
// the editing keys, mouse clicks and resizes, with nested boxes opened and closed.
// No run may crash or report a sanitizer finding; each one gives the terminal back
// as it found it, and the file it was given is unchanged or saved whole.
//
// VYN_RANDOM_KEYS sets the keys per command (a few hundred by default) and
// VYN_RANDOM_SEED replays a run: a failure prints the seed it ran with.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "common/RandomRun.h"
#include "support/GalleryTerminal.h"

namespace {

using namespace std::chrono_literals;

constexpr char sampleText[] = "The quick brown fox\njumps over the lazy dog.\r\nfox fox\n";

// One key as the terminal sends it, and its weight in the draw.
struct Key {
    const char* bytes;
    int weight;
};

// Escape alone: the program must see the pause after it, or it reads Alt and the
// next key.
constexpr char escape[] = "\x1b";

constexpr Key keys[] = {
    {escape, 10},  {"\r", 10},    {"\t", 8},      {"\x1b[Z", 3},  {" ", 6},         {"\x1b[A", 4},
    {"\x1b[B", 4}, {"\x1b[C", 3}, {"\x1b[D", 3},  {"\x1b[5~", 1}, {"\x1b[6~", 1},   {"\x1b[H", 1},
    {"\x1b[F", 1}, {"\x7f", 2},   {"\x1b[3~", 1}, {"\x06", 2},    {"\x12", 2},      {"\x07", 1},
    {"\x13", 1},   {"\x1a", 1},   {"\x19", 1},    {"\x1bOP", 1},  {"\x1b[1;5H", 1}, {"\x1b[1;5F", 1},
};

// The keys the test draws: the table above, Alt and a letter, typed words (some
// of them not Latin), clicks at random cells and, rarely, a resize.
class KeyDraw {
public:
    explicit KeyDraw(unsigned long seed) : _random(seed) {
        for (const Key& key : keys)
            _total += key.weight;
    }

    enum Kind { Bytes, Resize };
    struct Drawn {
        Kind kind = Bytes;
        std::string bytes;
        bool pauseAfter = false;
        int width = 0, height = 0;
    };

    Drawn Next() {
        const int pick = below(_total + altWeight + textWeight + clickWeight + resizeWeight);
        if (pick < _total) return fromTable(pick);
        int rest = pick - _total;
        if ((rest -= altWeight) < 0) return {Bytes, std::string(escape) + static_cast<char>('a' + below(26))};
        if ((rest -= textWeight) < 0) return {Bytes, word()};
        if ((rest -= clickWeight) < 0) return {Bytes, click()};
        return {Resize, {}, false, 60 + below(80), 18 + below(30)};
    }

private:
    static constexpr int altWeight = 8, textWeight = 8, clickWeight = 3, resizeWeight = 1;

    int below(int bound) { return static_cast<int>(_random() % static_cast<unsigned>(bound)); }

    Drawn fromTable(int pick) {
        for (const Key& key : keys) {
            if (pick < key.weight) return {Bytes, key.bytes, key.bytes == escape};
            pick -= key.weight;
        }
        return {};
    }

    std::string word() {
        static const char* const pieces[] = {"fox", "a", "7", "é", "中文", "x y", "\xf0\x9f\x98\x80", "ü"};
        std::string text;
        for (int count = 1 + below(3); count > 0; --count)
            text += pieces[below(std::size(pieces))];
        return text;
    }

    std::string click() { // a press and its release, in the SGR mouse encoding
        const std::string at = std::to_string(1 + below(100)) + ";" + std::to_string(1 + below(30));
        return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
    }

    std::mt19937 _random;
    int _total = 0;
};

// The gallery on a pseudo-terminal the test holds both ends of: it writes keys,
// drains and keeps what the program draws, and reads the terminal's modes.
class PtyGallery {
public:
    PtyGallery(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
        winsize size{30, 100, 0, 0};
        if (openpty(&_master, &_slave, nullptr, nullptr, &size) != 0) return;
        tcgetattr(_slave, &_modesBefore);
        _errorPath = folder / "stderr.txt";
        _pid = fork();
        if (_pid == 0) child(arguments, folder);
        fcntl(_master, F_SETFL, O_NONBLOCK);
    }
    ~PtyGallery() {
        if (Running()) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_master >= 0) close(_master);
        if (_slave >= 0) close(_slave);
    }
    PtyGallery(const PtyGallery&) = delete;
    PtyGallery& operator=(const PtyGallery&) = delete;

    bool Started() const { return _pid > 0; }
    bool Running() {
        if (_pid <= 0 || _ended) return false;
        if (waitpid(_pid, &_status, WNOHANG) == _pid) _ended = true;
        return !_ended;
    }
    void Send(const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size() && Running();) {
            const ssize_t written = write(_master, bytes.data() + sent, bytes.size() - sent);
            if (written > 0) sent += static_cast<std::size_t>(written);
            Drain(written > 0 ? 0ms : 2ms);
        }
    }
    void Resize(int width, int height) {
        winsize size{static_cast<unsigned short>(height), static_cast<unsigned short>(width), 0, 0};
        ioctl(_master, TIOCSWINSZ, &size);
        kill(_pid, SIGWINCH);
    }
    // Reads what the program draws for `wait`, and until it is quiet.
    void Drain(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        char buffer[8192];
        for (;;) {
            const ssize_t count = read(_master, buffer, sizeof buffer);
            if (count > 0) {
                _screen.append(buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (std::chrono::steady_clock::now() >= until) return;
            pollfd readable{_master, POLLIN, 0};
            poll(&readable, 1, 1);
        }
    }
    // Ends a program still running as a person would with Ctrl-C (which may ask
    // about unsaved work), else by a signal; the status it ended with.
    int End() {
        for (int attempt = 0; attempt < 2 && Running(); ++attempt) {
            if (attempt == 0)
                write(_master, "\x03", 1);
            else
                kill(_pid, SIGTERM);
            for (int wait = 0; wait < 200 && Running(); ++wait)
                Drain(10ms);
        }
        if (Running()) kill(_pid, SIGKILL);
        if (!_ended) waitpid(_pid, &_status, 0), _ended = true;
        Drain(0ms);
        return _status;
    }
    bool ModesRestored() const {
        termios now{};
        tcgetattr(_slave, &now);
        return now.c_iflag == _modesBefore.c_iflag && now.c_oflag == _modesBefore.c_oflag &&
               now.c_lflag == _modesBefore.c_lflag && now.c_cflag == _modesBefore.c_cflag;
    }
    // Left the alternate screen after it last entered it (or never entered it).
    bool LeftAlternateScreen() const {
        const std::size_t entered = _screen.rfind("\x1b[?1049h");
        const std::size_t left = _screen.rfind("\x1b[?1049l");
        return entered == std::string::npos || (left != std::string::npos && left > entered);
    }
    std::string Errors() const { return ReadFile(_errorPath); }

private:
    [[noreturn]] void child(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
        // A session of its own, but not the terminal's controlling process: the end of
        // a controlling process hangs the terminal up, and the test could then no
        // longer read the modes and the last screen it left.
        setsid();
        dup2(_slave, 0);
        dup2(_slave, 1);
        const int error = open(_errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(error, 2);
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("TERM", "xterm", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        std::vector<char*> argv{const_cast<char*>(VYNDLG_PATH)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VYNDLG_PATH, argv.data());
        _exit(127);
    }

    int _master = -1, _slave = -1;
    pid_t _pid = -1;
    int _status = 0;
    bool _ended = false;
    termios _modesBefore{};
    std::filesystem::path _errorPath;
    std::string _screen;
};

// A key as the failure message shows it: the control characters escaped.
std::string shown(const KeyDraw::Drawn& key) {
    if (key.kind == KeyDraw::Resize)
        return "[resize " + std::to_string(key.width) + "x" + std::to_string(key.height) + "]";
    std::string text;
    for (unsigned char c : key.bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c < 0x20 || c == 0x7f ? "\\x%02x" : "%c", c);
        text += escaped;
    }
    return text;
}

bool crashed(int status) {
    if (WIFEXITED(status)) return false;
    const int signal = WTERMSIG(status);
    return signal != SIGINT && signal != SIGTERM;
}

// What the runs left beside the file, but for the emergency copies that a
// termination with unsaved work writes (removed: each run may leave its own).
std::vector<std::string> leftovers(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("notes.txt.save"))
            copies.push_back(entry.path());
        else if (name != "notes.txt" && name != "stderr.txt" && !entry.is_directory())
            names.push_back(name);
    }
    for (const std::filesystem::path& copy : copies)
        std::filesystem::remove(copy);
    return names;
}

struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;
};
using NamedRows::PrintTo;

class RandomKeys : public ::testing::TestWithParam<CommandRow> {};

TEST_P(RandomKeys, NoCrashNoFindingTheTerminalRestoredAndTheFileWhole) {
    const RandomRun random("VYN_RANDOM_KEYS", 300);
    const unsigned long seed = random.seed, budget = random.amount;
    SCOPED_TRACE("replay with VYN_RANDOM_SEED=" + std::to_string(seed));
    TemporaryFolder folder;
    folder.WriteFile("notes.txt", sampleText);
    folder.WriteFile("a/b/c.txt");
    folder.WriteFile("d/e.csv");
    KeyDraw draw(seed);
    unsigned long sent = 0;
    for (int run = 0; sent < budget; ++run) {
        PtyGallery gallery(GetParam().arguments, folder.Path());
        ASSERT_TRUE(gallery.Started());
        gallery.Drain(100ms);
        std::string lastKeys; // of this run, for the failure message
        for (; sent < budget && gallery.Running(); ++sent) {
            const KeyDraw::Drawn key = draw.Next();
            if (key.kind == KeyDraw::Resize)
                gallery.Resize(key.width, key.height);
            else
                gallery.Send(key.bytes);
            lastKeys =
                (lastKeys + " " + shown(key)).substr(lastKeys.size() > 300 ? lastKeys.size() - 300 : 0);
            gallery.Drain(key.pauseAfter ? 40ms : 3ms);
        }
        const int status = gallery.End();
        ASSERT_FALSE(crashed(status)) << "run " << run << " ended by signal " << WTERMSIG(status) << "\n"
                                      << gallery.Errors();
        const std::string errors = gallery.Errors();
        ASSERT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
        ASSERT_EQ(errors.find("runtime error"), std::string::npos) << errors;
        const std::string ended = "run " + std::to_string(run) + " ended with status " +
                                  std::to_string(status) + " after the keys" + lastKeys;
        EXPECT_TRUE(gallery.ModesRestored()) << ended;
        EXPECT_TRUE(gallery.LeftAlternateScreen()) << ended;
        EXPECT_EQ(leftovers(folder.Path()), (std::vector<std::string>{"c.txt", "e.csv"})) << "run " << run;
    }
    // Saved or not, the file is still there; a save renames a whole new file over it,
    // so no half-written one is left beside it either (checked above).
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "notes.txt"));
}

INSTANTIATE_TEST_SUITE_P(Commands, RandomKeys,
                         ::testing::Values(CommandRow{"Menu", {}},
                                           CommandRow{"FindReplace", {"find-replace", "notes.txt"}},
                                           CommandRow{"Calendar", {"calendar", "2024-02-29"}},
                                           CommandRow{"Folder", {"folder", "."}},
                                           CommandRow{"PathEditor", {"path-editor", "/usr:/tmp"}},
                                           CommandRow{"Login", {"login"}}, CommandRow{"Options", {"options"}},
                                           CommandRow{"Open", {"open", "txt", "csv"}}),
                         NamedRows::RowName());

} // namespace
