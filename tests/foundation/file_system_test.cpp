/*
 * Exercises the file system layer on a small real tree: opening, reading, listing, status,
 * deletion and injected faults. The fixture builds the tree anew for each test and clears the
 * faults afterwards. The calls report success as 0, and the tests separate those that follow
 * symbolic links from those that do not. The later tests pass a Listed record through
 * VynListDirectory to the callback noteEntry, which collects the entries and decides when to stop.
 */
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "VynFileSystem.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        folder.WriteFile("dir/file");
        fs::create_directory(folder / "dir/sub");
        // The link's target is relative to the folder that holds it, so dir/link leads to dir/sub.
        fs::create_directory_symlink("sub", folder / "dir/link");
    }
    // Injected faults stay in force until cleared, so one left behind would make later tests fail.
    void TearDown() override { VynFileSystemClearFaults(); }

    std::string Path(const char* relative) const { return (folder / relative).string(); }

    TemporaryFolder folder;
};

TEST_F(FileSystemTest, ReadsEveryEntryWithItsKind) {
    VynDirectory* directory = nullptr;
    ASSERT_EQ(VynOpenDirectory(Path("dir").c_str(), &directory), 0);
    std::map<std::string, VynFileKind> kinds;
    VynDirectoryEntry entry;
    int end = 0;
    // Reaching the end is a success with end set to 1, and no entry is stored in that round. The
    // loop therefore needs both conditions: one for errors, one for the end.
    while (VynReadDirectory(directory, &entry, &end) == 0 && !end)
        kinds[entry.name] = entry.kind;
    EXPECT_EQ(end, 1);
    EXPECT_EQ(VynCloseDirectory(directory), 0);

    // The three entries of the fixture plus "." and "..", which this way of reading does report.
    ASSERT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(kinds.count(".") && kinds.count(".."));
    // A file system may not tell kinds in its listing; those read as unknown.
    const std::map<std::string, VynFileKind> expected = {
        {"file", VynFileKindOther}, {"sub", VynFileKindDirectory}, {"link", VynFileKindSymbolicLink}};
    for (const auto& [name, kind] : expected)
        EXPECT_TRUE(kinds[name] == kind || kinds[name] == VynFileKindUnknown) << name;
}

