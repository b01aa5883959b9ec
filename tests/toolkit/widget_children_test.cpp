#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

#include "VynDlgWindow.h"

namespace {

// Widgets leaving a window from the front, the middle and the end, in between
// others joining and reading the list: the rest stay in the order they were made.
TEST(WidgetChildrenTest, WidgetsLeaveInAnyOrderAndTheRestKeepTheirOrder) {
    auto* window = new VynDlgDialog(nullptr, "window", 0);
    std::vector<VynDialog*> children;
    for (int i = 0; i < 8; ++i)
        children.push_back(new VynDialog(window, "child", 0));
    const auto listed = [&](std::initializer_list<int> indexes) {
        std::vector<VynDialog*> expected;
        for (int i : indexes)
            expected.push_back(children[static_cast<std::size_t>(i)]);
        return expected;
    };
    for (int i : {0, 4, 7})
        delete children[static_cast<std::size_t>(i)];
    EXPECT_EQ(window->GetChildren(), listed({1, 2, 3, 5, 6}));
    for (int i : {2, 3, 5})
        delete children[static_cast<std::size_t>(i)];
    children.push_back(new VynDialog(window, "late", 0)); // most are gaps: they close as it joins
    EXPECT_EQ(window->GetChildren(), listed({1, 6, 8}));
    delete children[6];
    VynDialog kept(window, "on the stack", 0); // not the window's to destroy
    EXPECT_EQ(window->GetChildren(), (std::vector<VynDialog*>{children[1], children[8], &kept}));
    delete children[8];
    delete window; // destroys child 1 with a gap before the last, and lets `kept` go
    EXPECT_EQ(kept.GetParentWidget(), nullptr);
}

} // namespace
