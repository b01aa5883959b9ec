#pragma once
#include <cstdint>

#include "VynDlgEditor.h"
#include "VynDlgStandardExport.h"
#include "VynDlgWindow.h"

// The find, replace and go-to-line dialog of a multi-line editor. The envelope only
// makes its letter, l_VynDlgFindAndReplace, which does all the work.
//
// Caller styles: 0x200 passed on to the letter; first page 0x800000 Find,
// 0x1000000 Replace, 0x2000000 Go To (Find when none is given).
class VYNDLGSTANDARD_API VynDlgFindAndReplace : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(VynDlgFindAndReplace)
public:
    VynDlgFindAndReplace(VynDlgEditor* editor, const VynString& name, std::uint64_t style);
    VynDlgFindAndReplace(VynDlgFindAndReplace& other);
    VynDlgFindAndReplace& operator=(const VynDlgFindAndReplace& other);
    ~VynDlgFindAndReplace() override;

    char* GetResourceFilename(int level) const override;

private:
    class l_VynDlgFindAndReplace* _letter = nullptr;
};
