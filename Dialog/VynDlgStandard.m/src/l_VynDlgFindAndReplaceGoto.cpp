#include "VynApplication.h"
#include "VynMsgCatalog.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
constexpr int scriptedFirstLine = 1;
constexpr int scriptedSecondLine = 10;
constexpr std::uint64_t messageBoxStyle = 0x100000;

VynUnicodeString catalogText(const char* key) {
    return VynMsgCatalog::BuildMessage("VynDlgFindAndReplace", key, nullptr, 0, VynUnicodeString(), nullptr);
}
} // namespace

// Selects the line whose number the user typed, without its break. A scripted
// run selects line 1, then line 10.
void l_VynDlgFindAndReplace::onGotoLine(VynCommand*, VynNotification*, void* editor) {
    if (!editor || !_editor || !_line) return;
    const int count = _editor->GetLineCount();
    int line = _scriptedRun ? scriptedFirstLine : _line->GetIntegerValue();
    if (line < 1 || line > count) return;
    if (line == 1) {
        _editor->SetSelection(0, _editor->GetLineLength(0));
        if (!_scriptedRun) return;
        line = scriptedSecondLine;
    }
    // Past the last line, the walk over every line and its break ends beyond the text.
    const int start = line <= count ? _editor->GetLineStart(line - 1)
                                    : _editor->GetText().GetLengthInChar() + VynDlgLineBreakLength;
    _editor->SetSelection(start, start + _editor->GetLineLength(line - 1));
}

// Tells the user that the page's find-what text was not found.
void l_VynDlgFindAndReplace::warning(int page) {
    const VynDlgEditor* findWhat = VynDlgForPage(page, _findFind, _findReplace);
    VynApplication* application = VynApplication::MainApplication();
    if (!findWhat || !application) return;
    const VynUnicodeString title = catalogText("CannotFindTitle");
    const VynUnicodeString message = catalogText("CannotFind") + "\"" + findWhat->GetText() + "\"";
    if (!_scriptedRun) {
        if (auto* box = new VynDlgNotify(application, "notify", messageBoxStyle)) {
            if (l_VynDialog* letter = box->GetLetterObject()) letter->SetNoSaveState(1);
            box->DisplayBlocked(message, title);
            box->RequestDelayedDestruction();
        }
    }
    // The application may have ended while the message was shown: ask again.
    if (auto* interactive = dynamic_cast<VynInteractiveApplication*>(VynApplication::MainApplication()))
        interactive->UpdateDisplay();
}
