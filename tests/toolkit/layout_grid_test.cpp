// The grid the layout solves for each parent, which the desktop places its widgets by.
#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgLayout.h"
#include "VynDlgWindow.h"

namespace {

// The cells are checked by index in the order label, field, notes, button bar, so this test also
// fixes the order in which the layout lists them.
TEST(LayoutGridTest, GivesEachParentsCellsSpansAndStretchingTracksWithTheButtonBarBelowAll) {
    VynInteractiveApplication application("LayoutGridTest");
    VynDlgDialog window(&application, "window", VynDlgDialogOKCancel);
    auto* label = new VynDlgLabel(&window, "label", 0);
    label->SetTitle("Name:");
    label->SetGridConstraints(0, 0, 1, 1, VynDlgJustifyLeft);
    auto* field = new VynDlgEditor(&window, "field", 0);
    field->SetGridConstraints(0, 1, 1, 1, 0);
    auto* notes = new VynDlgEditor(&window, "notes", VynDlgEditorMultiLine);
    // The arguments run row, column, row span, column span: the notes cover rows 1 and 2 across
    // both columns, which leaves row 3 as the first row below them.
    notes->SetGridConstraints(1, 0, 2, 2, 0);
    auto* hidden = new VynDlgCheckButton(&window, "hidden", 0);
    // The hidden check asks for row 3, the very row where the button bar is expected. Were it
    // counted, there would be a fifth cell competing for that row.
    hidden->SetGridConstraints(3, 0, 1, 1, 0);
    hidden->SetVisibility(VynDlgHide);
    // The first argument is the index of the track and the second turns stretching on, so column 1
    // gives {false, true} and row 2 gives {false, false, true, false}.
    window.SetGridColumnResizable(1, 1);
    window.SetGridRowResizable(2, 1);
    window.Build();
    window.SetVisibility(VynDlgShow);

    const VynDlgLayout layout(window);
    const VynDlgGrid* grid = layout.GridOf(&window);
    ASSERT_NE(grid, nullptr);
    // This has to stop the test on failure, as the checks below index up to cells[3].
    ASSERT_EQ(grid->cells.size(), 4u) << "the hidden check takes no cell; the button bar does";
    const VynDlgCell& labelCell = grid->cells[0];
    EXPECT_EQ(labelCell.widget, label);
    EXPECT_EQ(labelCell.justification, VynDlgJustifyLeft);
    EXPECT_EQ(grid->cells[1].widget, field);
    EXPECT_EQ(grid->cells[1].column, 1);
    const VynDlgCell& notesCell = grid->cells[2];
    EXPECT_EQ(notesCell.widget, notes);
    EXPECT_EQ(notesCell.row, 1);
    EXPECT_EQ(notesCell.rowSpan, 2);
    EXPECT_EQ(notesCell.columnSpan, 2);
    const VynDlgCell& bar = grid->cells[3];
    EXPECT_EQ(bar.row, 3);
    EXPECT_EQ(bar.columnSpan, 2);
    EXPECT_EQ(bar.justification, VynDlgJustifyRight);
    EXPECT_EQ(grid->stretchingColumns, (std::vector<bool>{false, true}));
    EXPECT_EQ(grid->stretchingRows, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(layout.GridOf(field), nullptr) << "a field holds no grid";
    EXPECT_NE(layout.GridOf(bar.widget), nullptr);
}

} // namespace
