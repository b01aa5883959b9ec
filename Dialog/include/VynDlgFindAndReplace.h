#pragma once
#include <cstdint>

#include "VynDlgEditor.h"
#include "VynDlgStandardExport.h"
#include "VynDlgWindow.h"

/// Caller styles of VynDlgFindAndReplace. The page shown first: Find when none is
/// given; of several, Find wins over Replace and Replace over Go To.
enum : std::uint64_t {
    /// The dialog's own OK and Cancel row below the pages (VynDlgDialogOKCancelButtons).
    VynDlgFindAndReplaceOKCancelButtons = VynDlgDialogOKCancelButtons,
    VynDlgFindAndReplaceFirstPageFind = 0x800000,     ///< the Find page (page 0)
    VynDlgFindAndReplaceFirstPageReplace = 0x1000000, ///< the Replace page (page 1)
    VynDlgFindAndReplaceFirstPageGoto = 0x2000000,    ///< the Go To page (page 2)
    /// The extended layout (match whole word, the search range), as when the
    /// environment variable "VynDlgFindAndReplaceNew" is set.
    VynDlgFindAndReplaceExtended = 0x8000000,
};

/// The find, replace and go-to-line dialog of a multi-line editor. The envelope only
/// makes its letter, l_VynDlgFindAndReplace, which does all the work.
///
/// Caller styles: the VynDlgFindAndReplace bits above; no other bit counts.
class VYNDLGSTANDARD_API VynDlgFindAndReplace : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(VynDlgFindAndReplace)
public:
    /// The dialog on `editor`, its parent, which must be multi-line (the Go To page
    /// needs a line-oriented one too); `style` holds VynDlgFindAndReplace bits.
    /// Shown with SetVisibility: the dialog is modeless.
    VynDlgFindAndReplace(VynDlgEditor* editor, const VynString& name, std::uint64_t style);
    ///@{
    /// Copies share the source's letter and widgets: nothing is duplicated.
    VynDlgFindAndReplace(VynDlgFindAndReplace& other);
    VynDlgFindAndReplace& operator=(const VynDlgFindAndReplace& other);
    ///@}
    ~VynDlgFindAndReplace() override;

    /// "VynDlgFindAndReplace" at level 0 (the dialog's texts), then the toolkit's chain.
    char* GetResourceFilename(int level) const override;

private:
    class l_VynDlgFindAndReplace* _letter = nullptr;
};
