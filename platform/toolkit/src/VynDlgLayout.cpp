/*
 * Lays out a window of widgets in character cells, working in two passes over the widget tree. The
 * first measures natural sizes from the leaves up; the second hands out rectangles from the window
 * down, giving spare room to stretching rows and columns. Both solve the same grid for a
 * container, the first with no room on offer and the second with the real room, so they agree on
 * which child sits where. A child's cell comes from its own constraints, else from its parent's
 * attachment lists, else from the parent's default orientation. The results land in two maps keyed
 * by widget address, filled during construction and only read by the lookups afterwards.
 */
#include "VynDlgLayout.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "VynDisplayWidth.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFace.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgWindow.h"

namespace {

constexpr int columnGap = 1;
constexpr int rowGap = 0;
constexpr int gridLimit = 256;       // rows and columns a grid may have
constexpr int titledBorderExtra = 6; // "+- " before the title, " -+" after

std::u16string units(const VynUnicodeString& text) { return std::u16string(text.View()); }
bool isShown(const VynDialog& widget) { return widget.GetVisibility() != VynDlgHide; }

struct Size {
    int width = 0, height = 0;
};

// Lines drawn in a box of one cell around them.
Size boxed(Size lines) { return {lines.width + 2, lines.height + 2}; }

// The rows of a list or a tree, with a blank after the longest, as the mark of a
// selected row ("> ") stands before them: no row touches the right border, where
// the scroll thumb runs.
Size boxedRows(Size rows) { return boxed({rows.width + 1, rows.height}); }

// The lines a box of `count` lines shows: its visible line count when it has one.
int shownLines(const VynDialog& widget, int count) {
    // A visible line count of 0 counts as unset. An empty list then still gets one line, so its
    // box has an inside.
    return widget.GetVisibleLineCount() ? widget.GetVisibleLineCount() : std::max(1, count);
}

// Cells that decoration takes from the sides of a widget's rectangle. Measuring adds them and
// placing subtracts them, so both have to use the same values.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

VynDialog* buttonBarOf(const VynDialog& parent) {
    auto* dialog = dynamic_cast<const VynDlgDialog*>(&parent);
    return dialog ? dialog->GetButtonBar() : nullptr;
}

// Borders of one cell with a blank column inside their sides; a tab container's
// header row above its box; a button bar's rule above its buttons.
Insets insetsOf(const VynDialog& widget) {
    constexpr int side = 2; // the border and the blank column inside it
    // The order of these tests matters: the first match wins, so a titled frame serving as a
    // button bar gets its border's insets and not the single row for the rule. Lists, trees and
    // multi-line editors get no border insets here because their measured content already includes
    // their box.
    if (VynDlgKindOf(widget) == VynDlgKind::TabContainer) return {side, 2, side, 1};
    if (VynDlgHasBorder(widget)) return {side, 1, side, 1};
    if (VynDlgIsButtonBar(widget)) return {0, 1, 0, 0};
    return {};
}

// The shown pages of a tab container, in order.
std::vector<VynDlgTabPage*> shownPages(const VynDlgTabContainer& tabs) {
    std::vector<VynDlgTabPage*> pages;
    for (int i = 0; i < tabs.GetPageCount(); ++i)
        if (VynDlgTabPage* page = tabs.GetPage(i); page && isShown(*page)) pages.push_back(page);
    return pages;
}

// --- Cells -----------------------------------------------------------------

struct Cell {
    VynDialog* widget;
    VynDlgGridConstraints grid;
};

using CellMap = std::map<const VynDialog*, VynDlgGridConstraints>;

// A cell with spans of at least 1, or none when it lies beyond the grid's limit.
bool usableCell(VynDlgGridConstraints& grid) {
    // Changes the caller's copy of the constraints, so the spans stored in a cell later are the
    // corrected ones.
    grid.columnSpan = std::max(1, grid.columnSpan);
    grid.rowSpan = std::max(1, grid.rowSpan);
    // The span is compared with what remains after the start, not added to it, so a huge span
    // cannot overflow. At row 250 a span of 6 passes, ending exactly at 256, while a span of 7 is
    // refused.
    return grid.IsSet() && grid.row < gridLimit && grid.column < gridLimit &&
           grid.rowSpan <= gridLimit - grid.row && grid.columnSpan <= gridLimit - grid.column;
}

bool isShownChild(const VynDialog& parent, const VynDialog* widget) {
    return widget && widget->GetParentWidget() == &parent && isShown(*widget);
}

// Walks an attachment list from its first widget's cell, `rowStep` and
// `columnStep` apart; widgets that already have a cell keep it. A list of one
// widget places it beside nothing and gives no cell.
void attachList(const VynDialog& parent, const std::vector<VynDialog*>& list, int rowStep, int columnStep,
                CellMap& cells) {
    if (list.size() < 2) return;
    const auto first = cells.find(list.front());
    // Only the start of the first widget's cell is used, not its span. From a first cell at row 2,
    // column 1, a vertical list of three takes rows 2, 3 and 4 of column 1. Without a known first
    // cell the list starts at the grid's origin.
    const VynDlgGridConstraints base =
        first != cells.end() ? first->second : VynDlgGridConstraints{0, 0, 1, 1, 0};
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        VynDlgGridConstraints grid{base.row + i * rowStep, base.column + i * columnStep};
        // A hidden or foreign widget gets no cell, yet its place in the list still counts, so
        // those after it keep their positions.
        if (isShownChild(parent, list[i]) && usableCell(grid)) cells.try_emplace(list[i], grid);
    }
}

