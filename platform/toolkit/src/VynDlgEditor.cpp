#include "VynDlgEditor.h"

#include <algorithm>
#include <new>
#include <string>

#include "VynMarshal.h"

VYN_DEFINE_IDENTITY(VynDlgEditor, VynDlgControl, "VynNull", "Toolkit")

namespace {

// The lines of a text broken at "\r\n", "\n" or "\r"; at least one line.
std::vector<VynUnicodeString> splitLines(std::u16string_view text) {
    std::vector<VynUnicodeString> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

long long charactersOf(const std::vector<VynUnicodeString>& lines) {
    long long count = 0;
    for (const VynUnicodeString& line : lines)
        count += line.GetLengthInChar();
    return count;
}

} // namespace

VynDlgEditor::VynDlgEditor(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style, NoLetter{}) {
    l_VynDialog* parentLetter = parent ? parent->GetLetterObject() : nullptr;
    SetLetterSlot(new (std::nothrow) l_VynDlgEditor(parentLetter, name, this, style));
}

void VynDlgEditor::Changed() {
    _joinedValid = false;
    SetSelection(_selectionStart, _selectionEnd);
}

int VynDlgEditor::TextLength() const {
    const long long breaks = _lines.empty() ? 0 : 2 * static_cast<long long>(_lines.size() - 1);
    return static_cast<int>(_lineCharacters + breaks);
}

void VynDlgEditor::SetText(const VynUnicodeString& text, int notify) {
    _lines = text.IsEmpty() ? std::vector<VynUnicodeString>() : splitLines(text.View());
    _lineCharacters = charactersOf(_lines);
    _selectionStart = _selectionEnd = 0;
    Changed();
    if (notify == 1) SendNotification(this, &_modify);
}

VynUnicodeString VynDlgEditor::GetText() const {
    if (_joinedValid) return _joined;
    std::u16string text;
    text.reserve(static_cast<std::size_t>(TextLength()));
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        if (i) text += u"\r\n";
        text += _lines[i].View();
    }
    _joined = VynUnicodeString(std::u16string_view(text));
    _joinedValid = true;
    return _joined;
}

void VynDlgEditor::SetSelection(int start, int end) {
    const int length = TextLength();
    if (start > end) std::swap(start, end);
    _selectionStart = std::clamp(start, 0, length);
    _selectionEnd = std::clamp(end, 0, length);
}

void VynDlgEditor::GetSelection(int& start, int& end) const {
    start = _selectionStart;
    end = _selectionEnd;
}

int VynDlgEditor::GetLineCount() const { return static_cast<int>(_lines.size()); }

void VynDlgEditor::GetLine(VynUnicodeString& out, int index) const {
    out = index >= 0 && index < GetLineCount() ? _lines[index] : VynUnicodeString();
}

void VynDlgEditor::SetLine(const VynUnicodeString& text, int index) {
    std::vector<VynUnicodeString> lines = splitLines(text.View());
    const auto at = index >= 0 && index < GetLineCount() ? _lines.begin() + index : _lines.end();
    _lineCharacters += charactersOf(lines);
    _lines.insert(at, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    Changed();
}

void VynDlgEditor::ClearLine(int index) {
    if (index == -1) {
        _lines.clear();
        _lineCharacters = 0;
    } else if (index >= 0 && index < GetLineCount()) {
        _lineCharacters -= _lines[index].GetLengthInChar();
        _lines.erase(_lines.begin() + index);
    } else {
        return;
    }
    Changed();
}

void VynDlgEditor::WipeText() {
    for (VynUnicodeString& line : _lines)
        line.Wipe();
    _joined.Wipe();
    ClearLine(-1);
}

int VynDlgEditor::GetIntegerValue() const {
    int value = 0;
    return GetText().ConvertToNum(&value, "%d") ? value : 0;
}

void VynDlgEditor::SetIntegerValue(int value, int notify) {
    VynUnicodeString text;
    SetText(text.BuildFromNum(value), notify);
}

void VynDlgEditor::SetVisibleTextWidth(int characters) { _visibleWidth = std::max(characters, 0); }
int VynDlgEditor::GetVisibleTextWidth() const { return _visibleWidth; }
void VynDlgEditor::SetKeepSelectionVisible(int keep) { _keepSelectionVisible = keep != 0; }
int VynDlgEditor::GetKeepSelectionVisible() const { return _keepSelectionVisible; }

void VynDlgEditor::SaveWidgetState(VynMarshal& marshal) {
    if (GetStyle() & VynDlgEditorPassword) return;
    const VynUnicodeString text = GetText();
    marshal.Write(text.ConvertToChar(), text.GetLengthInByte());
}

int VynDlgEditor::RestoreWidgetState(VynMarshal& marshal) {
    if (GetStyle() & VynDlgEditorPassword) return 0;
    const int length = marshal.ReadNextLength();
    if (length < 0) return -1;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (marshal.Read(bytes.data(), length) != length) return -1;
    SetText(VynUnicodeString(VynString(bytes)), 0);
    return 0;
}

l_VynDlgEditor::l_VynDlgEditor(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                               std::uint64_t style)
    : l_VynDlgControl(parentLetter, name, envelope, style) {}
