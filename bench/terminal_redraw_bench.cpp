// The terminal front end's redraw after a key, for every window of the gallery, on
// a pseudo-terminal of 120 x 40. Each window is worked with a run of Tab keys and
// then Escape queued as its input, and again with Escape alone: a key costs the
// difference divided by the keys (building the window and Escape's wait cancel
// out). Every redraw goes out whole: curses is told not to skip output while keys
// are waiting. A plain program: it prints its medians as the benchmarks do.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <curses.h>
#include <functional>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "VynBasicAuthenticationPanel.h"
#include "VynDlgCalendar.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgFolderTree.h"
#include "VynDlgStdFile.h"
#include "VynDlgToolsOptionsFrame.h"
#include "VynTerminalSession.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int keys = 100, rounds = 7;

// A pseudo-terminal as the process's standard input and output, what is written
// to it read and dropped; the real standard output comes back when it ends.
class PseudoTerminal {
public:
    PseudoTerminal() : _savedOutput(dup(STDOUT_FILENO)) {
        winsize size{};
        size.ws_col = 120;
        size.ws_row = 40;
        int follower = -1;
        openpty(&_leader, &follower, nullptr, nullptr, &size);
        dup2(follower, STDIN_FILENO);
        dup2(follower, STDOUT_FILENO);
        close(follower);
        setenv("TERM", "xterm-256color", 1);
        _drain = std::thread([fd = _leader] {
            char buffer[65536];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
    }
    ~PseudoTerminal() {
        std::fflush(stdout);
        dup2(_savedOutput, STDOUT_FILENO);
        dup2(_savedOutput, STDIN_FILENO); // the follower's last copy goes: the drain ends
        close(_savedOutput);
        _drain.join();
        close(_leader);
    }
    void Send(const std::string& input) const {
        if (write(_leader, input.data(), input.size()) < 0) std::perror("pseudo-terminal");
    }

private:
    int _savedOutput;
    int _leader = -1;
    std::thread _drain;
};

VynApplication& Application() { return bench::FindDialog::Application(); }

void Calendar() {
    VynDlgDialog host(&Application(), "host", 0);
    auto* calendar = new VynDlgCalendar(&host, "calendar", 0);
    calendar->DisplayBlocked();
}

void Find() {
    bench::FindDialog find(bench::WordText(100'000));
    find.dialog->DisplayBlocked();
}

void Folder() {
    VynDlgDialog dialog(&Application(), "folder", VynDlgDialogOKCancel);
    auto* tree = new VynDlgFolderTree(&dialog, "folders", 0);
    tree->SetVisibleLineCount(16);
    tree->SetDirectory("/usr");
    dialog.DisplayBlocked();
}

void Directories() {
    VynDlgDialog host(&Application(), "host", 0);
    auto* directories = new VynDlgDirectoryConcatenation(&host, "directories", 0);
    directories->SetConcatenatedPath("/usr/local/bin:/usr/bin:/bin");
    directories->DisplayBlocked();
}

void Options() {
    VynDlgDialog dialog(&Application(), "options", VynDlgDialogOKCancel);
    auto* page = new VynDlgToolsOptionsFrame(&dialog, "page", "I_Options", 0);
    for (const char* title : {"Show line numbers", "Wrap long lines"})
        (new VynDlgCheckButton(page->GetOptionsFrame(), title, 0))->SetTitle(title);
    dialog.DisplayBlocked();
}

void File() {
    VynDlgDialog host(&Application(), "host", 0);
    VynListValVynUnicodeString extensions;
    extensions.Append("txt");
    VynDlgStdFile file(&host, "file", 0, extensions);
    file.DisplayBlocked();
}

void Login() {
    VynBasicAuthenticationPanel panel;
    panel.AddLabelAndEditor("User name:", "", 24, 0);
    panel.AddLabelAndEditor("Password:", "", 24, 1);
    panel.AddCheckButton("Remember me", VynDlgStateOff);
    VynUnicodeString user, password;
    panel.WaitAuthentication(user, password);
}

// Seconds the window takes to be shown and worked with `input` queued.
double Timed(const PseudoTerminal& terminal, const std::function<void()>& window, const std::string& input) {
    terminal.Send(input);
    const Clock::time_point start = Clock::now();
    window();
    VynCommand::RunDelayedDestructions();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double MedianKey(const PseudoTerminal& terminal, const std::function<void()>& window) {
    std::vector<double> perKey;
    for (int round = 0; round < rounds; ++round) {
        const double worked = Timed(terminal, window, std::string(keys, '\t') + "\x1b");
        const double closed = Timed(terminal, window, "\x1b");
        perKey.push_back(std::max(0.0, worked - closed) / keys);
    }
    std::nth_element(perKey.begin(), perKey.begin() + rounds / 2, perKey.end());
    return perKey[rounds / 2];
}

} // namespace

int main() {
    std::vector<std::pair<const char*, double>> medians;
    {
        PseudoTerminal terminal;
        VynTerminalSession session;
        typeahead(-1);
        for (const auto& [name, window] : std::initializer_list<std::pair<const char*, void (*)()>>{
                 {"terminal.key.calendar", Calendar},
                 {"terminal.key.find", Find},
                 {"terminal.key.folder", Folder},
                 {"terminal.key.directories", Directories},
                 {"terminal.key.options", Options},
                 {"terminal.key.stdfile", File},
                 {"terminal.key.login", Login}})
            medians.emplace_back(name, MedianKey(terminal, window));
    }
    bench::PrintMedians(medians, "s");
}