// The order sets precedence, since a cell once given is kept: four-sided widgets come first, then
// vertical lists, then horizontal ones. A horizontal list whose first widget was placed by a
// vertical list therefore continues along that widget's row.
void attachCells(const VynDialog& parent, const VynDlgAttachments& attachments, CellMap& cells) {
    for (VynDialog* widget : attachments.GetAttached4Sides())
        if (isShownChild(parent, widget)) cells.try_emplace(widget, VynDlgGridConstraints{0, 0});
    for (const auto& list : attachments.GetVerticalAttachments())
        attachList(parent, list, 1, 0, cells);
    for (const auto& list : attachments.GetHorizontalAttachments())
        attachList(parent, list, 0, 1, cells);
}

// A dialog's button bar goes below all the other cells, across all their columns.
VynDlgGridConstraints belowAll(const std::vector<Cell>& cells) {
    // With no other cells the bar takes row 0 and one column. With cells ending at row 3 and
    // column 2 it takes row 3 and spans 2 columns. Right justification keeps it at its natural
    // width, against the right side of that span.
    VynDlgGridConstraints grid{0, 0, 1, 1, VynDlgJustifyRight};
    for (const Cell& cell : cells) {
        grid.row = std::max(grid.row, cell.grid.row + cell.grid.rowSpan);
        grid.columnSpan = std::max(grid.columnSpan, cell.grid.column + cell.grid.columnSpan);
    }
    return grid;
}

