#include "VynDlgDirectoryConcatenation.h"

#include <cstdint>

#include "VynConcatenatedPath.h"
#include "VynDlgControl.h"
#include "VynDlgStandardModule.h"
#include "VynDlgStdFile.h"
#include "VynMsgCatalog.h"
#include "VynSystem.h"

VYN_DEFINE_IDENTITY(VynDlgDirectoryConcatenation, VynDlgDialog, "0", "Dialog")

namespace {

constexpr std::uint64_t dialogStyle = 0x200;
constexpr std::uint64_t globalFrameStyle = VynDlgFrameStandard;
constexpr std::uint64_t buttonsFrameStyle = 0xc0000;
constexpr std::uint64_t chooserStyle = 0x10000200;
constexpr int insertLine = 64; // SetLine mode
constexpr int justifyLeft = 2;
constexpr int justifyAllSides = 30;
// The failure code of a missing member, 0x80004005, kept negative as every
// failure result is.
constexpr long missingMember = static_cast<std::int32_t>(0x80004005u);

constexpr const char* catalog = "Dialog";
constexpr const char* sourcePath = "Dialog/VynDlgStandard.m/src/VynDlgDirectoryConcatenation";

VynUnicodeString message(const char* key) {
    return VynMsgCatalog::BuildMessage(catalog, key, nullptr, 0, VynUnicodeString(), nullptr);
}

// A child of `parent`, or null when there is no parent to hold it or the
// allocation fails.
template <class Widget> Widget* child(VynDialog* parent, const char* name, std::uint64_t style) {
    return parent ? new Widget(parent, name, style) : nullptr;
}

// Reports the missing list the way every internal check of the dialog does.
bool pathListMissing(const VynDlgSelectorList* list, int line) {
    if (list) return false;
    // The line number comes from the caller's __LINE__, so the report points at the method that
    // found the list missing and not at this helper.
    VynSysCheckFailure("ExpressionCheck:_PathList", nullptr, nullptr, nullptr, sourcePath, line);
    return true;
}

// The first selected line, or -1 when none is.
int selectedLine(const VynDlgSelectorList& list) {
    int line = -1;
    // At most one line is asked for, so a result other than 1 means that no line was read.
    return list.GetSelect(&line, 1) == 1 ? line : -1;
}

// The callers in this file do not run FollowSelection after it, unlike AddDirectory after its
// select by text, which passes 0 as the last argument.
void selectLine(VynDlgSelectorList& list, int line) { list.SetSelect(&line, 1, 1); }

// The lines in order, from line 0.
VynListValVynUnicodeString linesOf(const VynDlgSelectorList& list) {
    VynListValVynUnicodeString lines;
    for (int line = 0; line < list.GetLineCount(); ++line) {
        VynUnicodeString text;
        list.GetLine(text, line);
        lines.Append(text);
    }
    return lines;
}

// The list's tooltip: the directories one per line.
VynUnicodeString onePerLine(const VynListValVynUnicodeString& directories) {
    VynUnicodeString text;
    for (int k = 1; k <= directories.Size(); ++k) {
        // The break goes before each directory but the first, so two directories give one break
        // and no empty last line.
        if (k > 1) text.Append(VynDlgLineBreak());
        text.Append(directories[k]);
    }
    return text;
}

// Registers `callback` of `receiver` on the notification that `sender` emits; a
// missing sender registers nothing.
template <class Sender, class Receiver>
void listen(Receiver& receiver, Sender* sender, VynNotification* (Sender::*notification)(),
            void (Receiver::*callback)(VynCommand*, VynNotification*, void*)) {
    // The getter is called on the sender, so the null check has to come before it and not only
    // before the registration.
    if (sender) receiver.AddAnalyseNotificationCB(sender, (sender->*notification)(), callback, nullptr);
}

} // namespace

