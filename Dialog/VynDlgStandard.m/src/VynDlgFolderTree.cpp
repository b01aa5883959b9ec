/*
 * Gives callers a folder tree control whose work is done by a letter object made in the
 * constructor. Directory calls are passed on to the letter and do nothing without one.
 */
#include "VynDlgFolderTree.h"

#include "VynDlgEnvelope.h"
#include "l_VynDlgFolderTree.h"

VYN_DEFINE_IDENTITY(VynDlgFolderTree, VynDlgControl, "VynNull", "Dialog")

// The folder tree does not consult the stub flag.
VynDlgFolderTree::VynDlgFolderTree(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style, NoLetter{}) {
    _letter = VynDlgMakeLetter<l_VynDlgFolderTree>(parent, VynDlgStubRule::Ignore, name, this, style);
    SetLetterSlot(_letter);
}

VynDlgFolderTree::VynDlgFolderTree(VynDlgFolderTree& other) = default;

VynDlgFolderTree& VynDlgFolderTree::operator=(const VynDlgFolderTree& other) = default;

// The toolkit base disposes of the letter; this envelope only forgets it.
VynDlgFolderTree::~VynDlgFolderTree() { _letter = nullptr; }

VYN_DLG_DEFINE_OWN_LETTER(VynDlgFolderTree, _letter)

void VynDlgFolderTree::SetDirectory(const VynUnicodeString& path) {
    if (_letter) _letter->SetDirectory(path);
}

// Without a letter the caller's path keeps its earlier value.
void VynDlgFolderTree::GetDirectory(VynUnicodeString& path) {
    if (_letter) _letter->GetDirectory(path);
}

// The trees share one notification object, so a listener tells them apart by the sender, not by
// this pointer.
VynNotification* VynDlgFolderTree::GetFolderSelectNotification() const {
    return _letter ? VynDlgSharedFolderSelectNotification() : nullptr;
}
