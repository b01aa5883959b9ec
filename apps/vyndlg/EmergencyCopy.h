#pragma once
#include <string>
#include <string_view>

#include "VynUnicodeString.h"

struct TextFile;

// Writes `bytes` to a new file beside `path`: PATH.save, else the first free
// PATH.save.1, PATH.save.2... Each name is created exclusively (a link or any file
// already there is never written through or over), readable by the user alone.
// The name written; empty when none could be, with why in `error`.
std::string WriteEmergencyCopy(const std::string& path, std::string_view bytes, std::string& error);

// The editor's text (breaks "\r\n") as `file` would save it, its mark and breaks
// kept, in an emergency copy beside it.
std::string WriteEmergencyCopy(const TextFile& file, const VynUnicodeString& editorText, std::string& error);
