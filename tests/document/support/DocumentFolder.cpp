/*
 * Gives the document tests raw views of their temporary folder: a file's exact bytes and the
 * sorted names sharing a prefix.
 */
#include "DocumentFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

std::string DocumentFolder::Read(const std::filesystem::path& relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> DocumentFolder::NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path()))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename());
    // A directory is walked in no fixed order, so sorting keeps comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}