// The cells of a widget's shown children, in the order of the children (a button
// bar last).
std::vector<Cell> cellsOf(VynDialog& parent) {
    VynDialog* const bar = buttonBarOf(parent);
    // Constraints set on the children go in before the attachments are read, so an attachment
    // cannot move a child that has a usable cell of its own.
    CellMap cells;
    for (VynDialog* child : parent.GetChildren())
        if (VynDlgGridConstraints grid = child->GetGridConstraints();
            child != bar && isShown(*child) && usableCell(grid))
            cells.emplace(child, grid);
    if (auto* attachments = dynamic_cast<const VynDlgAttachments*>(&parent))
        attachCells(parent, *attachments, cells);
    // An attachment list may have given the bar a cell. It has to go before the free row and
    // column are worked out, or the bar would push the remaining children further along.
    cells.erase(bar);

    // The map is ordered by address, which says nothing about the layout, so this loop takes only
    // maxima from it. Children without a cell then follow the occupied area: if the given cells
    // end at row 2, the next two children of a vertical parent take rows 2 and 3.
    int nextRow = 0, nextColumn = 0;
    for (const auto& [widget, grid] : cells) {
        nextRow = std::max(nextRow, grid.row + grid.rowSpan);
        nextColumn = std::max(nextColumn, grid.column + grid.columnSpan);
    }
    const bool horizontal = parent.GetDefaultOrientation() == VynDlgOrientationHorizontal;
    std::vector<Cell> result;
    for (VynDialog* child : parent.GetChildren()) {
        if (!isShown(*child) || child == bar) continue;
        if (!cells.contains(child))
            cells.emplace(child, horizontal ? VynDlgGridConstraints{0, nextColumn++}
                                            : VynDlgGridConstraints{nextRow++, 0});
        result.push_back({child, cells.at(child)});
    }
    // The bar's cell is computed from the result before the bar is added to it, so it sees only
    // the other cells.
    if (bar && isShown(*bar)) result.push_back({bar, belowAll(result)});
    return result;
}

// A widget attached on four sides follows its parent's sides: its cell stretches.
void stretchFourSided(const VynDialog& parent, const std::vector<Cell>& cells, std::vector<bool>& columns,
                      std::vector<bool>& rows) {
    const auto* attachments = dynamic_cast<const VynDlgAttachments*>(&parent);
    if (!attachments) return;
    for (const Cell& cell : cells) {
        const auto& attached = attachments->GetAttached4Sides();
        if (std::find(attached.begin(), attached.end(), cell.widget) == attached.end()) continue;
        // Only the first column and row of a spanning cell are marked, which is enough for the
        // whole span to grow. The indexes are in range because the caller sizes both vectors from
        // these same cells.
        columns[cell.grid.column] = true;
        rows[cell.grid.row] = true;
    }
}

// --- Tracks (the rows or the columns of a grid) ------------------------------

struct TrackSpan {
    // The size is what the whole span needs, including the gaps between its tracks.
    int first, count, size;
};

// Gaps count only between tracks: sizes 3, 5 and 2 with a gap of 1 give 12. An empty range gives
// 0.
int extent(const std::vector<int>& sizes, int first, int count, int gap) {
    int total = gap * std::max(0, count - 1);
    for (int i = first; i < first + count; ++i)
        total += sizes[i];
    return total;
}

// The stretching tracks among [first, first + count); when there are none, the
// last one if `lastWhenFixed`.
std::vector<int> stretchingTracks(const std::vector<bool>& stretches, int first, int count,
                                  bool lastWhenFixed) {
    std::vector<int> tracks;
    for (int i = first; i < first + count; ++i)
        if (stretches[i]) tracks.push_back(i);
    if (tracks.empty() && lastWhenFixed && count > 0) tracks.push_back(first + count - 1);
    return tracks;
}

// The remainder goes one cell at a time to the first tracks, so nothing is lost in rounding: 7
// extra over three tracks adds 3, 2 and 2. With no tracks the loop does not run, so there is no
// division by zero.
void share(std::vector<int>& sizes, const std::vector<int>& tracks, int extra) {
    const int count = static_cast<int>(tracks.size());
    for (int i = 0; i < count; ++i)
        sizes[tracks[i]] += extra / count + (i < extra % count ? 1 : 0);
}