VynDlgDirectoryConcatenation::VynDlgDirectoryConcatenation(VynDialog* parent, const VynString& name,
                                                           std::uint64_t)
    : VynDlgDialog(parent, name, dialogStyle) {
    // OK starts disabled and is enabled in RefreshConcatenation, so filling the dialog with
    // SetConcatenatedPath alone does not enable it.
    SetOKSensitivity(VynDlgDisable);
    auto* global = child<VynDlgFrame>(this, "global", globalFrameStyle);
    Attach4Sides(global);
    // When the global frame could not be made, the widgets below it are null too; the steps for
    // texts, layout and callbacks each check for that.
    auto* label = child<VynDlgLabel>(global, "PathLabel", 0);
    auto* buttons = child<VynDlgFrame>(global, "ButtonsFrame", buttonsFrameStyle);
    _AddButton = child<VynDlgCheckButton>(buttons, "AddButton", 0);
    _UpButton = child<VynDlgPushButton>(buttons, "UpButton", 0);
    _DownButton = child<VynDlgPushButton>(buttons, "DownButton", 0);
    _DeleteButton = child<VynDlgPushButton>(buttons, "DeleteButton", 0);
    _PathList = child<VynDlgSelectorList>(global, "PathList", 0);
    SetButtonTexts();
    if (label) label->SetTitle(message("VynDlgStdFileConcatenation.PathLabel.Title"));
    SetVisibility(VynDlgShow);
    LayOut(global, label, buttons);
    RegisterCallbacks();
}

// The widgets belong to the dialog's widget tree, which destroys them.
VynDlgDirectoryConcatenation::~VynDlgDirectoryConcatenation() {
    _PathList = nullptr;
    _AddButton = nullptr;
    _UpButton = nullptr;
    _DownButton = nullptr;
    _DeleteButton = nullptr;
}

void VynDlgDirectoryConcatenation::SetButtonTexts() {
    struct ButtonTexts {
        VynDlgControl* button;
        const char* shortHelp;
        const char* longHelp;
        const char* icon;
    };
    // The table copies the button pointers, so the widgets must have been made before this method
    // runs.
    const ButtonTexts rows[] = {
        {_AddButton, "VynDlgStdFileConcatenation.AddButton.ShortHelp",
         "VynDlgStdFileConcatenation.AddButton.LongHelp", "VynDlgAddDir"},
        {_UpButton, "VynDlgStdFileConcatenation.UpButton.ShortHelp",
         "VynDlgStdFileConcatenation.UpButton.LongHelp", "VynDlgMoveUp"},
        {_DownButton, "VynDlgStdFileConcatenation.DownButton.ShortHelp",
         "VynDlgStdFileConcatenation.DownButton.LongHelp", "VynDlgMoveDown"},
        {_DeleteButton, "VynDlgStdFileConcatenation.DeleteButton.ShortHelp",
         "VynDlgStdFileConcatenation.DeleteButton.LongHelp", "VynDlgDelete"},
    };
    for (const ButtonTexts& row : rows) {
        if (!row.button) continue;
        const VynUnicodeString shortHelp = message(row.shortHelp);
        const VynUnicodeString longHelp = message(row.longHelp);
        row.button->SetIconName(row.icon, "", "", "", 0);
        row.button->SetShortHelp(shortHelp);
        row.button->SetLongHelp(longHelp);
        // Nothing is selected in a new list, so the buttons that act on a selected line start
        // disabled; Add needs no selection and stays as it is.
        if (row.button != _AddButton) row.button->SetSensitivity(VynDlgDisable);
    }
}

// The list's cell, row 1 and column 0, takes the room the dialog gains.
void VynDlgDirectoryConcatenation::LayOut(VynDialog* global, VynDialog* label, VynDialog* buttons) {
    if (label) label->SetGridConstraints(0, 0, 1, 1, justifyLeft);
    if (_PathList) _PathList->SetGridConstraints(1, 0, 1, 1, justifyAllSides);
    if (buttons) buttons->SetGridConstraints(1, 1, 1, 1, justifyLeft);
    if (global) {
        // Row 1 and column 0 are the list's cell; a change of its grid position has to be repeated
        // in these two calls.
        global->SetGridRowResizable(1, 1);
        global->SetGridColumnResizable(0, 1);
    }
    if (buttons) buttons->SetDefaultOrientation(0);
}

