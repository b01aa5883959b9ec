/*
 * Puts up a login dialog on a document of its own and lets callers fill it and wait for the answer
 * without holding the dialog itself. Construction makes a hidden document, then the panel dialog
 * on it, then a share that copies of the object hold in common. The calls that fill or read the
 * dialog go through Panel(), which gives it only while the share exists and the dialog is alive.
 * Otherwise they do nothing, and the counts and WaitAuthentication return 0.
 */
#include "VynBasicAuthenticationPanel.h"

#include "VynApplication.h"
#include "l_VynBasicAuthenticationPanel.h"

// The document held by a panel and its copies. The last one to let it go hands it
// to delayed destruction, which takes the panel dialog with it; the watches tell
// the panels when either window ended some other way.
struct VynBasicAuthenticationPanelShare {
    VynBasicAuthenticationPanelShare(VynDlgDocument* document, l_VynBasicAuthenticationPanel* panel)
        : document(document), documentWatch(document), panelWatch(panel) {}
    ~VynBasicAuthenticationPanelShare() {
        // The document can end before its last holder does, and the raw pointer is then stale; the
        // request is skipped when the watch says so.
        if (documentWatch.IsAlive()) document->RequestDelayedDestruction();
    }
    // A copied share would ask for the destruction of the same document a second time, so panels
    // share one through a shared pointer instead.
    VynBasicAuthenticationPanelShare(const VynBasicAuthenticationPanelShare&) = delete;
    VynBasicAuthenticationPanelShare& operator=(const VynBasicAuthenticationPanelShare&) = delete;

    VynDlgDocument* document;
    VynCommandWatch documentWatch;
    VynCommandWatch panelWatch;
};

namespace {

// The document is shown, the screen updated and the document hidden again before
// the panel dialog is made on it.
VynDlgDocument* makeDocument(VynApplication& application) {
    auto* document = new VynDlgDocument(&application, "VynBasicAuthenticationPanelDocument", 0);
    if (!document) return nullptr;
    document->SetVisibility(VynDlgShow);
    // For an application that is not interactive the cast gives null and the update is skipped.
    if (auto* interactive = dynamic_cast<VynInteractiveApplication*>(&application))
        interactive->UpdateDisplay();
    document->SetVisibility(VynDlgHide);
    return document;
}

} // namespace

// A failed panel dialog leaves the document with the application.
VynBasicAuthenticationPanel::VynBasicAuthenticationPanel() {
    VynApplication* application = VynApplication::MainApplication();
    // An early return leaves _share empty, so Panel() gives null and the object behaves as an
    // empty panel.
    if (!application) return;
    _document = makeDocument(*application);
    if (!_document) return;
    _panel = new l_VynBasicAuthenticationPanel(_document);
    if (!_panel) {
        _document = nullptr;
        return;
    }
    _share = std::make_shared<VynBasicAuthenticationPanelShare>(_document, _panel);
}

// A copy refers to the same dialog and adds a holder to the share, so what is added through one
// copy appears for the others.
VynBasicAuthenticationPanel::VynBasicAuthenticationPanel(const VynBasicAuthenticationPanel& other) = default;

VynBasicAuthenticationPanel&
VynBasicAuthenticationPanel::operator=(const VynBasicAuthenticationPanel& other) = default;

VynBasicAuthenticationPanel::~VynBasicAuthenticationPanel() {
    _share.reset();
    _panel = nullptr;
    _document = nullptr;
}

l_VynBasicAuthenticationPanel* VynBasicAuthenticationPanel::Panel() const {
    // _panel is a raw pointer that is not cleared when the window ends, so the watch must be asked
    // before each use.
    return _share && _share->panelWatch.IsAlive() ? _panel : nullptr;
}

void VynBasicAuthenticationPanel::AddLabelAndEditor(const VynUnicodeString& label,
                                                    const VynUnicodeString& text, int width,
                                                    unsigned char password) {
    if (auto* panel = Panel()) panel->AddLabelAndEditor(label, text, width, password);
}

void VynBasicAuthenticationPanel::AddCheckButton(const VynUnicodeString& title, unsigned long state) {
    if (auto* panel = Panel()) panel->AddCheckButton(title, state);
}

void VynBasicAuthenticationPanel::AddLogo(const VynString& icon) {
    if (auto* panel = Panel()) panel->AddLogo(icon);
}

void VynBasicAuthenticationPanel::AddSeparator() {
    if (auto* panel = Panel()) panel->AddSeparator();
}

void VynBasicAuthenticationPanel::SetTitle(const VynUnicodeString& title) {
    if (auto* panel = Panel()) panel->SetTitle(title);
}

int VynBasicAuthenticationPanel::GetLineCount() const {
    auto* panel = Panel();
    return panel ? panel->GetLineCount() : 0;
}

int VynBasicAuthenticationPanel::GetCheckButtonLineCount() const {
    auto* panel = Panel();
    return panel ? panel->GetCheckButtonLineCount() : 0;
}

// Without a panel the caller's text keeps the value it had, so a caller that must tell the cases
// apart sets it beforehand.
void VynBasicAuthenticationPanel::GetLine(VynUnicodeString& text, int index) const {
    if (auto* panel = Panel()) text = panel->LineText(index);
}

void VynBasicAuthenticationPanel::GetCheckButtonState(unsigned long& state, int index) const {
    if (auto* panel = Panel()) state = panel->CheckButtonState(index);
}

int VynBasicAuthenticationPanel::WaitAuthentication(VynUnicodeString& user, VynUnicodeString& password) {
    auto* panel = Panel();
    return panel ? panel->WaitAuthentication(user, password) : 0;
}
