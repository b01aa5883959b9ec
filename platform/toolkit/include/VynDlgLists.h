#pragma once
#include "VynDlgControl.h"

// A list of text lines, numbered from 0, with a selection.
class VynDlgSelectorList : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgSelectorList)
public:
    VynDlgSelectorList(VynDialog* parent, const VynString& name, std::uint64_t style);

    int GetLineCount() const;
    void GetLine(VynUnicodeString& text, int line) const;
    // Inserts `text` at `line` and moves the following lines down (-1 or past the end
    // appends); `flags` is accepted for compatibility.
    void SetLine(const VynUnicodeString& text, int line, int flags);
    void ClearLine(int line); // removes the line; -1 removes all

    int GetSelectCount() const;
    // Writes the first `count` selected lines into `lines`; returns how many.
    int GetSelect(int* lines, int count) const;
    // Selects the given lines (with `notify` 1 the list-select notification is emitted).
    void SetSelect(int* lines, int count, int notify);
    // Selects the line holding the text; 0 when there is none.
    int SetSelect(VynUnicodeString* texts, int count, int notify);
    void ClearSelect();

    VynNotification* GetListSelectNotification() { return &_select; }

private:
    VynNotification _select;
};

// A drop-down choice between text entries, numbered from 0.
class VynDlgCombo : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgCombo)
public:
    VynDlgCombo(VynDialog* parent, const VynString& name, std::uint64_t style);
    void SetLine(const VynUnicodeString& text, int index); // -1 appends
    int GetLineCount() const;
    void GetLine(VynUnicodeString& text, int index) const;
    void SetSelect(int index, int notify);
    int GetSelect() const; // -1 without a selection
    VynNotification* GetComboSelectNotification() { return &_select; }

private:
    VynNotification _select;
};

// A number field with arrows.
class VynDlgSpinner : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgSpinner)
public:
    VynDlgSpinner(VynDialog* parent, const VynString& name, std::uint64_t style);
    void SetRange(double minimum, double maximum);
    void SetFormat(const char* format); // printf format of the shown value, as "%.0f"
    void SetCurrentValue(double value, int notify); // clamped to the range
    double GetCurrentValue() const;
    VynNotification* GetSpinnerModifyNotification() { return &_modify; }

private:
    VynNotification _modify;
};
