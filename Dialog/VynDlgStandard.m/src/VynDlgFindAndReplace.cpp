#include "VynDlgFindAndReplace.h"

#include "VynDlgEnvelope.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

VYN_DEFINE_IDENTITY(VynDlgFindAndReplace, VynDlgDialog, "VynNull", "Dialog")

VynDlgFindAndReplace::VynDlgFindAndReplace(VynDlgEditor* editor, const VynString& name, std::uint64_t style)
    : VynDlgDialog(editor, name, RequestSpecificLetter(0)) {
    _letter = VynDlgMakeLetter<l_VynDlgFindAndReplace, l_VynDlgEditor>(
        editor, VynDlgStubRule::Honour, name, this,
        (style & (VynDlgFindAndReplaceOKCancelButtons | VynDlgFindAndReplaceExtended)) |
            VynDlgPageBit(VynDlgFirstPage(style)));
    SetLetterSlot(_letter);
    SetDialogLetterSlot(_letter);
}

VynDlgFindAndReplace::VynDlgFindAndReplace(VynDlgFindAndReplace& other) = default;

VynDlgFindAndReplace& VynDlgFindAndReplace::operator=(const VynDlgFindAndReplace& other) = default;

// The toolkit base disposes of the letter; this envelope only forgets it.
VynDlgFindAndReplace::~VynDlgFindAndReplace() { _letter = nullptr; }

char* VynDlgFindAndReplace::GetResourceFilename(int level) const {
    return VynDlgResourceFilename(*this, level, "VynDlgFindAndReplace");
}
