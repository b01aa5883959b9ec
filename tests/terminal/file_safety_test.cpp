// The gallery's editor on files it does not simply own: what is not a regular
// file, read-only files, files of another owner or with several names, files
// changed behind its back, mixed line breaks and what an interrupted save left.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;
constexpr int nobody = 65534; // the user and group ids that own nothing

// The usual path through a test is Write() and any change of mode or owner, Open(), ReplaceAll()
// to make the text differ from the disk, then ExpectSaved() or ExpectSaveAsks(), and last a look
// at the file itself. The tests that give files to another user or run the editor as one need
// root.
class FileSafetyTerminal : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name = "notes.txt") const {
        return _terminal.Folder() / name;
    }
    // Reads the disk and not the screen, so it tells what was really saved whatever the editor
    // shows.
    std::string File(const std::string& name = "notes.txt") const { return ReadFile(Path(name)); }
    void Write(const std::string& bytes) const { _terminal.Folder().WriteFile("notes.txt", bytes); }
    GalleryTerminal& Terminal() { return _terminal; }

    // The editor on notes.txt, run by root unless a user id is given.
    void Open(int user = -1) {
        // One number serves as both user and group id, so Open(nobody) runs the editor in group
        // 65534 as well.
        if (user < 0)
            _terminal.Start({"find-replace", "notes.txt"});
        else
            _terminal.StartAs(user, user, {"find-replace", "notes.txt"});
        ASSERT_TRUE(_terminal.WaitFor("^S Save")) << _terminal.Screen();
    }
    // The word must occur in the text: the last wait is for "Modified", which the replacement
    // brings up. The dialog is closed again at the end, so the keys that follow go to the editor.
    void ReplaceAll(const std::string& word, const std::string& with) {
        _terminal.Keys({"C-r"});
        ASSERT_TRUE(_terminal.WaitFor("Replace All"));
        _terminal.Type(word);
        _terminal.Keys({"Tab", "Tab"}); // past Find Next, to the right of the field
        _terminal.Type(with);
        _terminal.Keys({"Tab", "Tab", "Tab", "Enter", "Escape"}); // Replace, Match case, Replace All; close
        ASSERT_TRUE(_terminal.WaitFor("Modified")) << _terminal.Screen();
    }
    // Saving asks `question`: no keeps `kept` on disk; asked again, yes saves `saved`.
    void ExpectSaveAsks(const std::string& question, const std::string& kept, const std::string& saved) {
        _terminal.Keys({"C-s"});
        ASSERT_TRUE(_terminal.WaitFor(question)) << _terminal.Screen();
        // Escape answers no. The text must still count as modified afterwards, or the second
        // Ctrl+S would have nothing to ask about.
        _terminal.Keys({"Escape"});
        ASSERT_TRUE(_terminal.WaitFor("Modified"));
        EXPECT_EQ(File(), kept);
        _terminal.Keys({"C-s"});
        ASSERT_TRUE(_terminal.WaitFor(question));
        _terminal.Keys({"Enter"});
        EXPECT_TRUE(_terminal.WaitFor("Saved")) << _terminal.Screen();
        // The file is read only once "Saved" is shown, when the writing is over.
        EXPECT_EQ(File(), saved);
    }
    // Answers no question, so a save that asks one never gets to "Saved" and fails here.
    void ExpectSaved() {
        _terminal.Keys({"C-s"});
        EXPECT_TRUE(_terminal.WaitFor("Saved")) << _terminal.Screen();
    }
    // The saved file still has this owner, group and mode.
    void ExpectOwnership(uid_t owner, gid_t group, mode_t mode) const {
        struct stat status {};
        ASSERT_EQ(stat(Path().c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, owner);
        EXPECT_EQ(status.st_gid, group);
        // The mask drops the file type and keeps the permissions with the set-user, set-group and
        // sticky bits: a regular file's 0102640 becomes 02640.
        EXPECT_EQ(status.st_mode & 07777, mode);
    }
    // The names beside notes.txt that a save may leave.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_terminal.Folder().Path()))
            if (entry.path().filename().string().starts_with(".notes.txt."))
                names.push_back(entry.path().filename().string());
        return names;
    }

private:
    GalleryTerminal _terminal;
};

struct RefusedRow {
    const char* name;
    const char* path;                           // relative to the folder: made there by `make`
    void (*make)(const std::filesystem::path&); // or null
    const char* why;
};

