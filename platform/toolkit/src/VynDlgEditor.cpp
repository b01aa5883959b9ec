#include "VynDlgEditor.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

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

// Appends the position after every break of `lines`, plus `offset`, while the
// breaks are "\r\n"; false at the first that is not.
bool addStartsAfterBreaks(std::u16string_view lines, int offset, std::vector<int>& starts) {
    bool crLf = true;
    std::size_t next = 0; // after the last break taken
    VynFindLineBreak(lines, 0, [&](std::size_t i) {
        if (i < next) return false; // the "\n" of a "\r\n"
        if (breakLength(lines, i) != 2) return !(crLf = false);
        starts.push_back(offset + static_cast<int>(i) + 2);
        next = i + 2;
        return false;
    });
    return crLf;
}

// `text` with its breaks made "\r\n" (the text itself, shared, when they are), after
// appending to `starts` the position of every line that a break starts, plus
// `offset`: one pass over a text whose breaks are already right, as most are.
VynUnicodeString indexedLines(const VynUnicodeString& text, int offset, std::vector<int>& starts) {
    const std::size_t known = starts.size();
    if (addStartsAfterBreaks(text.View(), offset, starts)) return text;
    starts.resize(known);
    VynUnicodeString lines = withCrLfBreaks(text);
    addStartsAfterBreaks(lines.View(), offset, starts);
    return lines;
}

// The journal keeps this many changes at most, and drops the oldest beyond the
// newest while the units they removed pass the budget.
constexpr std::size_t journalChanges = 4096;
constexpr long journalUnits = 1L << 24;

bool holdsBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

// The spare room a gap opens with beyond an edit's: a small part of the text or
// of its line index, so that reopening it, which moves what follows it, is rare.
std::size_t spareFor(std::size_t size) { return 1024 + size / 64; }

} // namespace

std::vector<VynDlgEditorEdit> VynDlgEditorChange::Inverse() const {
    std::vector<VynDlgEditorEdit> inverse;
    inverse.reserve(edits.size());
    int moved = 0;
    for (const VynDlgEditorEdit& edit : edits) {
        inverse.push_back({edit.start + moved, edit.insertedLength, edit.removedLength});
        moved += edit.insertedLength - edit.removedLength;
    }
    return inverse;
}

// The base is built with NoLetter so that the slot receives an editor letter, not a plain control
// letter.
VynDlgEditor::VynDlgEditor(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style, NoLetter{}) {
    l_VynDialog* parentLetter = parent ? parent->GetLetterObject() : nullptr;
    SetLetterSlot(new (std::nothrow) l_VynDlgEditor(parentLetter, name, this, style));
}

void VynDlgEditor::Changed() {
    Revised();
    KeepAppended();
    _pending.revision = _revision;
    Keep(std::exchange(_pending, {}));
}

// A password's text lives in secret storage, whatever brought it in.
void VynDlgEditor::Revised() {
    ++_revision;
    if (GetStyle() & VynDlgEditorPassword) _text.KeepSecret();
    SetSelection(_selectionStart, _selectionEnd);
}

// An append is kept as its place alone, and made a change of the journal only when
// the journal is read or another change follows: loading line by line allocates
// nothing per line. Appends that the journal could no longer hold are forgotten
// now and then, all before them with them.
void VynDlgEditor::Appended(int start) {
    if (GetStyle() & VynDlgEditorPassword) return Changed();
    Revised();
    if (_appended.empty()) _firstAppended = _revision;
    _appended.push_back({start, 0, GetTextLength() - start});
    if (_appended.size() < 2 * journalChanges) return;
    Forget();
    _appended.erase(_appended.begin(), _appended.begin() + journalChanges);
    _firstAppended += journalChanges;
}

void VynDlgEditor::KeepAppended() const {
    unsigned revision = _firstAppended;
    for (const VynDlgEditorEdit& edit : _appended)
        Keep({revision++, {edit}, VynUnicodeString(), true});
    _appended.clear();
}

