#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// A fresh folder below the system's temporary folder (or `parent`), removed with
// all it holds (symbolic links as links) when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder() : TemporaryFolder(std::filesystem::temp_directory_path()) {}
    explicit TemporaryFolder(const std::filesystem::path& parent) {
        std::string pattern = (parent / "vyn-files-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
        EXPECT_FALSE(_path.empty()) << "no temporary folder";
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

    // Creates the file at `relative`, and the folders on its way, holding `content`.
    void WriteFile(const std::filesystem::path& relative, const std::string& content = "x") const {
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative, std::ios::binary) << content;
    }

private:
    std::filesystem::path _path;
};
