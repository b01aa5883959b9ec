/*
 * Draws a window as rows of UTF-16 characters and joins them into text. Painter walks the widget
 * tree, takes each widget's rectangle from the layout and writes through Canvas, which holds the
 * grid and the border glyphs. A parent is drawn before its children, so what comes later
 * overwrites what lies beneath. The look picks both the glyph set and the kind of face a one-line
 * widget shows.
 */
#include "VynDlgRender.h"

#include <algorithm>
#include <vector>

#include "VynDisplayWidth.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgLayout.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"

namespace {

constexpr int titleOffset = 2; // the title starts after "+-"

// Corners come first (top left, top right, bottom left, bottom right), then the horizontal and
// vertical lines, then the left and right tees. In plain text the corners and tees are all '+'.
constexpr VynDlgBorderGlyphs textGlyphs{u'+', u'+', u'+', u'+', u'-', u'|', u'+', u'+'};
constexpr VynDlgBorderGlyphs screenGlyphs{u'\u250C', u'\u2510', u'\u2514', u'\u2518',
                                          u'\u2500', u'\u2502', u'\u251C', u'\u2524'};

// "+----+" of `width` characters from the glyphs given (no ends below 2).
std::u16string edge(int width, char16_t left, char16_t line, char16_t right) {
    // A negative width gives an empty string, and width 1 a single line character, since two ends
    // need two cells.
    std::u16string edge(static_cast<std::size_t>(std::max(0, width)), line);
    if (width < 2) return edge;
    edge.front() = left;
    edge.back() = right;
    return edge;
}

// A grid of character cells; writes outside it are clipped.
class Canvas {
public:
    // Width and height must not be negative: they become unsigned sizes of the rows and of the
    // vector.
    Canvas(int width, int height, const VynDlgBorderGlyphs& glyphs)
        : _rows(height, std::u16string(width, u' ')), _glyphs(glyphs) {}

    const VynDlgBorderGlyphs& Glyphs() const { return _glyphs; }

    // Only the row is checked here; x goes on as it is, so columns are left to
    // VynDisplayOverwrite.
    void Put(int x, int y, std::u16string_view text) {
        if (y >= 0 && y < static_cast<int>(_rows.size())) VynDisplayOverwrite(_rows[y], x, text);
    }

    void Box(const VynDlgRect& rect, std::u16string_view title) {
        // Below 2 by 2 the corners would fall on each other, so nothing is drawn.
        if (rect.width < 2 || rect.height < 2) return;
        const VynDlgBorderGlyphs& g = _glyphs;
        std::u16string top = edge(rect.width, g.topLeft, g.horizontal, g.topRight);
        // A box 20 wide leaves 20 - 2 - 4 = 14 columns for the title; at width 6 or less none are
        // left and the border stays plain.
        const int room = rect.width - titleOffset - 4; // room left by "+- " and " -+"
        if (!title.empty() && room > 0) {
            // Appended in place: GCC's -Wrestrict misreads `u" " + string` at -O3.
            std::u16string label(1, u' ');
            label.append(VynDisplayPrefix(title, room)).push_back(u' ');
            VynDisplayOverwrite(top, titleOffset, label);
        }
        Put(rect.x, rect.y, top);
        Put(rect.x, rect.y + rect.height - 1, edge(rect.width, g.bottomLeft, g.horizontal, g.bottomRight));
        const std::u16string side(1, g.vertical);
        // Runs between the top and bottom rows, so the sides do not overwrite the corners.
        for (int y = rect.y + 1; y < rect.y + rect.height - 1; ++y) {
            Put(rect.x, y, side);
            Put(rect.x + rect.width - 1, y, side);
        }
    }

    // Moves the grid out, so this must be the last use of the canvas.
    std::vector<std::u16string> TakeRows() { return std::move(_rows); }

private:
    std::vector<std::u16string> _rows;
    // A reference: the glyph set must outlive the canvas, as the constants above do.
    const VynDlgBorderGlyphs& _glyphs;
};

// Marks take their width first and the body is cut to what remains. With 16 columns for a centered
// body 5 wide, room is 11: 5 pads go before it and 6 after.
void drawFace(Canvas& canvas, const VynDlgRect& rect, const VynDlgFace& face) {
    const int bodyWidth = std::max(0, rect.width - face.MarksWidth());
    const std::u16string body = VynDisplayPrefix(face.body, bodyWidth);
    // Measured in display width, not string length, so the padding still fills the rectangle when
    // the two differ.
    const int room = bodyWidth - VynDisplayWidth(body);
    const int before = face.centered ? room / 2 : 0;
    const char16_t pad = face.rule ? canvas.Glyphs().horizontal : u' ';
    canvas.Put(rect.x, rect.y,
               face.lead + std::u16string(before, pad) + body + std::u16string(room - before, pad) +
                   face.trail);
}

// The border takes one cell on each side: a 12 by 5 rectangle shows at most 3 lines of 10 columns,
// and the rest is dropped.
void drawBoxOfLines(Canvas& canvas, const VynDlgRect& rect, const std::vector<std::u16string>& lines) {
    canvas.Box(rect, u"");
    for (int i = 0; i < static_cast<int>(lines.size()) && i < rect.height - 2; ++i)
        canvas.Put(rect.x + 1, rect.y + 1 + i, VynDisplayPrefix(lines[i], rect.width - 2));
}

// Only the first `rows`, those a box shows: the cost follows the box, not the text.
std::vector<std::u16string> editorLines(const VynDlgEditor& editor, int rows) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < std::min(editor.GetLineCount(), rows); ++i)
        lines.push_back(VynDlgShownLine(editor, i));
    return lines;
}

