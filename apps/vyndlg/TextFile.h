#pragma once
#include <string>

#include "VynUnicodeString.h"

// A text file as the gallery's editor opens and saves it: UTF-8 (a leading byte
// order mark kept), its line break kept for every line.
struct TextFile {
    std::string path;
    std::string lineBreak = "\n"; // the first break found: "\r\n", "\n" or "\r"
    bool byteOrderMark = false;
    VynUnicodeString text; // breaks as "\n"

    // Reads `path`; on failure an empty result and a message naming the file and why
    // (missing, unreadable, a folder, not UTF-8, holding NUL bytes).
    static bool Load(const std::string& path, TextFile& file, std::string& error);
    // Writes `editorText` (breaks "\r\n") with the file's break and mark into a new
    // file beside the target, then renames it over the target: the file is either
    // the old one or the new one, never half written. Its mode is kept.
    bool Save(const VynUnicodeString& editorText, std::string& error) const;
};
