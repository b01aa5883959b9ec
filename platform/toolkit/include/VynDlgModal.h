#pragma once
class VynDlgWindow;

/// @file
/// Modal displays: who works a modal window (the modal driver), and what the
/// display returns. The toolkit draws nothing itself, so a modal display is only
/// as interactive as the driver installed.

/// What a modal display returns: the user confirmed (OK) or gave up (Cancel, the
/// close box, Escape, or no driver to work the window). Dialogs with OK and Cancel
/// buttons (VynDlgDialogOKCancelButtons) and file dialogs give one of the two; other
/// windows give what their driver returns.
enum : int {
    VynDlgResultCancel = 0, ///< gave up, or nobody to work the window
    VynDlgResultOK = 1      ///< confirmed
};

/// Works a modal window for the user: tests install one that acts through the
/// user-action layer, a front end one that lets a person work the window. The
/// result is what the modal display returns.
class VynModalDriver {
public:
    virtual ~VynModalDriver() = default;
    /// Works `window`, already shown, until the user is done with it; the result
    /// of the modal display (VynDlgResultOK, VynDlgResultCancel, or the window's own).
    virtual int Display(VynDlgWindow& window) = 0;
};

/// @{
/// The driver in use (none at first); installing replaces it, null removes it. The
/// caller keeps ownership: a driver must be removed before it is destroyed.
void VynSetModalDriver(VynModalDriver* driver);
VynModalDriver* VynGetModalDriver();
/// @}

/// Shows `window` and hands it to the driver; the driver's result, VynDlgResultCancel
/// at once without one. The window is hidden again when the driver returns, unless
/// it was destroyed meanwhile.
int VynDlgRunModal(VynDlgWindow& window);
