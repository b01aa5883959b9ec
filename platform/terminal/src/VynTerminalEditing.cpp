/*
 * Turns one key into a caret move or a replacement of text, leaving the editor itself unchanged:
 * the replacement is handed back for the caller to apply. VynTerminalEdit tries the key as a move
 * first, then as typing, a line break or an erasure, which all come down to replacing the
 * selection. The caret is already set for the text after the change, so the two belong together.
 * Positions count UTF-16 units while lines are matched by display column; ColumnOf and PositionAt
 * convert between the two.
 */
#include "VynTerminalEditing.h"

#include <algorithm>

#include "VynDisplayWidth.h"
#include "VynDlgEditor.h"

namespace {

constexpr std::u16string_view lineBreak = u"\r\n";

using Key = VynTerminalKey;

// UTF-16 units of a code point.
std::u16string unitsOf(char32_t ch) {
    if (ch < 0x10000) return std::u16string(1, static_cast<char16_t>(ch));
    // U+1F600 leaves 0xF600, whose upper ten bits (0x3D) and lower ten (0x200) give the pair D83D
    // DE00.
    const char32_t rest = ch - 0x10000;
    return {static_cast<char16_t>(0xD800 + (rest >> 10)), static_cast<char16_t>(0xDC00 + (rest & 0x3FF))};
}

// The units of the character that ends at `position` (a surrogate pair 2).
int unitsBefore(std::u16string_view text, int position) {
    if (position >= 2 && text[position - 1] >= 0xDC00 && text[position - 1] < 0xE000 &&
        text[position - 2] >= 0xD800 && text[position - 2] < 0xDC00)
        return 2;
    return 1;
}

bool isZeroWidthAt(std::u16string_view text, int position) {
    std::size_t at = static_cast<std::size_t>(position);
    return VynCharWidth(VynDisplayNextChar(text, at)) == 0;
}

// The units of what the user sees as one character before or after `position`: a
// break, or a character with the combining ones that follow it.
int stepBack(std::u16string_view text, int position) {
    if (position <= 0) return 0;
    if (position >= 2 && text.substr(position - 2, 2) == lineBreak) return 2;
    int start = position - unitsBefore(text, position);
    // Goes on back over combining marks to their base: "e" and U+0301 with the caret at 2 start at
    // 1, then 0, so the step is 2. A mark that opens a line stops at the '\n' before it, else the
    // step would cut into the break.
    while (start > 0 && isZeroWidthAt(text, start) && text[start - 1] != u'\n')
        start -= unitsBefore(text, start);
    return position - start;
}

int stepBack(const VynTerminalText& lines, int position) {
    int start = 0;
    const std::u16string_view around = lines.Around(position, start);
    // The step is a difference, so it holds in the whole text as it does in this excerpt.
    return stepBack(around, position - start);
}

int stepForward(std::u16string_view text, int position) {
    const int size = static_cast<int>(text.size());
    if (position >= size) return 0;
    if (text.substr(position, 2) == lineBreak) return 2;
    std::size_t end = static_cast<std::size_t>(position);
    VynDisplayNextChar(text, end);
    while (end < text.size() && isZeroWidthAt(text, static_cast<int>(end)))
        VynDisplayNextChar(text, end);
    return static_cast<int>(end) - position;
}

int stepForward(const VynTerminalText& lines, int position) {
    int start = 0;
    const std::u16string_view around = lines.Around(position, start);
    return stepForward(around, position - start);
}

// Where a moving key takes the caret; -1 for a key that does not move.
int moved(const VynTerminalText& lines, int caret, const Key& key, int pageLines) {
    const int line = lines.LineOf(caret);
    // Taken afresh from the caret at each key, so after passing a shorter line the caret goes on
    // in that line's end column.
    const int column = lines.ColumnOf(caret);
    switch (key.code) {
    case Key::Left:
        return caret - stepBack(lines, caret);
    case Key::Right:
        return caret + stepForward(lines, caret);
    case Key::Home:
        return lines.LineStart(line);
    case Key::End:
        return lines.LineStart(line) + lines.LineLength(line);
    case Key::Up:
        return lines.PositionAt(line - 1, column);
    case Key::Down:
        return lines.PositionAt(line + 1, column);
    case Key::PageUp:
        return lines.PositionAt(line - pageLines, column);
    case Key::PageDown:
        return lines.PositionAt(line + pageLines, column);
    default:
        return -1;
    }
}

bool isVertical(const Key& key) {
    return key.code == Key::Up || key.code == Key::Down || key.code == Key::PageUp ||
           key.code == Key::PageDown;
}

// The selection replaced by `with`, caret after it; no change when it is `with` already.
std::optional<VynTerminalChange> replaceSelection(const VynTerminalText& text, VynTerminalCaret& caret,
                                                  std::u16string_view with) {
    // Both ends are read before the next line overwrites the caret and anchor they come from.
    const int start = caret.Start(), end = caret.End();
    caret.caret = caret.anchor = start + static_cast<int>(with.size());
    // An empty selection replaced by nothing also ends here, so Backspace at the start of the text
    // reports no change.
    if (text.Units(start, end - start) == with) return std::nullopt;
    return VynTerminalChange{start, end, std::u16string(with)};
}

// Backspace or Delete: the selection, or the character on that side.
std::optional<VynTerminalChange> erase(const VynTerminalText& text, VynTerminalCaret& caret, bool forward) {
    // With nothing selected, the caret steps away from the anchor and so selects what is to go:
    // after "ab\r\n", Backspace moves the caret from 4 to 2 and [2, 4) is removed.
    if (caret.anchor == caret.caret) {
        if (forward)
            caret.caret += stepForward(text, caret.caret);
        else
            caret.caret -= stepBack(text, caret.caret);
    }
    return replaceSelection(text, caret, u"");
}

} // namespace