// A password's changes are not kept: what they removed must not outlive a wipe.
void VynDlgEditor::Note(int start, const VynUnicodeString& removed, std::u16string_view inserted) {
    if (GetStyle() & VynDlgEditorPassword) return;
    _pending.edits.push_back({start, removed.GetLengthInChar(), static_cast<int>(inserted.size())});
    _pending.breaks = _pending.breaks || holdsBreak(removed.View()) || holdsBreak(inserted);
    if (_pending.edits.size() == 1)
        _pending.removed = removed; // shared: a whole text set anew costs no copy
    else
        _pending.removed.Append(removed);
}

void VynDlgEditor::Keep(VynDlgEditorChange change) const {
    if (GetStyle() & VynDlgEditorPassword) return Forget();
    _journalUnits += change.removed.GetLengthInChar();
    _journal.push_back(std::move(change));
    while (_journal.size() > journalChanges || (_journal.size() > 1 && _journalUnits > journalUnits)) {
        _journalUnits -= _journal.front().removed.GetLengthInChar();
        _journal.pop_front();
    }
}

void VynDlgEditor::Forget() const {
    _journal.clear();
    _journalUnits = 0;
}

bool VynDlgEditor::GetChangesSince(unsigned revision, std::vector<const VynDlgEditorChange*>& changes) const {
    changes.clear();
    if (revision == _revision) return true;
    KeepAppended();
    if (_journal.empty() || revision + 1 < _journal.front().revision || revision > _revision) return false;
    for (auto change = _journal.begin() + (revision + 1 - _journal.front().revision);
         change != _journal.end(); ++change)
        changes.push_back(&*change);
    return true;
}

// The changed range grows with each edit, mapped back into the text then.
bool VynDlgEditor::GetChangeSince(unsigned revision, int& start, int& removedLength,
                                  int& insertedLength) const {
    std::vector<const VynDlgEditorChange*> changes;
    if (!GetChangesSince(revision, changes)) return false;
    bool any = false;
    int from = 0, oldEnd = 0, newEnd = 0; // [from, oldEnd) then, [from, newEnd) now
    for (const VynDlgEditorChange* change : changes) {
        int moved = 0;
        for (const VynDlgEditorEdit& edit : change->edits) {
            const int at = edit.start + moved, removedEnd = at + edit.removedLength;
            if (!any) {
                from = at, oldEnd = removedEnd, newEnd = removedEnd;
                any = true;
            }
            oldEnd += std::max(0, removedEnd - newEnd);
            from = std::min(from, at);
            newEnd = std::max(newEnd, removedEnd) + edit.insertedLength - edit.removedLength;
            moved += edit.insertedLength - edit.removedLength;
        }
    }
    start = from;
    removedLength = oldEnd - from;
    insertedLength = newEnd - from;
    return true;
}

int VynDlgEditor::GetTextLength() const { return _text.GetLengthInChar() - _gapLength; }

const VynUnicodeString& VynDlgEditor::Closed() const {
    if (_gapLength > 0) {
        _unitsMoved += GetTextLength() - _gapStart;
        _text.Replace(_gapStart, _gapLength, VynUnicodeString());
        _gapLength = 0;
    }
    return _text;
}

// The units between the gap and `position` cross it, one equal-length replace in
// place.
void VynDlgEditor::MoveGapTo(int position) const {
    if (_gapLength == 0 || position == _gapStart) {
        _gapStart = position;
        return;
    }
    const std::u16string_view units = _text.View();
    const int gapEnd = _gapStart + _gapLength;
    if (position < _gapStart) {
        const int count = _gapStart - position;
        _text.Replace(gapEnd - count, count, VynUnicodeString(units.substr(position, count)));
        _unitsMoved += count;
    } else {
        const int count = position - _gapStart;
        _text.Replace(_gapStart, count, VynUnicodeString(units.substr(gapEnd, count)));
        _unitsMoved += count;
    }
    _gapStart = position;
}

void VynDlgEditor::OpenGap(int position, int length) {
    if (_gapLength >= length) return MoveGapTo(position);
    Closed();
    const int spare = length + static_cast<int>(spareFor(static_cast<std::size_t>(GetTextLength())));
    _unitsMoved += GetTextLength() - position;
    _text.Replace(position, 0, VynUnicodeString(std::u16string(static_cast<std::size_t>(spare), u'\0')));
    _gapStart = position;
    _gapLength = spare;
}

char16_t VynDlgEditor::UnitAt(int position) const {
    if (position < 0 || position >= GetTextLength()) return 0;
    return _text.GetChar(position < _gapStart ? position : position + _gapLength);
}

