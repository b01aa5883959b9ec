// The find dialog shown to the person at the desktop over an application's
// editor, until they close it; then the word found last.
#include <cstdio>

#include "NotesWithFind.h"
#include "VynGtkSession.h"

int main() {
    VynInteractiveApplication application("Notes");
    if (!VynGtkSession::Available()) {
        std::fputs("no display to show the dialog on\n", stderr);
        return 1;
    }
    NotesWithFind notes(application);
    {
        VynGtkSession desktop;       // the desktop front end is the application's while it exists
        desktop.Show(*notes.dialog); // Enter finds the next occurrence, Escape or the close box closes
    }
    notes.PrintFound();
    return 0;
}
