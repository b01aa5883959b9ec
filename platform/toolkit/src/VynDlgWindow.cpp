/*
 * Takes windows and dialogs from construction to their end. A dialog gets its letter and, if its
 * style asks, an OK and Cancel bar in its constructor; the rest is built once, at the first show
 * or modal display. An answer button records its answer and hides the dialog, and `DisplayBlocked`
 * returns that answer. Closing hides a window and may destroy it, but a destruction due during a
 * modal display waits until the last display ends.
 */
#include "VynDlgWindow.h"

#include <cstdint>
#include <new>

#include "VynDlgButtons.h"
#include "VynDlgLayout.h"
#include "VynDlgModal.h"
#include "VynDlgResources.h"
#include "VynDlgTree.h"
#include "VynMarshal.h"

VYN_DEFINE_IDENTITY(VynDlgWindow, VynDialog, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgDialog, VynDlgWindow, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgDocument, VynDlgDialog, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgNotify, VynDlgDialog, "VynNull", "Toolkit")

namespace {

// Null for a null parent and for one that is not a widget.
l_VynDialog* letterOf(VynCommand* parent) {
    auto* widget = dynamic_cast<VynDialog*>(parent);
    return widget ? widget->GetLetterObject() : nullptr;
}

} // namespace

// Windows are hidden until shown.
VynDlgWindow::VynDlgWindow(VynCommand* parent, const VynString& name, std::uint64_t style)
    : VynDialog(parent, name, style) {
    VynDialog::SetVisibility(VynDlgHide);
}

VynDlgWindow::VynDlgWindow(VynDlgWindow& other) = default;

VynDlgWindow& VynDlgWindow::operator=(const VynDlgWindow& other) = default;

// Whoever emits the close notification closes the window, after its callbacks ran.
void VynDlgWindow::ReactToNotification(VynNotification* notification) {
    if (notification != &_windClose) return;
    _closed = 1;
    SetVisibility(VynDlgHide);
    if (!MayEndItself()) return;
    // A running modal display still uses the window, so the destruction is left to
    // `EndModalDisplay`.
    if (_modalDisplays > 0)
        _endAfterDisplay = true;
    else
        RequestDelayedDestruction();
}

// With two displays running, the first to end leaves the count at 1 and does nothing; the second
// brings it to 0 and asks for the destruction. Clearing the flag keeps that to one request.
void VynDlgWindow::EndModalDisplay() {
    if (--_modalDisplays > 0 || !_endAfterDisplay) return;
    _endAfterDisplay = false;
    RequestDelayedDestruction();
}

void VynDlgWindow::SetDefaultButton(VynDialog* button) { _defaultButton = button; }
VynDialog* VynDlgWindow::GetDefaultButton() const { return _defaultButton; }
// Values other than enable and disable are ignored, and the old one stays.
void VynDlgWindow::SetOKSensitivity(int sensitivity) {
    if (sensitivity == VynDlgEnable || sensitivity == VynDlgDisable) _okSensitivity = sensitivity;
}
int VynDlgWindow::GetOKSensitivity() const { return _okSensitivity; }

VynDlgDialog::VynDlgDialog(VynCommand* parent, const VynString& name, std::uint64_t style)
    : VynDlgWindow(parent, name, style) {
    // With this bit set, neither letter slot is filled and no buttons are made here.
    if (style & RequestSpecificLetter(0)) return;
    // A failed allocation gives null instead of throwing; `Build` then does nothing.
    auto* letter = new (std::nothrow) l_VynDlgDialog(letterOf(parent), name, this, style);
    SetLetterSlot(letter);
    SetDialogLetterSlot(letter);
    if (style & VynDlgDialogOKCancelButtons) MakeOKCancelButtons();
}

void VynDlgDialog::SetOKSensitivity(int sensitivity) {
    VynDlgWindow::SetOKSensitivity(sensitivity);
    // The button gets the stored value, not the argument, so a value the base refused never
    // reaches it.
    if (_okButton) _okButton->SetSensitivity(GetOKSensitivity());
}

// A button that failed to be made is left out; the other one still works.
void VynDlgDialog::MakeOKCancelButtons() {
    _buttonBar = new VynDlgControl(this, "buttonBar", 0);
    if (!_buttonBar) return;
    _buttonBar->SetDefaultOrientation(VynDlgOrientationHorizontal);
    _okButton = MakeAnswerButton("ok", VynDlgResultOK);
    _cancelButton = MakeAnswerButton("cancel", VynDlgResultCancel);
    SetDefaultButton(_okButton);
}

// The answer travels as the callback's data pointer, by way of `intptr_t`; `Answer` must convert
// it back the same way.
VynDlgPushButton* VynDlgDialog::MakeAnswerButton(const char* name, int answer) {
    auto* button = new VynDlgPushButton(_buttonBar, name, 0);
    if (button)
        AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), &VynDlgDialog::Answer,
                                 reinterpret_cast<void*>(static_cast<std::intptr_t>(answer)));
    return button;
}

// The answer is stored before hiding, so it is in place when the modal run returns to
// `DisplayBlocked`.
void VynDlgDialog::Answer(VynCommand*, VynNotification*, void* answer) {
    _answer = static_cast<int>(reinterpret_cast<std::intptr_t>(answer));
    SetVisibility(VynDlgHide);
}

