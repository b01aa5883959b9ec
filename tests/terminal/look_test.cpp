// How the gallery's windows look in a terminal: borders and rules in line-drawing
// characters, insensitive widgets dimmed, scroll positions, steady widths.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "VynDisplayWidth.h"
#include "VynUnicodeString.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

// The text after the last newline becomes a row too, so the result is never empty: "a\nb" gives
// two rows, and an empty screen gives one empty row.
std::vector<std::string> rowsOf(const std::string& screen) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(screen.substr(start, end - start));
    rows.push_back(screen.substr(start));
    return rows;
}

// The index of the first row holding `text`, -1 when none does.
int rowIndexOf(const std::vector<std::string>& rows, const std::string& text) {
    // The match is on bytes of UTF-8, so a box-drawing character in `text` has to be spelled
    // exactly as the screen holds it.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const std::string& row) {
        return row.find(text) != std::string::npos;
    });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// The columns from the first character that is not a blank to the end of the row, so where the
// window stands on the screen does not count. The row is measured in display columns because a
// line-drawing character is one column but three bytes of UTF-8.
int widthOf(const std::string& row) {
    std::u16string text(VynUnicodeString(row.c_str()).View());
    text.erase(0, text.find_first_not_of(u' '));
    return VynDisplayWidth(text);
}

struct LocaleRow {
    const char* name;
    const char* locale;
};

// A UTF-8 locale draws Unicode box drawing, any other the terminal's alternate
// characters: the terminal shows lines either way.
const LocaleRow kLocales[] = {{"Utf8", "C.UTF-8"}, {"Ascii", "C"}};

class BorderLook : public ::testing::TestWithParam<LocaleRow> {};

TEST_P(BorderLook, BordersAndTheRuleAboveTheButtonsAreLines) {
    // Set before the terminal is made and, being declared first, put back only after the terminal
    // is gone.
    ScopedEnvironment locale("LC_ALL", GetParam().locale);
    GalleryTerminal terminal;
    terminal.Start({"login"});
    ASSERT_TRUE(terminal.WaitFor("User name:")) << terminal.Screen();
    const std::vector<std::string> rows = rowsOf(terminal.ShownScreen());
    const int top = rowIndexOf(rows, "\u250C\u2500 Log in \u2500");
    const int buttons = rowIndexOf(rows, "[ OK ] [ Cancel ]");
    // These two checks also keep the indexes below in range: with 0 <= top < buttons, both buttons
    // - 1 and top + 1 are rows of the screen.
    ASSERT_GE(top, 0) << terminal.ShownScreen();
    ASSERT_GT(buttons, top) << terminal.ShownScreen();
    // The rule stands directly above the buttons and joins both sides of the border: a left tee
    // starts it and a right tee ends it.
    EXPECT_NE(rows[buttons - 1].find("\u251C\u2500\u2500"), std::string::npos) << terminal.ShownScreen();
    EXPECT_NE(rows[buttons - 1].find("\u2500\u2500\u2524"), std::string::npos) << terminal.ShownScreen();
    EXPECT_NE(rows[top + 1].find("\u2502 User name:"), std::string::npos)
        << "a blank column inside the border";
    // A corner drawn as a plus sign and a dash would mean plain ASCII borders, which neither
    // locale may fall back to.
    EXPECT_EQ(terminal.ShownScreen().find("+-"), std::string::npos) << terminal.ShownScreen();
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, BorderLook, ::testing::ValuesIn(kLocales), NamedRows::RowName());

// Members are made in the order they are declared, so the locale is set before the terminal
// exists, and it is restored only after the terminal is destroyed. Swapping the two would break
// both.
class LookTerminal : public ::testing::Test {
protected:
    ScopedEnvironment _locale{"LC_ALL", "C.UTF-8"};
    GalleryTerminal _terminal;
};

// Moving the first directory up is not possible: the button is dimmed, in brackets.
TEST_F(LookTerminal, InsensitiveWidgetsAreDimmedWithoutBraces) {
    _terminal.Start({"path-editor", "/usr/lib:/usr/local/lib"});
    ASSERT_TRUE(_terminal.WaitFor("/usr/local/lib")) << _terminal.Screen();
    EXPECT_EQ(_terminal.Screen().find('{'), std::string::npos) << _terminal.Screen();
    // The code for faint text comes directly before the bracket, so the dimming covers the
    // button's bracket and not just its label.
    EXPECT_NE(_terminal.ScreenWithAttributes().find("\x1b[2m["), std::string::npos)
        << _terminal.ScreenWithAttributes();
    _terminal.Keys({"Escape"});
    EXPECT_EQ(_terminal.WaitExit(), 1);
}

