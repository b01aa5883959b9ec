#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "VynDialog.h"
#include "VynDlgFace.h"

class VynDlgEditor;
class VynDlgTabContainer;

/// A rectangle in character cells, from the top-left corner of the window.
struct VynDlgRect {
    /// @{
    /// The left column and top row, the width and the height.
    int x = 0, y = 0, width = 0, height = 0;
    /// @}
    /// Rectangles are equal when all four values are.
    friend bool operator==(const VynDlgRect&, const VynDlgRect&) = default;
};

/// Justification bits of grid constraints. Along each axis a widget fills its cell
/// unless its justification centres it on that axis or names only one side of it:
/// then it keeps its natural size, in the middle of the cell or against that side
/// (centring wins over the sides). Widgets drawn on one line never grow taller.
/// The values in use:
///    2  left, filling its row
///   30  all four sides: fills its cell
///   66  left and centred vertically: a heading beside taller widgets
///   94  filling across, centred vertically: a rule that stretches along its row
///  126  centred on both axes: an icon
enum : int {
    VynDlgJustifyLeft = 0x2,
    VynDlgJustifyRight = 0x4,
    VynDlgJustifyTop = 0x8,
    VynDlgJustifyBottom = 0x10,
    VynDlgJustifyCenterHorizontally = 0x20,
    VynDlgJustifyCenterVertically = 0x40,
};

/// Default orientation of a widget whose children have no grid cell: they follow
/// one another downward, or to the right with this value.
enum : int { VynDlgOrientationHorizontal = 1 };

/// What the layout and the rendering know a widget as.
enum class VynDlgKind {
    Window,       ///< bordered, its title in the top border
    TabContainer, ///< a header row of page titles above a bordered page area
    TabPage,
    Frame,           ///< bordered with its title when it has one, else a plain group
    Group,           ///< any other widget with children: a grid without border
    MultiLineEditor, ///< a bordered box of lines
    List,            ///< a bordered box of lines, the selected ones marked
    Tree,            ///< a bordered box of the shown rows of its tree (VynDlgTreeLines)
    OneLine,         ///< everything drawn on one line: see VynDlgFaceOf
};
/// How `widget` is drawn.
VynDlgKind VynDlgKindOf(const VynDialog& widget);
/// Windows and frames with a title are drawn inside a border of one cell, with a
/// blank column inside its left and right sides.
bool VynDlgHasBorder(const VynDialog& widget);
/// A dialog's button bar (VynDlgDialogOKCancelButtons): it sits below the dialog's
/// other widgets, a rule in the row above its buttons.
bool VynDlgIsButtonBar(const VynDialog& widget);
/// The header row of a tab container: the titles of its shown pages, the selected
/// one between '<' and '>'.
std::u16string VynDlgTabHeader(const VynDlgTabContainer& tabs);

/// A shown widget's cell in its parent's grid, as the layout solved it, with the
/// justification it was placed by (a button bar's is the layout's own: right).
struct VynDlgCell {
    const VynDialog* widget = nullptr; ///< the widget placed
    int row = 0;                       ///< its first row
    int column = 0;                    ///< its first column
    int rowSpan = 1;                   ///< the rows it spans
    int columnSpan = 1;                ///< the columns it spans
    int justification = 0;             ///< VynDlgJustify bits it was placed by
};
/// The grid of a parent's shown children: their cells, in the order of the children
/// (a button bar last), and which of its columns and rows take the room beyond
/// the natural size.
struct VynDlgGrid {
    std::vector<VynDlgCell> cells;       ///< one for each shown child
    std::vector<bool> stretchingColumns; ///< by column: it takes a share of the room
    std::vector<bool> stretchingRows;    ///< by row: it takes a share of the room
};

/// The layout pass: places every shown widget of a window in character cells.
/// Children of a widget sit in its grid: each row is as tall and each column as
/// wide as its tallest or widest widget, with one blank cell between columns; a
/// widget spanning several tracks that needs more room widens the stretching ones
/// among them (the last one when none stretches). Room beyond the natural size goes
/// to the stretching rows and columns, in equal shares (across a window none of
/// whose columns stretch, to its last column). The children of a window or
/// a frame without a cell take one from its attachments (a child attached on four
/// sides fills cell (0, 0), which then stretches; vertical lists are read first and
/// go down from their first widget's cell, horizontal lists go right from theirs; a
/// list of one widget gives none); the others follow the gridded ones in
/// the parent's default orientation, as do those whose cell reaches past row or
/// column 255 (spans below 1 count as 1). A dialog's button bar (VynDlgDialogOKCancelButtons)
/// comes last, on a row of its own across all columns. Hidden widgets take no room;
/// every page of a tab container gets the same area.
class VynDlgLayout {
public:
    /// At the window's natural size, or larger to reach `width` and `height`.
    explicit VynDlgLayout(VynDialog& window, int width = 0, int height = 0);

    /// The window's own rectangle.
    const VynDlgRect& Window() const { return _window; }
    /// Null for a widget that was not placed (hidden, or not in the window).
    const VynDlgRect* Find(const VynDialog* widget) const;
    /// The grid of a placed window, tab page, frame or group; null for any other widget.
    const VynDlgGrid* GridOf(const VynDialog* parent) const;

private:
    VynDlgRect _window;
    std::unordered_map<const VynDialog*, VynDlgRect> _rects;
    std::unordered_map<const VynDialog*, VynDlgGrid> _grids;
};
