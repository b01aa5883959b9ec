// Widgets as a person meets them in the terminal: the folder's path line from the
// start, a folder found by its first letters, the focus of a list with no selected
// row, a combo opened as a list, a spinner that takes digits, and lines drawn from
// the terminal's own characters where its locale is not UTF-8.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// The row of the screen (with its attributes) that holds `text`.
std::string rowWith(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) return "";
    const std::size_t start = screen.rfind('\n', at) + 1;
    return screen.substr(start, screen.find('\n', at) - start);
}

TEST(FolderPathLine, ShowsTheStartingFolderBeforeAnyKey) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("inner/file.txt");
    const std::string inner = (terminal.Folder() / "inner").string();
    terminal.Start({"folder", inner});
    ASSERT_TRUE(terminal.WaitFor("Choose a folder")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor("\u2502 " + inner)) << terminal.Screen();
}

class FolderTree : public ::testing::Test {
protected:
    // The tree opened on "projects" of the test's folder, with these files in it.
    void Open(std::initializer_list<const char*> files) {
        for (const char* file : files)
            terminal.Folder().WriteFile(std::string("projects/") + file);
        terminal.StartTakingOutput({"folder", projects});
        ASSERT_TRUE(terminal.WaitFor("Choose a folder")) << terminal.Screen();
    }
    // The path line shows `folder` of "projects" selected.
    bool Selects(const std::string& folder) { return terminal.WaitFor("\u2502 " + projects + folder + " "); }
    // Enter picks the selected folder, which the program prints.
    void ExpectPicked(const std::string& folder) {
        terminal.Keys({"Enter"});
        ASSERT_EQ(terminal.WaitExit(), 0) << terminal.Screen();
        EXPECT_EQ(terminal.TakenOutput(), projects + folder + "\n");
    }

    GalleryTerminal terminal;
    const std::string projects = (terminal.Folder() / "projects").string();
};

TEST_F(FolderTree, SelectsTheFolderWhoseNameStartsWithTheLettersTyped) {
    Open({"alpha/notes.txt", "beta/notes.txt", "bravo/notes.txt"});
    terminal.Type("+");
    ASSERT_TRUE(terminal.WaitFor("bravo")) << terminal.Screen();
    terminal.Type("BR");
    ASSERT_TRUE(Selects("/bravo")) << terminal.Screen();
    ExpectPicked("/bravo");
}

// Right opens a folder, then goes to its first child; Left goes back to the parent,
// then closes it, as on the desktop.
TEST_F(FolderTree, RightAndLeftMoveBetweenAFolderAndItsChildren) {
    Open({"alpha/deep/notes.txt"});
    const auto press = [&](const char* key, const std::string& selected, const char* row) {
        terminal.Keys({key});
        ASSERT_TRUE(Selects(selected)) << key << "\n" << terminal.Screen();
        ASSERT_TRUE(terminal.WaitFor(row)) << key << "\n" << terminal.Screen();
    };
    press("Right", "", "[-] projects");
    press("Right", "/alpha", "[+] alpha");
    press("Right", "/alpha", "[-] alpha");
    press("Right", "/alpha/deep", "deep");
    press("Left", "/alpha", "[-] alpha");
    press("Left", "/alpha", "[+] alpha");
    ExpectPicked("/alpha");
}

TEST(FocusedList, WithNoSelectedRowShowsTheFocusOnItsFirstRow) {
    GalleryTerminal terminal;
    terminal.Start({"path-editor", "/first:/second"});
    ASSERT_TRUE(terminal.WaitFor("/second")) << terminal.Screen();
    const std::string screen = terminal.ScreenWithAttributes();
    const std::string focusColours = "\x1b[30m\x1b[46m"; // black on cyan, as every focused widget
    EXPECT_NE(rowWith(screen, "/first").find(focusColours + "  /first"), std::string::npos) << screen;
    EXPECT_EQ(rowWith(screen, "/second").find(focusColours), std::string::npos) << screen;
}

struct OpeningRow {
    const char* name;
    const char* key;
};

