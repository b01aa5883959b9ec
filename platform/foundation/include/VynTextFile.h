#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

/// Keys and texts of the text files that message catalogs and resource files share:
/// UTF-8 lines `Key = "Text";`, with `//` comments (a whole line or after an entry)
/// and the escapes \" \\ \n (any other escape stays as written). Lines end at
/// "\r\n", "\n" or a lone "\r". Malformed lines are skipped; a key defined twice in
/// one file keeps its last text.
using VynTextTable = std::unordered_map<std::string, std::string>;

/// The table of one file's content (a leading UTF-8 byte order mark is skipped).
VynTextTable VynParseTextTable(std::string_view content);

/// The merged table of every file `<baseName><extension>` found in the directories
/// of the environment variable `pathVariable` (':'-separated, a language sub-folder
/// such as fr/ before the folder itself, the language taken from the locale), then
/// in the library's own resources, found relative to the folder of the shared
/// library (share/VynDlgStandard/resources beside its lib/). A key defined by
/// several files keeps the text of the first in that order. Each name is read once
/// and cached; an empty table when no file is found or when `baseName` is empty or
/// contains '/'. The reference stays valid until VynClearTextTables.
const VynTextTable& VynLoadTextTable(const std::string& baseName, const char* extension,
                                     const char* pathVariable);
void VynClearTextTables(); ///< forget the files read so far (tests change the path)