VynUnicodeString VynDlgEditor::Range(int start, int length) const {
    start = std::clamp(start, 0, GetTextLength());
    length = std::clamp(length, 0, GetTextLength() - start);
    const int before = std::clamp(_gapStart - start, 0, length); // the units before the gap
    VynUnicodeString part = _text.SubString(start, before);
    if (before < length) part.Append(_text.SubString(start + before + _gapLength, length - before));
    return part;
}

// The gap leaves the part by its nearer end.
std::u16string_view VynDlgEditor::GetUnits(int start, int length) const {
    start = std::clamp(start, 0, GetTextLength());
    length = std::clamp(length, 0, GetTextLength() - start);
    const int end = start + length;
    if (_gapLength > 0 && start < _gapStart && _gapStart < end)
        MoveGapTo(_gapStart - start < end - _gapStart ? start : end);
    return _text.View().substr(static_cast<std::size_t>(start < _gapStart ? start : start + _gapLength),
                               static_cast<std::size_t>(length));
}

std::size_t VynDlgEditor::LineStarts::UpTo(int position) const {
    const auto gap = _starts.begin() + static_cast<std::ptrdiff_t>(_gapStart);
    const auto after = gap + static_cast<std::ptrdiff_t>(_gapLength);
    if (after == _starts.end() || position < static_cast<long>(*after) + _shift)
        return static_cast<std::size_t>(std::upper_bound(_starts.begin(), gap, position) - _starts.begin());
    const long stored = static_cast<long>(position) - _shift; // as the entries after the gap hold it
    return _gapStart + static_cast<std::size_t>(std::upper_bound(after, _starts.end(), stored) - after);
}

// The entries that cross the gap take the shift in or out.
void VynDlgEditor::LineStarts::MoveGapTo(std::size_t index) {
    for (; _gapStart > index; ++_moved) {
        --_gapStart;
        _starts[_gapStart + _gapLength] = _starts[_gapStart] - _shift;
    }
    for (; _gapStart < index; ++_gapStart, ++_moved)
        _starts[_gapStart] = _starts[_gapStart + _gapLength] + _shift;
}

// The gap goes after the replaced entries, takes them in and gives out the added
// ones; a gap too small first grows, moving the entries after it once.
void VynDlgEditor::LineStarts::Replace(std::size_t first, std::size_t last, const std::vector<int>& added,
                                       int moved) {
    MoveGapTo(last);
    _gapStart = first;
    _gapLength += last - first;
    if (_gapLength < added.size()) {
        const std::size_t spare = added.size() + spareFor(Size());
        _moved += static_cast<long>(Size() - _gapStart);
        _starts.insert(_starts.begin() + static_cast<std::ptrdiff_t>(_gapStart + _gapLength), spare, 0);
        _gapLength += spare;
    }
    std::copy(added.begin(), added.end(), _starts.begin() + static_cast<std::ptrdiff_t>(_gapStart));
    _gapStart += added.size();
    _gapLength -= added.size();
    _shift += moved;
}

std::vector<int>& VynDlgEditor::LineStarts::Settled() {
    MoveGapTo(Size());
    _starts.resize(Size());
    _gapLength = 0;
    _shift = 0;
    return _starts;
}

std::vector<int>& VynDlgEditor::LineStarts::Reset() {
    _starts.clear();
    _gapStart = _gapLength = 0;
    _shift = 0;
    return _starts;
}

void VynDlgEditor::Adopt(const VynUnicodeString& text) {
    std::vector<int>& starts = _lineStarts.Reset();
    starts.assign(1, 0);
    const VynUnicodeString lines = indexedLines(text, 0, starts);
    Note(0, Closed(), lines.View());
    _text = lines;
}

// The text grows in place, geometrically, and the index by the new lines' entries:
// loading line by line costs about what appending to one string does.
void VynDlgEditor::AppendLines(const VynUnicodeString& text) {
    Closed();
    const int end = GetTextLength();
    std::vector<int>& starts = _lineStarts.Settled();
    const int start = end + lineBreak.GetLengthInChar();
    starts.push_back(start);
    const VynUnicodeString lines = indexedLines(text, start, starts);
    _text.Append(lineBreak).Append(lines);
    Appended(end);
}

