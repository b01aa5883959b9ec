#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/TemporaryFolder.h"

// A temporary folder for the document tests, with the reads they check.
class DocumentFolder : public TemporaryFolder {
public:
    std::string Read(const std::filesystem::path& relative) const;
    // The names in the folder that start with `prefix` (what saves left beside a file).
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const;
};
