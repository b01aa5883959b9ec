/*
 * Shows a window modally through one shared driver, and returns the cancel result without showing
 * it when no driver is installed.
 */
#include "VynDlgModal.h"

#include "VynDlgWindow.h"

namespace {
VynModalDriver* installedDriver = nullptr;
}

void VynSetModalDriver(VynModalDriver* driver) { installedDriver = driver; }
VynModalDriver* VynGetModalDriver() { return installedDriver; }

int VynDlgRunModal(VynDlgWindow& window) {
    if (!installedDriver) return VynDlgResultCancel;
    window.SetVisibility(VynDlgShow);
    VynCommandWatch watch(&window);
    window.BeginModalDisplay();
    const int result = installedDriver->Display(window);
    // The window may be destroyed during Display, so it must not be touched unless the watch still
    // reports it alive.
    if (!watch.IsAlive()) return result;
    window.SetVisibility(VynDlgHide);
    window.EndModalDisplay();
    return result;
}