// Opening a pipe for reading normally blocks until something writes to it, so an editor that
// simply opened this one would hang instead of refusing it.
void makeFifo(const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }
void makeHugeSparseFile(const std::filesystem::path& path) {
    // Creates the empty file, since resize_file works only on one that exists.
    std::ofstream{path};
    // 3 GiB, 3221225472 bytes. The ULL matters: the value does not fit a 32-bit int.
    std::filesystem::resize_file(path, 3ULL << 30); // sparse: it takes no room on the disk
}

// FileSafetyTerminal is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedTerminal : public FileSafetyTerminal, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedTerminal, IsRefusedBeforeTheScreenIsTakenAndEndsWithCode1) {
    const std::string path = GetParam().path;
    if (GetParam().make) GetParam().make(Path(path));
    Terminal().Start({"find-replace", path});
    EXPECT_EQ(Terminal().WaitExit(), 1) << Terminal().Screen();
    EXPECT_TRUE(Terminal().WaitFor("vyndlg: " + path + ": " + GetParam().why)) << Terminal().Screen();
    // A refusal must leave the terminal as it was: no alternate screen, and the same modes as
    // before the start.
    EXPECT_FALSE(Terminal().AlternateScreenOn());
    EXPECT_EQ(Terminal().ModesAfter(), Terminal().ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTerminal,
    ::testing::Values(RefusedRow{"Fifo", "pipe", makeFifo, "is not a regular file"},
                      RefusedRow{"Zeros", "/dev/zero", nullptr, "is not a regular file"},
                      RefusedRow{"Random", "/dev/urandom", nullptr, "is not a regular file"},
                      RefusedRow{"TooLarge", "huge.txt", makeHugeSparseFile, "is too large for the editor"}),
    NamedRows::RowName());

