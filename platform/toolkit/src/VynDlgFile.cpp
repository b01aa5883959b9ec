/*
 * Runs a file selection dialog modally and keeps its filters and its result. DisplayBlocked
 * forgets the previous choice, runs the dialog and returns OK only if SetChosenPath was called
 * meanwhile and the choice was not forgotten again by closing the window. Afterwards GetFileName
 * and GetDirectory return what was chosen, or empty strings.
 */
#include "VynDlgFile.h"

#include <new>

#include "VynDlgModal.h"

VYN_DEFINE_IDENTITY(VynDlgFileSelectNotification, VynNotification, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgFile, VynDlgWindow, "VynNull", "Toolkit")

VynDlgFile::VynDlgFile(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgWindow(parent, name, style) {
    l_VynDialog* parentLetter = parent ? parent->GetLetterObject() : nullptr;
    SetLetterSlot(new (std::nothrow) l_VynDlgFile(parentLetter, name, this, style));
}

VynDlgFile::VynDlgFile(VynDlgFile& other) = default;

VynDlgFile& VynDlgFile::operator=(const VynDlgFile& other) = default;

void VynDlgFile::SetFilterStrings(VynUnicodeString* descriptions, VynString* patterns, int count) {
    _descriptions.clear();
    _patterns.clear();
    // The old filters are gone by now, so null arrays or a count of 0 leave none. Otherwise both
    // arrays must hold `count` entries; row n pairs the nth description with the nth pattern.
    if (!descriptions || !patterns) return;
    for (int row = 0; row < count; ++row) {
        _descriptions.push_back(descriptions[row]);
        _patterns.push_back(patterns[row]);
    }
}

int VynDlgFile::GetFilterCount() const { return static_cast<int>(_descriptions.size()); }

VynUnicodeString VynDlgFile::GetFilterDescription(int row) const {
    return row >= 0 && row < GetFilterCount() ? _descriptions[row] : VynUnicodeString();
}

VynString VynDlgFile::GetFilterPattern(int row) const {
    return row >= 0 && row < GetFilterCount() ? _patterns[row] : VynString();
}

long VynDlgFile::DisplayBlocked() {
    // Without a modal driver nothing can run the dialog, and an earlier choice is kept.
    if (!VynGetModalDriver()) return VynDlgResultCancel;
    if (l_VynDlgFile* letter = GetFileLetter()) letter->Build();
    ForgetChoice();
    VynCommandWatch watch(this);
    VynDlgRunModal(*this);
    // IsAlive is tested first because _chosen is a member of this dialog and may be read only
    // while the dialog exists.
    return watch.IsAlive() && _chosen ? VynDlgResultOK : VynDlgResultCancel;
}

void VynDlgFile::GetDirectory(VynUnicodeString& directory) const { directory = _directory; }
void VynDlgFile::GetFileName(VynUnicodeString& file) const { file = _file; }

void VynDlgFile::ReactToNotification(VynNotification* notification) {
    // Done before the base class handles the closing, so a path set earlier in the same run no
    // longer counts and the dialog ends as cancelled.
    if (notification == GetWindCloseNotification()) ForgetChoice();
    VynDlgWindow::ReactToNotification(notification);
}

void VynDlgFile::ForgetChoice() {
    _file = VynUnicodeString();
    _directory = VynUnicodeString();
    _chosen = false;
}

l_VynDlgFile* VynDlgFile::GetFileLetter() const {
    // Null when the slot is empty or holds another kind of letter, which is why DisplayBlocked
    // tests it before calling Build.
    return dynamic_cast<l_VynDlgFile*>(const_cast<VynDlgFile*>(this)->GetLetterObject());
}

void VynDlgFile::SetChosenPath(const VynUnicodeString& file, const VynUnicodeString& directory) {
    _file = file;
    _directory = directory;
    _chosen = true;
}

l_VynDlgFile::l_VynDlgFile(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                           std::uint64_t style)
    : l_VynDialog(parentLetter, name, envelope, style) {}

void l_VynDlgFile::Build() { MarkBuilt(); }