// The edit is made at the gap of the text and at that of the line index, and the
// lines after it take its shift lazily.
void VynDlgEditor::Splice(int start, int length, const VynUnicodeString& lines) {
    if (_lineStarts.Empty()) _lineStarts.Reset().assign(1, 0); // a text emptied by an edit
    const int inserted = lines.GetLengthInChar();
    // The lines that start inside the replaced part go, those of `lines` come in.
    const std::size_t first = _lineStarts.UpTo(start),
                      last = std::max(first, _lineStarts.UpTo(start + length));
    std::vector<int> added;
    addStartsAfterBreaks(lines.View(), start, added);
    _lineStarts.Replace(first, last, added, inserted - length);
    Note(start, Range(start, length), lines.View());
    SpliceText(start, length, lines);
}

void VynDlgEditor::SpliceText(int start, int length, const VynUnicodeString& units) {
    const int inserted = units.GetLengthInChar();
    MoveGapTo(start);
    _gapLength += length; // the removed units join the gap: an edit that grows nothing needs no room
    OpenGap(start, inserted);
    _text.Replace(_gapStart, inserted, units);
    _gapStart += inserted;
    _gapLength -= inserted;
}

// Empties the text and its index.
void VynDlgEditor::Clear() {
    Note(0, Closed(), {});
    _text = VynUnicodeString();
    _lineStarts.Reset();
}

void VynDlgEditor::SetText(const VynUnicodeString& text, int notify) {
    if (text.IsEmpty()) {
        Clear();
    } else {
        Adopt(text);
    }
    _selectionStart = _selectionEnd = 0;
    Changed();
    if (notify == 1) SendNotification(this, &_modify);
}

VynUnicodeString VynDlgEditor::GetText() const { return Closed(); }

void VynDlgEditor::ReplaceText(int start, int end, const VynUnicodeString& text, int notify) {
    const int length = GetTextLength();
    if (start > end) std::swap(start, end);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // A break cut in two joins the edit whole, so the seams read as in the whole text.
    const int from = start > 0 && UnitAt(start - 1) == u'\r' ? start - 1 : start;
    const int to = end < length && UnitAt(end) == u'\n' ? end + 1 : end;
    const VynUnicodeString edit = Range(from, start - from) + text + Range(end, to - end);
    Splice(from, to - from, withCrLfBreaks(edit));
    if (GetTextLength() == 0) _lineStarts.Reset();
    _selectionStart = _selectionEnd = 0;
    Changed();
    if (notify == 1) SendNotification(this, &_modify);
}

int VynDlgEditor::ReplaceAll(const VynTextSearch& search, const VynUnicodeString& replacement, int start,
                             int end, int notify) {
    const int length = GetTextLength();
    if (start > end) std::swap(start, end);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    const std::u16string_view region = GetUnits(start, end - start);
    const int found = static_cast<int>(search.Length()), inserted = replacement.GetLengthInChar();
    std::vector<VynDlgEditorEdit> edits;
    std::u16string removed;
    search.Forward(region, 0, [&](std::size_t at) {
        edits.push_back({start + static_cast<int>(at), found, inserted});
        removed.append(region.substr(at, search.Length()));
        return false;
    });
    const int count = static_cast<int>(edits.size());
    if (count > 0 && !holdsBreak(removed) && !holdsBreak(replacement.View())) {
        ShiftLineStarts(edits);
        NoteEdits(std::move(edits), VynUnicodeString(std::move(removed)), false);
        ReplaceIn(start, region, search, replacement, count);
    } else if (count > 0) { // lines come or go: the text is made and indexed anew
        const VynUnicodeString lines = withCrLfBreaks(replacement);
        std::u16string inserted;
        for (VynDlgEditorEdit& edit : edits) {
            edit.insertedLength = lines.GetLengthInChar();
            inserted.append(lines.View());
        }
        RebuildWith(edits, inserted);
    }
    Changed(); // even when nothing was found: the change tells how many were replaced
    if (notify == 1) SendNotification(this, &_modify);
    return count;
}

