// A text file opened and saved as an editor does: its encoding, byte order and
// breaks kept, binary files refused, a file that went away made again, and the
// emergency copy beside it.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TextFile.h"
#include "common/NamedRows.h"
#include "support/DocumentFolder.h"

namespace {

using NamedRows::PrintTo;
using namespace std::string_literals;

// Holds one temporary folder and one TextFile that the helpers share. Save passes no path: the
// file's name, encoding and line breaks come from what Load left in `_file`, so a test has to call
// Open before it saves.
class TextFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name = "notes.txt") const { return _folder / name; }
    // Opens `name`, failing the test when it cannot be read.
    VynUnicodeString Open(const std::string& name = "notes.txt") {
        VynUnicodeString text;
        std::string error;
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. A
        // failed load is recorded and the test runs on with whatever text it has.
        EXPECT_TRUE(TextFile::Load(Path(name), _file, text, error)) << error;
        return text;
    }
    void Save(const VynUnicodeString& text) {
        std::string error;
        EXPECT_TRUE(_file.Save(text, error)) << error;
    }
    // Writes `bytes` over notes.txt and returns the message of the load, which has to fail. If the
    // load succeeds, the test is marked failed and the caller still gets the string to compare.
    std::string LoadError(const std::string& bytes) {
        _folder.WriteFile("notes.txt", bytes);
        VynUnicodeString text;
        std::string error;
        EXPECT_FALSE(TextFile::Load(Path(), _file, text, error));
        return error;
    }

    DocumentFolder _folder;
    TextFile _file;
};

// The byte fields are std::string so that they can hold NULs; the rows with UTF-16 need the `s`
// suffix, since a plain literal would be cut at its first NUL.
struct EncodingRow {
    const char* name;
    std::string bytes;    // the file as read
    const char16_t* text; // as the editor gets it
    std::string saved;    // after "b" is replaced by "xy"
};

class EncodingTest : public TextFileTest, public ::testing::WithParamInterface<EncodingRow> {};

// Load gives the editor \r\n for every break and Save puts back the break each line had. In the
// Utf8 row "a\nb\r\n" is edited as "a\r\nb\r\n" and saved as "a\nxy\r\n", mixed breaks and all; in
// the big-endian row the lone \r at the end comes back as a lone \r. Replacing one letter by two
// shifts the text behind it, so breaks remembered by plain offset would land in the wrong place.
TEST_P(EncodingTest, OpensAndSavesInItsOwnEncodingAndByteOrder) {
    _folder.WriteFile("notes.txt", GetParam().bytes);
    VynUnicodeString text = Open();
    ASSERT_EQ(std::u16string(text.View()), GetParam().text);
    text.ReplaceAll(VynUnicodeString(u"b"), VynUnicodeString(u"xy"));
    Save(text);
    EXPECT_EQ(_folder.Read("notes.txt"), GetParam().saved);
}

// Literals are split after the byte order mark because a hex escape takes in every hex digit that
// follows, and "a" and "b" are hex digits. The bytes "=\xD8\x00\xDE" are the little-endian units
// D83D DE00, the surrogate pair of U+1F600. The last row has half a pair, D800, which has to pass
// through both ways without being replaced.
INSTANTIATE_TEST_SUITE_P(Files, EncodingTest,
                         ::testing::Values(EncodingRow{"Utf8", "a\nb\r\n\xC3\xA9", u"a\r\nb\r\n\u00E9",
                                                       "a\nxy\r\n\xC3\xA9"},
                                           EncodingRow{"Utf8Mark",
                                                       "\xEF\xBB\xBF"
                                                       "b",
                                                       u"b",
                                                       "\xEF\xBB\xBF"
                                                       "xy"},
                                           EncodingRow{"Utf16LittleEndian",
                                                       "\xFF\xFE"
                                                       "a\0\n\0b\0=\xD8\x00\xDE"s,
                                                       u"a\r\nb\U0001F600",
                                                       "\xFF\xFE"
                                                       "a\0\n\0x\0y\0=\xD8\x00\xDE"s},
                                           EncodingRow{"Utf16BigEndian",
                                                       "\xFE\xFF"
                                                       "\0a\0\r\0\n\0b\0\r"s,
                                                       u"a\r\nb\r\n",
                                                       "\xFE\xFF"
                                                       "\0a\0\r\0\n\0x\0y\0\r"s},
                                           EncodingRow{"Utf16LoneSurrogateKept",
                                                       "\xFF\xFE"
                                                       "b\0\x00\xD8"s,
                                                       u"b\xD800",
                                                       "\xFF\xFE"
                                                       "x\0y\0\x00\xD8"s}),
                         NamedRows::RowName());

struct RefusedRow {
    const char* name;
    std::string bytes;
    const char* why;
};

class RefusedTest : public TextFileTest, public ::testing::WithParamInterface<RefusedRow> {};

// The message is the full path, a colon and the row's reason, compared whole, so a change of
// wording in TextFile has to be made in the rows too.
TEST_P(RefusedTest, IsRefusedWithTheReason) {
    EXPECT_EQ(LoadError(GetParam().bytes), Path() + ": " + GetParam().why);
}

