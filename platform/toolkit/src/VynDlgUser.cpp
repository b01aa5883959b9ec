/*
 * Acts on widgets as a user would: each function refuses a null or unusable widget with 0, then
 * makes the change or sends the notification the action causes. Callbacks run during these calls
 * and may destroy the widget, so code that touches it again afterwards first asks a
 * VynCommandWatch.
 */
#include "VynDlgUser.h"

#include <algorithm>

#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgLists.h"
#include "VynDlgTree.h"

namespace {

bool usable(const VynDialog* widget) { return widget && widget->IsUsable(); }

void emit(VynCommand* widget, VynNotification* notification) {
    widget->SendNotification(widget, notification);
}

VynUnicodeString directoryOf(const VynUnicodeString& path) {
    // Without a slash the result is empty. A slash at position 0 is kept, so "/a" gives "/";
    // otherwise the text before the slash is returned without it.
    const int slash = path.SearchSubString("/", 0, 2);
    if (slash < 0) return VynUnicodeString();
    return path.SubString(0, slash == 0 ? 1 : slash);
}

// The window's default button, when it is still one of the window's push buttons.
VynDlgPushButton* defaultButtonOf(VynDialog& widget) {
    auto* window = dynamic_cast<VynDlgWindow*>(widget.GetWindow());
    VynDialog* wanted = window ? window->GetDefaultButton() : nullptr;
    VynDlgPushButton* found = nullptr;
    if (wanted)
        VynDlgWalkWindow(*window, [&](VynDialog& candidate) {
            // The stored pointer is only compared, not followed, so it does no harm if that button
            // is already destroyed. Once found, the walk stops descending but still passes the
            // remaining siblings.
            if (&candidate == wanted) found = dynamic_cast<VynDlgPushButton*>(&candidate);
            return !found;
        });
    return found;
}

VynDlgTreeView* usableTree(VynDialog* widget) { return usable(widget) ? VynDlgTreeViewOf(*widget) : nullptr; }

// The row is not checked here; the result is whatever PressRow returns, or 0 without a usable
// tree.
int pressTree(VynDialog* widget, int row, VynDlgTreePart part, VynDlgMouseButton button) {
    VynDlgTreeView* tree = usableTree(widget);
    return tree ? tree->PressRow(row, part, button) : 0;
}

} // namespace