void VynDlgDirectoryConcatenation::RegisterCallbacks() {
    using Self = VynDlgDirectoryConcatenation;
    listen(*this, _AddButton, &VynDlgCheckButton::GetChkBModifyNotification, &Self::AddCB);
    listen(*this, _UpButton, &VynDlgPushButton::GetPushBActivateNotification, &Self::SelectionUpCB);
    listen(*this, _DownButton, &VynDlgPushButton::GetPushBActivateNotification, &Self::SelectionDownCB);
    listen(*this, _DeleteButton, &VynDlgPushButton::GetPushBActivateNotification, &Self::SelectionDeleteCB);
    listen(*this, _PathList, &VynDlgSelectorList::GetListSelectNotification, &Self::SelectionChangedCB);
}

void VynDlgDirectoryConcatenation::SetConcatenatedPath(const VynUnicodeString& path) {
    if (pathListMissing(_PathList, __LINE__)) return;
    _ConcatenatedPath = path;
    VynListValVynUnicodeString directories;
    if (VynSysDecomposeConcatenatedPath(_ConcatenatedPath, directories) < 0) return;
    // The path replaces what the list held, so lines, tooltip and path agree.
    _PathList->ClearLine(-1);
    // An emptied list has no selected line, so Up, Down and Delete must be disabled even if one
    // was selected before.
    FollowSelection();
    for (int k = 1; k <= directories.Size(); ++k)
        _PathList->SetLine(directories[k], k - 1, insertLine);
    _PathList->SetShortHelp(onePerLine(directories));
}

void VynDlgDirectoryConcatenation::GetConcatenatedPath(VynUnicodeString& path) const {
    path = _ConcatenatedPath;
}

long VynDlgDirectoryConcatenation::RefreshConcatenation() {
    // The constant passes through a 32-bit signed type, which gives -2147467259. Converted
    // directly to a 64-bit long it would be 2147500037, and a caller testing for a negative result
    // would take it for success.
    if (pathListMissing(_PathList, __LINE__)) return missingMember;
    // OK is enabled first and disabled again below only when there are lines that cannot be
    // concatenated. An empty list therefore leaves it enabled, whatever the system call returns.
    SetOKSensitivity(VynDlgEnable);
    const VynListValVynUnicodeString directories = linesOf(*_PathList);
    const int count = directories.Size();
    VynUnicodeString path;
    const long result = VynSysCreateConcatenatedPath(directories, path);
    if (result < 0) {
        // The earlier path no longer matches the lines, so it is dropped and GetConcatenatedPath
        // returns an empty string. The tooltip then tells the two cases apart: an error text when
        // there are lines, nothing when the list is empty.
        _ConcatenatedPath = VynUnicodeString();
        _PathList->SetShortHelp(count > 0 ? VynUnicodeString("ERROR IN CONCATENATION") : VynUnicodeString());
        if (count > 0) SetOKSensitivity(VynDlgDisable);
        return result;
    }
    _ConcatenatedPath = path;
    _PathList->SetShortHelp(onePerLine(directories));
    return result;
}

