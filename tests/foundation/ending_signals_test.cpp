// The ending signals in a child process of their own: noted while the program runs
// windows, the same request when one follows soon, at once when asked again later,
// and at once after the program's own ending (never only noted while it exits).
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "VynEndingSignals.h"

namespace {

int restoredPipe = -1; // where the child tells that it gave the screen back

void restore() {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t written = write(restoredPipe, &byte, 1);
}

struct Ended {
    int signal = 0; // that ended the child; 0 when it exited
    int code = -1;  // its exit code, when it exited
    bool restored = false;
};

// Runs `body` in a child that catches the ending signals; the child exits with 0
// when the body returns.
template <class Body> Ended inChild(Body body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        restoredPipe = pipeEnds[1];
        VynCatchEndingSignals(restore);
        body();
        _exit(0);
    }
    close(pipeEnds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char byte = 0;
    Ended ended;
    ended.restored = read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    return ended;
}

TEST(EndingSignals, ASignalIsOnlyNotedAndOneSoonAfterIsTheSameRequest) {
    const Ended ended = inChild([] {
        raise(SIGHUP);
        raise(SIGTERM); // a termination right behind the hang-up
        raise(SIGHUP);  // and the hang-up again, from the shell that ends with it
        if (VynPendingEndingSignal() != SIGHUP) _exit(1);
        VynEndByPendingSignal();
        _exit(2);
    });
    EXPECT_EQ(ended.signal, SIGHUP) << "ended by the first request, at its own time: " << ended.code;
    EXPECT_FALSE(ended.restored) << "the program gave the screen back itself";
}

TEST(EndingSignals, AskedAgainLaterTheProgramEndsAtOnceGivingTheScreenBack) {
    const Ended ended = inChild([] {
        raise(SIGHUP);
        sleep(2);
        raise(SIGTERM);
        _exit(1);
    });
    EXPECT_EQ(ended.signal, SIGTERM) << ended.code;
    EXPECT_TRUE(ended.restored);
}

// Once nothing is left to keep, a hang-up that comes while the program exits ends
// it, so that nothing at exit (a leak check that stops the program) waits on it.
TEST(EndingSignals, AfterTheProgramsOwnEndingASignalEndsItAtOnce) {
    const Ended ended = inChild([] {
        VynEndByPendingSignal(); // none pending: it returns
        raise(SIGHUP);
        _exit(1);
    });
    EXPECT_EQ(ended.signal, SIGHUP) << ended.code;
    EXPECT_FALSE(ended.restored);
}

} // namespace
