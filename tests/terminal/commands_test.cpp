// The gallery's commands without a terminal: renderings, results, exit codes.
#include <filesystem>
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// Runs the gallery through RunGallery with command line arguments and judges each run by its exit
// code, standard output and standard error. The command rows look for a telling piece of text, so
// the rest of a rendering may change without touching them. The render tests compare two runs with
// each other and look for sample names that have to appear. The bad file rows each prepare one
// input in a fresh TemporaryFolder, then check that the command names the problem and leaves the
// folder as it was.
struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;
    int code;
    const char* output; // found on standard output
    const char* error;  // found on standard error
};

class GalleryCommand : public ::testing::TestWithParam<CommandRow> {};

// Both texts are searched for anywhere in their stream. Searching for an empty text succeeds at
// position 0, so a row that leaves a column empty makes no demand on that stream, not even that it
// is silent.
TEST_P(GalleryCommand, PrintsAndEndsWithItsCode) {
    const GalleryRun run = RunGallery(GetParam().arguments);
    EXPECT_EQ(run.code, GetParam().code) << run.error;
    EXPECT_NE(run.output.find(GetParam().output), std::string::npos) << run.output;
    EXPECT_NE(run.error.find(GetParam().error), std::string::npos) << run.error;
}

// In these rows 0 goes with help, renderings and filters, and 2 with arguments that are refused,
// the reason on standard error. A dialog started without a terminal gives 3 but still draws itself
// on standard output, which is why those rows expect dialog text beside a nonzero code.
INSTANTIATE_TEST_SUITE_P(
    Commands, GalleryCommand,
    ::testing::Values(
        CommandRow{"Help", {"--help"}, 0, "find-replace FILE", ""},
        CommandRow{"MenuWithoutTerminal", {}, 3, "> find-replace", ""},
        CommandRow{"CalendarWithoutTerminal", {"calendar", "2024-02-10"}, 3, "[10]", ""},
        CommandRow{"LoginWithoutTerminal", {"login"}, 3, "User name:", ""},
        CommandRow{"FolderWithoutTerminal", {"folder", "/"}, 3, "Choose a folder", ""},
        CommandRow{"RenderFindReplace", {"render", "find-replace"}, 0, "[ Find Next ]", ""},
        CommandRow{"RenderOpen", {"render", "open"}, 0, "[All Files (*)", ""},
        CommandRow{"RenderPathEditor", {"render", "path-editor"}, 0, "/usr/local/lib", ""},
        CommandRow{"RenderCalendar", {"render", "calendar"}, 0, "[29]", ""},
        CommandRow{"RenderFolder", {"render", "folder"}, 0, "[+] letters", ""},
        CommandRow{"RenderLogin", {"render", "login"}, 0, "Password:  [", ""},
        CommandRow{"RenderOptions", {"render", "options"}, 0, "[ ] Wrap long lines", ""},
        CommandRow{"MissingFolder",
                   {"folder", "/no/such/folder"},
                   2,
                   "",
                   "/no/such/folder: No such file or directory"},
        CommandRow{"FolderThatIsAFile", {"folder", "/dev/null"}, 2, "", "/dev/null: is not a folder"},
        CommandRow{"PathWithAnEmptyDirectory",
                   {"path-editor", "/usr/lib::/opt"},
                   2,
                   "",
                   "'/usr/lib::/opt' holds an empty directory"},
        CommandRow{"PathEndingInColon", {"path-editor", "/usr/lib:"}, 2, "", "empty directory"},
        CommandRow{"NotADate", {"calendar", "2023-02-29"}, 2, "", "'2023-02-29' is not a date"},
        CommandRow{"OpenWithoutTerminal", {"open", "txt"}, 3, "Files of type: [All Files (*)", ""},
        CommandRow{"Filters", {"filters", "txt", "csv"}, 0, "(*.txt)\t*.txt", ""},
        CommandRow{"UnknownCommand", {"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        CommandRow{"MissingFile", {"find-replace"}, 2, "", "usage: vyndlg find-replace FILE"},
        CommandRow{"TooManyFiles", {"find-replace", "a", "b"}, 2, "", "usage"},
        CommandRow{"RenderOfNothing", {"render", "nothing"}, 2, "", "render needs"},
        CommandRow{"FiltersOfNothing", {"filters"}, 2, "", "at least one extension"}),
    NamedRows::RowName());

// The dialogs drawn on the gallery's own samples, never on what this machine holds.
TEST(GalleryRender, FolderAndOpenDrawTheSamplesAlikeInEveryRun) {
    for (const char* name : {"folder", "open"}) {
        // Two separate processes, so anything that differs from one run to the next, such as a
        // generated folder name, makes the outputs unequal.
        const GalleryRun first = RunGallery({"render", name}), second = RunGallery({"render", name});
        EXPECT_EQ(first.code, 0) << first.error;
        EXPECT_EQ(first.output, second.output);
        for (const char* sample : {"samples", "letters", "photos"})
            EXPECT_NE(first.output.find(sample), std::string::npos) << first.output;
        EXPECT_EQ(first.output.find("vyndlg-"), std::string::npos) << "no temporary path: " << first.output;
    }
    // The loop's outputs are gone by now, so the open dialog is rendered once more to look for its
    // files.
    const std::string open = RunGallery({"render", "open"}).output;
    for (const char* file : {"notes.txt", "report.csv", "readme.md"})
        EXPECT_NE(open.find(file), std::string::npos) << "every file under the all-files row: " << open;
}

// The page has to show a title and a drawn symbol, here the pilcrow U+00B6, while the icon's
// resource name I_Options must not reach the output.
TEST(GalleryRender, OptionsPageShowsItsNameAndAnIconNotInternalNames) {
    const GalleryRun run = RunGallery({"render", "options"});
    EXPECT_NE(run.output.find("Editor"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\u00B6"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("I_Options"), std::string::npos) << run.output;
}

// The pointer and the size together choose the input: null with 0 makes nothing, non-null with 0 a
// folder, and a size above 0 a file. The size is stored because a row may hold a NUL: "a\0b" is 3
// bytes, but would end after 1 if read as a C string.
struct BadFileRow {
    const char* name;
    const char* bytes; // null: no file; empty: a folder
    std::size_t size;
    const char* error;
};

class BadFile : public ::testing::TestWithParam<BadFileRow> {};

TEST_P(BadFile, IsNamedWithWhyAndNothingIsWritten) {
    TemporaryFolder folder;
    const auto path = folder / "input";
    if (GetParam().bytes && !GetParam().size) std::filesystem::create_directory(path);
    if (GetParam().size) folder.WriteFile("input", std::string(GetParam().bytes, GetParam().size));
    const GalleryRun run = RunGallery({"find-replace", path.string()});
    // An unusable file ends with 1, unlike the refused arguments in the command rows, which end
    // with 2.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.error.find(path.string() + ": " + GetParam().error), std::string::npos) << run.error;
    EXPECT_TRUE(run.output.empty()) << run.output;
    // Counts the folder's entries, {} being the end iterator. One is expected for a file or a
    // folder and none for the missing input, so a leftover extra file or a newly created input
    // fails here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}),
              GetParam().bytes ? 1 : 0);
    // Only a row with bytes made a file that can be read back and compared.
    if (GetParam().size) {
        EXPECT_EQ(ReadFile(path), std::string(GetParam().bytes, GetParam().size));
    }
}

// In Latin1 the byte E9 follows three ASCII letters, hence offset 3, and the newline after it
// cannot continue a sequence. C0 AF is a two-byte spelling of "/", which UTF-8 forbids, and ED A0
// 80 would decode to the surrogate U+D800. NulBytes is well-formed UTF-8, so it needs a check of
// its own.
INSTANTIATE_TEST_SUITE_P(Files, BadFile,
                         ::testing::Values(BadFileRow{"Missing", nullptr, 0, "No such file or directory"},
                                           BadFileRow{"Folder", "", 0, "is a folder"},
                                           BadFileRow{"Latin1", "caf\xE9\n", 5,
                                                      "is not UTF-8 text (invalid byte at offset 3)"},
                                           BadFileRow{"Overlong", "\xC0\xAF", 2, "is not UTF-8"},
                                           BadFileRow{"Surrogate", "\xED\xA0\x80", 3, "is not UTF-8"},
                                           BadFileRow{"NulBytes", "a\0b", 3, "is a binary file"}),
                         NamedRows::RowName());

} // namespace
