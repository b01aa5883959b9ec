#include "VynTextFile.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "VynSystem.h"

namespace {

using Table = VynTextTable;

// Reads one `Key = "Text";` line, left to right, each character once.
class LineReader {
public:
    explicit LineReader(std::string_view line) : _line(line) {}

    // On false, `key` and `text` may already have been overwritten, so the caller may use them
    // only on true. Anything but a comment after the semicolon rejects the whole line.
    bool Read(std::string& key, std::string& text) {
        SkipBlanks();
        if (AtComment() || !ReadKey(key)) return false;
        SkipBlanks();
        if (!Take('=')) return false;
        SkipBlanks();
        if (!ReadQuoted(text)) return false;
        SkipBlanks();
        if (!Take(';')) return false;
        SkipBlanks();
        return AtEnd() || AtComment();
    }

private:
    bool AtEnd() const { return _position >= _line.size(); }
    // _position never passes the size, and at the size itself substr gives an empty view instead
    // of throwing.
    bool AtComment() const { return _line.substr(_position, 2) == "//"; }
    void SkipBlanks() {
        while (!AtEnd() && (_line[_position] == ' ' || _line[_position] == '\t'))
            ++_position;
    }
    bool Take(char wanted) {
        if (AtEnd() || _line[_position] != wanted) return false;
        ++_position;
        return true;
    }
    bool ReadKey(std::string& key) {
        const std::size_t start = _position;
        while (!AtEnd() && std::string_view(" \t=\"").find(_line[_position]) == std::string_view::npos)
            ++_position;
        key = _line.substr(start, _position - start);
        return !key.empty();
    }
    // Unknown escapes are kept as written.
    bool ReadQuoted(std::string& text) {
        if (!Take('"')) return false;
        text.clear();
        while (!AtEnd()) {
            const char c = _line[_position++];
            if (c == '"') return true;
            if (c != '\\')
                text += c;
            else if (AtEnd())
                return false;
            else
                AppendEscape(text, _line[_position++]);
        }
        return false;
    }
    static void AppendEscape(std::string& text, char escaped) {
        if (escaped == 'n')
            text += '\n';
        else if (escaped == '"' || escaped == '\\')
            text += escaped;
        else
            text.append({'\\', escaped});
    }

    std::string_view _line;
    std::size_t _position = 0;
};

// Takes the first line off `content`: "\r\n", "\n" and a lone "\r" each end a line.
std::string_view takeLine(std::string_view& content) {
    // Without a break find_first_of gives npos, which min turns into the size, so the rest of the
    // content is the line.
    const std::size_t end = std::min(content.find_first_of("\r\n"), content.size());
    const std::string_view line = content.substr(0, end);
    // For "a\r\nb", `end` is 1 and two characters go with the line, which leaves "b"; counting one
    // would yield an extra empty line.
    const std::size_t breakLength = content.substr(end, 2) == "\r\n" ? 2 : 1;
    content.remove_prefix(std::min(end + breakLength, content.size()));
    return line;
}

} // namespace

// Lines that cannot be read are skipped without notice. Within one content a repeated key takes
// its last text, the opposite of the rule between files in mergeFile.
VynTextTable VynParseTextTable(std::string_view content) {
    // A UTF-8 byte order mark would otherwise become part of the first key.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    VynTextTable table;
    std::string key, text;
    while (!content.empty())
        if (LineReader(takeLine(content)).Read(key, text)) table[key] = text;
    return table;
}

namespace {

bool readFile(const std::string& path, std::string& content) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream buffer;
    // An empty file sets the fail bit on `buffer`, not on `file`, so it still counts as read.
    buffer << file.rdbuf();
    content = buffer.str();
    return static_cast<bool>(file);
}

// "fr_FR.UTF-8" gives "fr"; the neutral locales and odd values give none.
std::string languageOf(std::string_view locale) {
    const std::string language(locale.substr(0, locale.find_first_of("_.@")));
    if (language.empty() || language == "C" || language == "POSIX") return "";
    // The result becomes a directory name in loadTable, so a value such as "a/b" is refused. The
    // unsigned type matters because isalpha is undefined for negative values.
    for (unsigned char c : language)
        if (!std::isalpha(c)) return "";
    return language;
}

