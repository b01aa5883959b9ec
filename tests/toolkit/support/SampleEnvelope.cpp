/*
 * Defines a sample dialog and a sample control, each paired with a letter object of its own class.
 * The outer constructor makes the letter and then enters it in the base's slots, so that calls
 * through the base reach it.
 */
#include "SampleEnvelope.h"

VYN_DEFINE_IDENTITY(SampleEnvelope, VynDlgDialog, "VynNull", "Dialog")
VYN_DEFINE_IDENTITY(SampleControl, VynDlgControl, "VynNull", "Dialog")

l_SampleEnvelope::l_SampleEnvelope(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                                   std::uint64_t style)
    : l_VynDlgDialog(parentLetter, name, envelope, style) {}

void l_SampleEnvelope::BuildWindow() {
    // The label is made before the base builds the window, so it is already a child by then.
    new VynDlgLabel(GetAPIObject(), "made", 0);
    l_VynDlgDialog::BuildWindow();
}

SampleEnvelope::SampleEnvelope(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgDialog(parent, name, RequestSpecificLetter(0)) {
    _letter = VynDlgMakeLetter<l_SampleEnvelope>(parent, VynDlgStubRule::Honour, name, this, style);
    SetLetterSlot(_letter);
    // A dialog's letter goes into two slots, a control's into one.
    SetDialogLetterSlot(_letter);
}

char* SampleEnvelope::GetResourceFilename(int level) const {
    return VynDlgResourceFilename(*this, level, "SampleEnvelope");
}

SampleControl::SampleControl(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style, NoLetter{}) {
    _letter = VynDlgMakeLetter<l_SampleControl>(parent, VynDlgStubRule::Ignore, name, this, style);
    SetLetterSlot(_letter);
}

VYN_DLG_DEFINE_OWN_LETTER(SampleControl, _letter)
