#pragma once
#include <string>
#include <vector>

#include "VynDlgControl.h"

/// A list of text lines, numbered from 0, with a selection.
class VynDlgSelectorList : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgSelectorList)
public:
    /// An empty list named `name` in `parent`.
    VynDlgSelectorList(VynDialog* parent, const VynString& name, std::uint64_t style);

    /// The number of lines.
    int GetLineCount() const;
    /// The text of `line`; empty outside the lines.
    void GetLine(VynUnicodeString& text, int line) const;
    /// Inserts `text` at `line` and moves the following lines down (-1 or past the end
    /// appends); `flags` is accepted for compatibility.
    void SetLine(const VynUnicodeString& text, int line, int flags);
    void ClearLine(int line); ///< removes the line; -1 removes all

    /// The number of selected lines.
    int GetSelectCount() const;
    /// Writes the first `count` selected lines into `lines`; returns how many.
    int GetSelect(int* lines, int count) const;
    /// The given lines that exist become the selection (with `notify` 1 the
    /// list-select notification is emitted).
    void SetSelect(int* lines, int count, int notify);
    /// The first line holding each text becomes the selection; the number of lines
    /// selected, 0 (and the selection unchanged) when no text is found.
    int SetSelect(VynUnicodeString* texts, int count, int notify);
    /// Nothing is selected any more; no notification.
    void ClearSelect();

    /// Emitted when the selection changes by the user or with `notify` 1.
    VynNotification* GetListSelectNotification() { return &_select; }
    /// The selection: a short count, then each line as a short.
    void SaveWidgetState(VynMarshal& marshal) override;
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    void Select(std::vector<int> lines, int notify);

    VynNotification _select;
    std::vector<VynUnicodeString> _lines;
    std::vector<int> _selected; ///< ascending
};

/// A drop-down choice between text entries, numbered from 0.
class VynDlgCombo : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgCombo)
public:
    /// An empty combo named `name` in `parent`, without a selection.
    VynDlgCombo(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// Inserts; -1 or past the end appends. `flags` is accepted for compatibility.
    void SetLine(const VynUnicodeString& text, int index, int flags = 0);
    /// The number of entries.
    int GetLineCount() const;
    /// The text of entry `index`; empty outside the entries.
    void GetLine(VynUnicodeString& text, int index) const;
    void SetSelect(int index, int notify); ///< an entry, or -1 for none; others ignored
    int GetSelect() const;                 ///< -1 without a selection
    /// Emitted when an entry is selected by the user or with `notify` 1.
    VynNotification* GetComboSelectNotification() { return &_select; }
    void SaveWidgetState(VynMarshal& marshal) override; ///< the selected entry as a short
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    VynNotification _select;
    std::vector<VynUnicodeString> _entries;
    int _selected = -1;
};

/// A number field with arrows.
class VynDlgSpinner : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgSpinner)
public:
    /// A spinner named `name` in `parent`, at 0 and unbounded.
    VynDlgSpinner(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// Unbounded until a range is set; the bounds are ordered and the value clamped.
    /// The number of arrow steps across the range and `notify` are accepted for
    /// compatibility; the clamping never notifies.
    void SetRange(double minimum, double maximum, int steps = 0, int notify = 0);
    void SetFormat(const char* format); ///< printf format of the shown value, as "%.0f"
    /// The format of the shown value.
    const std::string& GetFormat() const { return _format; }
    void SetCurrentValue(double value, int notify); ///< clamped to the range; NaN ignored
    /// The value.
    double GetCurrentValue() const;
    /// Emitted when the value changes by the user or with `notify` 1.
    VynNotification* GetSpinnerModifyNotification() { return &_modify; }
    void SaveWidgetState(VynMarshal& marshal) override; ///< the value as one 8-byte block
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    VynNotification _modify;
    double _minimum;
    double _maximum;
    double _value = 0;
    std::string _format = "%.0f";
};