// With a Cancel button, closing becomes a press on it: the dialog is hidden by `Answer`, and the
// base's closed mark and destruction are skipped.
void VynDlgDialog::ReactToNotification(VynNotification* notification) {
    if (_cancelButton && notification == GetWindCloseNotification())
        SendNotification(_cancelButton, _cancelButton->GetPushBActivateNotification());
    else
        VynDlgWindow::ReactToNotification(notification);
}

VynDlgDialog::VynDlgDialog(VynDlgDialog& other) = default;

VynDlgDialog& VynDlgDialog::operator=(const VynDlgDialog& other) = default;

// The VynDialog level disposes of the letter that both slots hold.
VynDlgDialog::~VynDlgDialog() { _dialogLetter = nullptr; }

// The argument has no effect; the result is bit 62 for any value.
std::uint64_t VynDlgDialog::RequestSpecificLetter(int) { return std::uint64_t{1} << 62; }

void VynDlgDialog::ResetLetterObject() {
    _dialogLetter = nullptr;
    VynDlgWindow::ResetLetterObject();
}

void VynDlgDialog::SetDialogLetterSlot(l_VynDlgDialog* letter) { _dialogLetter = letter; }

// The flag is set before building, because an `OnBuilt` that shows the dialog comes back here.
// Without a letter it stays clear, so a letter set later can still be built.
void VynDlgDialog::Build() {
    if (_buildStarted || !_dialogLetter) return;
    _buildStarted = true;
    _dialogLetter->BuildWindow();
}

void VynDlgDialog::SetVisibility(int visibility) {
    if (visibility == VynDlgShow) Build();
    VynDlgWindow::SetVisibility(visibility);
}

// Without a modal driver the answer is Cancel and nothing is built. Without a button bar the
// result of the modal run is returned as it is.
int VynDlgDialog::DisplayBlocked() {
    if (!VynGetModalDriver()) return VynDlgResultCancel;
    Build();
    if (!_buttonBar) return VynDlgRunModal(*this);
    // Reset for each display, or an OK from an earlier one would be returned when this one ends
    // unanswered.
    _answer = VynDlgResultCancel;
    VynCommandWatch watch(this);
    VynDlgRunModal(*this);
    // Callbacks may have destroyed the dialog during the run, so `_answer` is read only if it is
    // still alive.
    return watch.IsAlive() ? _answer : VynDlgResultCancel;
}

l_VynDlgDialog::l_VynDlgDialog(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                               std::uint64_t style)
    : l_VynDialog(parentLetter, name, envelope, style) {}

void l_VynDlgDialog::BuildWindow() {
    MarkBuilt();
    VynDialog* dialog = GetAPIObject();
    if (!dialog) return;
    // Must live until the walk ends, and start before `OnBuilt`, so that widgets made there share
    // the one reading of the files.
    const VynDlgResourceScope resources(*dialog);
    dialog->OnBuilt();
    // Parents are built before their children, and children that a widget adds in its `OnBuilt`
    // are reached too.
    VynDlgWalkWindow(*dialog, [](VynDialog& widget) {
        if (auto* letter = dynamic_cast<l_VynDlgControl*>(widget.GetLetterObject())) letter->Build();
        widget.OnBuilt();
        return true;
    });
}

namespace {

// The widgets whose value a dialog saves, in tree order.
template <class Visit> void walkSavedWidgets(l_VynDlgDialog& letter, Visit&& visit) {
    VynDialog* dialog = letter.GetAPIObject();
    if (!dialog || letter.GetNoSaveState()) return;
    bool going = true;
    VynDlgWalkWindow(*dialog, [&](VynDialog& widget) {
        l_VynDialog* widgetLetter = widget.GetLetterObject();
        // A widget marked as not saved takes its whole subtree out. After a failed visit `going`
        // also turns away the remaining siblings, which returning false alone would not do.
        if (!going || (widgetLetter && widgetLetter->GetNoSaveState())) return false;
        going = visit(widget);
        return going;
    });
}

} // namespace

int l_VynDlgDialog::SaveState(VynNotification*, VynMarshal& marshal) {
    walkSavedWidgets(*this, [&](VynDialog& widget) {
        widget.SaveWidgetState(marshal);
        return true;
    });
    return 0;
}

// Uses the same walk as `SaveState`, so an unchanged tree is read in the order it was written. The
// first failure stops it with -1; widgets restored by then are not put back.
int l_VynDlgDialog::RestoreState(VynNotification*, VynMarshal& marshal) {
    int result = 0;
    walkSavedWidgets(*this, [&](VynDialog& widget) {
        if (widget.RestoreWidgetState(marshal) != 0 || marshal.Failed()) result = -1;
        return result == 0;
    });
    return result;
}

int l_VynDlgDialog::DisplayBlocked() {
    auto* dialog = dynamic_cast<VynDlgDialog*>(GetAPIObject());
    // Cancel also when the envelope is gone or is no `VynDlgDialog`.
    return dialog ? dialog->DisplayBlocked() : VynDlgResultCancel;
}

VynDlgDocument::VynDlgDocument(VynCommand* application, const VynString& name, std::uint64_t style)
    : VynDlgDialog(application, name, style) {}

VynDlgNotify::VynDlgNotify(VynCommand* application, const VynString& name, std::uint64_t style)
    : VynDlgDialog(application, name, style) {}

int VynDlgNotify::DisplayBlocked(const VynUnicodeString& message, const VynUnicodeString& title) {
    // Stored first, as the display does not return until it is over.
    _message = message;
    _messageTitle = title;
    return VynDlgDialog::DisplayBlocked();
}
