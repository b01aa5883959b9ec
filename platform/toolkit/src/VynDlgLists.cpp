/*
 * Keeps the lines, selection and numeric value of three controls, and keeps them valid as contents
 * change. A selection is stored as zero-based line indices, so inserting or removing a line must
 * shift the indices too. The selection and value setters send a notification just when their
 * notify argument is 1, after the new state is stored. Restoring reads what saving wrote, in the
 * same order, and checks it against the current lines or range, so the lines must be filled in
 * first. A failed restore returns -1 and leaves the control as it was.
 */
#include "VynDlgLists.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VynMarshal.h"

VYN_DEFINE_IDENTITY(VynDlgSelectorList, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgCombo, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgSpinner, VynDlgControl, "VynNull", "Toolkit")

namespace {

bool isIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// Where SetLine inserts: the index when it exists, otherwise the end.
template <class List> auto insertionPoint(List& list, int index) {
    return isIndex(index, list.size()) ? list.begin() + index : list.end();
}

// An index that does not exist yields empty text, so the caller's old text never survives.
void getEntry(const std::vector<VynUnicodeString>& entries, VynUnicodeString& text, int index) {
    text = isIndex(index, entries.size()) ? entries[index] : VynUnicodeString();
}

} // namespace

VynDlgSelectorList::VynDlgSelectorList(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

int VynDlgSelectorList::GetLineCount() const { return static_cast<int>(_lines.size()); }

void VynDlgSelectorList::GetLine(VynUnicodeString& text, int line) const { getEntry(_lines, text, line); }

// Selected lines at or below the new one move down with it.
void VynDlgSelectorList::SetLine(const VynUnicodeString& text, int line, int) {
    const int at = isIndex(line, _lines.size()) ? line : GetLineCount();
    _lines.insert(insertionPoint(_lines, line), text);
    for (int& selected : _selected)
        if (selected >= at) ++selected;
}

// -1 removes all lines; other indices that do not exist are ignored.
void VynDlgSelectorList::ClearLine(int line) {
    if (line == -1) {
        _lines.clear();
        _selected.clear();
        return;
    }
    if (!isIndex(line, _lines.size())) return;
    _lines.erase(_lines.begin() + line);
    // Dropped before the shift, or the index would pass to the line that moves up. With 1, 2 and 4
    // selected, clearing 2 leaves 1 and 3.
    _selected.erase(std::remove(_selected.begin(), _selected.end(), line), _selected.end());
    for (int& selected : _selected)
        if (selected > line) --selected;
}

int VynDlgSelectorList::GetSelectCount() const { return static_cast<int>(_selected.size()); }

// A buffer that is too short receives the lowest indices, since Select stores them sorted.
int VynDlgSelectorList::GetSelect(int* lines, int count) const {
    if (!lines || count <= 0) return 0;
    const int written = std::min(count, GetSelectCount());
    std::copy_n(_selected.begin(), written, lines);
    return written;
}

// Callers must have checked the indices already. Here {3, 1, 3} becomes {1, 3}.
void VynDlgSelectorList::Select(std::vector<int> lines, int notify) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    _selected = std::move(lines);
    if (notify == 1) SendNotification(this, &_select);
}

// Skips indices that do not exist. A null array or no valid index clears the selection, and still
// notifies when asked.
void VynDlgSelectorList::SetSelect(int* lines, int count, int notify) {
    std::vector<int> selection;
    for (int i = 0; lines && i < count; ++i)
        if (isIndex(lines[i], _lines.size())) selection.push_back(lines[i]);
    Select(std::move(selection), notify);
}

// Each text picks the first line equal to it. If none matches, the old selection stays and nothing
// is sent, unlike the index overload.
int VynDlgSelectorList::SetSelect(VynUnicodeString* texts, int count, int notify) {
    std::vector<int> selection;
    for (int i = 0; texts && i < count; ++i) {
        auto found = std::find(_lines.begin(), _lines.end(), texts[i]);
        if (found != _lines.end()) selection.push_back(static_cast<int>(found - _lines.begin()));
    }
    if (selection.empty()) return 0;
    Select(std::move(selection), notify);
    return GetSelectCount();
}

