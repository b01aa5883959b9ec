#pragma once
class VynDlgWindow;

// What a modal display returns: the user confirmed (OK) or gave up (Cancel, the
// close box, Escape, or no driver to work the window). Dialogs with OK and Cancel
// buttons (VynDlgDialogOKCancelButtons) and file dialogs give one of the two; other
// windows give what their driver returns.
enum : int { VynDlgResultCancel = 0, VynDlgResultOK = 1 };

// Works a modal window for the user: tests install one that acts through the
// user-action layer, a front end one that lets a person work the window. The
// result is what the modal display returns.
class VynModalDriver {
public:
    virtual ~VynModalDriver() = default;
    virtual int Display(VynDlgWindow& window) = 0;
};

// The driver in use (none at first); installing replaces it, null removes it.
void VynSetModalDriver(VynModalDriver* driver);
VynModalDriver* VynGetModalDriver();

// Shows `window` and hands it to the driver; the driver's result, 0 at once without
// one. The window is hidden again when the driver returns (unless it ended).
int VynDlgRunModal(VynDlgWindow& window);