namespace VynUser {

int Press(VynDlgPushButton* button) {
    if (!usable(button)) return 0;
    emit(button, button->GetPushBActivateNotification());
    return 1;
}

int Hold(VynDlgPushButton* button, int repeats) {
    // Only buttons with the repeat style can be held.
    if (!usable(button) || !(button->GetStyle() & VynDlgPushButtonRepeat)) return 0;
    VynCommandWatch watch(button);
    // IsAlive must be tested before the button is touched, since the previous callback may have
    // deleted it. Zero repeats send nothing and still return 1.
    for (int i = 0; i < repeats && watch.IsAlive() && button->IsUsable(); ++i)
        emit(button, button->GetPushBRepetitiveNotification());
    return 1;
}

int Type(VynDlgEditor* editor, const VynUnicodeString& text) {
    if (!usable(editor) || (editor->GetStyle() & VynDlgEditorReadOnly)) return 0;
    editor->SetText(text, 0);
    // Read back from the editor, because the stored text can be longer than the text given.
    const int end = editor->GetTextLength();
    editor->SetSelection(end, end);
    emit(editor, editor->GetEditModifyNotification());
    return 1;
}

int Edit(VynDlgEditor* editor, int start, int end, const VynUnicodeString& text) {
    if (!usable(editor) || (editor->GetStyle() & VynDlgEditorReadOnly)) return 0;
    const int length = editor->GetTextLength();
    // The ends may come in either order and out of range: with length 10, 12 and 4 become 4 to 10.
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    editor->ReplaceText(from, to, text, 0);
    // Breaks become "\r\n": the caret follows what the text grew by.
    const int caret = to + editor->GetTextLength() - length;
    // With length 10, replacing 2 to 5 by four stored characters gives length 11, so the caret
    // lands at 5 + 11 - 10 = 6, just after the new text.
    editor->SetSelection(caret, caret);
    emit(editor, editor->GetEditModifyNotification());
    return 1;
}

// In a single-line editor this also presses the window's default button, which is looked up after
// the notification so that changes made by callbacks count. A refused press does not alter the
// result.
int Validate(VynDlgEditor* editor) {
    if (!usable(editor)) return 0;
    VynCommandWatch watch(editor);
    emit(editor, editor->GetEditModifyExtNotification());
    if (watch.IsAlive() && !(editor->GetStyle() & VynDlgEditorMultiLine))
        if (VynDlgPushButton* button = defaultButtonOf(*editor)) Press(button);
    return 1;
}

// Read-only editors are accepted too, since the text does not change.
int Select(VynDlgEditor* editor, int start, int end) {
    if (!usable(editor)) return 0;
    editor->SetSelection(start, end);
    return 1;
}

int Check(VynDlgRadioButton* radio) {
    if (!usable(radio)) return 0;
    radio->SetState(VynDlgStateOn, 1);
    return 1;
}

int Toggle(VynDlgCheckButton* check) {
    if (!usable(check)) return 0;
    // Any state other than on becomes on.
    check->SetState(check->GetState() == VynDlgStateOn ? VynDlgStateOff : VynDlgStateOn, 1);
    return 1;
}

int SelectTab(VynDlgTabContainer* tabs, int page) {
    // The page must exist and be enabled itself; a usable container is not enough.
    if (!usable(tabs) || !tabs->GetPage(page) || tabs->GetPage(page)->GetSensitivity() != VynDlgEnable)
        return 0;
    tabs->SetSelectedPage(page, 1);
    return 1;
}

int SelectLine(VynDlgSelectorList* list, int line) {
    if (!usable(list) || line < 0 || line >= list->GetLineCount()) return 0;
    // SetSelect takes an array of lines, here the single parameter.
    list->SetSelect(&line, 1, 1);
    return 1;
}

int SelectEntry(VynDlgCombo* combo, int index) {
    if (!usable(combo) || index < 0 || index >= combo->GetLineCount()) return 0;
    combo->SetSelect(index, 1);
    return 1;
}

int SetValue(VynDlgSpinner* spinner, double value) {
    if (!usable(spinner)) return 0;
    // The value is passed on unchecked, even when not a number, and 1 is returned whatever the
    // spinner makes of it.
    spinner->SetCurrentValue(value, 1);
    return 1;
}

// Only sends the close notification; what happens to the window is up to those that handle it.
int Close(VynDlgWindow* window) {
    if (!usable(window)) return 0;
    emit(window, window->GetWindCloseNotification());
    return 1;
}

int Escape(VynDlgWindow* window) {
    auto* dialog = dynamic_cast<VynDlgDialog*>(window);
    // Other kinds of window give 0, and so does a dialog whose cancel button is missing or dimmed,
    // because Press refuses it.
    return dialog && usable(dialog) ? Press(dialog->GetCancelButton()) : 0;
}

int ChooseFile(VynDlgFile* dialog, const VynUnicodeString& path) {
    if (!usable(dialog)) return 0;
    dialog->SetChosenPath(path, directoryOf(path));
    return 1;
}

int ChooseDirectory(VynDlgFile* dialog, const VynUnicodeString& path) {
    if (!usable(dialog)) return 0;
    // The empty file path leaves only the directory chosen.
    dialog->SetChosenPath(VynUnicodeString(), path);
    return 1;
}

int PressTreeItem(VynDialog* tree, int row, VynDlgMouseButton button) {
    return pressTree(tree, row, VynDlgTreePart::Item, button);
}

int PressTreeButton(VynDialog* tree, int row, VynDlgMouseButton button) {
    return pressTree(tree, row, VynDlgTreePart::Button, button);
}

int PressTreeKey(VynDialog* widget, unsigned key) {
    VynDlgTreeView* tree = usableTree(widget);
    if (!tree) return 0;
    // Returns 1 whether or not the tree has a use for the key.
    tree->PressKey(key);
    return 1;
}

} // namespace VynUser
