#pragma once
#include <vector>

#include "VynDlgWindow.h"

class l_VynDlgFile;

/// Sent when the user selects a file in a file dialog.
class VynDlgFileSelectNotification : public VynNotification {
    VYN_DECLARE_IDENTITY(VynDlgFileSelectNotification)
public:
    VynDlgFileSelectNotification() = default;
};

/// The toolkit's file dialog: filter rows, a chosen file or directory.
class VynDlgFile : public VynDlgWindow {
    VYN_DECLARE_IDENTITY(VynDlgFile)
public:
    /// A file dialog named `name` in `parent`, with no filter row.
    VynDlgFile(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// @{
    /// Copies are member-wise: they share the source's letter.
    VynDlgFile(VynDlgFile& other);
    VynDlgFile& operator=(const VynDlgFile& other);

    /// @}
    /// Copies the rows: the arrays may be freed as soon as it returns.
    void SetFilterStrings(VynUnicodeString* descriptions, VynString* patterns, int count);
    /// The number of filter rows.
    int GetFilterCount() const;
    VynUnicodeString GetFilterDescription(int row) const; ///< rows from 0
    /// The pattern of row `row` (from 0); empty outside the rows.
    VynString GetFilterPattern(int row) const;

    /// The folder the dialog opens in, shown as named here (absolute, or relative to
    /// the working directory); the working directory when empty.
    void SetStartDirectory(const VynUnicodeString& directory) { _start = directory; }
    /// The folder set by SetStartDirectory.
    const VynUnicodeString& GetStartDirectory() const { return _start; }

    /// Shows the dialog modally: 1 when the user chose, 0 when cancelled (the close
    /// box included) or without a modal driver.
    long DisplayBlocked();
    /// What the user chose in the last display; empty when it was cancelled.
    void GetDirectory(VynUnicodeString& directory) const;
    /// The file chosen in the last display; empty when it was cancelled.
    void GetFileName(VynUnicodeString& file) const;

    /// The dialog's letter; null when it has none.
    l_VynDlgFile* GetFileLetter() const;
    /// What the user chose while the dialog is displayed (VynUser::ChooseFile and
    /// ChooseDirectory): the display then returns 1.
    void SetChosenPath(const VynUnicodeString& file, const VynUnicodeString& directory);

protected:
    void ReactToNotification(VynNotification* notification) override; ///< the close box cancels

private:
    void ForgetChoice();

    std::vector<VynUnicodeString> _descriptions;
    std::vector<VynString> _patterns;
    VynUnicodeString _file;
    VynUnicodeString _directory;
    VynUnicodeString _start;
    bool _chosen = false;
};

/// The native side of a file dialog.
class l_VynDlgFile : public l_VynDialog {
public:
    /// The letter of a file dialog, made by the toolkit.
    l_VynDlgFile(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope, std::uint64_t style);
    void Build();                      ///< marks the dialog built: done when it is first displayed
    unsigned char _standardDialog = 0; ///< the platform's standard file dialog is used
};
