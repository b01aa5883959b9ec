#include "VynDlgFindAndReplace.h"

#include "VynDlgEnvelope.h"
#include "l_VynDlgFindAndReplace.h"

VYN_DEFINE_IDENTITY(VynDlgFindAndReplace, VynDlgDialog, "VynNull", "Dialog")

namespace {
constexpr std::uint64_t passedOnStyle = 0x200;
constexpr std::uint64_t findPageBit = 0x800000;
constexpr std::uint64_t replacePageBit = 0x1000000;
constexpr std::uint64_t gotoPageBit = 0x2000000;

// One page bit for the letter: Find wins over Replace, Replace over Go To.
std::uint64_t firstPageBit(std::uint64_t style) {
    if (style & findPageBit) return findPageBit;
    if (style & replacePageBit) return replacePageBit;
    if (style & gotoPageBit) return gotoPageBit;
    return findPageBit;
}
} // namespace

VynDlgFindAndReplace::VynDlgFindAndReplace(VynDlgEditor* editor, const VynString& name, std::uint64_t style)
    : VynDlgDialog(editor, name, RequestSpecificLetter(0)) {
    _letter = VynDlgMakeLetter<l_VynDlgFindAndReplace, l_VynDlgEditor>(
        editor, VynDlgStubRule::Honour, name, this, (style & passedOnStyle) | firstPageBit(style));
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
