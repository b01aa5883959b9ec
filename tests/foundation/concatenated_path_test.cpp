/*
 * Joins lists of directories into one colon-separated path and splits such paths again, checking
 * both directions against the same rows. Input that could not survive the round trip is refused
 * with a negative result.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "VynConcatenatedPath.h"
#include "common/StringLists.h"

namespace {

TEST(ConcatenatedPathTest, JoinsDirectoriesWithAColonAndSplitsThemBack) {
    const struct {
        Texts directories;
        const char* path;
    } rows[] = {
        {{}, ""},
        {{"/usr/lib"}, "/usr/lib"},
        {{"/a", "relative dir", "/c/d/"}, "/a:relative dir:/c/d/"},
        {{"/caf\xC3\xA9", "/x"}, "/caf\xC3\xA9:/x"},
    };
    for (const auto& row : rows) {
        // Both outputs start with old content, so a success has to replace it, even when the
        // result is empty.
        VynUnicodeString path("stale");
        EXPECT_EQ(VynSysCreateConcatenatedPath(listOf(row.directories), path), 0);
        EXPECT_EQ(std::string(path.ConvertToChar()), row.path);
        VynListValVynUnicodeString directories = listOf({"stale"});
        EXPECT_EQ(VynSysDecomposeConcatenatedPath(row.path, directories), 0);
        EXPECT_EQ(textsOf(directories), row.directories) << row.path;
    }
}

TEST(ConcatenatedPathTest, AnEmptyDirectoryOrOneWithAColonCannotBeJoined) {
    for (const Texts& directories : {Texts{""}, Texts{"/a", ""}, Texts{"/a:b"}, Texts{"/a", "c:"}}) {
        VynUnicodeString path("kept");
        EXPECT_LT(VynSysCreateConcatenatedPath(listOf(directories), path), 0);
        // A refused join leaves the caller's string as it was.
        EXPECT_EQ(std::string(path.ConvertToChar()), "kept");
    }
}

TEST(ConcatenatedPathTest, APathWithAnEmptyDirectoryCannotBeSplit) {
    // ":" alone means two empty directories, while the empty path above is valid and means no
    // directories.
    for (const char* path : {":", ":/a", "/a:", "/a::/b"}) {
        VynListValVynUnicodeString directories = listOf({"kept"});
        EXPECT_LT(VynSysDecomposeConcatenatedPath(path, directories), 0) << path;
        EXPECT_EQ(textsOf(directories), Texts{"kept"}) << path;
    }
}

} // namespace