// Zero bytes are normal inside marked UTF-16, so Utf16Nul needs a whole zero unit to be refused,
// while without a mark a single NUL byte is enough. Utf16CutInACharacter has three bytes after its
// mark, one and a half units. Offsets count from the start of the file, mark included: three mark
// bytes and "a" put \xFF at offset 4.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTest,
    ::testing::Values(
        RefusedRow{"NulBytes", "a\0b"s, "is a binary file (it holds NUL bytes), not a text file"},
        RefusedRow{"Utf16WithoutMark", "a\0b\0"s, "is a binary file (it holds NUL bytes), not a text file"},
        RefusedRow{"Utf16Nul",
                   "\xFF\xFE"
                   "a\0\0\0"s,
                   "is a binary file (it holds NUL bytes), not a text file"},
        RefusedRow{"Utf16CutInACharacter",
                   "\xFF\xFE"
                   "a\0b"s,
                   "is not UTF-16 text (it ends inside a character)"},
        RefusedRow{"NotUtf8AfterMark",
                   "\xEF\xBB\xBF"
                   "a\xFF",
                   "is not UTF-8 text (invalid byte at offset 4)"}),
    NamedRows::RowName());

// The file had mode 0600, but once it is gone the save has nothing to copy the mode from and makes
// it as any new file: 0666 without the bits of umask 027 is 0640.
TEST_F(TextFileTest, AFileRemovedWhileOpenIsAskedAboutAsRemovedAndMadeWithTheModeOfANewFile) {
    _folder.WriteFile("notes.txt", "a fox\n");
    ASSERT_EQ(chmod(Path().c_str(), 0600), 0);
    const VynUnicodeString text = Open();
    ASSERT_EQ(unlink(Path().c_str()), 0);
    EXPECT_EQ(_file.Questions(),
              std::vector<std::string>{
                  "notes.txt was removed by another program since it was opened. Save it again?"});
    const mode_t mask = umask(027);
    Save(text);
    // The mask belongs to the whole process, so it is put back before any ASSERT can leave the
    // test; Save itself only uses EXPECT and always gets here.
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(_folder.Read("notes.txt"), "a fox\n");
}

// The link's target is relative to the folder that holds the link. Once the target is removed the
// link dangles, and a save that renamed a new file over link.txt would turn the link into a plain
// file; the is_symlink check would catch that.
TEST_F(TextFileTest, ALinkWhoseTargetWentIsSavedByMakingTheTargetThroughTheLink) {
    std::filesystem::create_directory(_folder / "real");
    _folder.WriteFile("real/notes.txt", "a fox\n");
    std::filesystem::create_symlink("real/notes.txt", _folder / "link.txt");
    const VynUnicodeString text = Open("link.txt");
    ASSERT_EQ(unlink(Path("real/notes.txt").c_str()), 0);
    Save(text + "!");
    EXPECT_TRUE(std::filesystem::is_symlink(_folder / "link.txt"));
    EXPECT_EQ(_folder.Read("real/notes.txt"), "a fox\n!");
}

// The name notes.txt.save is taken beforehand, so the two copies have to move on to .save.1 and
// then .save.2.
TEST_F(TextFileTest, TheEmergencyCopyIsANewFileBesideInTheFilesEncodingNeverOverAnother) {
    _folder.WriteFile("notes.txt", "\xFF\xFE"
                                   "a\0\r\0\n\0"s);
    const VynUnicodeString text = Open();
    _folder.WriteFile("notes.txt.save", "an earlier copy");
    std::string written, error;
    ASSERT_TRUE(_file.WriteEmergencyCopy(text + "b", written, error)) << error;
    EXPECT_EQ(written, Path("notes.txt.save.1"));
    ASSERT_TRUE(_file.WriteEmergencyCopy(text, written, error)) << error;
    EXPECT_EQ(written, Path("notes.txt.save.2"));
    EXPECT_EQ(_folder.Read("notes.txt.save"), "an earlier copy");
    EXPECT_EQ(_folder.Read("notes.txt.save.1"), "\xFF\xFE"
                                                "a\0\r\0\n\0b\0"s);
    // `written` now names the second copy, which only its owner may read or write.
    struct stat status {};
    ASSERT_EQ(stat(written.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(_folder.Read("notes.txt"), "\xFF\xFE"
                                         "a\0\r\0\n\0"s)
        << "the file itself is untouched";
}

TEST_F(TextFileTest, AFolderDefaultAccessListAddsNoEntryToTheSavedFile) {
    _folder.WriteFile("notes.txt", "a fox\n");
    // Version 2, then (tag, permissions, id): owner rwx, user 65534 rwx, group r-x, mask rwx, others r-x.
    const std::string list = "\x02\0\0\0"
                             "\x01\0\x07\0\xFF\xFF\xFF\xFF"
                             "\x02\0\x07\0\xFE\xFF\0\0"
                             "\x04\0\x05\0\xFF\xFF\xFF\xFF"
                             "\x10\0\x07\0\xFF\xFF\xFF\xFF"
                             "\x20\0\x05\0\xFF\xFF\xFF\xFF"s;
    // Set after notes.txt was written, so that file has no list of its own; only files created in
    // the folder from here on inherit one, such as a new file that a save renames over the old.
    if (setxattr(_folder.Path().c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system takes no access lists";
    ASSERT_EQ(chmod(Path().c_str(), 0644), 0);
    Save(Open() + "!");
    // With size 0 getxattr returns the length of the attribute, or -1 when there is none. The mode
    // below could not show this alone, as a file with a list may also read as 0644.
    EXPECT_LT(getxattr(Path().c_str(), "system.posix_acl_access", nullptr, 0), 0) << "no access list at all";
    struct stat status {};
    ASSERT_EQ(stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(_folder.Read("notes.txt"), "a fox\n!");
}

} // namespace
