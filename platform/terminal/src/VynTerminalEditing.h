#pragma once
#include <optional>
#include <string>

#include "VynTerminalScreen.h"

class VynDlgEditor;

// The lines of an editor's text, read through the editor's own line index so that
// nothing costs the whole text; positions count UTF-16 units, each break two. An
// empty text reads as one empty line.
class VynTerminalText {
public:
    // `text` is the editor's text, or a mask of it of the same length.
    VynTerminalText(const VynDlgEditor& editor, std::u16string_view text) : _editor(editor), _text(text) {}
    std::u16string_view View() const { return _text; }
    int LineCount() const;
    int LineStart(int line) const;
    int LineLength(int line) const;
    int LineOf(int position) const;
    // The display column (VynDisplayWidth.h) of `position` in its line.
    int ColumnOf(int position) const;
    // The position in `line` (clamped to the text) drawn at display column
    // `column`, or before the character that covers it.
    int PositionAt(int line, int column) const;

private:
    const VynDlgEditor& _editor;
    std::u16string_view _text;
};

// The caret and the other end of the selection in an editor.
struct VynTerminalCaret {
    int anchor = 0, caret = 0;
    int Start() const { return anchor < caret ? anchor : caret; }
    int End() const { return anchor < caret ? caret : anchor; }
};

// A change of an editor's text: [start, end) becomes `with`.
struct VynTerminalChange {
    int start = 0, end = 0;
    std::u16string with;
};

// Applies an editing or moving key to `caret` as an editor does, and leaves in
// `change` what it does to the text, if anything: typed characters replace the
// selection, Backspace and Delete remove it or one character (a whole break), the
// arrows, Home, End and the page keys move (with Shift they extend the selection),
// Enter breaks the line in a multi-line editor. `readOnly` lets only the moves
// through. False for a key an editor does not take.
bool VynTerminalEdit(const VynTerminalText& text, VynTerminalCaret& caret, const VynTerminalKey& key,
                     bool multiLine, bool readOnly, int pageLines, std::optional<VynTerminalChange>& change);
