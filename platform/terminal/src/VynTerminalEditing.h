#pragma once
#include <string>
#include <vector>

#include "VynTerminalScreen.h"

// The lines of an editor's text, whose breaks are "\r\n" (as the toolkit's editor
// keeps them); positions count UTF-16 units, each break two.
class VynTerminalText {
public:
    explicit VynTerminalText(std::u16string_view text);
    int LineCount() const { return static_cast<int>(_starts.size()); }
    int LineStart(int line) const;
    int LineLength(int line) const;
    int LineOf(int position) const;
    // The display column (VynDisplayWidth.h) of `position` in its line.
    int ColumnOf(int position) const;
    // The position in `line` (clamped to the text) drawn at display column
    // `column`, or before the character that covers it.
    int PositionAt(int line, int column) const;

private:
    std::u16string_view _text;
    std::vector<int> _starts;
};

// The caret and the other end of the selection in an editor.
struct VynTerminalCaret {
    int anchor = 0, caret = 0;
    int Start() const { return anchor < caret ? anchor : caret; }
    int End() const { return anchor < caret ? caret : anchor; }
};

// Applies an editing or moving key to `text` and `caret` as an editor does: typed
// characters replace the selection, Backspace and Delete remove it or one
// character (a whole break), the arrows, Home, End and the page keys move (with
// Shift they extend the selection), Enter breaks the line in a multi-line editor.
// `readOnly` lets only the moves through. False for a key an editor does not take.
bool VynTerminalEdit(std::u16string& text, VynTerminalCaret& caret, const VynTerminalKey& key, bool multiLine,
                     bool readOnly, int pageLines);
