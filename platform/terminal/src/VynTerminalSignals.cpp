/*
 * Turns SIGHUP, SIGINT and SIGTERM into a pending number, so that the program can end in order.
 * The handler records the signal and writes a byte to a pipe, which the input wait polls beside
 * the terminal. The last step raises the pending signal again.
 */
#include "VynTerminalSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGTERM};

volatile std::sig_atomic_t pending = 0;
int wakeUp[2] = {-1, -1}; // a pipe that the handler writes to and the input wait reads
void (*restoreTerminal)() = nullptr;

void onEndingSignal(int signal) {
    if (pending == signal) { // asked twice: the program does not wait any longer
        if (restoreTerminal) restoreTerminal();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    // The first signal stays: SIGTERM after SIGINT leaves SIGINT pending.
    if (!pending) pending = signal;
    const int savedErrno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void VynTerminalCatchEndingSignals(void (*restore)()) {
    restoreTerminal = restore;
    // Made once, and non-blocking so that a full pipe cannot stall the handler.
    if (wakeUp[0] < 0 && pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) wakeUp[0] = wakeUp[1] = -1;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : endingSignals)
        sigaddset(&action.sa_mask, signal); // one handler at a time
    for (int signal : endingSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr); // as nohup left it
    }
}

void VynTerminalNoteSignal(int signal) {
    if (!pending) pending = signal;
}

int VynTerminalPendingSignal() { return pending; }

VynTerminalWait VynTerminalAwaitInput(int descriptor) {
    if (pending) return VynTerminalWait::Signal;
    // A signal landing after the check above has left its byte in the pipe, so poll returns at
    // once.
    pollfd watched[] = {{descriptor, POLLIN, 0}, {wakeUp[0], POLLIN, 0}}; // a negative one is skipped
    const int ready = poll(watched, 2, -1);
    if (pending) return VynTerminalWait::Signal;
    return ready < 0 ? VynTerminalWait::Interrupted : VynTerminalWait::Input;
}

void VynTerminalEndByPendingSignal() {
    const int signal = pending;
    if (!signal) return;
    // Death by a signal skips the flushing done by exit, so the buffers are written first.
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
