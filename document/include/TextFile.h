#pragma once
#include <string>
#include <vector>

#include "LineBreaks.h"
#include "SafeSave.h"
#include "VynUnicodeString.h"

/// @file
/// A text file as an editor opens and saves it.

/// How a file's text is stored: UTF-8 (with or without a byte order mark), or
/// UTF-16 of either byte order, which a byte order mark tells.
enum class TextEncoding {
    utf8,              ///< UTF-8
    utf16LittleEndian, ///< UTF-16, least significant byte first
    utf16BigEndian     ///< UTF-16, most significant byte first
};

/// A text file as an editor opens and saves it: its encoding and byte order mark
/// kept, each line's break kept.
struct TextFile {
    std::string path;                           ///< as the user named it: a link is saved through
    TextEncoding encoding = TextEncoding::utf8; ///< as read; UTF-8 by default
    bool byteOrderMark = false;                 ///< always there in UTF-16
    LineBreaks breaks;                          ///< as read or last saved
    FileStamp stamp;                            ///< as read or last saved

    /// Reads the regular file `path` into `text`, with "\r\n" breaks as the editor
    /// keeps them; on failure a message naming the file and why (missing,
    /// unreadable, a folder or anything else that is not a regular file, not UTF-8
    /// nor UTF-16 with its mark, a binary file holding NUL bytes, too large). A FIFO
    /// or a device is refused without being read.
    static bool Load(const std::string& path, TextFile& file, VynUnicodeString& text, std::string& error);
    /// What the user is asked to confirm before saving: that the file's mode makes
    /// it read-only, that another program changed or removed it since it was read.
    std::vector<std::string> Questions() const;
    /// Writes `editorText` (breaks "\r\n") with the file's breaks and mark, safely
    /// (SafeSave). A file whose mode makes it read-only for a user who could not
    /// change that mode is not written.
    bool Save(const VynUnicodeString& editorText, std::string& error);
    /// The leftovers of saves of this file that were cut short, beside it.
    std::vector<InterruptedSave> InterruptedSaves() const;
    /// The message that tells the user about `leftover`: for a backup, that the file
    /// itself may be damaged and that the backup is a whole copy of the original.
    std::string InterruptedSaveMessage(const InterruptedSave& leftover) const;
    /// For a backup, the question that offers to put it back (Restore), on one line.
    std::string RestoreQuestion(const InterruptedSave& leftover) const;
    /// Puts the backup `leftover` back as the file's content (SafeSave's RestoreBackup).
    bool Restore(const InterruptedSave& leftover, std::string& error) const;
    /// Writes `editorText` as Save would, but to a new file beside this one
    /// (SafeSave's WriteEmergencyCopy), named in `written`: for a program that must
    /// end before the user could save.
    bool WriteEmergencyCopy(const VynUnicodeString& editorText, std::string& written,
                            std::string& error) const;
};

/// The last part of a path: what follows its last '/' (empty after a final '/').
std::string BaseName(const std::string& path);
/// The last part of a path as a file is shown by, on one line (UTF-8): line breaks
/// escaped, bytes that are not UTF-8 replaced.
std::string ShownName(const std::string& path);
