#include "VynEndingSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGTERM};
// Signals that come this soon after the first are the same request: a hang-up
// comes from the terminal and again from the shell that ends with it, a
// termination often right behind it.
constexpr long sameRequestNanoseconds = 1'000'000'000;

volatile std::sig_atomic_t pending = 0;
timespec pendingSince{};
int wakeUp[2] = {-1, -1}; // a pipe that the handler writes to and the input waits watch
void (*restoreScreen)() = nullptr;

timespec now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time;
}

bool askedAgain(const timespec& time) {
    const long long elapsed =
        (time.tv_sec - pendingSince.tv_sec) * 1'000'000'000LL + (time.tv_nsec - pendingSince.tv_nsec);
    return pending && elapsed >= sameRequestNanoseconds;
}

void note(int signal, const timespec& time) {
    if (pending) return;
    pendingSince = time;
    pending = signal;
}

void onEndingSignal(int signal) {
    const int savedErrno = errno;
    const timespec time = now();
    if (askedAgain(time)) { // the program does not wait any longer
        if (restoreScreen) restoreScreen();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    note(signal, time);
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

// From now on an ending signal has its default action (one that nohup ignored
// stays ignored).
void releaseEndingSignals() {
    for (int signal : endingSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler == onEndingSignal) std::signal(signal, SIG_DFL);
    }
}

} // namespace

void VynCatchEndingSignals(void (*restore)()) {
    restoreScreen = restore;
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

void VynNoteEndingSignal(int signal) { note(signal, now()); }

int VynPendingEndingSignal() { return pending; }

int VynEndingSignalDescriptor() { return wakeUp[0]; }

VynInputWait VynAwaitInputOrEndingSignal(int descriptor) {
    if (pending) return VynInputWait::Signal;
    pollfd watched[] = {{descriptor, POLLIN, 0}, {wakeUp[0], POLLIN, 0}}; // a negative one is skipped
    const int ready = poll(watched, 2, -1);
    if (pending) return VynInputWait::Signal;
    return ready < 0 ? VynInputWait::Interrupted : VynInputWait::Input;
}

void VynEndByPendingSignal() {
    const int signal = pending;
    if (!signal) return releaseEndingSignals();
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
