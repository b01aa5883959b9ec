#pragma once
#include <gtk/gtk.h>

#include <string_view>

// Replaces what `buffer` holds by `text` (UTF-16), converted piece by piece so that
// no second whole copy is made, and without an undo step.
void VynGtkLoadBuffer(GtkTextBuffer* buffer, std::u16string_view text);