// The occurrences of `region`, the units of the text from `start` where they lie
// in the buffer, replaced. Equal lengths are written over them. Other lengths are
// made at the gap when that moves fewer units than making the text whole and
// replacing in place, which moves all the text after the region.
void VynDlgEditor::ReplaceIn(int start, std::u16string_view region, const VynTextSearch& search,
                             const VynUnicodeString& replacement, int count) {
    const int length = static_cast<int>(region.size());
    const int at = static_cast<int>(region.data() - _text.View().data());
    const int grown = count * (replacement.GetLengthInChar() - static_cast<int>(search.Length()));
    if (grown == 0) {
        _text.ReplaceAll(search, replacement, at, at + length);
        return;
    }
    const long atGap = (_gapLength > 0 ? std::abs(_gapStart - start) : 0) + 2L * length + grown;
    const long whole = (_gapLength > 0 ? GetTextLength() - _gapStart : 0) + GetTextLength() - start;
    if (atGap >= whole) {
        Closed();
        _text.ReplaceAll(search, replacement, start, start + length);
        return;
    }
    std::u16string made;
    made.reserve(static_cast<std::size_t>(length + grown));
    search.AppendReplaced(made, region, replacement.View());
    SpliceText(start, length, VynUnicodeString(std::move(made)));
}

// The line starts between the first edit and the last, which hold no break, move by
// what the edits before each added; those after the last take the whole shift, lazily.
void VynDlgEditor::ShiftLineStarts(const std::vector<VynDlgEditorEdit>& edits) {
    const int moved = edits.front().insertedLength - edits.front().removedLength;
    if (moved == 0) return;
    const std::size_t first = _lineStarts.UpTo(edits.front().start),
                      last = _lineStarts.UpTo(edits.back().start);
    std::vector<int> shifted;
    shifted.reserve(last - first);
    std::size_t before = 0;
    for (std::size_t line = first; line < last; ++line) {
        const int start = _lineStarts[line];
        while (edits[before].start < start)
            ++before;
        shifted.push_back(start + static_cast<int>(before) * moved);
    }
    _lineStarts.Replace(first, last, shifted, static_cast<int>(edits.size()) * moved);
}

void VynDlgEditor::NoteEdits(std::vector<VynDlgEditorEdit> edits, const VynUnicodeString& removed,
                             bool breaks) {
    if (GetStyle() & VynDlgEditorPassword) return;
    _pending.edits = std::move(edits);
    _pending.removed = removed;
    _pending.breaks = breaks;
}

// Edits that hold no break are made where they are: of equal lengths over the text
// itself, else one after the other at the gap, which crosses the text between them
// once; the change then holds their units alone. Only edits with breaks make the
// text anew.
void VynDlgEditor::ReplaceRanges(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted,
                                 int notify) {
    const bool breaks =
        holdsBreak(inserted) || std::any_of(edits.begin(), edits.end(), [&](const auto& edit) {
            return holdsBreak(GetUnits(edit.start, edit.removedLength));
        });
    const bool sameLengths = std::all_of(edits.begin(), edits.end(), [](const VynDlgEditorEdit& edit) {
        return edit.removedLength == edit.insertedLength;
    });
    if (edits.size() == 1 || (!breaks && !sameLengths))
        SpliceEach(edits, inserted);
    else if (!breaks)
        OverwriteEach(edits, inserted);
    else
        RebuildWith(edits, inserted);
    if (GetTextLength() == 0) _lineStarts.Reset();
    _selectionStart = _selectionEnd = 0;
    Changed();
    if (notify == 1) SendNotification(this, &_modify);
}

// The gap opens once at most, with room for what the text grows by at most.
void VynDlgEditor::SpliceEach(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted) {
    int room = 0, grown = 0;
    for (const VynDlgEditorEdit& edit : edits)
        room = std::max(room, grown += edit.insertedLength - edit.removedLength);
    if (room > 0) OpenGap(edits.front().start, room);
    int moved = 0;
    std::size_t taken = 0;
    for (const VynDlgEditorEdit& edit : edits) {
        Splice(edit.start + moved, edit.removedLength,
               VynUnicodeString(inserted.substr(taken, edit.insertedLength)));
        taken += edit.insertedLength;
        moved += edit.insertedLength - edit.removedLength;
    }
    if (!_pending.edits.empty()) _pending.edits = edits; // as a change tells them: in the text before it
}

