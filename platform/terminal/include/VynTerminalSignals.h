#pragma once

// The signals that ask the program to end (hang-up, termination, interrupt) are
// only noted while the front end owns the terminal, not acted on in their handler:
// the wait for input sees them through a pipe, every run then ends as at the end of
// input, and the program keeps what it must from ordinary code (an emergency copy
// of unsaved work), gives the terminal back and ends by the signal
// (VynTerminalEndByPendingSignal). The same signal again before that ends the
// program at once, `restore` having given the terminal back.
void VynTerminalCatchEndingSignals(void (*restore)());

// Notes `signal` as if it had come (Ctrl-C that no window took).
void VynTerminalNoteSignal(int signal);
int VynTerminalPendingSignal(); // 0 for none

// Waits, without using the processor, for input on `descriptor` or an ending signal;
// Interrupted when another signal (a resize) broke the wait.
enum class VynTerminalWait { Input, Interrupted, Signal };
VynTerminalWait VynTerminalAwaitInput(int descriptor);

// Ends the program by the pending signal's default action, standard output flushed;
// returns when no signal is pending.
void VynTerminalEndByPendingSignal();