// Sizes the tracks for the spans they hold (narrow spans first), then gives what
// `available` leaves over to the stretching ones; when none stretches, to the last
// one if `fillsWhenFixed`.
std::vector<int> solveTracks(std::vector<TrackSpan> spans, const std::vector<bool>& stretches, int gap,
                             int available, bool fillsWhenFixed = false) {
    // There is one track for each entry of `stretches`, so every span has to end within that
    // vector.
    std::vector<int> sizes(stretches.size(), 0);
    // Narrow spans go first so that a wide one adds only what its tracks still lack. With columns
    // of 4 and 6, a gap of 1 and a span over both needing 15, the shortage is 15 - 11 = 4; if
    // neither stretches, the second column becomes 10.
    std::stable_sort(spans.begin(), spans.end(),
                     [](const TrackSpan& a, const TrackSpan& b) { return a.count < b.count; });
    for (const TrackSpan& span : spans) {
        const int missing = span.size - extent(sizes, span.first, span.count, gap);
        if (missing > 0) share(sizes, stretchingTracks(stretches, span.first, span.count, true), missing);
    }
    const int count = static_cast<int>(sizes.size());
    // Tracks grow here but do not shrink. When `available` is less than they need, as with the 0
    // passed for measuring, they keep their natural sizes.
    const int missing = available - extent(sizes, 0, count, gap);
    if (missing > 0) share(sizes, stretchingTracks(stretches, 0, count, fillsWhenFixed), missing);
    return sizes;
}

// Unlike an extent, a start includes the gap before the track: with sizes 3 and 5 and a gap of 1,
// track 1 starts at 4 and track 0 at 0.
int start(const std::vector<int>& sizes, int track, int gap) {
    return extent(sizes, 0, track, gap) + (track > 0 ? gap : 0);
}

// Along one axis: fills [begin, begin + room) or keeps `natural` in its middle or
// against one side.
struct AxisBits {
    int start, end, center;
};
constexpr AxisBits across{VynDlgJustifyLeft, VynDlgJustifyRight, VynDlgJustifyCenterHorizontally};
constexpr AxisBits down{VynDlgJustifyTop, VynDlgJustifyBottom, VynDlgJustifyCenterVertically};

// On entry `begin` is the start of the cell, and `size` is purely an output. Centering wins over
// the sides, and naming both sides equals naming neither: the widget fills the room if it may
// grow. With room 20 and natural size 6, centering moves `begin` by 7 and the end side moves it by
// 14. A natural size larger than the room is cut to it.
void fit(int& begin, int& size, int room, int natural, bool grows, int justification, AxisBits bits) {
    const bool centered = justification & bits.center;
    const bool towardStart = justification & bits.start, towardEnd = justification & bits.end;
    const bool fills = grows && !centered && towardStart == towardEnd;
    size = fills ? room : std::min(natural, room);
    if (centered)
        begin += (room - size) / 2;
    else if (towardEnd && !towardStart)
        begin += room - size;
}

// --- The pass ----------------------------------------------------------------

struct Grid {
    std::vector<Cell> cells;
    std::vector<int> columns, rows;
    std::vector<bool> stretchingColumns, stretchingRows;

    // Copies out the cells and the stretching flags but not the track sizes, which are needed only
    // while placing.
    VynDlgGrid Solved() const {
        VynDlgGrid solved{{}, stretchingColumns, stretchingRows};
        for (const Cell& cell : cells)
            solved.cells.push_back({cell.widget, cell.grid.row, cell.grid.column, cell.grid.rowSpan,
                                    cell.grid.columnSpan, cell.grid.justification});
        return solved;
    }
};

class LayoutPass {
public:
    LayoutPass(std::unordered_map<const VynDialog*, VynDlgRect>& rects,
               std::unordered_map<const VynDialog*, VynDlgGrid>& grids)
        : _rects(rects), _grids(grids) {}

    // Remembers sizes because placing solves the grid again at each level and asks for the same
    // children. Without this, a nested widget would be measured anew for every container above it.
    // A remembered size is not refreshed, so widgets must not change during the pass.
    Size Natural(VynDialog& widget) {
        const auto known = _natural.find(&widget);
        if (known != _natural.end()) return known->second;
        return _natural[&widget] = ComputeNatural(widget);
    }

