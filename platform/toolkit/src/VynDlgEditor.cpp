/*
 * Keeps an editor's text together with a table of where its lines start, so that lines can be
 * counted, read, inserted and removed without scanning the whole text. Text coming in is first
 * brought to "\r\n" breaks; the line arithmetic relies on breaks of exactly two characters. Whole
 * texts go through Adopt, which builds the table anew, and partial edits through Splice, which
 * corrects it in place. Each edit then ends in Changed, which puts a password back in secret
 * storage and pulls the selection inside the new length.
 */
#include "VynDlgEditor.h"

#include <algorithm>
#include <new>
#include <string>

#include "VynMarshal.h"
#include "VynTextSearch.h"

VYN_DEFINE_IDENTITY(VynDlgEditor, VynDlgControl, "VynNull", "Toolkit")

namespace {

const VynUnicodeString lineBreak(u"\r\n");

// The length of the break at text[i]: 2 for "\r\n", 1 for "\n" or "\r" alone.
std::size_t breakLength(std::u16string_view text, std::size_t i) {
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

// `text` with every "\n" or "\r" alone made "\r\n"; the text itself, shared, when
// it has no such break.
VynUnicodeString withCrLfBreaks(const VynUnicodeString& text) {
    const std::u16string_view units = text.View();
    std::u16string result;
    // End of the part of `text` already in `result`. It also tells whether a lone break was found,
    // since it is at least 1 after the first one. For "a\nb\r\nc" the loop appends "a\r\n" and
    // sets it to 2; the "\r\n" further on is left alone and goes over with the rest, "b\r\nc".
    std::size_t copied = 0;
    for (std::size_t i = VynFindLineBreak(units, 0); i != VynTextSearch::npos;) {
        const std::size_t length = breakLength(units, i);
        if (length == 1) {
            if (copied == 0) result.reserve(units.size() + units.size() / 8);
            result.append(units.substr(copied, i - copied)).append(u"\r\n");
            copied = i + 1;
        }
        i = VynFindLineBreak(units, i + length);
    }
    if (copied == 0) return text;
    result.append(units.substr(copied));
    return VynUnicodeString(std::move(result));
}

// Appends the position after every break of `lines`, whose breaks are "\r\n",
// plus `offset`.
void addStartsAfterBreaks(std::u16string_view lines, int offset, std::vector<int>& starts) {
    for (std::size_t i = VynFindLineBreak(lines, 0); i != VynTextSearch::npos;
         i = VynFindLineBreak(lines, i + 2))
        starts.push_back(offset + static_cast<int>(i) + 2);
}

} // namespace

// The base is built with NoLetter so that the slot receives an editor letter, not a plain control
// letter.
VynDlgEditor::VynDlgEditor(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style, NoLetter{}) {
    l_VynDialog* parentLetter = parent ? parent->GetLetterObject() : nullptr;
    SetLetterSlot(new (std::nothrow) l_VynDlgEditor(parentLetter, name, this, style));
}

// A password's text lives in secret storage, whatever brought it in.
void VynDlgEditor::Changed() {
    if (GetStyle() & VynDlgEditorPassword) _text.KeepSecret();
    // Setting the selection to itself clamps it to the text as it is now.
    SetSelection(_selectionStart, _selectionEnd);
}

int VynDlgEditor::TextLength() const { return _text.GetLengthInChar(); }

// Even an empty text gives one line here, starting at 0. Callers that want no lines clear
// _lineStarts instead.
void VynDlgEditor::Adopt(const VynUnicodeString& text) {
    _text = withCrLfBreaks(text);
    _lineStarts.assign(1, 0);
    addStartsAfterBreaks(_text.View(), 0, _lineStarts);
}

// Replaces `length` characters at `start` and mends the line table. `lines` must already have
// "\r\n" breaks, and neither end of the range may cut a break in two. Inserting "x\r\n" at 4 in
// "ab\r\ncd\r\nef" turns the starts 0, 4, 8 into 0, 4, 7, 11: 8 moves by 3, and 7 is new.
void VynDlgEditor::Splice(int start, int length, const VynUnicodeString& lines) {
    if (_lineStarts.empty()) _lineStarts.push_back(0);
    const int end = start + length;
    const int moved = lines.GetLengthInChar() - length;
    // The lines that start inside the replaced part go, those of `lines` come in.
    const auto first = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), start);
    const auto last = std::upper_bound(first, _lineStarts.end(), end);
    // Must come before the erase and insert below, which invalidate these iterators and would mix
    // in starts that are already right.
    for (auto later = last; later != _lineStarts.end(); ++later)
        *later += moved;
    std::vector<int> added;
    addStartsAfterBreaks(lines.View(), start, added);
    const auto at = _lineStarts.erase(first, last);
    _lineStarts.insert(at, added.begin(), added.end());
    _text.Replace(start, length, lines);
}

