// The widget tree of the options frame for each style: which widgets there are,
// their classes, styles, cells, texts and visibility, and the lines that stretch.
#include <cstdint>
#include <string>

#include "common/NamedRows.h"
#include "support/OptionsFrameFixture.h"

namespace {

using NamedRows::PrintTo;

// Compares the widget tree with two tables: one row for each widget with its looks, one row for
// each style with the parts it has and the lines that stretch. The test makes the frame in the
// style, walks the widget rows and combines both tables into the expected presence, column and
// visibility. Grid lines are compared last, as short strings.
constexpr std::uint64_t frame = 0xc0001;
constexpr std::uint64_t line = 0x40000;

enum Part { Always, IconColumn, Spacing };

struct WidgetRow {
    const char* path;
    Part part; // made always, only with the icon column, only with the spacing strip
    const char* className;
    std::uint64_t style;
    int row, column, justification; // -1 column: the options column
    const char* title;
    bool hidden;
};

// Paths are given to Find as they stand and need not begin at the top: IconFrame/IconLabel is
// found without IconAndOptionsFrame in front of it.
const WidgetRow widgetRows[] = {
    {"HeaderFrame", Always, "VynDlgFrame", frame, 0, 0, 30, "", false},
    {"IconAndOptionsFrame", Always, "VynDlgFrame", frame, 1, 0, 30, "", false},
    {"SpacingFrame", Spacing, "VynDlgFrame", frame, 2, 0, 30, "", false},
    {"HeaderFrame/Global", Always, "VynDlgLabel", 0, 0, 0, 66, "", false},
    {"HeaderFrame/EmptyHeaderLabel", Always, "VynDlgLabel", 0, 0, 1, 94, "  ", false},
    {"HeaderFrame/TitleSeparator", Always, "VynDlgSeparator", line, 0, 2, 94, "", false},
    {"IconAndOptionsFrame/IconFrame", IconColumn, "VynDlgFrame", frame, 0, 0, 30, "", false},
    {"IconFrame/BeforeIconLabel", IconColumn, "VynDlgLabel", 0, 0, 0, 126, " ", false},
    {"IconFrame/IconLabel", IconColumn, "VynDlgLabel", 0, 0, 1, 126, "", false},
    {"IconFrame/AfterIconLabel", IconColumn, "VynDlgLabel", 0, 0, 2, 126, " ", false},
    {"IconAndOptionsFrame/OptionsFrame", Always, "VynDlgFrame", frame, 0, -1, 30, "", false},
    {"SpacingFrame/InvisibleSeparator1", Spacing, "VynDlgSeparator", line, 0, 0, 94, "", true},
    {"SpacingFrame/InvisibleSeparator2", Spacing, "VynDlgSeparator", line, 1, 0, 94, "", true},
};

// A style and what it gives. Lines are spelled from 0, 's' stretching, 'f' fixed.
struct StyleCase {
    const char* name;
    std::uint64_t style;
    bool iconColumn, spacing;
    const char* icon; // the icon label's icon
    bool iconHidden;
    // One letter for each row of the outer frame, so the length must agree with `spacing`: three
    // with the strip, two without it.
    const char* frameRows;
    const char* optionsColumns; // of the icon and options frame
};

// Bit 1 drops the icon column, bit 2 empties and hides the icon, bit 4 drops the spacing strip.
// With 1 and 2 together there is no icon label left, so the icon fields of such a row are not
// read. The last row sets bits outside these three and expects the plain layout.
const StyleCase styleCases[] = {
    {"Plain", 0, true, true, "I_Tools", false, "fsf", "fs"},
    {"NoIconColumn", 1, false, true, "", false, "fsf", "s"},
    {"EmptyHiddenIcon", 2, true, true, "I_Empty", true, "fsf", "fs"},
    {"NoIconColumnMakesTheEmptyIconMoot", 1 | 2, false, true, "", false, "fsf", "s"},
    {"NoSpacingStrip", 4, true, false, "I_Tools", false, "fs", "fs"},
    {"EveryBit", 1 | 2 | 4, false, false, "", false, "fs", "s"},
    {"OtherBitsIgnored", 8 | 16 | 0x200 | 0xc0001ull << 8 | 1ull << 62, true, true, "I_Tools", false, "fsf",
     "fs"},
};

std::string spelled(const VynDialog& widget, bool rows, int count) {
    std::string lines;
    for (int index = 0; index < count; ++index)
        lines += (rows ? widget.IsGridRowResizable(index) : widget.IsGridColumnResizable(index)) ? 's' : 'f';
    return lines;
}

class StyleTest : public OptionsFrameTest, public ::testing::WithParamInterface<StyleCase> {};

} // namespace