    // Records the full rectangle, decoration included, and gives the children what is inside it. A
    // bordered widget of 40 by 10 at the origin leaves 36 by 8 at (2, 1). The inside is held at 0
    // or more when the rectangle is smaller than its insets.
    void Place(VynDialog& widget, const VynDlgRect& rect) {
        _rects[&widget] = rect;
        const Insets insets = insetsOf(widget);
        const VynDlgRect inner{rect.x + insets.left, rect.y + insets.top,
                               std::max(0, rect.width - insets.left - insets.right),
                               std::max(0, rect.height - insets.top - insets.bottom)};
        switch (VynDlgKindOf(widget)) {
        case VynDlgKind::TabContainer:
            // All the shown pages get the same rectangle, not just the selected one, so the layout
            // does not depend on the selection.
            for (VynDlgTabPage* page : shownPages(static_cast<VynDlgTabContainer&>(widget)))
                Place(*page, inner);
            break;
        case VynDlgKind::Window:
        case VynDlgKind::TabPage:
        case VynDlgKind::Frame:
        case VynDlgKind::Group:
            PlaceGrid(widget, inner);
            break;
        // The remaining kinds are leaves here: they get a rectangle of their own, but any children
        // they have get none.
        default:
            break;
        }
    }

private:
    Size ComputeNatural(VynDialog& widget) {
        const Size content = ContentNatural(widget);
        const Insets insets = insetsOf(widget);
        Size size{content.width + insets.left + insets.right, content.height + insets.top + insets.bottom};
        // A document's title (a file's name, where the caret is) is cut by its border
        // rather than widening the document past the screen it fills.
        if (VynDlgHasBorder(widget) && !widget.GetTitle().IsEmpty() &&
            !dynamic_cast<VynDlgDocument*>(&widget))
            size.width = std::max(size.width, VynDisplayWidth(widget.GetTitle().View()) + titledBorderExtra);
        return size;
    }

    Size ContentNatural(VynDialog& widget) {
        switch (VynDlgKindOf(widget)) {
        case VynDlgKind::OneLine:
            return {VynDlgFaceOf(widget).NaturalWidth(), 1};
        case VynDlgKind::MultiLineEditor:
            return EditorNatural(static_cast<const VynDlgEditor&>(widget));
        case VynDlgKind::List:
            return ListNatural(static_cast<const VynDlgSelectorList&>(widget));
        case VynDlgKind::Tree:
            return TreeNatural(widget, *VynDlgTreeViewOf(widget));
        case VynDlgKind::TabContainer:
            return TabsNatural(static_cast<const VynDlgTabContainer&>(widget));
        default:
            break;
        }
        // With no room on offer nothing is left to share out, so the tracks come out at their
        // natural sizes. A group whose children are all hidden has no tracks and measures 0 by 0.
        const Grid grid = SolveGrid(widget, {});
        return {extent(grid.columns, 0, static_cast<int>(grid.columns.size()), columnGap),
                extent(grid.rows, 0, static_cast<int>(grid.rows.size()), rowGap)};
    }

    static Size EditorNatural(const VynDlgEditor& editor) {
        // A set line count makes the size independent of the text. Otherwise the box follows its
        // longest line: a visible width of 20, a longest line of 34 and 5 lines give 36 by 7.
        if (editor.GetVisibleLineCount())
            return boxed({VynDlgFieldWidth(editor), editor.GetVisibleLineCount()});
        Size lines{editor.GetVisibleTextWidth(), std::max(1, editor.GetLineCount())};
        for (int i = 0; i < editor.GetLineCount(); ++i)
            lines.width = std::max(lines.width, VynDisplayWidth(VynDlgShownLine(editor, i)));
        return boxed(lines);
    }

    static Size ListNatural(const VynDlgSelectorList& list) {
        const std::u16string mark = u"> "; // before a selected line: tabs count from it
        Size size{VynDisplayWidth(mark), shownLines(list, list.GetLineCount())};
        // All the lines are measured, even those beyond the visible line count, so scrolling does
        // not reveal a wider row. A longest line of 10 cells without tabs becomes 12 with the
        // mark, 13 with the blank and 15 with the border.
        for (int i = 0; i < list.GetLineCount(); ++i) {
            VynUnicodeString line;
            list.GetLine(line, i);
            size.width = std::max(size.width, VynDisplayWidth(mark + std::u16string(line.View())));
        }
        return boxedRows(size);
    }

