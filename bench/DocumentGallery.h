// The gallery's editor (vyndlg find-replace) on a document, run in a
// pseudo-terminal of 120 x 40 for the document benchmarks (the terminal front end even
// where the table runs an X server): keys sent one at a time
// as a person types, the CPU the program spends read from the kernel's account of
// its running time, its peak resident size from its status.
#pragma once
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench {

constexpr auto betweenKeys = std::chrono::milliseconds(15);
constexpr std::size_t lineBytes = 61; // of the documents written

// A text of lines of words, `size` bytes, written to `path`.
inline void WriteDocument(const std::string& path, std::size_t size) {
    const std::string line = "the quick brown fox jumps over the lazy dog, again and again\n";
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < size; written += line.size())
        out << line;
}

// The gallery on `path` in a pseudo-terminal; what it writes is read and looked at
// only for the editor's key line.
class Gallery {
public:
    explicit Gallery(const std::string& path) {
        winsize size{};
        size.ws_col = 120;
        size.ws_row = 40;
        _pid = forkpty(&_leader, nullptr, nullptr, &size);
        if (_pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            execl(VYNDLG_PATH, "vyndlg", "--terminal", "find-replace", path.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        _reader = std::thread([this] { Read(); });
        while (!_ready) // the editor's key line is drawn once the file is in
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Settle();
    }
    ~Gallery() {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        close(_leader);
        _reader.join();
    }

    // The caret to the start of the middle line: Ctrl-G goes to the line, which it
    // selects, Escape closes the dialog, Home leaves the selection.
    void GoToMiddle(int lines) {
        for (const std::string& keys :
             {"\x07" + std::to_string(lines / 2) + "\r", std::string("\x1b"), std::string("\x1bOH")}) {
            Send(keys);
            Settle();
        }
    }
    // The CPU time spent on `count` keys sent one at a time, in seconds.
    double CpuFor(const std::string& key, int count) {
        const double before = CpuSeconds();
        for (int i = 0; i < count; ++i) {
            Send(key);
            std::this_thread::sleep_for(betweenKeys);
        }
        Settle();
        return CpuSeconds() - before;
    }
    double PeakBytes() const { return StatusField("VmHWM:") * 1024.0; }
    double ResidentBytes() const { return StatusField("VmRSS:") * 1024.0; }
    // The peak resident size counts again from the resident size now.
    void ResetPeak() const { std::ofstream("/proc/" + std::to_string(_pid) + "/clear_refs") << "5"; }

private:
    void Send(const std::string& bytes) const {
        if (write(_leader, bytes.data(), bytes.size()) < 0) std::perror("write");
    }
    void Read() {
        char buffer[65536];
        std::string tail;
        for (ssize_t count; (count = read(_leader, buffer, sizeof buffer)) > 0;) {
            tail = tail.substr(tail.size() > 16 ? tail.size() - 16 : 0) + std::string(buffer, count);
            if (tail.find("^S Save") != std::string::npos) _ready = true;
        }
    }
    // Until the program waits, having used no CPU for a while: its work for what was
    // sent is done (on a loaded machine, a program not run for a while still waits
    // to run).
    void Settle() const {
        for (double last = -1, now; (now = CpuSeconds()) != last || !Sleeping(); last = now)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    bool Sleeping() const {
        std::ifstream stat("/proc/" + std::to_string(_pid) + "/stat");
        std::string pid, name;
        char state = 0;
        stat >> pid >> name >> state;
        return state == 'S';
    }
    // The kernel's count of the time the program ran, in nanoseconds.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(_pid) + "/schedstat");
        double running = 0;
        stat >> running;
        return running * 1e-9;
    }
    double StatusField(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
        for (std::string name; status >> name;) {
            double value = 0;
            if (name == field && status >> value) return value;
        }
        return 0;
    }

    pid_t _pid = -1;
    int _leader = -1;
    std::thread _reader;
    std::atomic<bool> _ready = false;
};

// A document of `bytes` bytes in a fresh temporary folder, removed with it.
class DocumentFile {
public:
    explicit DocumentFile(std::size_t bytes) {
        char folder[] = "/tmp/vyn-document-bench-XXXXXX";
        if (mkdtemp(folder)) _folder = folder;
        _path = _folder + "/document.txt";
        WriteDocument(_path, bytes);
        _lines = static_cast<int>(bytes / lineBytes);
    }
    ~DocumentFile() {
        std::remove(_path.c_str());
        rmdir(_folder.c_str());
    }
    const std::string& Path() const { return _path; }
    int Lines() const { return _lines; }

private:
    std::string _folder, _path;
    int _lines = 0;
};

} // namespace bench
