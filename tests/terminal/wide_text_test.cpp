// Text of every width in a terminal with a UTF-8 locale: wide characters take two
// columns, combining ones none, tabs reach the next stop, and nothing spills over a
// border or stays behind.
#include <gtest/gtest.h>

#include "VynDisplayWidth.h"
#include "VynUnicodeString.h"
#include "common/ScopedEnvironment.h"
#include "support/GalleryTerminal.h"

namespace {

constexpr int screenWidth = 80;

std::u16string utf16(const std::string& text) {
    return std::u16string(VynUnicodeString(text.c_str()).View());
}

// The screen's row that shows `text`, empty when none does.
std::string rowWith(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) return "";
    const std::size_t start = screen.rfind('\n', at) + 1;
    return screen.substr(start, screen.find('\n', at) - start);
}

// The last character of a row: its border when the window reaches the right edge.
std::u16string lastCharacter(const std::string& row) { return utf16(row).substr(utf16(row).size() - 1); }

class WideTextTerminal : public ::testing::Test {
protected:
    ScopedEnvironment _locale{"LC_ALL", "C.UTF-8"};
    GalleryTerminal _terminal;
};

TEST_F(WideTextTerminal, EditorLinesKeepTheirBordersAndTheCaretFollowsTheColumns) {
    _terminal.Folder().WriteFile("notes.txt", "plain line\n中文字符 wide\nCafe\u0301 accent\n\tone\ttab\n");
    _terminal.Start({"find-replace", "notes.txt"}, screenWidth, 24);
    ASSERT_TRUE(_terminal.WaitFor("中文字符")) << _terminal.Screen();
    const std::string screen = _terminal.Screen();
    const std::u16string border = lastCharacter(rowWith(screen, "plain line"));
    for (const char* text : {"中文字符 wide", "Cafe\u0301 accent", "one     tab"}) {
        SCOPED_TRACE(text);
        const std::string row = rowWith(screen, text);
        EXPECT_EQ(VynDisplayWidth(utf16(row)), screenWidth) << screen;
        EXPECT_TRUE(lastCharacter(row) == border) << screen;
    }
    EXPECT_NE(rowWith(screen, "one").find("        one     tab"), std::string::npos)
        << "tabs reach columns 8 and 16";

    const std::string plainRow = rowWith(screen, "plain line");
    const int textColumn = VynDisplayWidth(utf16(plainRow.substr(0, plainRow.find("plain line"))));
    _terminal.Keys({"Down", "End"});
    ASSERT_TRUE(_terminal.WaitFor("Ln 2, Col 10")) << _terminal.Screen();
    EXPECT_EQ(_terminal.CursorColumn(), textColumn + 13) << "four wide characters and \" wide\"";
    _terminal.Keys({"Down", "End"});
    ASSERT_TRUE(_terminal.WaitFor("Ln 3, Col 13")) << _terminal.Screen();
    EXPECT_EQ(_terminal.CursorColumn(), textColumn + 11) << "the accent takes no column";
    _terminal.Keys({"Down", "End"});
    ASSERT_TRUE(_terminal.WaitFor("Ln 4, Col 9")) << _terminal.Screen();
    EXPECT_EQ(_terminal.CursorColumn(), textColumn + 19) << "after two tabs and \"tab\"";
    _terminal.Keys({"Escape"});
    EXPECT_EQ(_terminal.WaitExit(), 0);
}

// Up and Down keep the column the user sees; Left and Right step over a character
// with its accent.
TEST_F(WideTextTerminal, ArrowsMoveByTheColumnsAndCharactersShown) {
    _terminal.Folder().WriteFile("notes.txt", "ab\U0001F600cd\n\u4E2D\u6587\u5B57 wide\nCafe\u0301s\n");
    _terminal.Start({"find-replace", "notes.txt"}, screenWidth, 24);
    ASSERT_TRUE(_terminal.WaitFor("Cafe")) << _terminal.Screen();
    _terminal.Keys({"Down", "Right", "Right"}); // after two wide characters: column 4
    ASSERT_TRUE(_terminal.WaitFor("Ln 2, Col 3")) << _terminal.Screen();
    _terminal.Keys({"Up"}); // after "ab" and the emoji: one character, a surrogate pair
    EXPECT_TRUE(_terminal.WaitFor("Ln 1, Col 4")) << _terminal.Screen();
    _terminal.Keys({"Down", "Down"}); // column 4 of "Cafe\u0301s": after the accent
    EXPECT_TRUE(_terminal.WaitFor("Ln 3, Col 6")) << _terminal.Screen();
    _terminal.Keys({"Left"}); // over "e" and its accent
    EXPECT_TRUE(_terminal.WaitFor("Ln 3, Col 4")) << _terminal.Screen();
    _terminal.Keys({"Right", "Right"});
    EXPECT_TRUE(_terminal.WaitFor("Ln 3, Col 7")) << _terminal.Screen();
    _terminal.Keys({"Escape"});
    EXPECT_EQ(_terminal.WaitExit(), 0);
}

TEST_F(WideTextTerminal, AWideFileNameStaysInItsRowAndLeavesNothingWhenFilteredOut) {
    const std::string wideName = "報告書と議事録の全部の控え.txt";
    _terminal.Folder().WriteFile(wideName);
    _terminal.Folder().WriteFile("escape\x1b[7m.txt"); // a control character is one replacement character
    _terminal.Folder().WriteFile("plain.csv");
    _terminal.Start({"open", "txt", "csv"}, screenWidth, 24);
    ASSERT_TRUE(_terminal.WaitFor(wideName)) << _terminal.Screen();
    const std::string screen = _terminal.Screen();
    const std::string row = rowWith(screen, wideName);
    const std::string typeRow = rowWith(screen, "Files of type:");
    EXPECT_EQ(VynDisplayWidth(utf16(row)), VynDisplayWidth(utf16(typeRow))) << screen;
    EXPECT_TRUE(lastCharacter(row) == lastCharacter(typeRow)) << screen;
    const std::string escapeRow = rowWith(screen, "escape\uFFFD[7m.txt");
    EXPECT_EQ(VynDisplayWidth(utf16(escapeRow)), VynDisplayWidth(utf16(typeRow))) << screen;

    _terminal.Keys({"BTab", "Down", "Down"}); // past every file and txt, the csv filter
    ASSERT_TRUE(_terminal.WaitFor("plain.csv")) << _terminal.Screen();
    EXPECT_EQ(_terminal.Screen().find("控え"), std::string::npos) << _terminal.Screen();
    EXPECT_EQ(_terminal.Screen().find(".txt"), std::string::npos) << _terminal.Screen();
    _terminal.Keys({"Escape"});
    EXPECT_EQ(_terminal.WaitExit(), 1);
}

} // namespace
