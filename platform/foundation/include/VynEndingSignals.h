#pragma once

/// The signals that ask the program to end (hang-up, termination, interrupt) are
/// only noted while a front end runs windows, not acted on in their handler: the
/// front end's wait for input sees them through a pipe (VynEndingSignalDescriptor),
/// every run then ends as at the end of input, and the program keeps what it must
/// from ordinary code (an emergency copy of unsaved work), gives the screen back and
/// ends by the signal (VynEndByPendingSignal). An ending signal a second or more
/// after the first (one sooner is the same request: a hang-up comes twice) ends the
/// program at once, `restore` (when given) having given the screen back.
void VynCatchEndingSignals(void (*restore)());

/// Notes `signal` as if it had come (Ctrl-C that no window took).
void VynNoteEndingSignal(int signal);
/// The ending signal that came or was noted first; 0 for none.
int VynPendingEndingSignal();

/// Readable once an ending signal came; -1 before VynCatchEndingSignals, or when no
/// pipe could be made.
int VynEndingSignalDescriptor();

/// Waits, without using the processor, for input on `descriptor` or an ending signal;
/// Interrupted when another signal (a resize) broke the wait.
enum class VynInputWait {
    Input,       ///< there is input (or its end) on the descriptor
    Interrupted, ///< another signal broke the wait
    Signal       ///< an ending signal came
};
/// Waits as VynInputWait tells, and says why the wait ended.
VynInputWait VynAwaitInputOrEndingSignal(int descriptor);

/// Ends the program by the pending signal's default action, standard output flushed.
/// When no signal is pending it returns, and from then on an ending signal ends the
/// program at once, not only noted while it exits (where a check at exit, such as a
/// leak checker's that stops the program, would wait for ever once a hang-up's
/// continue signal cancelled that stop).
void VynEndByPendingSignal();