std::vector<std::u16string> listLines(const VynDlgSelectorList& list) {
    std::vector<int> selected(list.GetSelectCount());
    selected.resize(list.GetSelect(selected.data(), static_cast<int>(selected.size())));
    std::vector<std::u16string> lines;
    for (int i = 0; i < list.GetLineCount(); ++i) {
        VynUnicodeString line;
        list.GetLine(line, i);
        const bool marked = std::find(selected.begin(), selected.end(), i) != selected.end();
        // Both prefixes are two characters, which keeps marked and unmarked lines aligned.
        lines.push_back(std::u16string(marked ? u"> " : u"  ").append(line.View()));
    }
    return lines;
}

class Painter {
public:
    Painter(const VynDlgLayout& layout, Canvas& canvas, VynDlgLook look)
        : _layout(layout), _canvas(canvas), _look(look) {}

    void Draw(const VynDialog& widget) {
        const VynDlgRect* rect = _layout.Find(&widget);
        // A widget without a rectangle is skipped together with everything below it.
        if (!rect) return;
        if (VynDlgHasBorder(widget)) _canvas.Box(*rect, widget.GetTitle().View());
        if (VynDlgIsButtonBar(widget)) DrawRuleAbove(widget, *rect);
        // The static casts below rely on this kind matching the widget's real class.
        switch (VynDlgKindOf(widget)) {
        case VynDlgKind::OneLine:
            drawFace(_canvas, *rect,
                     _look == VynDlgLook::Text ? VynDlgFaceOf(widget) : VynDlgUsableFaceOf(widget));
            break;
        case VynDlgKind::MultiLineEditor:
            drawBoxOfLines(_canvas, *rect,
                           editorLines(static_cast<const VynDlgEditor&>(widget), rect->height - 2));
            break;
        case VynDlgKind::List:
            drawBoxOfLines(_canvas, *rect, listLines(static_cast<const VynDlgSelectorList&>(widget)));
            break;
        case VynDlgKind::Tree:
            drawBoxOfLines(_canvas, *rect, VynDlgTreeLines(*VynDlgTreeViewOf(widget)));
            break;
        case VynDlgKind::TabContainer:
            DrawTabs(static_cast<const VynDlgTabContainer&>(widget), *rect);
            break;
        // Other kinds only pass on to their children, in order, so a later child covers an earlier
        // one where they overlap.
        default:
            for (const VynDialog* child : widget.GetChildren())
                Draw(*child);
        }
    }

private:
    // The first row holds the tab header and the box starts one row lower. Only the selected page
    // is drawn; without one the box stays empty.
    void DrawTabs(const VynDlgTabContainer& tabs, const VynDlgRect& rect) {
        _canvas.Put(rect.x + 1, rect.y, VynDlgTabHeader(tabs));
        _canvas.Box({rect.x, rect.y + 1, rect.width, rect.height - 1}, u"");
        if (const VynDlgTabPage* page = tabs.GetPage(tabs.GetSelectedPage())) Draw(*page);
    }

    // The rule in the row above a dialog's buttons joins the dialog's sides.
    void DrawRuleAbove(const VynDialog& bar, const VynDlgRect& rect) {
        // Starts at the dialog's x and spans its full width, so the tees replace the side glyphs.
        // The dialog's box must already be drawn, which holds because parents come first.
        if (const VynDlgRect* dialog = _layout.Find(bar.GetParentWidget()))
            _canvas.Put(dialog->x, rect.y, VynDlgRule(dialog->width, _look));
    }

    const VynDlgLayout& _layout;
    Canvas& _canvas;
    VynDlgLook _look;
};

} // namespace

const VynDlgBorderGlyphs& VynDlgGlyphsOf(VynDlgLook look) {
    return look == VynDlgLook::Text ? textGlyphs : screenGlyphs;
}

std::u16string VynDlgRule(int width, VynDlgLook look) {
    const VynDlgBorderGlyphs& glyphs = VynDlgGlyphsOf(look);
    return edge(width, glyphs.leftTee, glyphs.horizontal, glyphs.rightTee);
}

// The window is looked up in the layout by address; if it is not found there, the rows stay blank.
std::vector<std::u16string> VynDlgRenderRows(VynDialog& window, const VynDlgLayout& layout, VynDlgLook look) {
    Canvas canvas(layout.Window().width, layout.Window().height, VynDlgGlyphsOf(look));
    Painter(layout, canvas, look).Draw(window);
    return canvas.TakeRows();
}

std::string VynDlgRender(VynDialog& window, int width, int height, VynDlgLook look) {
    return VynDlgJoinRows(VynDlgRenderRows(window, VynDlgLayout(window, width, height), look));
}

std::string VynDlgJoinRows(const std::vector<std::u16string>& rows) {
    std::string text;
    for (const std::u16string& row : rows) {
        // The break goes before every row but the first, so the text does not end in one. With no
        // rows the loop body, and so front(), is not reached.
        if (&row != &rows.front()) text += '\n';
        // Drops trailing spaces. For a blank row the search gives npos, and npos + 1 wraps to 0,
        // which leaves an empty line.
        text += VynUnicodeString(std::u16string_view(row).substr(0, row.find_last_not_of(u' ') + 1))
                    .ConvertToChar();
    }
    return text;
}
