/*
 * Removes directory trees and checks both the returned status and what is left on disk. A test
 * builds files, folders and links in the fixture's temporary folder, calls the removal, then looks
 * at the survivors through std::filesystem. Failures come either from faults injected by file
 * name, which TearDown clears, or from real permissions that a child process without root rights
 * has to obey. A symbolic link must be deleted or refused as a link and never followed, and the
 * race test checks this while a second thread swaps a folder for a link.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "VynDlgServices.h"
#include "VynFileSystem.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

class RemoveDirectoryTest : public testing::Test {
protected:
    // Runs even when a fatal assertion ends the test early, so an injected fault cannot reach the
    // next test.
    void TearDown() override { VynFileSystemClearFaults(); }

    // fs::path keeps its text as given, so trailing slashes in a path reach the removal unchanged.
    static VynLibStatus Remove(const fs::path& path) {
        return VynDlgServices::RemoveDirectoryW(path.c_str());
    }

    // The entries of `directory` in the order the directory listing gives them.
    static std::vector<std::string> ListingOrder(const fs::path& directory) {
        // directory_iterator leaves out "." and ".." and promises no particular order, so a test
        // that depends on the order has to ask for it here.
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
    // The status alone would not show that the file was left in place.
    EXPECT_TRUE(fs::exists(folder / "file"));
}

TEST_F(RemoveDirectoryTest, DeletesANestedTree) {
    for (const char* file : {"tree/a.txt", "tree/.hidden", "tree/with space/b",
                             "tree/one/two/three/deep.prt.3", "tree/one/two/sibling", "tree/one/c"})
        folder.WriteFile(file);
    fs::create_directories(folder / "tree/one/empty");
    fs::create_symlink("a.txt", folder / "tree/one/link-to-file");
    // fs::exists calls this link absent because its target is, yet the entry must still be deleted
    // or its folder would not become empty.
    fs::create_symlink("nowhere", folder / "tree/dangling");

    EXPECT_EQ(Remove(folder / "tree"), VynLibStatusSuccess);
    // symlink_status looks at the entry itself, so a dangling link left under this name would be
    // noticed too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "tree")));
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(RemoveDirectoryTest, AFileThatCannotBeDeletedStopsTheRemovalWithWhatCameBeforeItGone) {
    for (int i = 0; i < 8; ++i)
        folder.WriteFile("tree/file" + std::to_string(i));
    const std::vector<std::string> order = ListingOrder(folder / "tree");
    // With eight files this is entry 4, so entries 0 to 3 must be gone and 4 to 7 still there.
    // That holds only if the removal meets the files in the order of the listing above.
    const std::string locked = order[order.size() / 2];
    VynFileSystemInjectFault(VynFileOperationDeleteFile, locked.c_str());

    EXPECT_EQ(Remove(folder / "tree"), VynLibStatusFailure);
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(fs::exists(folder / "tree" / order[i]), i >= order.size() / 2) << order[i];
}

TEST_F(RemoveDirectoryTest, EveryKindOfFailureBelowTheTopIsReported) {
    // One fault for each stage: deleting a file, opening a folder, deleting a nested folder and
    // deleting the top folder itself.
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
        // Rebuilt for each row, because the previous row ended with a successful removal.
        folder.WriteFile("tree/outer/inner/deep.txt");
        VynFileSystemInjectFault(row.operation, row.name);
        EXPECT_EQ(Remove(folder / "tree"), VynLibStatusFailure);
        EXPECT_TRUE(fs::exists(folder / "tree"));
        VynFileSystemClearFaults();
        // With the fault gone, the half-removed tree must still be removable.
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
    // Following the directory link would have emptied this folder at both depths before the tree
    // went.
    EXPECT_TRUE(fs::exists(folder / "outside/keep.txt"));
    EXPECT_TRUE(fs::exists(folder / "outside/sub/keep-too.txt"));
}

TEST_F(RemoveDirectoryTest, ATopPathThatIsALinkIsNotFollowedEvenWithTrailingSlashes) {
    folder.WriteFile("outside/keep.txt");
    fs::create_directory_symlink(folder / "outside", folder / "link");

    // The system resolves "link/" to the directory behind the link, so a plain check of that path
    // would see a real directory. The removal has to refuse all three spellings and touch neither
    // the link nor its target.
    for (const char* path : {"link", "link/", "link//"}) {
        EXPECT_EQ(Remove(folder.Path().string() + "/" + path), VynLibStatusFailure) << path;
        EXPECT_TRUE(fs::is_symlink(folder / "link")) << path;
        EXPECT_TRUE(fs::exists(folder / "outside/keep.txt")) << path;
    }
}

TEST_F(RemoveDirectoryTest, ATrailingSlashNamesTheDirectoryItself) {
    folder.WriteFile("tree/sub/file");
    // Trailing slashes are no reason to refuse a real folder, unlike a link.
    EXPECT_EQ(Remove(folder.Path().string() + "/tree//"), VynLibStatusSuccess);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// The removal run by a process that the permissions hold: a child process that
// takes the identity of nobody when this one is root (root may read anything).
// The tree must then belong to nobody, `owned` the folder above it included.
VynLibStatus RemoveWithoutPrivileges(const fs::path& owned, const fs::path& path) {
    // Without root the permissions already apply, so no child process is needed.
    if (geteuid() != 0) return VynDlgServices::RemoveDirectoryW(path.c_str());
    constexpr uid_t nobody = 65534;
    // lchown changes a link itself and not its target, which may lie elsewhere.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(owned))
        if (lchown(entry.path().c_str(), nobody, nobody) != 0) return VynLibStatusFailure;
    // The iterator does not give its starting folder, and deleting an entry needs write permission
    // on the folder that holds it.
    if (chown(owned.c_str(), nobody, nobody) != 0) return VynLibStatusFailure;
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        const bool dropped = setgid(nobody) == 0 && setuid(nobody) == 0;
        // _exit skips the exit handlers and output buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(dropped && VynDlgServices::RemoveDirectoryW(path.c_str()) == VynLibStatusSuccess ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return VynLibStatusFailure;
    // WEXITSTATUS means something only after a normal exit, so a child killed by a signal counts
    // as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? VynLibStatusSuccess : VynLibStatusFailure;
}

TEST_F(RemoveDirectoryTest, AFolderThatCannotBeReadFailsTheRemovalAndLeavesWhatIsOutside) {
    folder.WriteFile("outside/canary");
    folder.WriteFile("tree/locked/inside");
    folder.WriteFile("tree/own.txt");
    fs::permissions(folder / "tree/locked", fs::perms::none);

    EXPECT_EQ(RemoveWithoutPrivileges(folder.Path(), folder / "tree"), VynLibStatusFailure);
    // The owner needs these rights back before the file inside can be looked up.
    fs::permissions(folder / "tree/locked", fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(folder / "tree/locked/inside"));
    EXPECT_TRUE(fs::exists(folder / "outside/canary"));
}

// While the tree is being removed, another thread keeps swapping one of its
// folders for a link to a folder outside: whichever the removal meets, it never
// reaches into the outside folder.
class RemoveDirectoryRaceTest : public RemoveDirectoryTest {
protected:
    // A tree of `width` folders of `width` folders, each holding a file, and the
    // folder that gets swapped in the middle of it.
    void MakeTree(int width) {
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < width; ++j)
                folder.WriteFile("tree/d" + std::to_string(i) + "/e" + std::to_string(j) + "/f");
        // For a width of 12 this is tree/d6/swapped, beside the twelve e folders of d6.
        folder.WriteFile("tree/d" + std::to_string(width / 2) + "/swapped/f");
    }

    // Until `stop`, replaces the swapped folder by a link to the outside folder and
    // back, so that the removal may list a folder and then find a link there.
    void Swap(const std::atomic<bool>& stop, int width) {
        const fs::path swapped = folder / ("tree/d" + std::to_string(width / 2)) / "swapped";
        // The removal may delete the folder or its parent between any two steps, so each step here
        // is allowed to fail.
        std::error_code ignored;
        while (!stop) {
            fs::remove_all(swapped, ignored);
            fs::create_directory_symlink(folder / "outside", swapped, ignored);
            std::this_thread::yield();
            // Deletes the link and not its target, so a lost canary cannot be this thread's doing.
            fs::remove(swapped, ignored);
            fs::create_directory(swapped, ignored);
        }
    }
};

TEST_F(RemoveDirectoryRaceTest, ALinkSwappedInDuringTheRemovalIsNeverFollowed) {
    constexpr int width = 12;
    constexpr int fewestRounds = 11; // run even past the deadline on a loaded machine
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    // Ends after 400 rounds, or at the deadline once 11 rounds are done.
    while (rounds < 400 && (rounds < fewestRounds || std::chrono::steady_clock::now() < deadline)) {
        ++rounds;
        folder.WriteFile("outside/canary");
        MakeTree(width);
        std::atomic<bool> stop = false;
        std::thread swapper([&] { Swap(stop, width); });
        Remove(folder / "tree"); // may fail: the swapper keeps adding entries
        stop = true;
        // Joined before the assertion, which may return from the test: destroying a thread that is
        // still joinable ends the process.
        swapper.join();
        ASSERT_TRUE(fs::exists(folder / "outside/canary")) << "round " << rounds;
        std::error_code ignored;
        fs::remove_all(folder / "tree", ignored);
    }
    EXPECT_GE(rounds, fewestRounds);
}

} // namespace
