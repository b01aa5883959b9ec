/*
 * Builds and tears down the world of a find-and-replace test. The host window owns the editor, and
 * the dialog is made on that editor, so MakeEditor has to run before MakeDialog or OpenDialog.
 * Lookups go through the watch, which tells whether the dialog still exists.
 */
#include "FindReplaceFixture.h"

#include "VynCommand.h"
#include "VynRecord.h"

FindReplaceFixture::FindReplaceFixture() {
    VynRecord::GetMain()->Reset();
    _host = new VynDlgDialog(&_application, "host", 0);
    _host->SetVisibility(VynDlgShow); // the user works the editor in a shown window
}

FindReplaceFixture::~FindReplaceFixture() {
    // The host goes first, then the destructions it may have left pending, and the recorder is
    // reset last.
    delete _host; // the editor and a dialog still open go with it
    VynCommand::RunDelayedDestructions();
    VynRecord::GetMain()->Reset();
    VynDlgBouchon = 0;
}

VynDlgEditor* FindReplaceFixture::MakeEditor(std::uint64_t style, const char* text) {
    delete _editor;
    _editor = new VynDlgEditor(_host, "editor", style);
    _editor->SetText(text, 0);
    return _editor;
}

void FindReplaceFixture::UseExtendedLayout(bool on) { _layoutVariable.Set(on ? "1" : nullptr); }

VynDlgFindAndReplace* FindReplaceFixture::OpenDialog(std::uint64_t style) {
    MakeDialog(style)->Build();
    return _dialog;
}

VynDlgFindAndReplace* FindReplaceFixture::MakeDialog(std::uint64_t style) {
    _dialog = new VynDlgFindAndReplace(_editor, "findAndReplace", style);
    // The watch follows the dialog's life, so DialogAlive can answer without touching `_dialog`,
    // which dangles once the dialog is destroyed.
    _dialogWatch = std::make_unique<VynCommandWatch>(_dialog);
    return _dialog;
}

l_VynDlgFindAndReplace* FindReplaceFixture::Letter() {
    return DialogAlive() ? dynamic_cast<l_VynDlgFindAndReplace*>(_dialog->GetDialogLetter()) : nullptr;
}

bool FindReplaceFixture::DialogAlive() const { return _dialogWatch && _dialogWatch->IsAlive(); }

std::string FindReplaceFixture::Text(const char* namePath) {
    auto* field = Find<VynDlgEditor>(namePath);
    return field ? field->GetText().ConvertToChar() : "<none>";
}

int FindReplaceFixture::Number(const char* namePath) {
    auto* field = Find<VynDlgEditor>(namePath);
    return field ? field->GetIntegerValue() : -999;
}
