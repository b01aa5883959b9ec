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
    // `masked` reads every unit as '*', as a password is drawn.
    explicit VynTerminalText(const VynDlgEditor& editor, bool masked = false)
        : _editor(editor), _masked(masked) {}
    // The units [start, start + length), valid until the next call or edit.
    std::u16string_view Units(int start, int length) const;
    // The units of the line that holds `position`, with the breaks on either side,
    // and where they start.
    std::u16string_view Around(int position, int& start) const;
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
    bool _masked;
    mutable std::u16string _mask;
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
