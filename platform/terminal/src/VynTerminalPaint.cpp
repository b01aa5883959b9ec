#include <algorithm>

#include "VynDisplayWidth.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgWindow.h"
#include "VynTerminalLayer.h"

namespace {

using Style = VynTerminalStyle;
constexpr int markWidth = 2; // "> " before a selected list line

// Keeps `at` inside the `size` shown from `first`.
int scrolledTo(int first, int at, int size) {
    if (at < first) return at;
    if (at >= first + size) return at - size + 1;
    return first;
}

// The same for a box of lines: a line out of sight is brought a third of the way
// down, leaving room for what follows it (a folder's children, a dialog above an
// editor's lower part).
int scrolledToLine(int first, int at, int size) {
    if (at >= first && at < first + size) return first;
    return std::max(0, at - size / 3);
}

// The column where `position` (in UTF-16 units) of a shown line is drawn.
int columnOf(std::u16string_view line, int position) {
    return VynDisplayWidth(
        line.substr(0, static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(line.size())))));
}

std::vector<int> selectedLines(const VynDlgSelectorList& list) {
    std::vector<int> lines(static_cast<std::size_t>(list.GetSelectCount()));
    lines.resize(static_cast<std::size_t>(list.GetSelect(lines.data(), static_cast<int>(lines.size()))));
    return lines;
}

class Painter {
public:
    Painter(VynTerminalScreen& screen, VynTerminalSession::Layer& layer, bool top)
        : _screen(screen), _layer(layer), _frame(*layer.frame), _top(top) {}

    void Paint() {
        for (int row = 0; row < _frame.Height(); ++row)
            Put(0, row, _frame.rows[static_cast<std::size_t>(row)], Style::Window);
        PaintWidget(_layer.window);
        for (int i = 0; i < static_cast<int>(_frame.buttons.size()); ++i) {
            const VynTerminalAddedButton& button = _frame.buttons[static_cast<std::size_t>(i)];
            Put(button.x, button.y, button.face,
                IsFocused({nullptr, i}) ? Style::Focus
                : button.usable         ? Style::Button
                                        : Style::Dim);
        }
        if (_top) Mnemonics();
    }

    // The terminal cursor, on the caret of the focused editor.
    void PlaceCursor() {
        if (_cursorX < 0)
            _screen.HideCursor();
        else
            _screen.ShowCursor(_layer.x + _cursorX, _layer.y + _cursorY);
    }

private:
    void Put(int x, int y, std::u16string_view text, Style style) {
        _screen.Put(_layer.x + x, _layer.y + y, text, style);
    }

    // What every widget draws with: the columns [from, from + columns) of `text`
    // at (x, y), exactly that wide, a wide character cut by either edge left blank.
    void PutColumns(int x, int y, std::u16string_view text, int from, int columns, Style style) {
        Put(x, y, VynDisplaySlice(text, from, columns), style);
    }

    bool IsFocused(const VynTerminalFocusable& item) const { return _top && _layer.focus == item; }

