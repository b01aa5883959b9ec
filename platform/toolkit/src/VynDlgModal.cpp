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
    const int result = installedDriver->Display(window);
    if (watch.IsAlive()) window.SetVisibility(VynDlgHide);
    return result;
}