std::u16string_view VynTerminalText::Units(int start, int length) const {
    if (!_masked) return _editor.GetUnits(start, length);
    _mask.assign(_editor.GetUnits(start, length).size(), u'*');
    return _mask;
}

std::u16string_view VynTerminalText::Around(int position, int& start) const {
    const int line = LineOf(position);
    // The two units on either side are the breaks, which let a step see them and cross into the
    // next line. A line at 4 of length 3 is read from 2, 7 units long.
    start = std::max(LineStart(line) - 2, 0);
    return Units(start, LineStart(line) + LineLength(line) + 2 - start);
}

// At least 1, since the clamps below need an upper bound that is not under 0.
int VynTerminalText::LineCount() const { return std::max(_editor.GetLineCount(), 1); }

int VynTerminalText::LineStart(int line) const {
    return _editor.GetLineStart(std::clamp(line, 0, LineCount() - 1));
}

int VynTerminalText::LineLength(int line) const {
    return _editor.GetLineLength(std::clamp(line, 0, LineCount() - 1));
}

int VynTerminalText::LineOf(int position) const { return std::max(_editor.GetLineIndex(position), 0); }

int VynTerminalText::ColumnOf(int position) const {
    const int start = LineStart(LineOf(position));
    return VynDisplayWidth(Units(start, position - start));
}

int VynTerminalText::PositionAt(int line, int column) const {
    const std::u16string_view shown = Units(LineStart(line), LineLength(line));
    std::size_t at = 0;
    for (int drawn = 0; at < shown.size();) {
        std::size_t next = at;
        const int width = VynDisplayAdvance(VynDisplayNextChar(shown, next), drawn);
        // Stops before a character that would reach past `column`: in "a" and a two-cell
        // character, column 2 gives position 1, as 1 + 2 > 2. A column beyond the line gives its
        // end.
        if (width > 0 && drawn + width > column) break;
        drawn += width;
        at = next;
    }
    return LineStart(line) + static_cast<int>(at);
}

bool VynTerminalEdit(const VynTerminalText& text, VynTerminalCaret& caret, const Key& key, bool multiLine,
                     bool readOnly, int pageLines, std::optional<VynTerminalChange>& change) {
    change.reset();
    // Must come before the moves, which would take these keys and keep the caret where it is on a
    // single line.
    if (!multiLine && isVertical(key)) return false;
    if (const int to = moved(text, caret.caret, key, pageLines); to >= 0) {
        caret.caret = to;
        // Without Shift the anchor follows, which drops the selection: anchor 2 and caret 5 both
        // become 4 on Left over a plain character.
        if (!key.shift) caret.anchor = to;
        return true;
    }
    const bool typing = key.code == Key::Char && key.ch >= 0x20 && !key.alt;
    const bool breaking = key.code == Key::Enter && multiLine;
    if (!typing && !breaking && key.code != Key::Backspace && key.code != Key::Delete) return false;
    // The key still counts as taken, so the caller does not look for another use of it.
    if (readOnly) return true;
    if (typing)
        change = replaceSelection(text, caret, unitsOf(key.ch));
    else if (breaking)
        change = replaceSelection(text, caret, lineBreak);
    else
        change = erase(text, caret, key.code == Key::Delete);
    return true;
}