    static Size TreeNatural(const VynDialog& widget, const VynDlgTreeView& tree) {
        const std::vector<std::u16string> lines = VynDlgTreeLines(tree);
        Size size{0, shownLines(widget, static_cast<int>(lines.size()))};
        for (const std::u16string& line : lines)
            size.width = std::max(size.width, VynDisplayWidth(line));
        return boxedRows(size);
    }

    // Takes the largest width and the largest height among the pages, which may come from
    // different pages, so that any of them fits the shared box. The header can widen it further.
    Size TabsNatural(const VynDlgTabContainer& tabs) {
        Size size{VynDisplayWidth(VynDlgTabHeader(tabs)), 0};
        for (VynDlgTabPage* page : shownPages(tabs)) {
            const Size natural = Natural(*page);
            size = {std::max(size.width, natural.width), std::max(size.height, natural.height)};
        }
        return size;
    }

    // Serves both measuring and placing. The grid ends where its furthest cell ends, so a cell at
    // column 1 spanning 2 makes three columns. Asking for each child's natural size here is what
    // carries the measuring down the tree.
    Grid SolveGrid(VynDialog& parent, Size available) {
        Grid grid{cellsOf(parent), {}, {}, {}, {}};
        std::vector<TrackSpan> columnSpans, rowSpans;
        int columnCount = 0, rowCount = 0;
        for (const Cell& cell : grid.cells) {
            const Size natural = Natural(*cell.widget);
            columnSpans.push_back({cell.grid.column, cell.grid.columnSpan, natural.width});
            rowSpans.push_back({cell.grid.row, cell.grid.rowSpan, natural.height});
            columnCount = std::max(columnCount, cell.grid.column + cell.grid.columnSpan);
            rowCount = std::max(rowCount, cell.grid.row + cell.grid.rowSpan);
        }
        std::vector<bool> stretchingColumns(columnCount), stretchingRows(rowCount);
        for (int i = 0; i < columnCount; ++i)
            stretchingColumns[i] = parent.IsGridColumnResizable(i);
        for (int i = 0; i < rowCount; ++i)
            stretchingRows[i] = parent.IsGridRowResizable(i);
        // Comes after the flags are read from the parent, since it only turns flags on, and before
        // the tracks are solved, which need the final flags.
        stretchFourSided(parent, grid.cells, stretchingColumns, stretchingRows);
        // A window kept wider than it needs (a tree's folder closed again) is filled
        // across, its widgets not left short of its right side.
        grid.columns = solveTracks(columnSpans, stretchingColumns, columnGap, available.width,
                                   VynDlgKindOf(parent) == VynDlgKind::Window);
        // Rows have no such fallback: when none stretches, spare height stays empty below the last
        // row.
        grid.rows = solveTracks(rowSpans, stretchingRows, rowGap, available.height);
        grid.stretchingColumns = std::move(stretchingColumns);
        grid.stretchingRows = std::move(stretchingRows);
        return grid;
    }

    // The recorded grid and the rectangles come from the same solution. A child's rectangle is
    // complete before it is placed, as its own grid is solved within it.
    void PlaceGrid(VynDialog& parent, const VynDlgRect& inner) {
        const Grid grid = SolveGrid(parent, {inner.width, inner.height});
        _grids[&parent] = grid.Solved();
        for (const Cell& cell : grid.cells) {
            const VynDlgGridConstraints& at = cell.grid;
            VynDlgRect rect{inner.x + start(grid.columns, at.column, columnGap),
                            inner.y + start(grid.rows, at.row, rowGap)};
            const Size natural = Natural(*cell.widget);
            fit(rect.x, rect.width, extent(grid.columns, at.column, at.columnSpan, columnGap), natural.width,
                true, at.justification, across);
            // A one-line widget may fill its cell's width but keeps its height of one row in a
            // taller cell, at the top unless its justification says otherwise.
            fit(rect.y, rect.height, extent(grid.rows, at.row, at.rowSpan, rowGap), natural.height,
                VynDlgKindOf(*cell.widget) != VynDlgKind::OneLine, at.justification, down);
            Place(*cell.widget, rect);
        }
    }

