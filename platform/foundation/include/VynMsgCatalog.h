#pragma once
#include "VynString.h"
#include "VynUnicodeString.h"

/// Message catalogs: UTF-8 files `<catalog>.VynNls` of lines `Key = "Text";`, with
/// `//` comments and the escapes \" \\ \n (any other escape stays as written).
/// Searched in the directories of VYN_MSGCATALOG_PATH (':'-separated, language
/// sub-folders such as fr/ before the folder itself), then in the library's own
/// resources. The languages are those of LANGUAGE (a ':'-separated list such as
/// "fr_CA:de", read as gettext reads it: not in the C or POSIX locale), then the
/// locale's own (LC_ALL, LC_MESSAGES, LANG: the first one set). A key is taken from the first file
/// in that order that defines it, so an application's catalog may override a few
/// texts only. Malformed lines are skipped. Each file is read once and cached.
class VynMsgCatalog {
public:
    /// The catalog's text for `key`, or `defaultText` when the catalog or the key is
    /// missing (also for an empty catalog name or one containing '/'). `parameters`,
    /// `count` and `reserved` are accepted for compatibility.
    static VynUnicodeString BuildMessage(const VynString& catalog, const VynString& key,
                                         const void* parameters, int count,
                                         const VynUnicodeString& defaultText, const void* reserved);
    static void ClearCache(); ///< forget the files read so far (tests change the path)
};