std::string localeLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = VynGetEnv(variable);
        // The first variable that is not empty decides, even when it yields no language: LC_ALL=C
        // hides LANG=fr_FR.
        if (value && *value) return languageOf(value);
    }
    return "";
}

// The languages whose sub-folders are tried, in order: those of LANGUAGE, a
// ':'-separated list, then the locale's. As gettext does, LANGUAGE counts only
// when the locale is not the neutral one, so that LC_ALL=C gives the base texts.
std::vector<std::string> preferredLanguages() {
    const std::string locale = localeLanguage();
    if (locale.empty()) return {};
    std::vector<std::string> languages;
    std::istringstream list(VynGetEnv("LANGUAGE") ? VynGetEnv("LANGUAGE") : "");
    for (std::string entry; std::getline(list, entry, ':');)
        languages.push_back(languageOf(entry));
    languages.push_back(locale);
    std::vector<std::string> distinct;
    for (std::string& language : languages)
        if (!language.empty() && std::find(distinct.begin(), distinct.end(), language) == distinct.end())
            distinct.push_back(std::move(language));
    return distinct;
}

// The library's own resources lie at a fixed place relative to this shared library,
// in the build tree as in any installed or moved tree. A static library is part of
// its program, which may lie anywhere: where nothing lies at that place relative
// to the program, the resources are those of the prefix the package was built for.
// Never destroyed, like the cache, for texts read during static destruction.
std::string findLibraryResources() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&VynClearTextTables), &info) && info.dli_fname) {
        std::error_code error;
        const std::filesystem::path module = std::filesystem::weakly_canonical(info.dli_fname, error);
        const std::filesystem::path resources =
            (module.parent_path() / VYN_RESOURCES_FROM_LIBDIR).lexically_normal();
        if (!error && std::filesystem::is_directory(resources, error)) return resources.string();
    }
    return VYN_RESOURCES_INSTALLED;
}

const std::string& libraryResources() {
    static const auto* const directory = new std::string(findLibraryResources());
    return *directory;
}

// Order is precedence: the library's resources come last, so the variable's directories can
// override them. Empty entries, as in "a::b", are skipped.
std::vector<std::string> searchDirectories(const char* pathVariable) {
    std::vector<std::string> directories;
    if (const char* path = VynGetEnv(pathVariable)) {
        std::istringstream entries(path);
        for (std::string entry; std::getline(entries, entry, ':');)
            if (!entry.empty()) directories.push_back(entry);
    }
    if (!libraryResources().empty()) directories.push_back(libraryResources());
    return directories;
}

// Earlier files win: a later file only adds the keys still missing.
void mergeFile(const std::string& path, Table& merged) {
    std::string content;
    if (!readFile(path, content)) return;
    for (auto& [key, text] : VynParseTextTable(content))
        merged.emplace(key, std::move(text));
}

Table loadTable(const std::string& fileName, const char* pathVariable) {
    const std::vector<std::string> languages = preferredLanguages();
    Table merged;
    for (const std::string& directory : searchDirectories(pathVariable)) {
        for (const std::string& language : languages)
            mergeFile(directory + "/" + language + "/" + fileName, merged);
        mergeFile(directory + "/" + fileName, merged);
    }
    return merged;
}

// Never destroyed, so that texts can still be read during static destruction.
std::unordered_map<std::string, Table>& cache() {
    static auto* const instance = new std::unordered_map<std::string, Table>;
    return *instance;
}

bool isValidBaseName(const std::string& baseName) {
    return !baseName.empty() && baseName.find('/') == std::string::npos;
}

} // namespace

const VynTextTable& VynLoadTextTable(const std::string& baseName, const char* extension,
                                     const char* pathVariable) {
    static const VynTextTable empty;
    if (!isValidBaseName(baseName)) return empty;
    const std::string fileName = baseName + extension;
    // The variable is part of the key because the same file name can lead to different tables
    // through different search paths.
    const std::string cacheKey = std::string(pathVariable) + ":" + fileName;
    auto found = cache().find(cacheKey);
    // A table with no files behind it is cached too, so new files or a changed environment show
    // only after a clear. Later insertions leave the returned references valid, as unordered_map
    // never moves its elements.
    if (found == cache().end()) found = cache().emplace(cacheKey, loadTable(fileName, pathVariable)).first;
    return found->second;
}

void VynClearTextTables() { cache().clear(); }
