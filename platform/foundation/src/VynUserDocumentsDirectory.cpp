/*
 * Finds the user's documents directory by trying two candidates in order: the path configured in
 * user-dirs.dirs, then Documents under HOME. Each is checked on disk once its trailing slashes are
 * gone, so a configured path that does not exist falls through to the second. An empty string
 * means "nothing found" at each step, and the result is empty when neither candidate is a
 * directory.
 */
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "VynFileSystem.h"
#include "VynSystem.h"

namespace {
std::string environment(const char* name) {
    const char* value = VynGetEnv(name);
    return value ? value : "";
}

bool isDirectory(const std::string& path) {
    struct stat status;
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string withoutTrailingSlashes(std::string path) {
    // The size check keeps "/" itself from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The value of a user-dirs.dirs line `XDG_DOCUMENTS_DIR="..."`: shell quoting with
// backslash escapes, "$HOME" expanded at its start; empty for any other line and
// for a relative path, which the format does not allow.
std::string documentsValue(const std::string& line, const std::string& home) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::size_t start = line.find_first_not_of(" \t");
    // The key must start at the first non-blank, so a line commented out with # does not match.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) return "";
    std::string value;
    bool quoted = false;
    // Only an unquoted blank ends the value: `"/a b" x` gives `/a b`.
    for (std::size_t i = start + key.size(); i < line.size(); ++i) {
        char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && i + 1 < line.size())
            value += line[++i];
        else if (quoted || (c != ' ' && c != '\t'))
            value += c;
        else
            break;
    }
    const std::string homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
        if (home.empty()) return "";
        value.replace(0, homeVariable.size(), home);
    }
    return value.starts_with('/') ? value : "";
}

std::string configuredDocuments(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return "";
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line, found;
    while (std::getline(file, line)) {
        // A later line that yields nothing leaves an earlier value standing.
        std::string value = documentsValue(line, home);
        if (!value.empty()) found = value; // the last definition wins, as in the shell
    }
    return found;
}
} // namespace

VynString VynGetUserDocumentsDirectory() {
    std::string home = environment("HOME");
    for (const std::string& candidate :
         {configuredDocuments(home), home.empty() ? "" : home + "/Documents"}) {
        std::string path = withoutTrailingSlashes(candidate);
        if (isDirectory(path)) return VynString(path);
    }
    return VynString();
}
