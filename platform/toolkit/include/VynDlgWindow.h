#pragma once
#include <string>
#include <vector>

#include "VynDialog.h"
#include "VynDlgAttachments.h"
#include "VynDlgModal.h"

class VynMarshal;
class l_VynDlgDialog;

/// A window: it can be closed by its close box, which emits the window-close
/// notification; the window then closes and the toolkit destroys it at the next
/// turn of the application loop. A window closed while it is displayed modally
/// belongs to the caller of that display until it returns: the loop turns inside
/// the display do not destroy it, the first turn after the display does. Its
/// children may be placed by attachments.
class VynDlgWindow : public VynDialog, public VynDlgAttachments {
    VYN_DECLARE_IDENTITY(VynDlgWindow)
public:
    /// A window named `name` below `parent` (a widget, the application, or null).
    VynDlgWindow(VynCommand* parent, const VynString& name, std::uint64_t style);
    /// @{
    /// Copies are member-wise: they share the source's letter and widgets.
    VynDlgWindow(VynDlgWindow& other);
    VynDlgWindow& operator=(const VynDlgWindow& other);

    /// @}
    /// Emitted by the close box.
    VynNotification* GetWindCloseNotification() { return &_windClose; }
    /// Non-zero once the window was closed.
    int IsClosed() const { return _closed; }

    /// @{
    /// The button that Enter presses; null for none.
    void SetDefaultButton(VynDialog* button);
    VynDialog* GetDefaultButton() const;
    /// @}
    /// The OK button's sensitivity: VynDlgEnable or VynDlgDisable, other values are
    /// ignored. A window without an OK button only keeps it.
    virtual void SetOKSensitivity(int sensitivity);
    /// The value SetOKSensitivity kept (VynDlgEnable at first).
    int GetOKSensitivity() const;

    /// @{
    /// Called by the modal display around the driver's work; a window closed during
    /// the displays ends when the last one returns.
    void BeginModalDisplay() { ++_modalDisplays; }
    void EndModalDisplay();

    /// @}
protected:
    void ReactToNotification(VynNotification* notification) override; ///< closes on window close

private:
    VynNotification _windClose;
    int _closed = 0;
    int _modalDisplays = 0;        ///< displays under way, nested ones included
    bool _endAfterDisplay = false; ///< closed during a display, to end once it returns
    VynDialog* _defaultButton = nullptr;
    int _okSensitivity = VynDlgEnable;
};

/// Dialog style bit: an OK and a Cancel button, for a dialog with the toolkit's
/// letter. The dialog makes the push buttons "ok" and "cancel" in its "buttonBar",
/// which the layout puts below every other widget, across all columns and against
/// the right side. OK is the default button, so Enter in a single-line editor
/// presses it (VynUser::Validate); it follows SetOKSensitivity, and an unusable OK
/// cannot be pressed, by Enter either. Escape (VynUser::Escape) and the close box
/// press Cancel, which keeps the dialog from being closed and destroyed. Pressing
/// either button hides the dialog, ending its modal display, which then gives
/// VynDlgResultOK or VynDlgResultCancel. The toolkit's resource file words them "OK"
/// and "Cancel". VynDlgDialogOKCancel, the style of a modal OK/Cancel dialog, holds
/// the bit.
enum : std::uint64_t { VynDlgDialogOKCancelButtons = 0x200, VynDlgDialogOKCancel = 0x2000201 };

class VynDlgPushButton;

/// A dialog window. Unless its style holds RequestSpecificLetter(0), it makes the
/// toolkit's dialog letter; a subclass that brings its own letter passes that style
/// and stores its letter in both slots.
class VynDlgDialog : public VynDlgWindow {
    VYN_DECLARE_IDENTITY(VynDlgDialog)
public:
    /// A dialog named `name` below `parent`; VynDlgDialogOKCancelButtons in `style` gives it
    /// its OK and Cancel buttons.
    VynDlgDialog(VynCommand* parent, const VynString& name, std::uint64_t style);
    /// @{
    /// Copies are member-wise: they share the source's letters and widgets.
    VynDlgDialog(VynDlgDialog& other);
    VynDlgDialog& operator=(const VynDlgDialog& other);
    /// @}
    ~VynDlgDialog() override;

    void SetOKSensitivity(int sensitivity) override; ///< the OK button follows

