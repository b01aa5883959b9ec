/*
 * Sends dialogs either to a terminal session or, without a terminal, to a printer that collects
 * their drawings. An interactive gallery installs itself as the modal driver, so the first blocked
 * display or message creates the session, and the destructor ends that session before it puts the
 * earlier driver back.
 */
#include "Gallery.h"

#include <cstdio>

#include "VynDlgControl.h"
#include "VynDlgWindow.h"

Gallery::Gallery(bool interactive) : _application("vyndlg"), _interactive(interactive) {
    if (!interactive) {
        _printer.emplace();
        return;
    }
    _previousDriver = VynGetModalDriver();
    VynSetModalDriver(this);
}

Gallery::~Gallery() {
    if (!_interactive) return;
    _session.reset(); // which gives the driver back to this one
    VynSetModalDriver(_previousDriver);
}

VynTerminalSession& Gallery::Session() {
    if (!_session) _session.emplace();
    return *_session;
}

int Gallery::Display(VynDlgWindow& window) { return Session().Display(window); }

int Gallery::Show(VynDlgWindow& window, const VynTerminalRun& how) { return Session().Run(window, how); }

void Gallery::Tell(const std::string& title, const std::string& message) {
    if (_interactive)
        Session().Tell(std::u16string(VynUnicodeString(title.c_str()).View()),
                       std::u16string(VynUnicodeString(message.c_str()).View()));
    else
        std::printf("%s: %s\n", title.c_str(), message.c_str());
}

// Blocks until the question is answered; a result other than OK counts as no.
bool Gallery::Ask(const std::string& title, const std::string& question) {
    VynDlgDialog dialog(&_application, "question", 0);
    dialog.SetTitle(title.c_str());
    (new VynDlgLabel(&dialog, "question", 0))->SetTitle(question.c_str());
    return dialog.DisplayBlocked() == VynDlgResultOK;
}

// Without a render function, the output of a run on the sample serves as the drawing.
std::string RenderEntry(Gallery& gallery, const GalleryEntry& entry) {
    return entry.render ? entry.render(gallery) : entry.run(gallery, entry.sample).output;
}

Outcome Cancelled() { return {exitCancel, "Cancelled\n", ""}; }

// Safe to call without a session. The next call of Session starts a new one.
void Gallery::EndScreen() { _session.reset(); }

const std::vector<GalleryEntry>& GalleryEntries() {
    static const std::vector<GalleryEntry> entries = {FindReplaceEntry(), CalendarEntry(), FolderEntry(),
                                                      PathEditorEntry(),  LoginEntry(),    OptionsEntry(),
                                                      OpenEntry()};
    return entries;
}
