/*
 * Lets the user browse folders in a terminal window and passes the choice on to the application's
 * file dialog. Panel builds the widgets, reads a folder into _entries and lists what the filter
 * lets through; How ties its OnKey and Accept to a run, and Run shows the window and works it in a
 * session. The list's lines and _listed are filled together, so a line number leads back to the
 * name's own bytes, which may differ from the text shown. Accept settles what OK means: open a
 * folder, report a name that does not exist, or make the choice through VynUser.
 */
#include "VynTerminalFileBrowser.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VynApplication.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgLists.h"
#include "VynDlgModal.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynFileSystem.h"

namespace {

constexpr int listLines = 12;
constexpr int nameWidth = 40;

std::string workingDirectory() {
    std::vector<char> buffer(4096);
    // The root stands in when getcwd fails, for example because the folder was removed or its path
    // does not fit the buffer.
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string("/");
}

std::string joined(const std::string& folder, const std::string& name) {
    // An absolute name stands by itself, so a path such as "/etc/hosts" can be typed in whichever
    // folder is shown.
    if (!name.empty() && name.front() == '/') return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Names and paths are the file system's bytes; their texts keep every byte.
VynUnicodeString textOf(const std::string& bytes) { return VynUnicodeString::FromFileSystem(bytes); }
// As shown, on one line: line breaks escaped, bytes that are not UTF-8 replaced.
VynUnicodeString shown(const std::string& bytes) { return textOf(bytes).ForDisplay(); }

std::string parentOf(const std::string& folder) {
    // "/usr/lib" gives "/usr"; "/usr" and "/" both give "/", so going up stops at the root.
    const std::size_t slash = folder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// The folder a dialog opens in, named as the application named it.
std::string startFolder(const VynDlgFile& dialog) {
    return dialog.GetStartDirectory().IsEmpty() ? workingDirectory()
                                                : dialog.GetStartDirectory().ConvertToFileSystem();
}

bool isDirectory(const std::string& path) {
    struct stat status {};
    // stat follows links: a link to a folder counts as a folder, while one that leads nowhere is
    // listed among the files.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A name matches a filter row's patterns, separated by ';' ("*.*" is every file).
bool matches(const std::string& name, const std::string& patterns) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        // The last pattern has no ';' after it and ends at the size; `start` then goes past the
        // size and ends the loop. For "*.cpp;*.h" the pieces are [0, 5) and [6, 9).
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string pattern = patterns.substr(start, end - start);
        // "*.*" is tested apart because fnmatch would ask for a dot in the name and miss
        // "Makefile". An empty piece matches nothing.
        if (pattern == "*.*" || (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0))
            return true;
        start = end + 1;
    }
    return false;
}

bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

// A row's description as shown: the pattern "*.*" matches every file, which is
// written "*" on this platform.
VynUnicodeString shownDescription(const VynDlgFile& dialog, int row) {
    constexpr std::u16string_view written = u"(*.*)";
    std::u16string description(dialog.GetFilterDescription(row).View());
    // Both must hold: "All files (*.*)" becomes "All files (*)", but a description of other
    // patterns stays as the application wrote it.
    if (std::string_view(dialog.GetFilterPattern(row).ConvertToChar()) == "*.*" &&
        description.ends_with(written))
        description.replace(description.size() - written.size(), written.size(), u"(*)");
    return VynUnicodeString(std::move(description));
}

struct Entries {
    std::vector<std::string> folders, files;
};

// The entries of `folder`, sorted, or an errno value.
int readEntries(const std::string& folder, Entries& entries) {
    VynDirectory* directory = nullptr;
    // The result must not be 0 here, which would tell Open that the folder was read; EACCES stands
    // in when errno is not set.
    if (VynOpenDirectory(folder.c_str(), &directory)) return errno ? errno : EACCES;
    VynDirectoryEntry entry;
    int end = 0;
    while (VynReadDirectory(directory, &entry, &end) == 0 && !end) {
        const std::string name = entry.name;
        if (name == "." || name == "..") continue;
        (isDirectory(joined(folder, name)) ? entries.folders : entries.files).push_back(name);
    }
    VynCloseDirectory(directory);
    // Strings compare by bytes, so "Zebra" comes before "apple".
    std::sort(entries.folders.begin(), entries.folders.end());
    std::sort(entries.files.begin(), entries.files.end());
    return 0;
}

} // namespace

// The state and behaviour behind the browser's window. It is a VynCommand so that its own methods
// can be the callbacks of the list and the filter.
class VynTerminalFileBrowser::Panel : public VynCommand {
public:
    explicit Panel(VynDlgFile& dialog)
        : VynCommand(nullptr, "fileBrowser"), _dialog(dialog),
          _window(VynApplication::MainApplication(), "fileBrowser", 0), _folder(startFolder(dialog)) {
        _window.SetTitle(dialog.GetTitle().IsEmpty()
                             ? VynUnicodeString(ChoosesFolders()
                                                    ? VynDlgFrontEndText("chooseFolder", u"Choose a folder")
                                                    : VynDlgFrontEndText("open", u"Open"))
                             : dialog.GetTitle());
        // Comes before Open, which writes to the folder label and the list that Build makes.
        Build();
        Open(_folder);
    }

