#include "FindDialog.h"

#include <cstdlib>
#include <map>

#include "EditorHistory.h"
#include "Gallery.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {

// The library reads it when a dialog is made.
constexpr char extendedLayoutVariable[] = "VynDlgFindAndReplaceNew";

// The first line of a drawing, counted in characters (UTF-8 lead bytes).
int drawnWidth(const std::string& drawing) {
    // Bytes of the form 10xxxxxx continue a character and are skipped: a two-byte letter such as
    // C3 A9 adds 1 for C3 and 0 for A9. A double-width character also adds just 1.
    int width = 0;
    for (std::size_t i = 0; i < drawing.size() && drawing[i] != '\n'; ++i)
        width += (static_cast<unsigned char>(drawing[i]) & 0xC0) != 0x80;
    return width;
}

std::string numbered(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string goToProblem(const VynUnicodeString& typed, int lines) {
    int line = 0;
    if (!typed.ConvertToNum(&line, "%d"))
        return "\"" + std::string(typed.ConvertToChar()) + "\" is not a line number.";
    if (line >= 1 && line <= lines) return "";
    return "There is no line " + std::to_string(line) + ": the text has " +
           (lines ? numbered(lines, "line", "lines") : std::string("no lines")) + ".";
}

// What a person gave a dialog, by the widgets' name paths: texts, checks and pages.
class GivenValues {
public:
    void Take(VynDialog& widget, const std::string& path = "") {
        for (VynDialog* child : widget.GetChildren()) {
            const std::string childPath = (path.empty() ? "" : path + "/") + child->GetName().ConvertToChar();
            if (auto* editor = dynamic_cast<VynDlgEditor*>(child)) _texts[childPath] = editor->GetText();
            if (auto* check = dynamic_cast<VynDlgCheckButton*>(child)) _states[childPath] = check->GetState();
            if (auto* radio = dynamic_cast<VynDlgRadioButton*>(child)) _states[childPath] = radio->GetState();
            if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(child))
                _pages[childPath] = tabs->GetSelectedPage();
            Take(*child, childPath);
        }
    }

    void Give(VynDialog& dialog) const {
        for (const auto& [path, page] : _pages)
            if (auto* tabs = VynDlgFind<VynDlgTabContainer>(&dialog, path.c_str()))
                VynUser::SelectTab(tabs, page);
        for (const auto& [path, text] : _texts)
            if (auto* editor = VynDlgFind<VynDlgEditor>(&dialog, path.c_str())) editor->SetText(text, 0);
        for (const auto& [path, state] : _states) {
            if (auto* check = VynDlgFind<VynDlgCheckButton>(&dialog, path.c_str())) check->SetState(state, 0);
            if (auto* radio = VynDlgFind<VynDlgRadioButton>(&dialog, path.c_str())) radio->SetState(state, 0);
        }
    }

private:
    std::map<std::string, VynUnicodeString> _texts;
    std::map<std::string, int> _states, _pages;
};

// The variable is set for the making of this dialog only, unless the user set it.
VynDlgFindAndReplace* makeDialog(VynDlgEditor& editor, std::uint64_t page, bool extended) {
    // When the user has set the variable, it is neither set nor removed here, so their value holds
    // for both layouts.
    const bool set = extended && !std::getenv(extendedLayoutVariable);
    if (set) setenv(extendedLayoutVariable, "1", 0);
    auto* dialog = new VynDlgFindAndReplace(&editor, "findAndReplace", page);
    if (set) unsetenv(extendedLayoutVariable);
    return dialog;
}

} // namespace

// The gallery, the editor and the history are held by reference and must outlive this object.
FindDialog::FindDialog(Gallery& gallery, VynDlgEditor& editor, EditorHistory& history, Note note)
    : VynCommand(nullptr, "findDialog"), _gallery(gallery), _editor(editor), _history(history),
      _note(std::move(note)) {}

// The dialog is passed to each callback as its data, which is how they find its fields again.
// Controls that are not found get no callback.
VynDlgFindAndReplace* FindDialog::Open(std::uint64_t page, int columns) {
    VynDlgFindAndReplace* dialog = makeDialog(_editor, page, ExtendedFits(columns));
    dialog->SetVisibility(VynDlgShow);
    if (auto* replaceAll = VynDlgFind<VynDlgPushButton>(dialog, "pageReplace/replaceAll"))
        AddAnalyseNotificationCB(replaceAll, replaceAll->GetPushBActivateNotification(),
                                 &FindDialog::ReplaceAllCB, dialog);
    auto* go = VynDlgFind<VynDlgPushButton>(dialog, "pageGoto/go");
    auto* line = VynDlgFind<VynDlgEditor>(dialog, "pageGoto/line");
    if (go && line) {
        AddAnalyseNotificationCB(go, go->GetPushBActivateNotification(), &FindDialog::GotoCB, dialog);
        AddAnalyseNotificationCB(line, line->GetEditModifyExtNotification(), &FindDialog::GotoCB, dialog);
    }
    return dialog;
}

void FindDialog::Work(std::uint64_t page) {
    GivenValues given;
    for (bool again = true; again;) {
        again = false;
        const bool extended = ExtendedFits(_gallery.Columns());
        VynDlgFindAndReplace* dialog = Open(page, _gallery.Columns());
        given.Give(*dialog);
        VynDlgRun how;
        how.onKey = [&](const VynDlgKey& key, VynDialog*) {
            if (key.code != VynDlgKey::Resize || ExtendedFits(_gallery.Columns()) == extended) return false;
            given.Take(*dialog);
            again = true;
            VynUser::Close(dialog);
            return true;
        };
        _gallery.Show(*dialog, how);
    }
}

// Measured on a scratch editor, as the dialog is drawn.
bool FindDialog::ExtendedFits(int columns) {
    if (columns <= 0) return true;
    if (_extendedWidth < 0) {
        VynDlgDocument scratch(&_gallery.Application(), "scratch", 0);
        auto* editor = new VynDlgEditor(&scratch, "editor", _editor.GetStyle());
        VynDlgFindAndReplace* dialog = makeDialog(*editor, 0, true);
        dialog->Build();
        _extendedWidth = drawnWidth(_gallery.Drawing(*dialog, {}));
    }
    return _extendedWidth <= columns;
}

// After the dialog's own handler, whose change of the editor (one, even when it
// found nothing) holds a replacement per occurrence: that change is a step apart.
void FindDialog::ReplaceAllCB(VynCommand*, VynNotification*, void*) {
    _history.Record(EditorHistory::Joining::Apart);
    std::vector<const VynDlgEditorChange*> last;
    const bool told = _editor.GetChangesSince(_editor.GetRevision() - 1, last) && !last.empty();
    const int count = told ? static_cast<int>(last.back()->edits.size()) : 0;
    _note(count ? "Replaced " + numbered(count, "occurrence", "occurrences") : "Nothing replaced");
}

// Explains a failed jump and does not move the caret itself. A valid line number, or a dialog
// without the field, shows nothing.
void FindDialog::GotoCB(VynCommand*, VynNotification*, void* dialog) {
    auto* line = VynDlgFind<VynDlgEditor>(static_cast<VynDlgFindAndReplace*>(dialog), "pageGoto/line");
    const std::string problem = line ? goToProblem(line->GetText(), _editor.GetLineCount()) : "";
    if (!problem.empty()) _gallery.Tell("Go To", problem);
}
