// vyndlg find-replace FILE: the file in a multi-line editor with the find, replace
// and go-to-line dialog.
#include <algorithm>
#include <optional>

#include "Gallery.h"
#include "TextFile.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgLayout.h"
#include "VynDlgModal.h"
#include "VynDlgRender.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {

constexpr char32_t ctrlF = 6, ctrlG = 7, ctrlR = 18, ctrlS = 19;
constexpr std::uint64_t findPage = 0x800000, replacePage = 0x1000000, gotoPage = 0x2000000;
constexpr int editorWidth = 60, editorLines = 12;
constexpr int idleEvent = 2;

const char sampleText[] = "The quick brown fox\njumps over\nthe lazy dog.\nA fox again.\n";

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A document window holding the text in an editor, a status line naming the keys.
class TextDocument : public VynCommand {
public:
    TextDocument(Gallery& gallery, std::optional<TextFile> file, const VynUnicodeString& text)
        : VynCommand(nullptr, "textDocument"), _gallery(gallery), _file(std::move(file)),
          _window(&gallery.Application(), "document", 0) {
        _editor = new VynDlgEditor(&_window, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
        _editor->SetText(text, 0);
        _savedText = _editor->GetText();
        _editor->SetVisibleTextWidth(editorWidth);
        _editor->SetVisibleLineCount(editorLines);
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
        if (!_gallery.Interactive()) return {exitOK, Render(), ""};
        if (_gallery.TakesScreenshots()) { // the dialog, which is what the picture is of
            WorkFind(replacePage);
            return {exitOK, "", ""};
        }
        VynTerminalRun how;
        how.fullScreen = true;
        how.onKey = [this](const VynTerminalKey& key, VynDialog*) { return OnKey(key); };
        _gallery.Show(_window, how);
        if (!_file) return {exitOK, "", ""};
        const char* state = _discarded ? ": changes not saved\n" : _saved ? ": saved\n" : ": unchanged\n";
        return {_discarded ? exitCancel : exitOK, _file->path + state, ""};
    }

    std::string Render() { return VynDlgRender(_window) + "\n\n" + VynDlgRender(*OpenFind(findPage)) + "\n"; }

private:
    bool OnKey(const VynTerminalKey& key) {
        if (key.code == VynTerminalKey::Escape || (key.code == VynTerminalKey::Char && key.ch == 17)) {
            if (MayQuit()) VynUser::Close(&_window);
            return true;
        }
        if (key.code != VynTerminalKey::Char || key.alt) return false;
        switch (key.ch) {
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

    VynDlgFindAndReplace* OpenFind(std::uint64_t page) {
        auto* dialog = new VynDlgFindAndReplace(_editor, "findAndReplace", page);
        dialog->SetVisibility(VynDlgShow);
        return dialog;
    }

    // The dialog until it is closed; the toolkit then destroys it.
    void WorkFind(std::uint64_t page) { _gallery.Show(*OpenFind(page), {}); }

    void Save() {
        if (!_file) return;
        std::string error;
        const VynUnicodeString text = _editor->GetText();
        if (!_file->Save(text, error)) return _gallery.Tell("Save", error);
        _savedText = text;
        _saved = true;
        ShowStatus("Saved");
    }

    bool MayQuit() {
        if (!_file || !Modified()) return true;
        VynDlgDialog question(&_gallery.Application(), "unsaved", 0);
        question.SetTitle("Quit");
        (new VynDlgLabel(&question, "question", 0))
            ->SetTitle((baseName(_file->path) + " has unsaved changes. Quit without saving them?").c_str());
        _discarded = question.DisplayBlocked() == VynDlgResultOK;
        return _discarded;
    }

    // The dialog changes the text without telling: the text is compared with the
    // saved one.
    bool Modified() const { return _editor->GetText() != _savedText; }

    // While the user is idle: where the caret is and whether the text changed, in the
    // status line.
    static void IdleCB(VynCommand*, int, void* document) {
        auto* self = static_cast<TextDocument*>(document);
        self->ShowStatus(self->Modified() ? "Modified" : self->_state == "Modified" ? "" : self->_state);
    }

    std::string CaretPlace() const {
        int start = 0, end = 0;
        _editor->GetSelection(start, end);
        const std::u16string_view text = _editor->GetText().View();
        const std::u16string_view before = text.substr(0, static_cast<std::size_t>(end));
        const std::size_t lineStart = before.rfind(u'\n');
        const long line = std::count(before.begin(), before.end(), u'\n') + 1;
        const long column =
            static_cast<long>(lineStart == std::u16string_view::npos ? end : end - lineStart - 1) + 1;
        std::string place = "Ln " + std::to_string(line) + ", Col " + std::to_string(column);
        return end > start ? place + " (" + std::to_string(end - start) + " selected)" : place;
    }

    // The keys in the status line, which keeps its width; the caret and the state in
    // the title, which the border clips.
    void ShowStatus(const std::string& state) {
        _state = state;
        const std::string keys = "^F Find  ^R Replace  ^G Go to line  Esc Quit";
        _status->SetTitle((_file ? "^S Save  " + keys : keys).c_str());
        const std::string name = _file ? baseName(_file->path) : "Sample text (not saved)";
        _window.SetTitle((name + "  " + CaretPlace() + (state.empty() ? "" : "  " + state)).c_str());
    }

    Gallery& _gallery;
    std::optional<TextFile> _file;
    VynDlgDocument _window;
    VynDlgEditor* _editor = nullptr;
    VynDlgLabel* _status = nullptr;
    VynUnicodeString _savedText;
    std::string _state; // saved, modified
    int _idle = 0;
    bool _saved = false, _discarded = false;
};

// Without a file (the menu's sample), the sample text, which is not saved.
Outcome runFindReplace(Gallery& gallery, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return TextDocument(gallery, std::nullopt, sampleText).Run();
    TextFile file;
    std::string error;
    if (!TextFile::Load(arguments.front(), file, error)) return {exitCancel, "", error};
    const VynUnicodeString text = file.text;
    return TextDocument(gallery, std::move(file), text).Run();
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
