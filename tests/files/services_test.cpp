/*
 * Checks the dialog services against tables of inputs and expected results: text helpers for
 * filters and file names, descriptions from the message catalog, the stored dialog state and
 * column widths, and the search for the documents folder. The state and the widths belong to the
 * process, so one test covers them from their loaded values onwards, and its steps depend on their
 * order. The tests that read files build them in a temporary folder and point environment
 * variables at it for their own duration.
 */
#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "VynDlgServices.h"
#include "VynMsgCatalog.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

using NamedRows::PrintTo;

// Copies the characters into a std::string, since callers pass temporaries that are gone after the
// full expression.
std::string text(const VynUnicodeString& value) { return value.ConvertToChar(); }

TEST(ServicesTest, FindLastPosition) {
    // Positions count from 1, and 0 means not found, also for an empty pattern. Matches may
    // overlap: in "aaa" the last "aa" starts at position 2.
    const struct {
        const char* text;
        const char* pattern;
        int expected;
    } rows[] = {
        {"a.b.c", ".", 4}, {"abc", "x", 0}, {"", ".", 0}, {"aaa", "aa", 2}, {".", ".", 1}, {"abc", "", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(VynDlgServices::FindLastPosition(row.text, row.pattern), row.expected)
            << row.text << " / " << row.pattern;
}

TEST(ServicesTest, GetExtensionFromFilter) {
    // A leading "*." is cut once, so "*.prt.*" gives "prt.*". The filter for all files, a list of
    // several patterns and a filter that starts in another way come back whole.
    const struct {
        const char* filter;
        const char* expected;
    } rows[] = {
        {"*.*", "*.*"},       {"*.txt", "txt"}, {"*.txt;*.log", "*.txt;*.log"}, {"txt", "txt"},
        {"*.prt.*", "prt.*"}, {"*.", ""},       {"a*.txt", "a*.txt"},           {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(text(VynDlgServices::GetExtensionFromFilter(row.filter)), row.expected) << row.filter;
}

TEST(ServicesTest, GetFileExtensionName) {
    // A number at the end, even a negative one, counts as a version when an extension stands
    // before it: "part.prt.12" gives "prt". In "archive.12" there is no other extension, so the
    // number itself is the result.
    const struct {
        const char* fileName;
        const char* expected;
    } rows[] = {
        {"a", ""},
        {"ab", ""},
        {".profile", "profile"},
        {"file.prt.3", "prt"},
        {"file.3", "3"},
        {"file.", ""},
        {"part.prt", "prt"},
        {"part.prt.12", "prt"},
        {"archive.12", "12"},
        {"a.b.c", "c"},
        {"x.tar.-2", "tar"},
        {"noextension", ""},
        {".12", "12"},
        {"a.1", "1"},
        {"..7", "7"}, // the dot just before the version is not looked at
    };
    for (const auto& row : rows)
        EXPECT_EQ(text(VynDlgServices::GetFileExtensionName(row.fileName)), row.expected) << row.fileName;
}

TEST(ServicesTest, GetExtensionDescriptionReadsTheCatalogElseGivesTheExtension) {
    TemporaryFolder folder;
    folder.WriteFile("VynFmuMessage.VynNls", "pdf = \"Portable Document\";\nempty = \"\";\n");
    ScopedEnvironment path("VYN_MSGCATALOG_PATH", folder.Path().c_str());
    ScopedEnvironment language("LC_ALL", "C");
    // Clears what an earlier test may have loaded, after the variables point at the new folder.
    VynMsgCatalog::ClearCache();
    EXPECT_EQ(text(VynDlgServices::GetExtensionDescription("pdf")), "Portable Document");
    EXPECT_EQ(text(VynDlgServices::GetExtensionDescription("unknownext")), "unknownext");
    // An empty catalog text counts like a missing one.
    EXPECT_EQ(text(VynDlgServices::GetExtensionDescription("empty")), "empty");
    EXPECT_EQ(text(VynDlgServices::GetExtensionDescription("")), "");
    // Drops the texts read from the temporary folder, so that later tests do not find them.
    VynMsgCatalog::ClearCache();
}

// The only test of this program that touches the process-wide values, so it sees
// them as the library was loaded.
TEST(ServicesTest, CurrentStateAndColumnWidthsStartAsLoadedAndKeepWhatIsStored) {
    EXPECT_EQ(VynDlgServices::GetDlgCurrentState(), 0x80000u);
    int first[4] = {}, second[2] = {};
    VynDlgServices::GetColumnWidths(first, second);
    // Built-in arrays would be compared as pointers, while std::array compares element by element.
    EXPECT_EQ(std::to_array(first), (std::array<int, 4>{12, 4, 6, 8}));
    EXPECT_EQ(std::to_array(second), (std::array<int, 2>{12, 6}));

    // Each row starts from the state the row before left behind, so the order matters. Only
    // 0x40000 and 0x80000 alone are taken. Setting 0, 1 or both bits at once (0xC0000) keeps the
    // earlier value.
    const struct {
        std::uint32_t set;
        std::uint32_t expected;
    } states[] = {{0x40000, 0x40000}, {0, 0x40000}, {0xC0000, 0x40000}, {0x80000, 0x80000}, {1, 0x80000}};
    for (const auto& row : states) {
        VynDlgServices::SetDlgCurrentState(row.set);
        EXPECT_EQ(VynDlgServices::GetDlgCurrentState(), row.expected) << std::hex << row.set;
    }

    // Zero and negative widths are stored as given, without clamping.
    int newFirst[4] = {0, -3, 100, 7}, newSecond[2] = {-1, 0};
    VynDlgServices::SetColumnWidths(newFirst, newSecond);
    int untouched[2] = {55, 55};
    // A null array leaves its group alone: the first group keeps 0, -3, 100, 7 while the second
    // becomes 55, 55.
    VynDlgServices::SetColumnWidths(nullptr, untouched);
    VynDlgServices::GetColumnWidths(first, nullptr);
    EXPECT_EQ(std::to_array(first), (std::array<int, 4>{0, -3, 100, 7}));
    VynDlgServices::GetColumnWidths(nullptr, second);
    EXPECT_EQ(std::to_array(second), (std::array<int, 2>{55, 55}));
}

// One arrangement of configuration file and existing folders, with the folder that the search must
// find in it.
struct DocumentsCase {
    const char* name;
    const char* userDirs;    // contents of user-dirs.dirs; null: no file
    bool configHomeSet;      // the file lies in $XDG_CONFIG_HOME, else in $HOME/.config
    const char* existing[2]; // folders made below the temporary folder
    const char* expected;    // below the temporary folder; "" for an empty result
};

class DocumentsFolderTest : public testing::TestWithParam<DocumentsCase> {};

TEST_P(DocumentsFolderTest, GetDlgCurrentDirectory) {
    const DocumentsCase& row = GetParam();
    TemporaryFolder folder;
    const std::string root = folder.Path().string();
    for (const char* existing : row.existing)
        if (existing) fs::create_directories(folder / existing);
    ScopedEnvironment home("HOME", (root + "/home").c_str());
    // Null is passed when the search has to fall back on the .config folder below HOME.
    ScopedEnvironment configHome("XDG_CONFIG_HOME", row.configHomeSet ? (root + "/config").c_str() : nullptr);
    if (row.userDirs) {
        std::string content = row.userDirs;
        // The temporary path is known only at run time, so the rows carry a six-character mark for
        // it. Each search starts again at the front, and the loop ends because the path put in
        // does not contain the mark.
        for (std::size_t at; (at = content.find("@ROOT@")) != std::string::npos;)
            content.replace(at, 6, root);
        folder.WriteFile(row.configHomeSet ? "config/user-dirs.dirs" : "home/.config/user-dirs.dirs",
                         content);
    }
    // An empty expectation stays empty and does not become the root folder.
    std::string expected = *row.expected ? root + "/" + row.expected : "";
    EXPECT_EQ(text(VynDlgServices::GetDlgCurrentDirectory()), expected);
}

// The configured folder wins over an existing home/Documents, and its trailing slash is dropped.
// If there is no file, or the configured folder does not exist, home/Documents is used when
// present. A relative value is ignored even though home/Papers exists, and the result is empty
// when nothing is left to try.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentsFolderTest,
    testing::Values(
        DocumentsCase{"HomeRelative",
                      "# written by xdg-user-dirs\nXDG_DOCUMENTS_DIR=\"$HOME/My Docs/\"\n",
                      true,
                      {"home/My Docs", "home/Documents"},
                      "home/My Docs"},
        DocumentsCase{"Absolute",
                      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"@ROOT@/elsewhere\"\n",
                      true,
                      {"elsewhere", nullptr},
                      "elsewhere"},
        DocumentsCase{"DefaultConfigFolder",
                      "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
                      false,
                      {"home/Papers", nullptr},
                      "home/Papers"},
        DocumentsCase{"ConfiguredFolderMissing",
                      "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n",
                      true,
                      {"home/Documents", nullptr},
                      "home/Documents"},
        DocumentsCase{"RelativeValueIgnored",
                      "XDG_DOCUMENTS_DIR=\"home/Papers\"\n",
                      true,
                      {"home/Papers", nullptr},
                      ""},
        DocumentsCase{"NoConfiguration", nullptr, true, {"home/Documents", nullptr}, "home/Documents"},
        DocumentsCase{"NoneKnown", nullptr, true, {"home", nullptr}, ""}),
    NamedRows::RowName());

} // namespace