// Each edit is written where it lies in the buffer, the gap leaving it by its nearer end.
void VynDlgEditor::OverwriteEach(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted) {
    std::u16string removed;
    std::size_t taken = 0;
    for (const VynDlgEditorEdit& edit : edits) {
        const std::u16string_view units = GetUnits(edit.start, edit.removedLength);
        removed.append(units);
        _text.Replace(static_cast<int>(units.data() - _text.View().data()), edit.removedLength,
                      VynUnicodeString(inserted.substr(taken, edit.insertedLength)));
        taken += edit.insertedLength;
    }
    NoteEdits(edits, VynUnicodeString(std::move(removed)), false);
}

// The edited text made in one pass, and indexed anew.
void VynDlgEditor::RebuildWith(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted) {
    const std::u16string_view text = Closed().View();
    std::u16string result, removed;
    std::size_t read = 0, taken = 0;
    for (const VynDlgEditorEdit& edit : edits) {
        const auto at = static_cast<std::size_t>(edit.start);
        result.append(text.substr(read, at - read)).append(inserted.substr(taken, edit.insertedLength));
        removed.append(text.substr(at, edit.removedLength));
        read = at + edit.removedLength;
        taken += edit.insertedLength;
    }
    result.append(text.substr(read));
    const VynUnicodeString before = _text, made(std::move(result));
    std::vector<int>& starts = _lineStarts.Reset();
    starts.assign(1, 0);
    _text = indexedLines(made, 0, starts);
    // A break that the edits cut in two was made whole: the change is then the whole text's.
    const bool breaks = holdsBreak(removed) || holdsBreak(inserted);
    if (_text.View().data() == made.View().data())
        NoteEdits(edits, VynUnicodeString(std::move(removed)), breaks);
    else
        NoteEdits({{0, before.GetLengthInChar(), GetTextLength()}}, before, true);
}

void VynDlgEditor::SetSelection(int start, int end) {
    const int length = GetTextLength();
    if (start > end) std::swap(start, end);
    _selectionStart = std::clamp(start, 0, length);
    _selectionEnd = std::clamp(end, 0, length);
}

void VynDlgEditor::GetSelection(int& start, int& end) const {
    start = _selectionStart;
    end = _selectionEnd;
}

int VynDlgEditor::GetLineCount() const { return static_cast<int>(_lineStarts.Size()); }

void VynDlgEditor::GetLine(VynUnicodeString& out, int index) const {
    out = Range(GetLineStart(index), GetLineLength(index)); // a password's stays secret
}

int VynDlgEditor::GetLineStart(int index) const {
    return index >= 0 && index < GetLineCount() ? _lineStarts[static_cast<std::size_t>(index)] : 0;
}

int VynDlgEditor::GetLineLength(int index) const {
    if (index < 0 || index >= GetLineCount()) return 0;
    const int next = index + 1 < GetLineCount() ? GetLineStart(index + 1) - 2 : GetTextLength();
    return next - GetLineStart(index);
}

int VynDlgEditor::GetLineIndex(int position) const {
    if (position < 0) return -1;
    return static_cast<int>(_lineStarts.UpTo(position)) - 1;
}

// Lines come in as SetLine splits them: at least one, even from an empty text.
void VynDlgEditor::SetLine(const VynUnicodeString& text, int index) {
    if (_lineStarts.Empty()) {
        Adopt(text);
    } else if (index >= 0 && index < GetLineCount()) {
        Splice(GetLineStart(index), 0, withCrLfBreaks(text) + lineBreak);
    } else {
        return AppendLines(text);
    }
    Changed();
}

void VynDlgEditor::ClearLine(int index) {
    const int count = GetLineCount();
    if (index == -1 || (count == 1 && index == 0)) {
        Clear();
    } else if (index >= 0 && index + 1 < count) {
        Splice(GetLineStart(index), GetLineStart(index + 1) - GetLineStart(index), VynUnicodeString());
    } else if (index >= 0 && index < count) {
        // The last line goes with the break before it.
        Splice(GetLineStart(index) - 2, GetTextLength() - GetLineStart(index) + 2, VynUnicodeString());
    } else {
        return;
    }
    Changed();
}

// Nothing of the wiped text stays in the journal.
void VynDlgEditor::WipeText() {
    _text.Wipe();
    _gapStart = _gapLength = 0;
    ClearLine(-1);
    Forget();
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