TEST_F(FileSystemTest, OnlyThePathFormsFollowLinks) {
    VynDirectory* directory = nullptr;
    ASSERT_EQ(VynOpenDirectory(Path("dir/link").c_str(), &directory), 0);
    EXPECT_EQ(VynCloseDirectory(directory), 0);
    // With no parent directory the At form takes a full path, yet it still refuses a link as the
    // last part, where VynOpenDirectory has just followed it.
    EXPECT_NE(VynOpenDirectoryAt(nullptr, Path("dir/link").c_str(), &directory), 0);

    ASSERT_EQ(VynOpenDirectoryAt(nullptr, Path("dir").c_str(), &directory), 0);
    VynDirectory* child = nullptr;
    EXPECT_NE(VynOpenDirectoryAt(directory, "link", &child), 0);
    ASSERT_EQ(VynOpenDirectoryAt(directory, "sub", &child), 0);
    EXPECT_EQ(VynCloseDirectory(child), 0);

    struct stat status;
    ASSERT_EQ(VynFileStatAt(directory, "link", &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    // The last argument chooses: 0 follows the link and finds a directory, 1 describes the link
    // itself.
    ASSERT_EQ(VynFileStat64(Path("dir/link").c_str(), &status, 0), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    ASSERT_EQ(VynFileStat64(Path("dir/link").c_str(), &status, 1), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));

    // Only the link goes, not the folder it leads to. The deletions run from the inside out,
    // because a directory must be empty before it can be deleted.
    EXPECT_EQ(VynDeleteFileAt(directory, "link"), 0);
    EXPECT_TRUE(fs::is_directory(folder / "dir/sub"));
    EXPECT_EQ(VynDeleteDirectoryAt(directory, "sub"), 0);
    EXPECT_EQ(VynCloseDirectory(directory), 0);
    EXPECT_EQ(VynDeleteFile(Path("dir/file").c_str()), 0);
    EXPECT_EQ(VynDeleteDirectory(Path("dir").c_str()), 0);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(FileSystemTest, FailuresAndBadArgumentsAreReportedNotCrashed) {
    VynDirectory* directory = nullptr;
    EXPECT_NE(VynOpenDirectory(Path("missing").c_str(), &directory), 0);
    EXPECT_NE(VynOpenDirectory(Path("dir/file").c_str(), &directory), 0);
    EXPECT_NE(VynOpenDirectory(nullptr, &directory), 0);
    EXPECT_NE(VynOpenDirectory(Path("dir").c_str(), nullptr), 0);
    // None of the failed opens above may store anything in the output pointer.
    EXPECT_EQ(directory, nullptr);
    VynDirectoryEntry entry;
    int end = 0;
    EXPECT_NE(VynReadDirectory(nullptr, &entry, &end), 0);
    EXPECT_NE(VynCloseDirectory(nullptr), 0);
    EXPECT_NE(VynDeleteDirectory(Path("dir").c_str()), 0); // not empty
    EXPECT_NE(VynDeleteFile(Path("dir/sub").c_str()), 0);  // a directory
    EXPECT_NE(VynDeleteFile(nullptr), 0);
    struct stat status;
    EXPECT_NE(VynFileStat64(Path("missing").c_str(), &status, 0), 0);
    EXPECT_NE(VynFileStat64(Path("dir").c_str(), nullptr, 0), 0);
}

TEST_F(FileSystemTest, InjectedFaultsFailTheNamedEntryOnlyUntilCleared) {
    // A fault is tied to one operation and one entry name, not to a full path: the calls below
    // pass whole paths and still meet it.
    VynFileSystemInjectFault(VynFileOperationDeleteFile, "file");
    VynFileSystemInjectFault(VynFileOperationOpenDirectory, "sub");
    VynFileSystemInjectFault(VynFileOperationDeleteDirectory, "sub");
    VynDirectory* directory = nullptr;
    EXPECT_NE(VynOpenDirectory(Path("dir/sub").c_str(), &directory), 0);
    EXPECT_NE(VynDeleteFile(Path("dir/file").c_str()), 0);
    EXPECT_NE(VynDeleteDirectory(Path("dir/sub").c_str()), 0);
    // The same operation on another name works, so the fault on "file" does not spread.
    EXPECT_EQ(VynDeleteFile(Path("dir/link").c_str()), 0);
    EXPECT_TRUE(fs::exists(folder / "dir/file"));

    VynFileSystemClearFaults();
    EXPECT_EQ(VynDeleteFile(Path("dir/file").c_str()), 0);
    EXPECT_EQ(VynDeleteDirectory(Path("dir/sub").c_str()), 0);
}

} // namespace

// A name that is not UTF-8 reaches its own file, never its look-alike.
TEST_F(FileSystemTest, StatusReadsTheFileANonUtf8NameNames) {
    // The folder's name holds the UTF-8 replacement character where the file's name has the raw
    // byte E9. If the conversion replaced that byte, the status call would find this folder
    // instead of the regular file.
    std::filesystem::create_directory(Path("lat\xEF\xBF\xBDn"));
    std::FILE* file = std::fopen(Path("lat\xE9n").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct stat status {};
    ASSERT_EQ(VynFileStat64(VynUnicodeString::FromFileSystem(Path("lat\xE9n")), &status, 1), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_NE(VynFileStat64(VynUnicodeString::FromFileSystem(Path("bad\xFF\xFE")), &status, 0), 0);
}

struct Listed {
    std::map<std::string, VynFileKind> kinds;
    int seen = 0;
    int stopAfter = -1; // entries to take before stopping; -1: all
};

int noteEntry(const VynDirectoryEntry& entry, void* context) {
    Listed& listed = *static_cast<Listed*>(context);
    listed.kinds[entry.name] = entry.kind;
    // A nonzero result asks for the next entry. With stopAfter 3 the third call compares 3 with 3
    // and returns 0, which ends the listing; with -1 the count never matches.
    return ++listed.seen != listed.stopAfter;
}

// More entries than one read takes: each comes once, "." and ".." never.
TEST_F(FileSystemTest, ListingCallsBackOnceForEveryEntryUntilTold) {
    // With 400 names of over 200 bytes each, the names alone take more than 80,000 bytes, so the
    // listing has to go on over several reads.
    const std::string longName(200, 'x');
    for (int i = 0; i < 400; ++i)
        fs::create_directory(folder / "dir/sub" / (longName + std::to_string(i)));
    Listed all;
    ASSERT_EQ(VynListDirectory(Path("dir/sub").c_str(), noteEntry, &all), 0);
    EXPECT_EQ(all.seen, 400);
    // seen counts the calls and kinds the distinct names; both at 400 means that no entry came
    // twice and that "." and ".." were left out.
    EXPECT_EQ(all.kinds.size(), 400u);
    EXPECT_TRUE(all.kinds[longName + "7"] == VynFileKindDirectory ||
                all.kinds[longName + "7"] == VynFileKindUnknown);

    Listed some;
    some.stopAfter = 3;
    // Stopping early by the callback's wish is still a success.
    EXPECT_EQ(VynListDirectory(Path("dir/sub").c_str(), noteEntry, &some), 0);
    EXPECT_EQ(some.seen, 3);

    Listed top;
    ASSERT_EQ(VynListDirectory(Path("dir/link").c_str(), noteEntry, &top), 0) << "a link is followed";
    EXPECT_EQ(top.seen, 400);
}

TEST_F(FileSystemTest, ListingFailsForWhatIsNoReadableDirectory) {
    Listed listed;
    EXPECT_NE(VynListDirectory(Path("dir/missing").c_str(), noteEntry, &listed), 0);
    EXPECT_NE(VynListDirectory(Path("dir/file").c_str(), noteEntry, &listed), 0);
    EXPECT_NE(VynListDirectory(nullptr, noteEntry, &listed), 0);
    EXPECT_NE(VynListDirectory(Path("dir").c_str(), nullptr, &listed), 0);
    VynFileSystemInjectFault(VynFileOperationOpenDirectory, "sub");
    EXPECT_NE(VynListDirectory(Path("dir/sub").c_str(), noteEntry, &listed), 0);
    // None of the failing calls reached the callback, not even the one stopped by the injected
    // fault.
    EXPECT_EQ(listed.seen, 0);
}

// Reading a directory's entries is no use of it: its access time stays, even
// where the system would update it (an access time older than the last change).
TEST_F(FileSystemTest, ListingLeavesTheAccessTimeAsItIs) {
    // The access time is set far back, while UTIME_OMIT keeps the modification time from the
    // set-up. The access time is thus older than the last change, the case in which an ordinary
    // read would normally update it.
    const timespec times[2] = {{1000000000, 0}, {UTIME_OMIT, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("dir").c_str(), times, 0), 0);
    Listed listed;
    ASSERT_EQ(VynListDirectory(Path("dir").c_str(), noteEntry, &listed), 0);
    // Shows that the directory was really read, since an unchanged access time would prove nothing
    // otherwise.
    EXPECT_EQ(listed.seen, 3);
    struct stat status {};
    ASSERT_EQ(stat(Path("dir").c_str(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1000000000);
}
