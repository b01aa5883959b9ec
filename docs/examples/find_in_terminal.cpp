// The find dialog shown to the person at the terminal over an application's
// editor, until they close it; then the word found last.
#include "NotesWithFind.h"
#include "VynTerminalSession.h"

int main() {
    VynInteractiveApplication application("Notes");
    NotesWithFind notes(application);
    {
        VynTerminalSession terminal;  // the terminal is the application's while it exists
        terminal.Show(*notes.dialog); // Enter finds the next occurrence, Escape closes
    }
    notes.PrintFound();
    return 0;
}
