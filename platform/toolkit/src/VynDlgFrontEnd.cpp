#include "VynDlgFrontEnd.h"

#include "VynApplication.h"
#include "VynDlgFile.h"
#include "VynDlgWindow.h"

VynDlgRun VynDlgRun::ModalOf(VynDlgWindow& window) {
    VynDlgRun how;
    if (auto* notify = dynamic_cast<VynDlgNotify*>(&window)) {
        window.SetTitle(notify->GetMessageTitle());
        how.message = notify->GetMessageLines();
        how.okOnly = true;
    } else if (auto* dialog = dynamic_cast<VynDlgDialog*>(&window); !dialog || !dialog->GetOKButton()) {
        how.okCancel = true;
    }
    return how;
}

VynDlgFrontEnd::VynDlgFrontEnd() : _previous(VynGetModalDriver()) { VynSetModalDriver(this); }

VynDlgFrontEnd::~VynDlgFrontEnd() {
    if (VynGetModalDriver() == this) VynSetModalDriver(_previous);
}

int VynDlgFrontEnd::Display(VynDlgWindow& window) {
    if (auto* file = dynamic_cast<VynDlgFile*>(&window)) return ChooseFile(*file);
    return Run(window, VynDlgRun::ModalOf(window));
}

void VynDlgFrontEnd::Tell(std::u16string_view title, std::u16string_view message) {
    VynDlgNotify box(VynApplication::MainApplication(), "notify", 0);
    box.DisplayBlocked(VynUnicodeString(message), VynUnicodeString(title));
}
