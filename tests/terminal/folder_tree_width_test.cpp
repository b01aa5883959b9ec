// The folder dialog keeps its width once a wide folder was opened and closed
// again: the tree and the buttons still reach its right side, leaving no blank
// band, and no row of the tree touches the tree's right border.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"
#include "support/ScreenCells.h"

namespace {

const std::string longName = "a-folder-whose-name-is-wider-than-any-other-row-of-the-tree";

// The cells of the screen's window: from its top-left corner, as wide as its top border.
struct ShownWindow {
    std::vector<ScreenRow> rows;
    std::size_t left = 0, right = 0; // the columns of its sides
};

ShownWindow windowOn(const std::string& screen) {
    ShownWindow window{ScreenCells(screen)};
    for (const ScreenRow& row : window.rows) {
        const auto corner = std::find(row.begin(), row.end(), "\u250C");
        if (corner == row.end()) continue;
        window.left = static_cast<std::size_t>(corner - row.begin());
        window.right = static_cast<std::size_t>(std::find(corner, row.end(), "\u2510") - row.begin());
        break;
    }
    return window;
}

// The tree stands against the window's right side, one blank inside it, as the
// buttons do; the cell before its right border is blank on every row.
void ExpectFilledWithRoomAfterTheRows(const std::string& screen) {
    const ShownWindow window = windowOn(screen);
    ASSERT_GT(window.right, window.left) << screen;
    std::size_t treeTop = 0;
    while (treeTop < window.rows.size() &&
           CellsText(window.rows[treeTop], window.left + 2, window.left + 3) != "\u250C")
        ++treeTop;
    ASSERT_LT(treeTop, window.rows.size()) << screen;
    const std::size_t treeRight = window.right - 2;
    EXPECT_EQ(CellsText(window.rows[treeTop], treeRight, treeRight + 1), "\u2510") << screen;
    for (std::size_t y = treeTop + 1; y < window.rows.size(); ++y) {
        const ScreenRow& row = window.rows[y];
        if (CellsText(row, window.left + 2, window.left + 3) == "\u2514") break; // the tree's bottom
        EXPECT_EQ(CellsText(row, treeRight - 1, treeRight), " ") << CellsText(row, 0, row.size());
    }
    EXPECT_NE(screen.find("[ Cancel ] \u2502"), std::string::npos) << screen;
}

TEST(FolderTreeWidth, AFolderOpenedAndClosedAgainLeavesTheTreeAndButtonsFillingTheWindow) {
    GalleryTerminal terminal;
    std::filesystem::create_directories(terminal.Folder() / "alpha" / longName);
    std::filesystem::create_directories(terminal.Folder() / "beta");
    terminal.Start({"folder", terminal.Folder().Path().string()});
    ASSERT_TRUE(terminal.WaitFor("Choose a folder")) << terminal.Screen();
    terminal.Keys({"Space"}); // the test's folder, selected
    ASSERT_TRUE(terminal.WaitFor("alpha")) << terminal.Screen();
    terminal.Keys({"Down", "Space"});
    ASSERT_TRUE(terminal.WaitFor(longName)) << terminal.Screen();
    ExpectFilledWithRoomAfterTheRows(terminal.ShownScreen());

    terminal.Keys({"Space"});
    ASSERT_TRUE(terminal.WaitFor("[+] alpha")) << terminal.Screen();
    ExpectFilledWithRoomAfterTheRows(terminal.ShownScreen());
    terminal.Keys({"Escape"});
    EXPECT_EQ(terminal.WaitExit(), 1);
}

} // namespace