TEST_P(StyleTest, BuildsTheTreeOfItsStyle) {
    const StyleCase& expected = GetParam();
    MakeFrame(expected.style);
    // The frame's own style is the same for every row: the bits given to the constructor choose
    // the layout and do not show up here.
    EXPECT_EQ(_frame->GetStyle(), 0xc0001u);
    EXPECT_EQ(_frame->GetChildren().size(), expected.spacing ? 3u : 2u);
    for (const WidgetRow& row : widgetRows) {
        SCOPED_TRACE(row.path);
        VynDialog* widget = Find<VynDialog>(row.path);
        // With style 1, for example, iconColumn is false, so the four icon rows expect no widget
        // while the spacing rows still expect theirs.
        const bool made =
            row.part == Always || (row.part == IconColumn ? expected.iconColumn : expected.spacing);
        // An assertion and not an expectation, because the lines below use the pointer. A widget
        // that is rightly absent ends its row here.
        ASSERT_EQ(widget != nullptr, made);
        if (!widget) continue;
        EXPECT_STREQ(widget->IsA(), row.className);
        EXPECT_EQ(widget->GetStyle(), row.style);
        const VynDlgGridConstraints& grid = widget->GetGridConstraints();
        // The options frame moves with the style: column 1 beside the icon column, column 0 when
        // there is none.
        const int column = row.column >= 0 ? row.column : expected.iconColumn ? 1 : 0;
        EXPECT_EQ(grid.row, row.row);
        EXPECT_EQ(grid.column, column);
        EXPECT_EQ(grid.columnSpan, 1);
        EXPECT_EQ(grid.rowSpan, 1);
        EXPECT_EQ(grid.justification, row.justification);
        EXPECT_EQ(widget->GetTitle(), row.title);
        // Hiding comes from the row for the two separators and from the style for the icon label.
        // The path is made a std::string because == on two char pointers would compare addresses.
        const bool hidden =
            row.hidden || (std::string(row.path) == "IconFrame/IconLabel" && expected.iconHidden);
        EXPECT_EQ(widget->GetVisibility(), hidden ? VynDlgHide : VynDlgShow);
        // Has effect for rows marked hidden, which must have no children; for other rows it holds
        // in any case.
        EXPECT_TRUE(widget->GetChildren().empty() || !row.hidden);
    }
    if (auto* icon = Find<VynDialog>("IconFrame/IconLabel")) {
        EXPECT_EQ(icon->GetIconName(), VynString(expected.icon));
    }
    EXPECT_EQ(_frame->GetOptionsFrame(), Find<VynDlgFrame>("OptionsFrame"));

    EXPECT_EQ(spelled(*_frame, true, expected.spacing ? 3 : 2), expected.frameRows);
    EXPECT_EQ(spelled(*_frame, false, 1), "s");
    // The third header column, the separator's, takes the spare width, while the two labels keep
    // theirs.
    EXPECT_EQ(spelled(*Find<VynDialog>("HeaderFrame"), false, 3), "ffs");
    EXPECT_EQ(spelled(*Find<VynDialog>("HeaderFrame"), true, 1), "f");
    auto* iconAndOptions = Find<VynDialog>("IconAndOptionsFrame");
    EXPECT_EQ(spelled(*iconAndOptions, true, 1), "s");
    EXPECT_EQ(spelled(*iconAndOptions, false, expected.iconColumn ? 2 : 1), expected.optionsColumns);
    if (auto* icons = Find<VynDialog>("IconFrame")) {
        EXPECT_EQ(spelled(*icons, false, 3), "fff");
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleTest, ::testing::ValuesIn(styleCases), NamedRows::RowName());