    VynDlgDialog& Window() { return _window; }
    // Decides the mode throughout: when true there is no filter combo, files are not listed, and
    // OK answers with a folder.
    bool ChoosesFolders() const { return _dialog.GetFilterCount() == 0; }

    // Opens a folder; false (and the shown one kept) when it cannot be read.
    bool Open(const std::string& folder) {
        Entries entries;
        // Reads into a local first, so that a failure leaves the shown folder, its entries and the
        // list as they were.
        if (const int error = readEntries(folder, entries)) {
            Tell(VynDlgFrontEndText("cannotOpenFolder", u"Cannot open the folder {1}: {2}",
                                    {shown(folder).View(), VynUnicodeString(std::strerror(error)).View()}));
            return false;
        }
        _folder = folder;
        _entries = std::move(entries);
        _folderLabel->SetTitle(shown(_folder));
        Fill();
        return true;
    }

    // Enter in the list opens a folder (a file is left to OK, which chooses it);
    // Backspace outside the name field goes up.
    bool OnKey(const VynDlgKey& key, VynDialog* focused) {
        // In the name field Backspace has to erase text, so it is left to the editor there.
        if (key.code == VynDlgKey::Backspace && focused != _name) {
            // Made absolute first: "docs" under "/home" goes up to "/home", where parentOf("docs")
            // alone would give "/".
            Open(parentOf(joined(workingDirectory(), _folder))); // a relative folder too
            return true;
        }
        // False leaves the key to the run, which is how Enter on a file gets to OK.
        if (key.code != VynDlgKey::Enter || focused != _list || !SelectedIsFolder()) return false;
        Open(joined(_folder, SelectedName()));
        return true;
    }

    // OK: the typed name (a folder is opened, unless folders are chosen), or the
    // shown folder when folders are chosen and no name is typed. -1 keeps the
    // browser open.
    int Accept() {
        const VynUnicodeString typed = _name->GetText();
        // While the field still holds the selected entry's text, the entry's own bytes are used,
        // since the shown text may have escapes or replaced bytes that name no file. The empty
        // test matters when files are chosen: a selected folder has an empty `shown`, and an empty
        // field would otherwise stand for that folder.
        const bool chosen = !typed.IsEmpty() && typed == _chosen.shown;
        const std::string name = chosen ? _chosen.name : typed.ConvertToFileSystem();
        // With no name, only the folder mode has an answer, the folder shown; otherwise OK does
        // nothing and the browser stays.
        if (name.empty())
            return ChoosesFolders() && VynUser::ChooseDirectory(&_dialog, textOf(_folder)) ? 1 : -1;
        const std::string path = joined(_folder, name);
        if (isDirectory(path)) {
            if (ChoosesFolders()) return VynUser::ChooseDirectory(&_dialog, textOf(path)) ? 1 : -1;
            Open(path);
            // Left in place, the name would be looked up again inside the new folder: "src" in
            // "/home" opens "/home/src", and a second OK would seek "/home/src/src".
            _name->SetText("", 0);
            return -1;
        }
        // Folders have been dealt with above, so when folders are chosen whatever arrives here is
        // an error. A file need only exist; the filter does not restrict a typed name.
        if (ChoosesFolders() || !exists(path)) {
            Tell(ChoosesFolders()
                     ? VynDlgFrontEndText("noSuchFolder", u"There is no folder {1}", {shown(path).View()})
                     : VynDlgFrontEndText("noSuchFile", u"There is no file {1}", {shown(path).View()}));
            return -1;
        }
        return Choose(path) ? 1 : -1;
    }

    void SetSession(VynTerminalSession* session) { _session = session; }

private:
    void Build() {
        _folderLabel = place(new VynDlgLabel(&_window, "folder", 0), 0, 0, 2);
        if (!ChoosesFolders()) {
            place(new VynDlgLabel(&_window, "typeLabel", 0), 1, 0, 1)
                ->SetTitle(VynDlgFrontEndText("filesOfType", u"Files of type:"));
            _filter = place(new VynDlgCombo(&_window, "filter", 0), 1, 1, 1);
            // The lines keep the dialog's row order, because Fill uses the selected line as the
            // number of the filter row.
            for (int row = 0; row < _dialog.GetFilterCount(); ++row)
                _filter->SetLine(shownDescription(_dialog, row), -1);
            // Selected before the callback is added: FilterCB runs Fill, which needs _list, and
            // that is made only further down.
            _filter->SetSelect(0, 0);
            AddAnalyseNotificationCB(_filter, _filter->GetComboSelectNotification(), &Panel::FilterCB,
                                     nullptr);
        }
        _list = place(new VynDlgSelectorList(&_window, "entries", 0), 2, 0, 2);
        _list->SetVisibleLineCount(listLines);
        AddAnalyseNotificationCB(_list, _list->GetListSelectNotification(), &Panel::EntryCB, nullptr);
        place(new VynDlgLabel(&_window, "nameLabel", 0), 3, 0, 1)
            ->SetTitle(ChoosesFolders() ? VynDlgFrontEndText("folderName", u"Folder:")
                                        : VynDlgFrontEndText("fileName", u"Name:"));
        _name = place(new VynDlgEditor(&_window, "name", 0), 3, 1, 1);
        _name->SetVisibleTextWidth(nameWidth);
        place(new VynDlgLabel(&_window, "hint", 0), 4, 0, 2)
            ->SetTitle(VynDlgFrontEndText("browserKeys", u"Enter opens a folder, Backspace goes up"));
        // The browsing keys work at once from here; in the name field Enter and Backspace would
        // not browse.
        _list->SetFocusOn();
    }

