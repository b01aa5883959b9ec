// The extended layout is chosen by the caller's style as by the environment
// variable: either one gives the match-word option and the search range.
#include "VynDlgFindAndReplace.h"
#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"

namespace {

using NamedRows::PrintTo;

// Opens the dialog under each mix of caller style and variable, and tells the layouts apart by
// looking controls up by path, where null means the control was not made. The variable is set
// before the dialog opens, and the style goes in with the opening. A plain test then compares
// style bits without any dialog.
struct LayoutRow {
    const char* name;
    std::uint64_t style;
    bool variable;
    bool extended;
};

class ExtendedStyleTest : public ::testing::TestWithParam<LayoutRow>, public FindReplaceFixture {};

TEST_P(ExtendedStyleTest, EitherTheStyleOrTheVariableChoosesTheExtendedLayout) {
    const LayoutRow& row = GetParam();
    UseExtendedLayout(row.variable);
    MakeEditor(kFullEditor, "one\r\ntwo");
    OpenDialog(row.style);
    for (const char* path : {"pageFind/matchWord", "pageFind/allFind", "pageReplace/matchWord"})
        EXPECT_EQ(Find<VynDialog>(path) != nullptr, row.extended) << path;
    // Match case belongs to both layouts, so finding it shows the page was built even in the row
    // where the controls above must be absent.
    EXPECT_NE(Find<VynDialog>("pageFind/matchCase"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ExtendedStyleTest,
    ::testing::Values(LayoutRow{"Classic", 0, false, false},
                      LayoutRow{"ByStyle", VynDlgFindAndReplaceExtended, false, true},
                      LayoutRow{"ByVariable", 0, true, true},
                      LayoutRow{"ByBoth", VynDlgFindAndReplaceExtended | VynDlgFindAndReplaceFirstPageReplace,
                                true, true}),
    [](const auto& info) { return info.param.name; });

TEST(ExtendedStyle, TakesABitOfItsOwn) {
    // A shared bit would make a caller who asks for one of these styles ask for the extended
    // layout too.
    for (std::uint64_t other : {std::uint64_t{VynDlgFindAndReplaceOKCancelButtons},
                                std::uint64_t{VynDlgFindAndReplaceFirstPageFind},
                                std::uint64_t{VynDlgFindAndReplaceFirstPageReplace},
                                std::uint64_t{VynDlgFindAndReplaceFirstPageGoto}})
        EXPECT_EQ(VynDlgFindAndReplaceExtended & other, 0u);
}

} // namespace
