#pragma once
#include <deque>
#include <vector>

#include "VynDlgControl.h"

class VynTextSearch;

/// Editor styles.
enum : std::uint64_t {
    VynDlgEditorMultiLine = 0x40000000,  ///< several lines of text
    VynDlgEditorReadOnly = 0x4000000,    ///< the user cannot type; the program still sets the text
    VynDlgEditorLineOriented = 0x80000,  ///< a line-oriented text (lines can be addressed by number)
    VynDlgEditorIntegerField = 0x200000, ///< holds a whole number, read by GetIntegerValue
    VynDlgEditorPassword = 0x40000,      ///< shown masked; never saved, never printed
};

/// One replacement of a change: the `removedLength` units at `start` became
/// `insertedLength` units. Positions count in the text before the change; the
/// replacements of one change are ascending and apart.
struct VynDlgEditorEdit {
    int start = 0;          ///< where it starts
    int removedLength = 0;  ///< the units it removed
    int insertedLength = 0; ///< the units it inserted
};

/// A change of an editor's text, made by one call: its replacements, and the units
/// they removed, one after the other.
struct VynDlgEditorChange {
    unsigned revision = 0;               ///< the revision it made
    std::vector<VynDlgEditorEdit> edits; ///< its replacements
    VynUnicodeString removed;            ///< the units the replacements removed, in order
    bool breaks = false;                 ///< a line break was removed or inserted
    /// The edits that take the change back, in the text after it.
    std::vector<VynDlgEditorEdit> Inverse() const;
};