TEST_F(FileSafetyTerminal, AReadOnlyFileIsSavedOnlyWhenTheUserSaysSoAndStaysReadOnly) {
    Write("a fox\n");
    // The editor runs as root here, whom the mode does not stop from writing, so the question has
    // to come from looking at the mode and not from a failed write.
    chmod(Path().c_str(), 0444);
    Open();
    ReplaceAll("fox", "cat");
    ExpectSaveAsks("notes.txt is read-only. Save it anyway?", "a fox\n", "a cat\n");
    struct stat status {};
    ASSERT_EQ(stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

TEST_F(FileSafetyTerminal, AReadOnlyFileOfAnotherOwnerIsNotSavedEvenInAFolderTheUserMayWrite) {
    Write("a fox\n");
    chmod(Path().c_str(), 0444);
    // Anyone may now create and rename files in the folder, so a new file could take the place of
    // notes.txt. The refusal therefore has to come from the file's own mode and owner.
    chmod(Terminal().Folder().Path().c_str(), 0777);
    Open(nobody);
    ReplaceAll("fox", "cat");
    Terminal().Keys({"C-s"});
    EXPECT_TRUE(Terminal().WaitFor("notes.txt: is read-only: it cannot be saved")) << Terminal().Screen();
    Terminal().Keys({"Enter"});
    EXPECT_EQ(File(), "a fox\n");
    EXPECT_TRUE(Leftovers().empty());
}

// A POSIX access list as the file system stores it: version 2, then (tag,
// permissions, id) entries: owner rw, user nobody r, group r, mask r, others none.
std::string accessList() {
    // ~0u fills the id of the entries that name no particular user or group.
    const unsigned entries[][3] = {
        {0x01, 6, ~0u}, {0x02, 4, nobody}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    // The length is given because the literal holds zero bytes, at the first of which the string
    // would otherwise end.
    std::string bytes("\x02\0\0\0", 4);
    const auto put = [&](unsigned value, int size) {
        // Lowest byte first: nobody, 65534 or 0xFFFE, in 4 bytes is FE FF 00 00.
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    for (const auto& entry : entries) {
        // Each entry takes 2 + 2 + 4 = 8 bytes, so the five of them after the 4-byte version make
        // 44.
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return bytes;
}

// Gives an empty string when the attribute is missing, cannot be read or is longer than 256 bytes,
// so a caller cannot tell these from an empty value.
std::string attribute(const std::filesystem::path& path, const char* name) {
    std::string value(256, '\0');
    const ssize_t length = getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return value;
}

TEST_F(FileSafetyTerminal, SavingKeepsTheOwnerGroupModeAndExtendedAttributes) {
    Write("a fox\n");
    const std::string list = accessList();
    ASSERT_EQ(chown(Path().c_str(), nobody, nobody), 0);
    ASSERT_EQ(setxattr(Path().c_str(), "user.origin", "notes", 5, 0), 0);
    ASSERT_EQ(setxattr(Path().c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0);
    ASSERT_EQ(chmod(Path().c_str(), 02640), 0); // set-group too, which a change of owner would clear
    // Read after chmod, which also sets the list's owner, mask and others entries; 0640 gives them
    // 6, 4 and 0, the values accessList() has.
    const std::string accessListBefore = attribute(Path(), "system.posix_acl_access");
    // Without this check, a failed read here and another after the save would compare as equal.
    ASSERT_FALSE(accessListBefore.empty());
    Open();
    ReplaceAll("fox", "cat");
    ExpectSaved();
    EXPECT_EQ(File(), "a cat\n");
    ExpectOwnership(nobody, nobody, 02640);
    EXPECT_EQ(attribute(Path(), "user.origin"), "notes");
    EXPECT_EQ(attribute(Path(), "system.posix_acl_access"), accessListBefore);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileSafetyTerminal, AGroupTheUserIsNotInIsKeptByWritingTheFileInPlace) {
    Write("a fox\n");
    ASSERT_EQ(chown(Path().c_str(), nobody, 0), 0); // a new file of the user's could not take group 0
    ASSERT_EQ(chmod(Path().c_str(), 0664), 0);
    // The user may create files here, so it is the group alone that rules out a new file in place
    // of the old one.
    chmod(Terminal().Folder().Path().c_str(), 0777);
    Open(nobody);
    ReplaceAll("fox", "cat");
    ExpectSaved();
    EXPECT_EQ(File(), "a cat\n");
    ExpectOwnership(nobody, 0, 0664);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileSafetyTerminal, EveryNameOfAFileWithSeveralSeesTheSavedText) {
    Write("a fox\n");
    // Both names lead to one file. A save that put a new file under notes.txt would leave the old
    // text in other.txt and a link count of 1.
    std::filesystem::create_hard_link(Path(), Path("other.txt"));
    Open();
    ReplaceAll("fox", "cat");
    ExpectSaved();
    EXPECT_EQ(File(), "a cat\n");
    EXPECT_EQ(File("other.txt"), "a cat\n");
    EXPECT_EQ(std::filesystem::hard_link_count(Path()), 2u);
    EXPECT_TRUE(Leftovers().empty()) << "the backup copy is gone once the text is saved";
}

TEST_F(FileSafetyTerminal, AChangeByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo) {
    Write("a fox\n");
    Open();
    ReplaceAll("fox", "cat");
    // Comes after the editor has read the file and before it saves, so the disk no longer matches
    // what was opened.
    Write("another program's text\n");
    ExpectSaveAsks("notes.txt was changed by another program since it was opened.",
                   "another program's text\n", "a cat\n");
    Terminal().Keys({"Up", "End"});
    Terminal().Type("!");
    ASSERT_TRUE(Terminal().WaitFor("Modified"));
    ExpectSaved(); // the file is as saved: nothing to ask
    EXPECT_EQ(File(), "a cat!\n");
}

struct BreaksRow {
    const char* name;
    const char* before;
    bool replace;                  // "fox" by "cat" everywhere first
    std::vector<std::string> keys; // then these, from the top
    const char* after;
};

class MixedBreaksTerminal : public FileSafetyTerminal, public ::testing::WithParamInterface<BreaksRow> {};

TEST_P(MixedBreaksTerminal, EachLineKeepsItsOwnBreakAndLinesTheUserMadeTakeTheMostCommon) {
    Write(GetParam().before);
    Open();
    if (GetParam().replace) ReplaceAll("fox", "cat");
    // Sends nothing for a row without keys, such as WordsReplaced.
    Terminal().Keys(GetParam().keys);
    ExpectSaved();
    EXPECT_EQ(File(), GetParam().after);
}

// In LineMadeAtTheTop the file has two CRLF and one LF, so the new first line gets CRLF. In
// LinesJoined, Delete at the end of "b" removes its CRLF and makes "bc", which is neither of the
// old lines; LF ends three lines there, CR two and CRLF one, so "bc" gets LF, while "fox" keeps
// its CR.
INSTANTIATE_TEST_SUITE_P(
    Files, MixedBreaksTerminal,
    ::testing::Values(
        BreaksRow{"WordsReplaced",
                  "a fox\r\nfox\nno\rthe fox\r\nend",
                  true,
                  {},
                  "a cat\r\ncat\nno\rthe cat\r\nend"},
        BreaksRow{"LineMadeAtTheTop", "fox\nb\r\nc\r\n", false, {"Enter"}, "\r\nfox\nb\r\nc\r\n"},
        BreaksRow{
            "LinesJoined", "fox\rb\r\nc\rd\ne\nf\n", false, {"Down", "End", "Delete"}, "fox\rbc\nd\ne\nf\n"}),
    NamedRows::RowName());

TEST_F(FileSafetyTerminal, ASecondSaveKeepsTheBreaksOfTheFileAsTheFirstSavedIt) {
    Write("a fox\r\nb\n");
    Open();
    Terminal().Keys({"Down", "End", "Enter"});
    Terminal().Type("n"); // a line made after "b": the most common break, LF on a tie
    ExpectSaved();
    EXPECT_EQ(File(), "a fox\r\nb\nn\n");
    ReplaceAll("fox", "cat"); // read against the file as saved, the lines are where they were
    ExpectSaved();
    EXPECT_EQ(File(), "a cat\r\nb\nn\n");
}

TEST_F(FileSafetyTerminal, ALeftoverOfAnInterruptedSaveIsNamedWhenTheFileIsOpenedAndKept) {
    Write("a fox\n");
    // A name without "backup" holding only part of the text: it is mentioned but not offered for
    // restoring, unlike the copy in the next test.
    Terminal().Folder().WriteFile(".notes.txt.vyndlg-Ab12Cd", "a f");
    Terminal().Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(Terminal().WaitFor(".notes.txt.vyndlg-Ab12Cd beside it")) << Terminal().Screen();
    Terminal().Keys({"Enter"});
    ASSERT_TRUE(Terminal().WaitFor("^S Save")) << Terminal().Screen();
    EXPECT_EQ(Leftovers(), std::vector<std::string>{".notes.txt.vyndlg-Ab12Cd"});
}

TEST_F(FileSafetyTerminal, ABackupLeftByASaveInPlaceIsOfferedBackAndRestoredWhenTheUserSaysSo) {
    // The file itself is the cut-off one here and the backup is whole, as when writing in place
    // stops halfway.
    Write("a fo");
    Terminal().Folder().WriteFile(".notes.txt.vyndlg-backup-Ab12Cd", "a fox\n");
    Terminal().Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(Terminal().WaitFor("notes.txt itself may be damaged")) << Terminal().Screen();
    EXPECT_TRUE(Terminal().WaitFor("beside it is a whole copy of the original."));
    // The first Enter only closes the message; the restoring is a question of its own, answered
    // yes by the second.
    Terminal().Keys({"Enter"});
    ASSERT_TRUE(Terminal().WaitFor("Restore notes.txt from .notes.txt.vyndlg-backup-Ab12Cd?"))
        << Terminal().Screen();
    Terminal().Keys({"Enter"});
    ASSERT_TRUE(Terminal().WaitFor("^S Save")) << Terminal().Screen();
    EXPECT_TRUE(Terminal().WaitFor("a fox")) << Terminal().Screen();
    // Ctrl+S was not pressed, so it is the restoring that put the text back on the disk.
    EXPECT_EQ(File(), "a fox\n");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FileSafetyTerminal, AFileWhoseNameHasLineBreaksIsShownOnOneLineEditedAndSaved) {
    const std::string name = "two\nlines\r.txt";
    Terminal().Folder().WriteFile(name, "a fox\n");
    Terminal().Start({"find-replace", name});
    ASSERT_TRUE(Terminal().WaitFor("two\\nlines\\r.txt  Ln 1, Col 1")) << Terminal().Screen();
    Terminal().Type("!");
    ASSERT_TRUE(Terminal().WaitFor("Modified")) << Terminal().Screen();
    ExpectSaved();
    // Looked up by the name with its real line breaks, so a save under the escaped name shown on
    // the screen would not pass. The "!" comes first because the cursor starts at Ln 1, Col 1.
    EXPECT_EQ(File(name), "!a fox\n");
}

} // namespace
