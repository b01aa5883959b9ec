#pragma once
#include <gtk/gtk.h>

#include <string>
#include <string_view>

// The editor's text (UTF-16, its breaks "\r\n") as a GTK buffer holds it: UTF-8
// with "\n" breaks, as the file has them and screen readers read them.
std::string VynGtkBufferText(std::u16string_view text);

// Replaces what `buffer` holds by `text` (VynGtkBufferText), converted piece by piece so that
// no second whole copy is made, and without an undo step.
void VynGtkLoadBuffer(GtkTextBuffer* buffer, std::u16string_view text);
