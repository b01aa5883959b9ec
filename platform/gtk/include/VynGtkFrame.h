#pragma once
#include <gtk/gtk.h>

// Runs the main loop until `window` has drawn its first frame.
void VynGtkWaitFirstFrame(GtkWindow* window);
// Runs the main loop until `window` has drawn its next frame.
void VynGtkWaitNextFrame(GtkWindow* window);