TEST_F(LookTerminal, ALongListShowsItsScrollPosition) {
    // Thirty files, numbered from 10 so that every number has two digits: sorted by name they run
    // from file10 to file39.
    for (int i = 10; i < 40; ++i)
        _terminal.Folder().WriteFile("file" + std::to_string(i) + ".txt");
    _terminal.Start({"open", "txt"});
    ASSERT_TRUE(_terminal.WaitFor("file10.txt")) << _terminal.Screen();
    _terminal.Keys({"BTab", "Down", "Tab"}); // the txt filter, back to the list
    ASSERT_TRUE(_terminal.WaitFor("txt (*.txt)")) << _terminal.Screen();
    // Reads the screen anew at each call, so the same lambda gives the thumb's rows before and
    // after the list is scrolled.
    const auto thumbRows = [&] {
        std::vector<int> rows;
        const std::vector<std::string> screen = rowsOf(_terminal.Screen());
        for (int row = 0; row < static_cast<int>(screen.size()); ++row)
            if (screen[row].find("\u2588") != std::string::npos) rows.push_back(row);
        return rows;
    };
    const std::vector<std::string> screen = rowsOf(_terminal.Screen());
    const int firstLine = rowIndexOf(screen, "file10.txt");
    const std::vector<int> atTop = thumbRows();
    ASSERT_FALSE(atTop.empty()) << _terminal.Screen();
    EXPECT_EQ(atTop.front(), firstLine) << _terminal.Screen();
    // The list is 12 rows tall, from firstLine to firstLine + 11. A thumb of 12 rows would say
    // that all 30 files are in view.
    EXPECT_LT(atTop.size(), 12u) << "as tall as the share of the lines shown";

    _terminal.Keys({"End"});
    // Waiting for the mark beside the last file makes sure the list has scrolled before the thumb
    // is read again.
    ASSERT_TRUE(_terminal.WaitFor("> file39.txt")) << _terminal.Screen();
    const std::vector<int> atBottom = thumbRows();
    // Scrolling moves the thumb but must not resize it, since the share of the files in view stays
    // the same.
    ASSERT_EQ(atBottom.size(), atTop.size()) << _terminal.Screen();
    EXPECT_EQ(atBottom.back(), firstLine + 11) << _terminal.Screen();
    _terminal.Keys({"Escape"});
    EXPECT_EQ(_terminal.WaitExit(), 1);
}

TEST_F(LookTerminal, AWindowKeepsItsWidthWhenATreeFolderIsClosed) {
    const std::string longName = "a-folder-with-a-long-name-that-widens-the-window";
    _terminal.Folder().WriteFile("shown/" + longName + "/x");
    // 140 columns leave the window room to grow for the 48 characters of the long name.
    _terminal.Start({"folder", (_terminal.Folder() / "shown").string()}, 140, 40);
    ASSERT_TRUE(_terminal.WaitFor("Choose a folder")) << _terminal.Screen();
    _terminal.Keys({"Space"}); // opens the chosen folder
    ASSERT_TRUE(_terminal.WaitFor(longName)) << _terminal.Screen();
    // The title stands in the top border, so the width of its row is that of the window.
    const int opened =
        widthOf(rowsOf(_terminal.Screen())[rowIndexOf(rowsOf(_terminal.Screen()), "Choose a folder")]);
    _terminal.Keys({"Space"}); // closes it
    ASSERT_TRUE(_terminal.WaitFor("[+] shown")) << _terminal.Screen();
    const std::vector<std::string> rows = rowsOf(_terminal.Screen());
    // The long name is no longer listed, yet the window must not shrink back.
    EXPECT_EQ(widthOf(rows[rowIndexOf(rows, "Choose a folder")]), opened) << _terminal.Screen();
    _terminal.Keys({"Escape"});
    EXPECT_EQ(_terminal.WaitExit(), 1);
}

} // namespace