void VynDlgEditor::SetText(const VynUnicodeString& text, int notify) {
    if (text.IsEmpty()) {
        // An empty text has no lines at all, so GetLineCount gives 0.
        _text = VynUnicodeString();
        _lineStarts.clear();
    } else {
        Adopt(text);
    }
    _selectionStart = _selectionEnd = 0;
    Changed();
    if (notify == 1) SendNotification(this, &_modify);
}

VynUnicodeString VynDlgEditor::GetText() const { return _text; }

// Positions count a break as two characters; reversed ends are swapped and both are clamped to the
// text. Receivers are told last, when text, lines and selection agree.
void VynDlgEditor::ReplaceText(int start, int end, const VynUnicodeString& text, int notify) {
    const int length = TextLength();
    if (start > end) std::swap(start, end);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // A break cut in two joins the edit whole, so the seams read as in the whole text.
    const std::u16string_view old = _text.View();
    // Putting "x" at 2 in "a\r\nb" falls between "\r" and "\n". The range widens to 1..3 and the
    // edit becomes "\r" + "x" + "\n", which is normalized to "\r\nx\r\n"; the result is
    // "a\r\nx\r\nb".
    const int from = start > 0 && old[start - 1] == u'\r' ? start - 1 : start;
    const int to = end < length && old[end] == u'\n' ? end + 1 : end;
    // `old` looks into _text, so the edit is put together before Splice changes that text.
    const VynUnicodeString edit =
        VynUnicodeString(old.substr(from, start - from)) + text + VynUnicodeString(old.substr(end, to - end));
    Splice(from, to - from, withCrLfBreaks(edit));
    if (_text.IsEmpty()) _lineStarts.clear();
    _selectionStart = _selectionEnd = 0;
    Changed();
    if (notify == 1) SendNotification(this, &_modify);
}

void VynDlgEditor::SetSelection(int start, int end) {
    const int length = TextLength();
    if (start > end) std::swap(start, end);
    // With five characters, a selection from 9 to 2 becomes 2 to 5.
    _selectionStart = std::clamp(start, 0, length);
    _selectionEnd = std::clamp(end, 0, length);
}

void VynDlgEditor::GetSelection(int& start, int& end) const {
    start = _selectionStart;
    end = _selectionEnd;
}

int VynDlgEditor::GetLineCount() const { return static_cast<int>(_lineStarts.size()); }

void VynDlgEditor::GetLine(VynUnicodeString& out, int index) const {
    // An index without a line asks for start 0 and length 0, hence an empty string.
    out = _text.SubString(GetLineStart(index), GetLineLength(index)); // a password's stays secret
}

int VynDlgEditor::GetLineStart(int index) const {
    return index >= 0 && index < GetLineCount() ? _lineStarts[index] : 0;
}

