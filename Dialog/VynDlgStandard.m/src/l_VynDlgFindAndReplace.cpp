#include "l_VynDlgFindAndReplace.h"

#include <string>

#include "VynApplication.h"
#include "VynDlgControl.h"
#include "VynDlgFindAndReplaceAuxiliaryCommand.h"
#include "VynMarshal.h"
#include "VynRecord.h"
#include "VynSystem.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
constexpr std::uint64_t letterStyle = 0x444001;
constexpr int idleEvent = 2;
constexpr int recordModeStates = 1;

VynDlgEditor* editorOf(l_VynDlgEditor* editorLetter) {
    return editorLetter ? dynamic_cast<VynDlgEditor*>(editorLetter->GetAPIObject()) : nullptr;
}
} // namespace

l_VynDlgFindAndReplace::l_VynDlgFindAndReplace(l_VynDlgEditor* editorLetter, const VynString& name,
                                               VynDlgDialog* envelope, std::uint64_t style)
    : l_VynDlgDialog(editorLetter, name, envelope, (style & VynDlgFindPassedOnStyle) | letterStyle),
      _editor(editorOf(editorLetter)), _initialPage(VynDlgFirstPage(style)),
      _extendedLayout((style & VynDlgFindAndReplaceExtended) ||
                      VynGetEnv("VynDlgFindAndReplaceNew") != nullptr) {
    // Only a multi-line editor can be searched; the dialog's selections must stay
    // visible in it while the dialog has the focus.
    if (_editor && (_editor->GetStyle() & VynDlgFindEditorRequired))
        _editor->SetKeepSelectionVisible(1);
    else
        _editor = nullptr;
    VynApplication* application = VynApplication::MainApplication();
    if (_extendedLayout && VynDlgFindIsLive() && application)
        application->Subscribe(idleEvent, nullptr, this, &l_VynDlgFindAndReplace::OnIdleCB,
                               &_idleSubscription);
}

l_VynDlgFindAndReplace::~l_VynDlgFindAndReplace() {
    _editor = nullptr;
    if (_auxiliary) {
        // The command outlives this letter until its delayed destruction.
        _auxiliary->ForgetLetter();
        _auxiliary->RequestDelayedDestruction();
        _auxiliary = nullptr;
    }
    VynApplication* application = VynApplication::MainApplication();
    if (application && _idleSubscription) application->RemoveSubscribe(idleEvent, _idleSubscription, 0);
    _idleSubscription = 0;
}

// Member-wise: the copy shares the widgets, the command and the subscription.
l_VynDlgFindAndReplace& l_VynDlgFindAndReplace::operator=(const l_VynDlgFindAndReplace& other) = default;

void l_VynDlgFindAndReplace::BuildWindow() {
    if (!_editor) return;
    _editor->GetSelection(_selectionStart, _selectionEnd);
    VynDialog* dialog = GetAPIObject();
    if (dialog) {
        dialog->SetGridRowResizable(0, 1);
        dialog->SetGridColumnResizable(0, 1);
    }
    buildContainer();
    buildPageFind();
    buildPageReplace();
    if (_editor->GetStyle() & VynDlgFindEditorLines) buildPageGoto();
    if (_container) _container->SetSelectedPage(_initialPage, 0);
    SetVisibility(VynDlgShow);
    _auxiliary = new VynDlgFindAndReplaceAuxiliaryCommand(dialog, "FindAndReplaceAuxiliaryCommand", this);
    l_VynDlgDialog::BuildWindow();
}

void l_VynDlgFindAndReplace::OnIdleCB(VynCommand*, int, void* letter) {
    if (letter) static_cast<l_VynDlgFindAndReplace*>(letter)->OnIdleCB();
}

// Follows the editor's selection into the search range while a page searches the
// selected lines.
void l_VynDlgFindAndReplace::OnIdleCB() {
    if (!_editor || !_container) return;
    const int page = _container->GetSelectedPage();
    VynDlgRadioButton* all = VynDlgForPage(page, _allFind, _allReplace);
    if (!all || all->GetState() == VynDlgStateOn) return;
    int start = 0, end = 0;
    _editor->GetSelection(start, end);
    if (start == _selectionStart && end == _selectionEnd) return;
    _selectionStart = start;
    _selectionEnd = end;
    if (!updateFindWhat(nullptr)) majFromTo(page);
}

void l_VynDlgFindAndReplace::onTabChanged(VynCommand* sender, VynNotification*, void* editor) {
    if (!editor || !sender || !sender->IsAKindOf(VynDlgTabContainer::ClassName())) return;
    const int page = static_cast<VynDlgTabContainer*>(sender)->GetSelectedPage();
    VynDlgRadioButton* all = VynDlgForPage(page, _allFind, _allReplace);
    if (!all || !_editor) return;
    if (all->GetState() == VynDlgStateOn)
        _editor->SetSelection(0, 0); // the next search starts at the top
    else
        majFromTo(page);
}

// Closes the dialog as its own close box does, telling the recorder first.
void l_VynDlgFindAndReplace::onWindClose(VynCommand*, VynNotification*, void*) {
    auto* dialog = dynamic_cast<VynDlgWindow*>(GetAPIObject());
    if (!dialog) return;
    VynNotification* close = dialog->GetWindCloseNotification();
    VynRecord* record = VynRecord::GetMain();
    if (record && record->RecordMod() == recordModeStates) record->SaveState(dialog, close);
    dialog->SendNotification(dialog, close);
}

// The editor's whole text goes before the widgets' state, which leaves it out.
int l_VynDlgFindAndReplace::SaveState(VynNotification* notification, VynMarshal& marshal) {
    if (_editor) {
        const VynUnicodeString text = _editor->GetText();
        marshal.Write(text.ConvertToChar(), text.GetLengthInByte());
    }
    return l_VynDlgDialog::SaveState(notification, marshal);
}

// A block that cannot be read whole restores nothing: the editor keeps its text.
int l_VynDlgFindAndReplace::RestoreState(VynNotification* notification, VynMarshal& marshal) {
    if (_editor) {
        const int length = marshal.ReadNextLength();
        if (length < 0) return -1;
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (marshal.Read(bytes.data(), length) != length) return -1;
        _editor->SetText(VynUnicodeString(VynString(bytes)), 0);
    }
    return l_VynDlgDialog::RestoreState(notification, marshal);
}
