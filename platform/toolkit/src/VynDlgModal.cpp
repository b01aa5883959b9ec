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
    if (!watch.IsAlive()) return result;
    window.SetVisibility(VynDlgHide);
    window.EndModalDisplay();
    return result;
}

VynDlgModalAdditions VynDlgModalAdditionsOf(VynDlgWindow& window) {
    VynDlgModalAdditions added;
    if (auto* notify = dynamic_cast<VynDlgNotify*>(&window)) {
        window.SetTitle(notify->GetMessageTitle());
        added.message = notify->GetMessageLines();
        added.okOnly = true;
    } else if (auto* dialog = dynamic_cast<VynDlgDialog*>(&window); !dialog || !dialog->GetOKButton()) {
        added.okCancel = true;
    }
    return added;
}