/// A text field. The text is kept as one UTF-16 buffer whose breaks are all "\r\n",
/// with a gap of spare units where the last edit was, and the position of every
/// line's first character in an index with a gap of spare entries there too, whose
/// entries after it carry their shift lazily: an edit costs what it changes plus
/// the distance from the last one (a key at the caret, Enter included, moves no
/// text and no other line's entry), line and position conversions are binary
/// searches, and GetLine and GetUnits read a part at the cost of that part. GetText
/// closes the gap, moving the text after it once, and then hands out a shared copy
/// in constant time until the next edit: what runs per key reads lines or units,
/// never the whole text. SetText accepts "\r\n",
/// "\n" or "\r" breaks, so lines and text round-trip exactly (a trailing break is a
/// last, empty line). An empty text has no line; a text made of lines has at least
/// one, which may be empty. Positions count characters of GetText() from 0, each
/// break being two characters.
class VynDlgEditor : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgEditor)
public:
    /// An empty editor named `name` in `parent`, with the VynDlgEditor bits of `style`.
    VynDlgEditor(VynDialog* parent, const VynString& name, std::uint64_t style);

    /// `notify` 1 emits the modify notification as when the user changes the text.
    /// The caret goes to the top.
    void SetText(const VynUnicodeString& text, int notify);
    /// The whole text; after an edit it costs the move of the text after the edit
    /// once, then it is constant time, shared until the text changes.
    VynUnicodeString GetText() const;
    int GetTextLength() const; ///< the units of the text, each break two; constant time
    /// The units [start, start + length) (clamped to the text), valid until the
    /// editor's text is next changed or read: the cost of the part, or of the
    /// distance from the last edit when the part holds it. A password's stay in
    /// its secret storage.
    std::u16string_view GetUnits(int start, int length) const;
    /// The units the editor has moved in its buffer since it was made, to open,
    /// move and close its gap: what an edit cost, for tests and profiles.
    long GetUnitsMoved() const { return _unitsMoved; }
    /// The line-start entries the editor has moved or shifted since it was made, to
    /// open and move the gap of its line index: what a break added or removed cost.
    long GetLineStartsMoved() const { return _lineStarts.Moved(); }
    /// Replaces the characters [start, end) by `text` with the result SetText of the
    /// edited text would give, breaks, caret and notification included; the cost
    /// follows the edit. Arguments are ordered and clamped to the text.
    void ReplaceText(int start, int end, const VynUnicodeString& text, int notify);

    /// Selects [start, end); arguments are ordered and clamped to the text.
    void SetSelection(int start, int end);
    /// The selection [start, end); start equals end for the caret alone.
    void GetSelection(int& start, int& end) const;

    /// Replaces every occurrence that `search` finds in [start, end) (ordered and
    /// clamped) by `replacement`, as one change; returns how many. Where neither
    /// holds a break, the text is edited where it lies (an equal length touches
    /// only the range; another length costs the range and its distance from the
    /// last edit, or the move of the text after it once when that is less) and
    /// the change keeps only the replaced units. The caret stays where it is.
    int ReplaceAll(const VynTextSearch& search, const VynUnicodeString& replacement, int start, int end,
                   int notify);
    /// Makes `edits` (ascending and apart, in the text as it is) as one change, each
    /// range taking the next insertedLength units of `inserted`: an undo or a redo.
    /// Where none holds a break, the text is edited in place (the text from the
    /// first edit to the last crosses the gap once) and the change keeps only the
    /// replaced units. The caret goes to the top.
    void ReplaceRanges(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted, int notify);

    /// Changes with every change of the text, so that a view of it knows when to
    /// catch up without comparing texts.
    unsigned GetRevision() const { return _revision; }
    /// The changes made after `revision`, oldest first; false when the editor no
    /// longer knows them all (it keeps the last ones, and none of a password).
    bool GetChangesSince(unsigned revision, std::vector<const VynDlgEditorChange*>& changes) const;
    /// What changed since `revision` as one range: [start, start + removedLength)
    /// of the text then is [start, start + insertedLength) now; false when unknown.
    bool GetChangeSince(unsigned revision, int& start, int& removedLength, int& insertedLength) const;

    /// The number of lines of the text.
    int GetLineCount() const;
    void GetLine(VynUnicodeString& out, int index) const; ///< empty outside 0..count-1
    int GetLineStart(int index) const;                    ///< its first position; 0 outside
    int GetLineLength(int index) const;                   ///< without its break; 0 outside
    /// The index of the line that holds `position`, each line owning the break
    /// after it: the last line starting at or before it; -1 when there is no line
    /// or the position is negative.
    int GetLineIndex(int position) const;
    /// Inserts `text` as line `index` (from 0), or appends it when `index` is -1 or
    /// past the end; a text with breaks makes as many lines.
    void SetLine(const VynUnicodeString& text, int index);
    void ClearLine(int index); ///< -1 removes every line
    /// Overwrites the text's storage (what no copy handed out still shares), then
    /// empties the editor without notifying: for a password that must not linger.
    void WipeText();

    int GetIntegerValue() const; ///< 0 when the text is not a number
    /// Shows `value` in decimal, as SetText(text, notify).
    void SetIntegerValue(int value, int notify);

    /// The width the field shows, in characters; a negative width counts as 0.
    void SetVisibleTextWidth(int characters);
    /// The width set by SetVisibleTextWidth; 0 when none was set.
    int GetVisibleTextWidth() const;
    /// Keeps the selection shown while another window has the focus.
    void SetKeepSelectionVisible(int keep);
    /// Non-zero when the selection stays shown without the focus.
    int GetKeepSelectionVisible() const;

    VynNotification* GetEditModifyNotification() { return &_modify; }       ///< after each change
    VynNotification* GetEditModifyExtNotification() { return &_modifyExt; } ///< when validated

    /// The text as one block (UTF-8); nothing at all for a password field.
    void SaveWidgetState(VynMarshal& marshal) override;
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    /// The position of every line's first character, ascending, 0 first; empty when
    /// there is no line. Spare entries, a gap, follow the lines of the last edit,
    /// and the entries after the gap are short of a shift: an edit there changes
    /// the shift instead of the entries, and moving the gap costs the entries it
    /// crosses. Reading an entry is constant time, finding a position a binary search.
    class LineStarts {
    public:
        std::size_t Size() const { return _starts.size() - _gapLength; }
        bool Empty() const { return Size() == 0; }
        int operator[](std::size_t index) const {
            return index < _gapStart ? _starts[index] : _starts[index + _gapLength] + _shift;
        }
        std::size_t UpTo(int position) const; ///< the number of entries at or before it
        /// Replaces the entries [first, last) by `added` (positions in the text
        /// after the edit), the entries after them moving by `moved`.
        void Replace(std::size_t first, std::size_t last, const std::vector<int>& added, int moved);
        /// The entries as a plain vector, whole and without a gap, for what
        /// rewrites or appends to them; valid until the next Replace.
        std::vector<int>& Settled();
        std::vector<int>& Reset();            ///< no entry: for a text indexed anew
        long Moved() const { return _moved; } ///< the entries moved or shifted so far

    private:
        void MoveGapTo(std::size_t index);

        std::vector<int> _starts; ///< with `_gapLength` spare entries at `_gapStart`
        std::size_t _gapStart = 0;
        std::size_t _gapLength = 0;
        int _shift = 0; ///< what the entries after the gap are short of
        long _moved = 0;
    };

    void Changed(); ///< after every change of the lines but an append: into the journal
    void Revised(); ///< after every change: a new revision, selection clamped, a password kept secret
    void Appended(int start);  ///< after lines were appended from `start`
    void KeepAppended() const; ///< the appends not yet in the journal put there, in order
    void Forget() const;       ///< every change the journal holds
    /// Notes, before a change, that the `removed` units at `start` become
    /// `insertedLength` units, for GetChangesSince.
    void Note(int start, const VynUnicodeString& removed, std::u16string_view inserted);
    void Keep(VynDlgEditorChange change) const; ///< into the journal, the oldest forgotten
    void NoteEdits(std::vector<VynDlgEditorEdit> edits, const VynUnicodeString& removed, bool breaks);
    void ShiftLineStarts(const std::vector<VynDlgEditorEdit>& edits); ///< alike, without breaks
    void ReplaceIn(int start, std::u16string_view region, const VynTextSearch& search,
                   const VynUnicodeString& replacement, int count);
    /// ReplaceRanges's ways: each edit in turn at the gap, each written over the
    /// text (equal lengths, no break), or the text made anew.
    void SpliceEach(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted);
    void OverwriteEach(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted);
    void RebuildWith(const std::vector<VynDlgEditorEdit>& edits, std::u16string_view inserted);
    /// The buffer with the gap closed: the text itself.
    const VynUnicodeString& Closed() const;
    /// The gap moved to `position` (a position of the text).
    void MoveGapTo(int position) const;
    /// The gap at `position`, `length` units at least.
    void OpenGap(int position, int length);
    char16_t UnitAt(int position) const;                 ///< 0 outside the text
    VynUnicodeString Range(int start, int length) const; ///< a copy; clamped
    void Clear();
    void Adopt(const VynUnicodeString& text);       ///< the whole text, as lines
    void AppendLines(const VynUnicodeString& text); ///< after the last line
    /// Replaces [start, start + length), which cuts no break, by `lines`, whose breaks
    /// are all "\r\n", and moves the index with it.
    void Splice(int start, int length, const VynUnicodeString& lines);
    /// The same for the text alone, at its gap.
    void SpliceText(int start, int length, const VynUnicodeString& units);

    VynNotification _modify;
    VynNotification _modifyExt;
    /// The text with `_gapLength` spare units at `_gapStart`; breaks are "\r\n".
    mutable VynUnicodeString _text;
    mutable int _gapStart = 0;
    mutable int _gapLength = 0;
    mutable long _unitsMoved = 0;
    LineStarts _lineStarts;
    int _selectionStart = 0;
    int _selectionEnd = 0;
    int _visibleWidth = 0;
    int _keepSelectionVisible = 0;
    unsigned _revision = 0;
    VynDlgEditorChange _pending; ///< what the change being made did
    // The journal is brought up to date when it is read, hence mutable.
    mutable std::deque<VynDlgEditorChange> _journal; ///< the last changes, oldest first
    mutable long _journalUnits = 0;                  ///< the removed units it holds
    /// The appends made since the journal's last change, one revision each from
    /// `_firstAppended` on, not yet in the journal.
    mutable std::vector<VynDlgEditorEdit> _appended;
    unsigned _firstAppended = 0;
};

/// The native side of an editor.
class l_VynDlgEditor : public l_VynDlgControl {
public:
    /// The letter of an editor, made by the toolkit.
    l_VynDlgEditor(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                   std::uint64_t style);
};