int VynDlgEditor::GetLineLength(int index) const {
    if (index < 0 || index >= GetLineCount()) return 0;
    // The next line's start less its two-character break; the last line runs to the end of the
    // text.
    const int next = index + 1 < GetLineCount() ? _lineStarts[index + 1] - 2 : TextLength();
    return next - _lineStarts[index];
}

int VynDlgEditor::GetLineIndex(int position) const {
    if (position < 0) return -1;
    return static_cast<int>(std::upper_bound(_lineStarts.begin(), _lineStarts.end(), position) -
                            _lineStarts.begin()) -
           1;
}

// Lines come in as SetLine splits them: at least one, even from an empty text.
void VynDlgEditor::SetLine(const VynUnicodeString& text, int index) {
    if (_lineStarts.empty()) {
        Adopt(text);
    } else if (index >= 0 && index < GetLineCount()) {
        // An existing line is not replaced: the new lines go in front of it and push it down. Any
        // other index, negative ones included, adds them at the end.
        Splice(_lineStarts[index], 0, withCrLfBreaks(text) + lineBreak);
    } else {
        Splice(TextLength(), 0, lineBreak + withCrLfBreaks(text));
    }
    Changed();
}

// -1 clears everything, and so does removing the only line, which leaves no lines rather than one
// empty line. An index without a line changes nothing.
void VynDlgEditor::ClearLine(int index) {
    const int count = GetLineCount();
    if (index == -1 || (count == 1 && index == 0)) {
        _text = VynUnicodeString();
        _lineStarts.clear();
    } else if (index >= 0 && index + 1 < count) {
        Splice(_lineStarts[index], _lineStarts[index + 1] - _lineStarts[index], VynUnicodeString());
    } else if (index >= 0 && index < count) {
        // The last line goes with the break before it.
        Splice(_lineStarts[index] - 2, TextLength() - _lineStarts[index] + 2, VynUnicodeString());
    } else {
        return;
    }
    Changed();
}

void VynDlgEditor::WipeText() {
    // Must come first: ClearLine puts an empty string in _text, and Wipe would then find nothing
    // to erase.
    _text.Wipe();
    ClearLine(-1);
}

int VynDlgEditor::GetIntegerValue() const {
    int value = 0;
    // 0 also stands for a text that does not convert.
    return GetText().ConvertToNum(&value, "%d") ? value : 0;
}

void VynDlgEditor::SetIntegerValue(int value, int notify) {
    VynUnicodeString text;
    SetText(text.BuildFromNum(value), notify);
}

// 0 means no width set; the layout then uses its default for a one-line field.
void VynDlgEditor::SetVisibleTextWidth(int characters) { _visibleWidth = std::max(characters, 0); }
int VynDlgEditor::GetVisibleTextWidth() const { return _visibleWidth; }
void VynDlgEditor::SetKeepSelectionVisible(int keep) { _keepSelectionVisible = keep != 0; }
int VynDlgEditor::GetKeepSelectionVisible() const { return _keepSelectionVisible; }

void VynDlgEditor::SaveWidgetState(VynMarshal& marshal) {
    // A password writes nothing, and RestoreWidgetState reads nothing for it, so both sides stay
    // in step in the stream.
    if (GetStyle() & VynDlgEditorPassword) return;
    const VynUnicodeString text = GetText();
    marshal.Write(text.ConvertToChar(), text.GetLengthInByte());
}

int VynDlgEditor::RestoreWidgetState(VynMarshal& marshal) {
    if (GetStyle() & VynDlgEditorPassword) return 0;
    const int length = marshal.ReadNextLength();
    if (length < 0) return -1;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // The editor is changed only once all the bytes are in; a bad or short record leaves the old
    // text. Restoring sends no notification.
    if (marshal.Read(bytes.data(), length) != length) return -1;
    SetText(VynUnicodeString(VynString(bytes)), 0);
    return 0;
}

l_VynDlgEditor::l_VynDlgEditor(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                               std::uint64_t style)
    : l_VynDlgControl(parentLetter, name, envelope, style) {}