    std::unordered_map<const VynDialog*, VynDlgRect>& _rects;
    std::unordered_map<const VynDialog*, VynDlgGrid>& _grids;
    std::unordered_map<const VynDialog*, Size> _natural;
};

} // namespace

// The first match wins, so the specific types are tested before the fallback by children. Hidden
// children count there too: only a widget with no children at all falls through to one line.
VynDlgKind VynDlgKindOf(const VynDialog& widget) {
    if (dynamic_cast<const VynDlgWindow*>(&widget)) return VynDlgKind::Window;
    if (dynamic_cast<const VynDlgTabContainer*>(&widget)) return VynDlgKind::TabContainer;
    if (dynamic_cast<const VynDlgTabPage*>(&widget)) return VynDlgKind::TabPage;
    if (dynamic_cast<const VynDlgFrame*>(&widget)) return VynDlgKind::Frame;
    if (dynamic_cast<const VynDlgSelectorList*>(&widget)) return VynDlgKind::List;
    if (VynDlgTreeViewOf(widget)) return VynDlgKind::Tree;
    if (auto* editor = dynamic_cast<const VynDlgEditor*>(&widget))
        return editor->GetStyle() & VynDlgEditorMultiLine ? VynDlgKind::MultiLineEditor : VynDlgKind::OneLine;
    return widget.GetChildren().empty() ? VynDlgKind::OneLine : VynDlgKind::Group;
}

// A window has a border even without a title, while a frame needs a title to get one. An untitled
// frame therefore takes up no cells of its own.
bool VynDlgHasBorder(const VynDialog& widget) {
    const VynDlgKind kind = VynDlgKindOf(widget);
    return kind == VynDlgKind::Window || (kind == VynDlgKind::Frame && !widget.GetTitle().IsEmpty());
}

bool VynDlgIsButtonBar(const VynDialog& widget) {
    const VynDialog* parent = widget.GetParentWidget();
    return parent && buttonBarOf(*parent) == &widget;
}

std::u16string VynDlgTabHeader(const VynDlgTabContainer& tabs) {
    std::u16string header;
    const VynDlgTabPage* selected = tabs.GetPage(tabs.GetSelectedPage());
    // Selected and unselected titles both take two extra cells, so changing the selection leaves
    // the header's width alone. Pages "A" and "B" with "B" selected give " A <B>".
    for (const VynDlgTabPage* page : shownPages(tabs))
        header +=
            (page == selected ? u"<" : u" ") + units(page->GetTitle()) + (page == selected ? u">" : u" ");
    return header;
}

// The given size is a minimum: a window measuring 50 by 12 asked to be 80 by 10 becomes 80 by 12.
// Measuring has to come first because the window's rectangle depends on it.
VynDlgLayout::VynDlgLayout(VynDialog& window, int width, int height) {
    LayoutPass pass(_rects, _grids);
    const Size natural = pass.Natural(window);
    _window = {0, 0, std::max(natural.width, width), std::max(natural.height, height)};
    pass.Place(window, _window);
}

// Null means that the widget was not placed, for example because it or a container above it is
// hidden. The pointer refers to the layout's own map, so it must not outlive the layout.
const VynDlgRect* VynDlgLayout::Find(const VynDialog* widget) const {
    const auto found = _rects.find(widget);
    return found != _rects.end() ? &found->second : nullptr;
}

// Null for widgets that are not laid out as a grid, such as lists and tab containers. A placed
// container with no shown children has an entry, but one without cells.
const VynDlgGrid* VynDlgLayout::GridOf(const VynDialog* parent) const {
    const auto found = _grids.find(parent);
    return found != _grids.end() ? &found->second : nullptr;
}