// The chooser lives only while it is shown; the toggle is released after every use.
void VynDlgDirectoryConcatenation::AddCB(VynCommand* sender, VynNotification*, void*) {
    if (pathListMissing(_PathList, __LINE__)) return;
    // DisplayBlocked returns only after the chooser is done, and this dialog may be destroyed in
    // the meantime. The watch is a local variable, so it can still be asked when the members are
    // gone.
    const VynCommandWatch self(this);
    VynUnicodeString directory;
    const VynListValVynUnicodeString noExtensions; // no filters: the chooser picks folders
    if (auto* chooser = new VynDlgStdFile(this, "FolderSelectionBox", chooserStyle, 0, noExtensions)) {
        const VynCommandWatch chooserAlive(chooser);
        chooser->DisplayBlocked();
        if (!self.IsAlive()) return; // the editor ended while the chooser was shown
        // A chooser that already ended must be neither read nor deleted again; the directory then
        // stays empty and nothing is added.
        if (chooserAlive.IsAlive()) {
            chooser->GetDirectory(directory);
            delete chooser;
        }
    }
    if (!directory.IsEmpty()) AddDirectory(directory);
    // The sender's class is checked by name before the cast, so the callback can be registered on
    // another kind of widget without a wrong cast.
    if (sender && sender->IsAKindOf(VynDlgCheckButton::ClassName()))
        static_cast<VynDlgCheckButton*>(sender)->SetState(VynDlgStateOff, 0);
}

// A directory already listed is only selected: Add never lists one twice.
void VynDlgDirectoryConcatenation::AddDirectory(const VynUnicodeString& directory) {
    // Any earlier selection is dropped first, so that the directory is the one line selected
    // afterwards, whether it was found or added.
    _PathList->ClearSelect();
    VynUnicodeString text = directory;
    // A nonzero result means that a line with this text was found and selected. The lines have not
    // changed, so the path needs no rebuilding and only the buttons are updated.
    if (_PathList->SetSelect(&text, 1, 0) != 0) {
        FollowSelection();
        return;
    }
    const int line = _PathList->GetLineCount();
    _PathList->SetLine(directory, line, insertLine);
    selectLine(*_PathList, line);
    RefreshConcatenation();
}

void VynDlgDirectoryConcatenation::SelectionUpCB(VynCommand*, VynNotification*, void*) {
    if (pathListMissing(_PathList, __LINE__)) return;
    MoveSelectedLine(-1);
}

void VynDlgDirectoryConcatenation::SelectionDownCB(VynCommand*, VynNotification*, void*) {
    if (pathListMissing(_PathList, __LINE__)) return;
    MoveSelectedLine(1);
}

// Moves the selected line `step` places when it can move, and selects it again.
void VynDlgDirectoryConcatenation::MoveSelectedLine(int step) {
    int line = selectedLine(*_PathList);
    if (line < 0) return;
    const int target = line + step;
    // The first line cannot go up nor the last one down. In that case the list and path stay as
    // they are and the line is merely selected again.
    if (target >= 0 && target < _PathList->GetLineCount()) {
        VynUnicodeString text;
        _PathList->GetLine(text, line);
        _PathList->ClearLine(line);
        _PathList->SetLine(text, target, insertLine);
        line = target;
        // The order of the lines is the order of the path, so a move changes the path as much as
        // an addition does.
        RefreshConcatenation();
    }
    selectLine(*_PathList, line);
}

void VynDlgDirectoryConcatenation::SelectionDeleteCB(VynCommand*, VynNotification*, void*) {
    if (pathListMissing(_PathList, __LINE__)) return;
    const int count = _PathList->GetLineCount();
    const int line = selectedLine(*_PathList);
    if (count == 0 || line < 0) return;
    _PathList->ClearLine(line);
    if (count >= 2)
        selectLine(*_PathList, line == 0 ? 0 : line - 1);
    else
        FollowSelection(); // the list is empty: nothing is selected
    RefreshConcatenation();
}

void VynDlgDirectoryConcatenation::SelectionChangedCB(VynCommand*, VynNotification*, void*) {
    FollowSelection();
}

// Up, Down and Delete are usable exactly while a line is selected; Add always is.
void VynDlgDirectoryConcatenation::FollowSelection() {
    // The three buttons change together; if one of them or the list is missing, none is touched.
    if (!_PathList || !_UpButton || !_DownButton || !_DeleteButton) return;
    const int sensitivity = _PathList->GetSelectCount() > 0 ? VynDlgEnable : VynDlgDisable;
    _UpButton->SetSensitivity(sensitivity);
    _DownButton->SetSensitivity(sensitivity);
    _DeleteButton->SetSensitivity(sensitivity);
}
