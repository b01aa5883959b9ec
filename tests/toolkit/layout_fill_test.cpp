// A window laid out wider than it needs, none of its columns stretching (the
// terminal keeps a window's width after a tree's wide folder closed): its last
// column takes the room, and its lists and trees keep a blank after their rows.
#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgControl.h"
#include "VynDlgLayout.h"
#include "VynDlgLists.h"
#include "VynDlgWindow.h"

namespace {

TEST(LayoutFillTest, AWiderWindowGivesTheRoomToItsLastColumnAndKeepsItsGridAsSet) {
    VynInteractiveApplication application("LayoutFillTest");
    VynDlgDialog window(&application, "window", 0);
    auto* label = new VynDlgLabel(&window, "label", 0);
    label->SetTitle("Pick:");
    label->SetGridConstraints(0, 0, 1, 1, VynDlgJustifyLeft);
    auto* list = new VynDlgSelectorList(&window, "list", 0);
    list->SetLine("red", -1, 0);
    list->SetGridConstraints(0, 1, 1, 1, 0);
    window.Build();
    window.SetVisibility(VynDlgShow);

    const VynDlgLayout natural(window);
    EXPECT_EQ(natural.Find(list)->width, 2 + 3 + 1 + 2) << "the mark, the row, a blank and the borders";
    const VynDlgLayout wider(window, natural.Window().width + 10);
    EXPECT_EQ(wider.Find(label)->width, natural.Find(label)->width);
    EXPECT_EQ(wider.Find(list)->width, natural.Find(list)->width + 10);
    const VynDlgRect& inside = *wider.Find(&window);
    EXPECT_EQ(wider.Find(list)->x + wider.Find(list)->width, inside.width - 2) << "against the right side";
    EXPECT_EQ(wider.GridOf(&window)->stretchingColumns, (std::vector<bool>{false, false}))
        << "the desktop's columns stretch as the window says";
}

} // namespace