    template <class Widget> static Widget* place(Widget* widget, int row, int column, int span) {
        widget->SetGridConstraints(row, column, span, 1, 0);
        return widget;
    }

    // Each entry is listed as shown, and known again by its line.
    void Fill() {
        _list->ClearLine(-1);
        _listed.clear();
        const auto list = [&](const std::string& name, bool folder) {
            _listed.push_back({name, folder});
            // The '/' is only in the shown text; _listed keeps the bare name, which is what paths
            // are joined from.
            _list->SetLine(shown(folder ? name + "/" : name), -1, 0);
        };
        for (const std::string& folder : _entries.folders)
            list(folder, true);
        const std::string patterns =
            _filter ? _dialog.GetFilterPattern(_filter->GetSelect()).ConvertToChar() : "";
        if (!ChoosesFolders())
            for (const std::string& file : _entries.files)
                if (matches(file, patterns)) list(file, false);
        int first = 0;
        // An empty list has no line to select; Selected then gives an empty entry.
        if (_list->GetLineCount()) _list->SetSelect(&first, 1, 1);
    }

    struct Listed {
        std::string name;
        bool folder = false;
    };
    // Returns a copy, so the entry outlives a Fill that clears _listed. Without a valid selection
    // it has no name and is no folder, and OnKey then leaves Enter alone.
    Listed Selected() const {
        int line = -1;
        if (_list->GetSelect(&line, 1) != 1 || line < 0 || line >= static_cast<int>(_listed.size()))
            return {};
        return _listed[static_cast<std::size_t>(line)];
    }
    bool SelectedIsFolder() const { return Selected().folder; }
    std::string SelectedName() const { return Selected().name; }

    bool Choose(const std::string& path) { return VynUser::ChooseFile(&_dialog, textOf(path)); }

    void Tell(const std::u16string& message) {
        if (_session) _session->Tell(VynDlgFrontEndText("open", u"Open"), message);
    }

    void FilterCB(VynCommand*, VynNotification*, void*) { Fill(); }
    // The name field shows the chosen entry; while it does, OK takes that entry's
    // own bytes.
    void EntryCB(VynCommand*, VynNotification*, void*) {
        const Listed entry = Selected();
        // When files are chosen, a selected folder leaves the name field empty, so OK does not
        // take it for a file name; when folders are chosen, its name is shown and OK chooses it.
        _chosen = {entry.name, entry.folder && !ChoosesFolders() ? VynUnicodeString() : shown(entry.name)};
        _name->SetText(_chosen.shown, 0);
    }

    VynDlgFile& _dialog;
    VynDlgDialog _window;
    // May be relative, as the application gave it; OnKey allows for that when going up.
    std::string _folder;
    // Everything in the folder, before the filter.
    Entries _entries;
    std::vector<Listed> _listed; // by list line
    struct {
        std::string name;
        VynUnicodeString shown;
    } _chosen;
    VynDlgLabel* _folderLabel = nullptr;
    VynDlgCombo* _filter = nullptr;
    VynDlgSelectorList* _list = nullptr;
    VynDlgEditor* _name = nullptr;
    // Null until How sets it, and again when only drawn; Tell then shows nothing.
    VynTerminalSession* _session = nullptr;
};

VynTerminalFileBrowser::VynTerminalFileBrowser(VynDlgFile& dialog)
    : _panel(std::make_unique<Panel>(dialog)) {}
// Defined here because destroying the unique_ptr needs the complete Panel, which the header only
// declares.
VynTerminalFileBrowser::~VynTerminalFileBrowser() = default;

VynDlgDialog& VynTerminalFileBrowser::Window() { return _panel->Window(); }

VynDlgRun VynTerminalFileBrowser::How(VynTerminalSession* session) {
    _panel->SetSession(session);
    VynDlgRun how;
    how.okCancel = true;
    // The callbacks hold this bare pointer, so the browser must live until the run that uses them
    // has ended.
    Panel* panel = _panel.get();
    how.onKey = [panel](const VynDlgKey& key, VynDialog* focused) { return panel->OnKey(key, focused); };
    // Accept's 1 ends the run as a choice made; -1 keeps the window open.
    how.onOK = [panel] { return panel->Accept(); };
    return how;
}

int VynTerminalFileBrowser::Run(VynTerminalSession& session) {
    _panel->Window().SetVisibility(VynDlgShow);
    return session.Run(_panel->Window(), How(&session));
}
