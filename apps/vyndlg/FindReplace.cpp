// vyndlg find-replace FILE: the file in a multi-line editor with the find, replace
// and go-to-line dialog.
#include <algorithm>
#include <optional>
#include <utility>

#include "EditorHistory.h"
#include "FindDialog.h"
#include "Gallery.h"
#include "QuitQuestion.h"
#include "TextFile.h"
#include "VynDisplayWidth.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgLayout.h"
#include "VynDlgModal.h"
#include "VynDlgRender.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {

constexpr char32_t ctrlF = 6, ctrlG = 7, ctrlQ = 17, ctrlR = 18, ctrlS = 19, ctrlY = 25, ctrlZ = 26;
constexpr std::uint64_t findPage = VynDlgFindAndReplaceFirstPageFind,
                        replacePage = VynDlgFindAndReplaceFirstPageReplace,
                        gotoPage = VynDlgFindAndReplaceFirstPageGoto;
constexpr int editorWidth = 60, editorLines = 12;
constexpr int idleEvent = 2;

const char sampleText[] = "The quick brown fox\njumps over\nthe lazy dog.\nA fox again.\n";

// A document window holding the text in an editor, a status line naming the keys.
class TextDocument : public VynCommand {
public:
    // The text is the editor's alone once set: the first key then edits it where it is.
    TextDocument(Gallery& gallery, std::optional<TextFile> file, VynUnicodeString text)
        : VynCommand(nullptr, "textDocument"), _gallery(gallery), _file(std::move(file)),
          _window(&gallery.Application(), "document", 0) {
        _editor = new VynDlgEditor(&_window, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
        _editor->SetText(std::exchange(text, {}), 0);
        _history.emplace(*_editor);
        _find.emplace(gallery, *_editor, *_history, [this](const std::string& note) { ShowStatus(note); });
        _editor->SetVisibleTextWidth(editorWidth);
        _editor->SetVisibleLineCount(editorLines);
        _editor->SetShortHelp(DocumentName().c_str()); // what a screen reader calls the text
        _editor->SetGridConstraints(1, 0, 1, 1, 0);
        _status = new VynDlgLabel(&_window, "status", 0);
        _status->SetGridConstraints(0, 0, 1, 1, VynDlgJustifyLeft); // above: dialogs cover the bottom
        _window.SetGridRowResizable(1, 1);
        _window.SetGridColumnResizable(0, 1);
        ShowStatus("");
        _window.SetVisibility(VynDlgShow);
        _editor->SetFocusOn();
        gallery.Application().Subscribe(idleEvent, this, this, &TextDocument::IdleCB, &_idle);
    }

    ~TextDocument() override { _gallery.Application().RemoveSubscribe(idleEvent, _idle, 0); }

    // Until the user quits; without a terminal, the drawing of the document and of
    // the dialog.
    Outcome Run() {
        if (!_gallery.Interactive()) return Drawn(Render());
        if (_gallery.TakesScreenshots()) { // the dialog, which is what the picture is of
            WorkFind(replacePage);
            return {exitOK, "", ""};
        }
        VynDlgRun how;
        how.document = true;
        how.onKey = [this](const VynDlgKey& key, VynDialog*) { return OnKey(key); };
        if (_file) how.keys.push_back({u"^S", u"save"});
        how.keys.insert(how.keys.end(), {{u"^Z, ^Y", u"undo, redo"},
                                         {u"^F, ^R, ^G", u"find, replace, go to a line"},
                                         {u"Ctrl-Home, End", u"the start, the end of the text"}});
        _gallery.Show(_window, how);
        if (!_file) return {exitOK, "", ""};
        if (Modified() && !_discarded) return KeepUnsavedWork();
        const char* state = _discarded ? ": changes not saved\n" : _saved ? ": saved\n" : ": unchanged\n";
        return {_discarded ? exitCancel : exitOK, _file->path + state, ""};
    }

    std::string Render() {
        return VynDlgRender(_window) + "\n\n" + VynDlgRender(*_find->Open(findPage, 0)) + "\n";
    }

private:
    // Escape, Ctrl-Q, Ctrl-C and the close box all ask before dropping changes.
    bool OnKey(const VynDlgKey& key) {
        ShowStatus("");
        if (key.code == VynDlgKey::Escape || key.code == VynDlgKey::Interrupt ||
            key.code == VynDlgKey::Close || (key.code == VynDlgKey::Char && key.ch == ctrlQ)) {
            if (MayQuit()) VynUser::Close(&_window);
            return true;
        }
        if (MovedToAnEnd(key)) return true;
        if (key.code != VynDlgKey::Char || key.alt) return false;
        switch (key.ch) {
        case ctrlZ:
            if (!_history->Undo()) ShowStatus("Nothing to undo");
            return true;
        case ctrlY:
            if (!_history->Redo()) ShowStatus("Nothing to redo");
            return true;
        case ctrlS:
            Save();
            return true;
        case ctrlF:
            WorkFind(findPage);
            return true;
        case ctrlR:
            WorkFind(replacePage);
            return true;
        case ctrlG:
            WorkFind(gotoPage);
            return true;
        default:
            return false;
        }
    }

    // Ctrl-Home and Ctrl-End: the caret to the start or the end of the text.
    bool MovedToAnEnd(const VynDlgKey& key) {
        if (!key.ctrl || (key.code != VynDlgKey::Home && key.code != VynDlgKey::End)) return false;
        const int caret = key.code == VynDlgKey::Home ? 0 : _editor->GetTextLength();
        VynUser::Select(_editor, caret, caret);
        return true;
    }

    // The dialog until it is closed; the toolkit then destroys it.
    void WorkFind(std::uint64_t page) { _find->Work(page); }

    void Save() {
        if (!_file) return;
        for (const std::string& question : _file->Questions())
            if (!_gallery.Ask("Save", question)) return;
        std::string error;
        const VynUnicodeString text = _editor->GetText();
        if (!_file->Save(text, error)) return _gallery.Tell("Save", error);
        _history->MarkSaved();
        _saved = true;
        ShowStatus("Saved");
    }

    // Unsaved changes are saved (the document stays when that fails), discarded or
    // kept by going back to them.
    bool MayQuit() {
        if (!_file || !Modified()) return true;
        switch (AskBeforeQuitting(_gallery, ShownName(_file->path))) {
        case QuitAnswer::Save:
            Save();
            return !Modified();
        case QuitAnswer::Discard:
            _discarded = true;
            return true;
        case QuitAnswer::Cancel:
            break;
        }
        return false;
    }

    // The run ended with changes the user neither saved nor discarded (a hang-up, a
    // termination, the end of input): they go to an emergency copy beside the file,
    // which stays as it was.
    Outcome KeepUnsavedWork() {
        std::string copy, error;
        const bool written = _file->WriteEmergencyCopy(_editor->GetText(), copy, error);
        const std::string name = BaseName(_file->path);
        return {exitCancel, _file->path + ": changes not saved\n",
                written ? "the unsaved changes of " + name + " were written to " + copy
                        : "the unsaved changes of " + name + " are lost: " + error};
    }

    bool Modified() const { return _history->Modified(); }

    // While the user is idle: the changes made as an undo step, where the caret is
    // and whether the text changed, in the status line.
    static void IdleCB(VynCommand*, int, void* document) {
        auto* self = static_cast<TextDocument*>(document);
        self->_history->Record();
        self->ShowStatus(self->_state);
    }

    std::string CaretPlace() const {
        int start = 0, end = 0;
        _editor->GetSelection(start, end);
        const int line = std::max(_editor->GetLineIndex(end), 0); // a search in the editor's line index
        const int lineStart = _editor->GetLineStart(line);
        const std::u16string_view before = _editor->GetUnits(lineStart, end - lineStart);
        int column = 1; // in characters: a surrogate pair is one
        for (std::size_t at = 0; at < before.size(); ++column)
            VynDisplayNextChar(before, at);
        std::string place = "Ln " + std::to_string(line + 1) + ", Col " + std::to_string(column);
        return end > start ? place + " (" + std::to_string(end - start) + " selected)" : place;
    }

    std::string DocumentName() const { return _file ? ShownName(_file->path) : "Sample text (not saved)"; }

    // The keys in the status line, which keeps its width; the caret, whether the
    // text is modified and the last note in the title, which the border clips.
    void ShowStatus(const std::string& note) {
        _state = note;
        const std::string keys = "^F Find  ^R Replace  ^G Go to line  ^Z Undo  Esc Quit";
        _status->SetTitle((_file ? "^S Save  " + keys : keys).c_str());
        const std::string name = DocumentName();
        const std::string state = (Modified() ? "  Modified" : "") + (note.empty() ? "" : "  " + note);
        _window.SetTitle((name + "  " + CaretPlace() + state).c_str());
    }

    Gallery& _gallery;
    std::optional<TextFile> _file;
    VynDlgDocument _window;
    VynDlgEditor* _editor = nullptr;
    VynDlgLabel* _status = nullptr;
    std::optional<EditorHistory> _history;
    std::optional<FindDialog> _find;
    std::string _state; // the last note: saved, replaced...
    int _idle = 0;
    bool _saved = false, _discarded = false;
};

// Before the file is read: what saves cut short left is told, never deleted, and a
// backup that the user wants back is written over the file.
void offerInterruptedSaves(Gallery& gallery, const std::string& path) {
    TextFile file;
    file.path = path;
    for (const InterruptedSave& leftover : file.InterruptedSaves()) {
        gallery.Tell("Open", file.InterruptedSaveMessage(leftover));
        std::string error;
        if (leftover.backup && gallery.Ask("Open", file.RestoreQuestion(leftover)) &&
            !file.Restore(leftover, error))
            gallery.Tell("Open", error);
    }
}

// Without a file (the menu's sample), the sample text, which is not saved.
Outcome runFindReplace(Gallery& gallery, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return TextDocument(gallery, std::nullopt, sampleText).Run();
    offerInterruptedSaves(gallery, arguments.front());
    TextFile file;
    VynUnicodeString text;
    std::string error;
    if (!TextFile::Load(arguments.front(), file, text, error)) return {exitCancel, "", error};
    return TextDocument(gallery, std::move(file), std::move(text)).Run();
}

} // namespace

const GalleryEntry& FindReplaceEntry() {
    static const GalleryEntry entry{.name = "find-replace",
                                    .arguments = "FILE",
                                    .summary = "find, replace and go to a line in a text file",
                                    .minimumArguments = 1,
                                    .maximumArguments = 1,
                                    .run = runFindReplace};
    return entry;
}
