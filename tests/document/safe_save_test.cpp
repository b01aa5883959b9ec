// Saves that fail or are cut short: a full file system and a kill at every point
// of the write, for a file with one name (renamed over) and with two (written in
// place after a backup). The original or the new text always survives whole.
#include <csignal>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "SafeSave.h"
#include "support/DocumentFolder.h"

namespace {

const std::string original(3000, 'o');
const std::string newText(5000, 'n');
constexpr std::size_t piece = 500;

// Writes `newText` a piece at a time; with `killAfter` >= 0, the process dies
// after that many pieces, as if killed there.
ContentWriter piecesOfNewText(int killAfter = -1) {
    return [killAfter](int descriptor) {
        for (std::size_t at = 0, pieces = 0; at < newText.size(); at += piece, ++pieces) {
            if (static_cast<int>(pieces) == killAfter) raise(SIGKILL);
            if (!WriteAll(descriptor, std::string_view(newText).substr(at, piece))) return false;
        }
        return true;
    };
}

class SafeSaveTest : public ::testing::TestWithParam<bool> {
protected:
    bool SeveralNames() const { return GetParam(); }
    std::string Path() const { return _folder / "notes.txt"; }
    void MakeFile(const DocumentFolder& folder) const {
        folder.WriteFile("notes.txt", original);
        if (SeveralNames()) std::filesystem::create_hard_link(folder / "notes.txt", folder / "other.txt");
    }
    DocumentFolder _folder;
};

// A child saves and is killed after `pieces`; what the folder then holds is a whole
// text, or, for a save in place, a whole backup that puts the original back.
TEST_P(SafeSaveTest, AKillAtAnyPointOfTheWriteLeavesAWholeText) {
    for (int pieces = 0; pieces <= static_cast<int>(newText.size() / piece); ++pieces) {
        SCOPED_TRACE("killed after " + std::to_string(pieces) + " pieces");
        DocumentFolder folder;
        MakeFile(folder);
        const std::string path = folder / "notes.txt";
        const pid_t child = fork();
        if (child == 0) {
            FileStamp stamp;
            std::string why;
            _exit(SafeSave(path, piecesOfNewText(pieces), stamp, why) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);
        const std::string text = folder.Read("notes.txt");
        const std::vector<InterruptedSave> leftovers = InterruptedSaves(path);
        if (!killed) {
            EXPECT_EQ(text, newText);
            EXPECT_TRUE(leftovers.empty());
            continue;
        }
        ASSERT_EQ(leftovers.size(), 1u);
        EXPECT_EQ(leftovers[0].backup, SeveralNames());
        if (!SeveralNames()) {
            EXPECT_EQ(text, original) << "the file is not touched before the rename";
            continue;
        }
        EXPECT_EQ(folder.Read(leftovers[0].name), original);
        std::string why;
        ASSERT_TRUE(RestoreBackup(path, leftovers[0].name, why)) << why;
        EXPECT_EQ(folder.Read("notes.txt"), original);
        EXPECT_EQ(folder.Read("other.txt"), original);
        EXPECT_TRUE(InterruptedSaves(path).empty());
    }
}

// A file system of a few pages, made for the test; none where mounting is not allowed.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::filesystem::path& at) : _at(at) {
        std::filesystem::create_directory(at);
        _mounted = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    ~SmallFileSystem() {
        if (_mounted) umount(_at.c_str());
    }
    bool Mounted() const { return _mounted; }

private:
    std::filesystem::path _at;
    bool _mounted = false;
};

TEST_P(SafeSaveTest, AFullFileSystemLeavesTheOriginalWholeAndSaysSo) {
    const SmallFileSystem small(_folder / "small");
    if (!small.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (it needs CAP_SYS_ADMIN)";
    DocumentFolder& folder = _folder;
    folder.WriteFile("small/notes.txt", original);
    if (SeveralNames())
        std::filesystem::create_hard_link(folder / "small/notes.txt", folder / "small/other.txt");
    const std::string path = folder / "small/notes.txt";
    const std::string huge(64 * 1024, 'n');
    FileStamp stamp;
    std::string why;
    EXPECT_FALSE(SafeSave(
        path, [&](int descriptor) { return WriteAll(descriptor, huge); }, stamp, why));
    EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
    if (SeveralNames()) {
        EXPECT_NE(why.find("the file was put back as it was"), std::string::npos) << why;
        EXPECT_EQ(folder.Read("small/other.txt"), original);
    }
    EXPECT_EQ(folder.Read("small/notes.txt"), original);
    EXPECT_TRUE(InterruptedSaves(path).empty());
}

INSTANTIATE_TEST_SUITE_P(Names, SafeSaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SeveralNames" : "OneName"; });

} // namespace
