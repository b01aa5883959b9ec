#pragma once
#include <string>
#include <vector>

#include "LineBreaks.h"
#include "SafeSave.h"
#include "VynUnicodeString.h"

// A text file as the gallery's editor opens and saves it: UTF-8 (a leading byte
// order mark kept), each line's break kept.
struct TextFile {
    std::string path;
    bool byteOrderMark = false;
    LineBreaks breaks;
    FileStamp stamp; // as read or last saved

    // Reads the regular file `path` into `text`, with "\r\n" breaks as the editor
    // keeps them; on failure a message naming the file and why (missing,
    // unreadable, a folder or anything else that is not a regular file, not UTF-8,
    // holding NUL bytes, too large). A FIFO or a device is refused without being read.
    static bool Load(const std::string& path, TextFile& file, VynUnicodeString& text, std::string& error);
    // What the user is asked to confirm before saving: that the file's mode makes
    // it read-only, that another program changed or removed it since it was read.
    std::vector<std::string> Questions() const;
    // Writes `editorText` (breaks "\r\n") with the file's breaks and mark, safely
    // (SafeSave). A file whose mode makes it read-only for a user who could not
    // change that mode is not written.
    bool Save(const VynUnicodeString& editorText, std::string& error);
    // The leftovers of saves of this file that were cut short, beside it.
    std::vector<std::string> InterruptedSaves() const;

private:
    static bool LoadWhole(const std::string& path, TextFile& file, VynUnicodeString& text,
                          std::string& error);
};

// The last part of a path: the name the gallery shows a file by.
std::string BaseName(const std::string& path);