void VynDlgSelectorList::ClearSelect() { _selected.clear(); }

void VynDlgSelectorList::SaveWidgetState(VynMarshal& marshal) {
    marshal << static_cast<short>(_selected.size());
    for (int line : _selected)
        marshal << static_cast<short>(line);
}

// Lines that do not exist make the stream corrupt.
int VynDlgSelectorList::RestoreWidgetState(VynMarshal& marshal) {
    short count = -1;
    marshal >> count;
    if (count < 0) return -1;
    // Collected aside, so that a bad index can return with the old selection intact.
    std::vector<int> selection;
    for (short i = 0; i < count; ++i) {
        short line = -1;
        marshal >> line;
        if (!isIndex(line, _lines.size())) return -1;
        selection.push_back(line);
    }
    Select(std::move(selection), 0);
    return 0;
}

VynDlgCombo::VynDlgCombo(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

void VynDlgCombo::SetLine(const VynUnicodeString& text, int index, int) {
    // Tested against the size before the insert, so an append moves nothing. With no selection, -1
    // is below any valid index and stays -1.
    if (isIndex(index, _entries.size()) && _selected >= index) ++_selected;
    _entries.insert(insertionPoint(_entries, index), text);
}

int VynDlgCombo::GetLineCount() const { return static_cast<int>(_entries.size()); }
void VynDlgCombo::GetLine(VynUnicodeString& text, int index) const { getEntry(_entries, text, index); }

void VynDlgCombo::SetSelect(int index, int notify) {
    if (index != -1 && !isIndex(index, _entries.size())) return;
    _selected = index;
    if (notify == 1) SendNotification(this, &_select);
}

int VynDlgCombo::GetSelect() const { return _selected; }

void VynDlgCombo::SaveWidgetState(VynMarshal& marshal) { marshal << static_cast<short>(_selected); }

int VynDlgCombo::RestoreWidgetState(VynMarshal& marshal) {
    // -1 is a valid saved state, so the starting value must be one that the check below rejects.
    short index = -2;
    marshal >> index;
    if (index != -1 && !isIndex(index, _entries.size())) return -1;
    _selected = index;
    return 0;
}

VynDlgSpinner::VynDlgSpinner(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style), _minimum(std::numeric_limits<double>::lowest()),
      _maximum(std::numeric_limits<double>::max()) {}

// The bounds may come in either order, and the current value is pulled in without a notification:
// 50 under the range (10, 0) becomes 10.
void VynDlgSpinner::SetRange(double minimum, double maximum, int, int) {
    if (std::isnan(minimum) || std::isnan(maximum)) return;
    _minimum = std::min(minimum, maximum);
    _maximum = std::max(minimum, maximum);
    _value = std::clamp(_value, _minimum, _maximum);
}

void VynDlgSpinner::SetFormat(const char* format) { _format = format ? format : ""; }

void VynDlgSpinner::SetCurrentValue(double value, int notify) {
    // NaN compares false with both bounds and would pass through the clamp unchanged.
    if (std::isnan(value)) return;
    _value = std::clamp(value, _minimum, _maximum);
    if (notify == 1) SendNotification(this, &_modify);
}

double VynDlgSpinner::GetCurrentValue() const { return _value; }

void VynDlgSpinner::SaveWidgetState(VynMarshal& marshal) { marshal.Write(&_value, sizeof _value); }

int VynDlgSpinner::RestoreWidgetState(VynMarshal& marshal) {
    double value = 0;
    // The length is checked first, so a value of another size is never read into the double.
    if (marshal.ReadNextLength() != sizeof value || marshal.Read(&value, sizeof value) != sizeof value)
        return -1;
    if (std::isnan(value)) return -1;
    _value = std::clamp(value, _minimum, _maximum);
    return 0;
}