const OpeningRow kOpenings[] = {{"Enter", "Enter"}, {"AltDown", "M-Down"}};

class ComboList : public ::testing::TestWithParam<OpeningRow> {};

TEST_P(ComboList, OpensAsAListWhoseChoiceTheComboTakes) {
    GalleryTerminal terminal;
    terminal.StartTakingOutput({"options"});
    ASSERT_TRUE(terminal.WaitFor("Theme:")) << terminal.Screen();
    terminal.Keys({"M-h", GetParam().key});
    ASSERT_TRUE(terminal.WaitFor("High contrast")) << terminal.Screen();
    terminal.Keys({"Down", "Down", "Enter"});
    ASSERT_TRUE(terminal.WaitFor("[High contrast")) << terminal.Screen();
    terminal.Keys({"M-o"});
    ASSERT_EQ(terminal.WaitExit(), 0) << terminal.Screen();
    EXPECT_NE(terminal.TakenOutput().find("theme: High contrast"), std::string::npos)
        << terminal.TakenOutput();
}

INSTANTIATE_TEST_SUITE_P(Keys, ComboList, ::testing::ValuesIn(kOpenings), NamedRows::RowName());

TEST(Spinner, TakesTheDigitsTypedAndKeepsTheValueInItsRange) {
    GalleryTerminal terminal;
    terminal.StartTakingOutput({"calendar", "2024-02-10"});
    ASSERT_TRUE(terminal.WaitFor("<2024>")) << terminal.Screen();
    terminal.Keys({"BTab", "BTab"}); // from the day: Next, the year
    terminal.Type("1985");
    ASSERT_TRUE(terminal.WaitFor("<1985>")) << terminal.Screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // a new run of digits
    terminal.Type("3");
    ASSERT_TRUE(terminal.WaitFor("<1970>")) << "the least year: " << terminal.Screen();
    terminal.Keys({"Enter"});
    ASSERT_EQ(terminal.WaitExit(), 0) << terminal.Screen();
    EXPECT_EQ(terminal.TakenOutput(), "1970-02-10\n");
}

TEST(Help, NamesTheKeysOfTheFocusedTextToo) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "one\n");
    terminal.Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(terminal.WaitFor("Ln 1")) << terminal.Screen();
    terminal.Keys({"F1"});
    ASSERT_TRUE(terminal.WaitFor("Tab, Shift-Tab")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor("Shift+arrows      select")) << terminal.Screen();
    terminal.Keys({"Enter", "C-g", "Tab", "F1"}); // the help gone; on the Go To button
    ASSERT_TRUE(terminal.WaitFor("Tab, Shift-Tab")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("Shift+arrows"), std::string::npos) << terminal.Screen();
}

struct TypeRow {
    const char* name;
    const char* type;
};

const TypeRow kTypes[] = {{"Screen", "screen"}, {"Tmux", "tmux-256color"}, {"Linux", "linux"}};

class AsciiLocale : public ::testing::TestWithParam<TypeRow> {};

// The program's bytes, drawn again by a resize: the alternate character set's
// shift, and no UTF-8 box drawing, which the terminal would not show.
TEST_P(AsciiLocale, LinesComeFromTheTerminalsAlternateCharacters) {
    GalleryTerminal terminal;
    terminal.SetEnvironment("TERM", GetParam().type);
    terminal.SetEnvironment("LC_ALL", "C");
    terminal.Start({"login"});
    ASSERT_TRUE(terminal.WaitFor("User name:")) << terminal.Screen();
    terminal.RecordOutput();
    terminal.Resize(90, 28);
    EXPECT_TRUE(terminal.WaitForOutput("\x0e")) << "the alternate set is never shifted in";
    EXPECT_EQ(ReadFile(terminal.Folder() / "output").find("\xE2\x94"), std::string::npos)
        << "UTF-8 box drawing sent";
}

INSTANTIATE_TEST_SUITE_P(Types, AsciiLocale, ::testing::ValuesIn(kTypes), NamedRows::RowName());

} // namespace