    /// The style bit by which a subclass asks for no toolkit letter (it brings its own).
    static std::uint64_t RequestSpecificLetter(int kind);

    /// The dialog's letter; null when it has none.
    l_VynDlgDialog* GetDialogLetter() const { return _dialogLetter; }
    void ResetLetterObject() override;
    /// Runs the letter's build step unless it ran already.
    void Build();
    /// Shows the dialog (building it first) without waiting.
    void SetVisibility(int visibility) override;
    /// Builds and shows the dialog modally. With its OK and Cancel the result is
    /// the button the user pressed: VynDlgResultOK for OK, VynDlgResultCancel for
    /// anything else, whatever the driver returns. Otherwise it is the driver's result.
    /// VynDlgResultCancel at once when no modal driver is installed.
    int DisplayBlocked();

    /// @{
    /// With VynDlgDialogOKCancelButtons, its buttons and their bar; null otherwise.
    VynDlgPushButton* GetOKButton() const { return _okButton; }
    VynDlgPushButton* GetCancelButton() const { return _cancelButton; }
    VynDialog* GetButtonBar() const { return _buttonBar; }

    /// @}
protected:
    /// Stores a subclass's own letter as the dialog letter.
    void SetDialogLetterSlot(l_VynDlgDialog* letter);
    void ReactToNotification(VynNotification* notification) override; ///< the close box may cancel

private:
    void MakeOKCancelButtons();
    VynDlgPushButton* MakeAnswerButton(const char* name, int answer);
    void Answer(VynCommand* button, VynNotification* notification, void* answer);

    l_VynDlgDialog* _dialogLetter = nullptr;
    bool _buildStarted = false;
    VynDialog* _buttonBar = nullptr;
    VynDlgPushButton* _okButton = nullptr;
    VynDlgPushButton* _cancelButton = nullptr;
    int _answer = VynDlgResultCancel;
};

/// The native side of a dialog: builds the widgets and saves their state.
class l_VynDlgDialog : public l_VynDialog {
public:
    /// The letter of the dialog `envelope`, below `parentLetter`.
    l_VynDlgDialog(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                   std::uint64_t style);
    /// @{
    /// Copies are member-wise.
    l_VynDlgDialog(const l_VynDlgDialog&) = default;
    l_VynDlgDialog& operator=(const l_VynDlgDialog&) = default;

    /// @}
    /// The build step. Overrides make their widgets, then call this, which marks the
    /// dialog built, builds every widget's native side and gives widgets their
    /// resource texts. An override that does not call it leaves the dialog unbuilt.
    virtual void BuildWindow();
    /// Saves every widget of the dialog in tree order, skipping password editors and
    /// the widgets marked with SetNoSaveState(1) together with everything below them
    /// (a dialog marked itself saves nothing); windows nested in the dialog keep
    /// their own state. 0 on success.
    virtual int SaveState(VynNotification* notification, VynMarshal& marshal);
    /// Reads back what SaveState wrote; stops cleanly on a short or corrupt stream
    /// (non-zero result, widgets read so far keep their restored values).
    virtual int RestoreState(VynNotification* notification, VynMarshal& marshal);
    int DisplayBlocked(); ///< as the envelope's
};

/// The application's main document window.
class VynDlgDocument : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(VynDlgDocument)
public:
    /// A document window named `name` of `application`.
    VynDlgDocument(VynCommand* application, const VynString& name, std::uint64_t style);
};

/// A message box. It keeps the last message and title it displayed.
class VynDlgNotify : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(VynDlgNotify)
public:
    /// A message box named `name` of `application`.
    VynDlgNotify(VynCommand* application, const VynString& name, std::uint64_t style);
    /// Shows `message` under `title` modally and returns the driver's answer
    /// (VynDlgResultCancel at once without a driver).
    int DisplayBlocked(const VynUnicodeString& message, const VynUnicodeString& title);
    /// The last message displayed.
    const VynUnicodeString& GetMessage() const { return _message; }
    /// The title of the last message displayed.
    const VynUnicodeString& GetMessageTitle() const { return _messageTitle; }
    /// The message's lines, whatever its breaks ("\r\n", "\n").
    std::vector<std::u16string> GetMessageLines() const;

private:
    VynUnicodeString _message;
    VynUnicodeString _messageTitle;
};
