#include "VynDlgFrontEnd.h"

#include "VynApplication.h"
#include "VynDlgFile.h"
#include "VynDlgResources.h"
#include "VynDlgWindow.h"
#include "VynMsgCatalog.h"

std::u16string VynDlgFrontEndText(const char* key, std::u16string_view english,
                                  std::initializer_list<std::u16string_view> values) {
    std::u16string text(
        VynMsgCatalog::BuildMessage("VynDlgFrontEnd", key, nullptr, 0, VynUnicodeString(english), nullptr)
            .View());
    char16_t number = u'1';
    for (std::u16string_view value : values) {
        const std::u16string mark{u'{', number++, u'}'};
        if (const std::size_t at = text.find(mark); at != std::u16string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::u16string VynDlgAnswerTitle(const VynDlgWindow& window, int result) {
    const bool ok = result == VynDlgResultOK;
    const std::string* title = VynDlgResourceTexts(window).FindOfWindow(ok ? "ok" : "cancel", "Title");
    return title ? std::u16string(VynUnicodeString(title->c_str()).View()) : ok ? u"OK" : u"Cancel";
}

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