    void PaintWidget(VynDialog& widget) {
        const VynDlgRect* rect = _frame.layout.Find(&widget);
        if (!rect) return;
        // Insensitive widgets, the days of the neighbouring months among them, are dimmed.
        if (!widget.IsUsable()) return Restyle(*rect, Style::Dim);
        const bool focused = IsFocused({&widget, -1});
        if (auto* editor = dynamic_cast<VynDlgEditor*>(&widget)) return PaintEditor(*editor, *rect, focused);
        if (auto* list = dynamic_cast<VynDlgSelectorList*>(&widget)) return PaintList(*list, *rect, focused);
        if (const VynDlgTreeView* view = VynDlgTreeViewOf(widget))
            return PaintTree(widget, *view, *rect, focused);
        if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget)) {
            if (focused) Put(rect->x + 1, rect->y, VynDlgTabHeader(*tabs), Style::Focus);
            if (VynDlgTabPage* page = tabs->GetPage(tabs->GetSelectedPage())) PaintWidget(*page);
            return;
        }
        const bool field = dynamic_cast<VynDlgCombo*>(&widget) || dynamic_cast<VynDlgSpinner*>(&widget);
        if (focused || field || dynamic_cast<VynDlgPushButton*>(&widget))
            Restyle(*rect, focused ? Style::Focus : field ? Style::Field : Style::Button);
        else if (IsChosenCell(widget))
            Restyle(*rect, Style::Selection);
        for (VynDialog* child : widget.GetChildren())
            PaintWidget(*child);
    }

    // The checked day of a grid of radios, highlighted while the focus is elsewhere.
    static bool IsChosenCell(const VynDialog& widget) {
        auto* radio = dynamic_cast<const VynDlgRadioButton*>(&widget);
        return radio && radio->GetState() == VynDlgStateOn && VynDlgIsGridRadio(widget);
    }

    // Draws the cells of `rect` again in `style`.
    void Restyle(const VynDlgRect& rect, Style style) {
        for (int row = rect.y; row < rect.y + rect.height && row < _frame.Height(); ++row)
            PutColumns(rect.x, row, _frame.rows[static_cast<std::size_t>(row)], rect.x, rect.width, style);
    }

    void PaintEditor(VynDlgEditor& editor, const VynDlgRect& rect, bool focused) {
        const VynDlgRect area = VynTerminalTextArea(editor, rect);
        if (area.width <= 0 || area.height <= 0) return;
        const VynTerminalText lines(editor);
        const VynTerminalCaret caret = VynTerminalCaretOf(_layer, editor);
        const int caretLine = lines.LineOf(caret.caret);
        const int caretColumn =
            columnOf(VynDlgShownLine(editor, caretLine), caret.caret - lines.LineStart(caretLine));
        VynTerminalScroll& scroll = _layer.scrolls[&editor];
        scroll.top = scrolledToLine(scroll.top, caretLine, area.height);
        scroll.left = scrolledTo(scroll.left, caretColumn, area.width);
        for (int row = 0; row < area.height; ++row) {
            const int line = scroll.top + row;
            const std::u16string shown = line < editor.GetLineCount() ? VynDlgShownLine(editor, line) : u"";
            PutColumns(area.x, area.y + row, shown, scroll.left, area.width,
                       focused ? Style::Focus : Style::Field);
            if (line < lines.LineCount())
                PaintSelection(lines, caret, line, shown, {area.x, area.y + row, area.width, 1}, scroll.left);
        }
        if (focused) {
            _cursorX = area.x + caretColumn - scroll.left;
            _cursorY = area.y + caretLine - scroll.top;
        }
    }

    // The selected part of `shown`, line `line` drawn in `row` from column `left`;
    // a selected break shows as one column after the line.
    void PaintSelection(const VynTerminalText& lines, const VynTerminalCaret& caret, int line,
                        const std::u16string& shown, const VynDlgRect& row, int left) {
        const int start = lines.LineStart(line), length = lines.LineLength(line);
        const int from = columnOf(shown, std::max(caret.Start() - start, 0)) - left;
        const int to = (caret.End() > start + length ? VynDisplayWidth(shown) + 1
                                                     : columnOf(shown, caret.End() - start)) -
                       left;
        const int clippedFrom = std::max(from, 0), clippedTo = std::min(to, row.width);
        if (caret.Start() == caret.End() || clippedFrom >= clippedTo) return;
        PutColumns(row.x + clippedFrom, row.y, shown, left + clippedFrom, clippedTo - clippedFrom,
                   Style::Selection);
    }

    void PaintList(VynDlgSelectorList& list, const VynDlgRect& rect, bool focused) {
        std::vector<std::u16string> lines;
        std::vector<bool> marked;
        const std::vector<int> selected = selectedLines(list);
        for (int line = 0; line < list.GetLineCount(); ++line) {
            VynUnicodeString text;
            list.GetLine(text, line);
            marked.push_back(std::find(selected.begin(), selected.end(), line) != selected.end());
            lines.push_back(std::u16string(marked.back() ? u"> " : u"  ").append(text.View()));
        }
        PaintLines(list, rect, lines, marked, focused);
    }

    void PaintTree(const VynDialog& tree, const VynDlgTreeView& view, const VynDlgRect& rect, bool focused) {
        std::vector<bool> marked;
        for (const VynDlgTreeRow& row : view.ShownRows())
            marked.push_back(row.selected);
        PaintLines(tree, rect, VynDlgTreeLines(view), marked, focused);
    }

    // The inside of a box of lines, scrolled to its first marked line, which is
    // highlighted with the others marked.
    void PaintLines(const VynDialog& widget, const VynDlgRect& rect, const std::vector<std::u16string>& lines,
                    const std::vector<bool>& marked, bool focused) {
        const VynDlgRect area = VynTerminalInsideBorder(rect);
        if (area.width <= 0 || area.height <= 0) return;
        const int count = static_cast<int>(lines.size());
        const auto first = std::find(marked.begin(), marked.end(), true);
        VynTerminalScroll& scroll = _layer.scrolls[&widget];
        if (first != marked.end())
            scroll.top = scrolledToLine(scroll.top, static_cast<int>(first - marked.begin()), area.height);
        scroll.top = std::clamp(scroll.top, 0, std::max(0, count - area.height));
        // Focused with nothing marked, the box shows the focus on its first row.
        const bool noneMarked = first == marked.end();
        for (int row = 0; row < area.height; ++row) {
            const int line = scroll.top + row;
            const bool isMarked = line < count && marked[static_cast<std::size_t>(line)];
            const bool lit = isMarked || (focused && noneMarked && row == 0);
            PutColumns(area.x, area.y + row, line < count ? lines[static_cast<std::size_t>(line)] : u"", 0,
                       area.width, lit ? (focused ? Style::Focus : Style::Selection) : Style::Field);
        }
        PaintScrollPosition(rect, scroll.top, count);
        if (focused && noneMarked) {
            _cursorX = area.x + markWidth;
            _cursorY = area.y;
        }
    }

    // A box holding more lines than it shows has a thumb on its right border, as
    // tall as the share of the lines shown and as far down as they are.
    void PaintScrollPosition(const VynDlgRect& rect, int top, int count) {
        const VynDlgRect area = VynTerminalInsideBorder(rect);
        if (count <= area.height || rect.width < 2) return;
        const int thumb = std::max(1, area.height * area.height / count);
        const int down = top * (area.height - thumb) / (count - area.height);
        for (int row = 0; row < thumb; ++row)
            Put(rect.x + rect.width - 1, area.y + down + row, u"\u2588", Style::Window);
    }

    // Underlines the letter that Alt takes to each widget, where its label shows it,
    // and to each added button.
    void Mnemonics() {
        const std::vector<VynDlgInteractive> items = VynTerminalInteractives(_layer);
        std::vector<std::u16string> faces;
        for (const VynTerminalAddedButton& button : _frame.buttons)
            faces.push_back(button.face);
        const std::vector<VynDlgMnemonic> added = VynDlgAddedMnemonics(items, faces);
        for (std::size_t i = 0; i < added.size(); ++i)
            if (added[i].letter)
                _screen.Underline(_layer.x + _frame.buttons[i].x + columnOf(faces[i], added[i].index),
                                  _layer.y + _frame.buttons[i].y);
        for (const VynDlgInteractive& item : items) {
            const VynDlgRect* rect = item.label ? _frame.layout.Find(item.label) : nullptr;
            if (!rect || !item.mnemonic) continue;
            const VynDlgFace face = VynDlgFaceOf(*item.label);
            const int bodyWidth = rect->width - face.MarksWidth();
            const int before = face.centered ? std::max(0, bodyWidth - VynDisplayWidth(face.body)) / 2 : 0;
            // The letter's column in the face, counted by display width.
            const int letter = columnOf(face.body, item.mnemonicIndex);
            if (item.mnemonicIndex < 0 || letter >= bodyWidth) continue;
            _screen.Underline(_layer.x + rect->x + VynDisplayWidth(face.lead) + before + letter,
                              _layer.y + rect->y);
        }
    }

    VynTerminalScreen& _screen;
    VynTerminalSession::Layer& _layer;
    const VynTerminalFrame& _frame;
    bool _top;
    int _cursorX = -1, _cursorY = -1;
};

} // namespace

void VynTerminalPaint(VynTerminalScreen& screen, VynTerminalSession::Layer& layer, bool top) {
    Painter painter(screen, layer, top);
    painter.Paint();
    if (top) painter.PlaceCursor();
}
