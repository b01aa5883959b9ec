#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "VynDlgServices.h"
#include "VynFileSystem.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

class RemoveDirectoryTest : public testing::Test {
protected:
    void TearDown() override { VynFileSystemClearFaults(); }

    static VynLibStatus Remove(const fs::path& path) {
        return VynDlgServices::RemoveDirectoryW(path.c_str());
    }

    // The entries of `directory` in the order the directory listing gives them.
    static std::vector<std::string> ListingOrder(const fs::path& directory) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryFolder folder;
};

TEST_F(RemoveDirectoryTest, DeletesAnEmptyFolder) {
    fs::create_directory(folder / "empty");
    EXPECT_EQ(Remove(folder / "empty"), VynLibStatusSuccess);
    EXPECT_FALSE(fs::exists(folder / "empty"));
}

TEST_F(RemoveDirectoryTest, FailsForAMissingPathANullPathAndAFile) {
    folder.WriteFile("file");
    EXPECT_EQ(Remove(folder / "missing"), VynLibStatusFailure);
    EXPECT_EQ(VynDlgServices::RemoveDirectoryW(nullptr), VynLibStatusFailure);
    EXPECT_EQ(Remove(folder / "file"), VynLibStatusFailure);
    EXPECT_TRUE(fs::exists(folder / "file"));
}

TEST_F(RemoveDirectoryTest, DeletesANestedTree) {
    for (const char* file : {"tree/a.txt", "tree/.hidden", "tree/with space/b",
                             "tree/one/two/three/deep.prt.3", "tree/one/two/sibling", "tree/one/c"})
        folder.WriteFile(file);
    fs::create_directories(folder / "tree/one/empty");
    fs::create_symlink("a.txt", folder / "tree/one/link-to-file");
    fs::create_symlink("nowhere", folder / "tree/dangling");

    EXPECT_EQ(Remove(folder / "tree"), VynLibStatusSuccess);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "tree")));
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(RemoveDirectoryTest, AFileThatCannotBeDeletedStopsTheRemovalWithWhatCameBeforeItGone) {
    for (int i = 0; i < 8; ++i)
        folder.WriteFile("tree/file" + std::to_string(i));
    const std::vector<std::string> order = ListingOrder(folder / "tree");
    const std::string locked = order[order.size() / 2];
    VynFileSystemInjectFault(VynFileOperationDeleteFile, locked.c_str());

    EXPECT_EQ(Remove(folder / "tree"), VynLibStatusFailure);
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(fs::exists(folder / "tree" / order[i]), i >= order.size() / 2) << order[i];
}

TEST_F(RemoveDirectoryTest, EveryKindOfFailureBelowTheTopIsReported) {
    const struct {
        VynFileOperation operation;
        const char* name;
    } rows[] = {
        {VynFileOperationDeleteFile, "deep.txt"},
        {VynFileOperationOpenDirectory, "inner"},
        {VynFileOperationDeleteDirectory, "inner"},
        {VynFileOperationDeleteDirectory, "tree"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        folder.WriteFile("tree/outer/inner/deep.txt");
        VynFileSystemInjectFault(row.operation, row.name);
        EXPECT_EQ(Remove(folder / "tree"), VynLibStatusFailure);
        EXPECT_TRUE(fs::exists(folder / "tree"));
        VynFileSystemClearFaults();
        EXPECT_EQ(Remove(folder / "tree"), VynLibStatusSuccess);
    }
}

TEST_F(RemoveDirectoryTest, ALinkToADirectoryOutsideIsDeletedAsALinkAndNotFollowed) {
    folder.WriteFile("outside/keep.txt");
    folder.WriteFile("outside/sub/keep-too.txt");
    folder.WriteFile("tree/own.txt");
    fs::create_directory_symlink(folder / "outside", folder / "tree/link");
    fs::create_symlink(folder / "outside/keep.txt", folder / "tree/file-link");

    EXPECT_EQ(Remove(folder / "tree"), VynLibStatusSuccess);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "tree")));
    EXPECT_TRUE(fs::exists(folder / "outside/keep.txt"));
    EXPECT_TRUE(fs::exists(folder / "outside/sub/keep-too.txt"));
}

TEST_F(RemoveDirectoryTest, ATopPathThatIsALinkIsNotFollowedEvenWithTrailingSlashes) {
    folder.WriteFile("outside/keep.txt");
    fs::create_directory_symlink(folder / "outside", folder / "link");

    for (const char* path : {"link", "link/", "link//"}) {
        EXPECT_EQ(Remove(folder.Path().string() + "/" + path), VynLibStatusFailure) << path;
        EXPECT_TRUE(fs::is_symlink(folder / "link")) << path;
        EXPECT_TRUE(fs::exists(folder / "outside/keep.txt")) << path;
    }
}

TEST_F(RemoveDirectoryTest, ATrailingSlashNamesTheDirectoryItself) {
    folder.WriteFile("tree/sub/file");
    EXPECT_EQ(Remove(folder.Path().string() + "/tree//"), VynLibStatusSuccess);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

} // namespace
