#pragma once
#include "VynDlgTreeView.h"
#include "VynUnicodeString.h"

class VynDialog;
class VynDlgCheckButton;
class VynDlgCombo;
class VynDlgEditor;
class VynDlgFile;
class VynDlgPushButton;
class VynDlgRadioButton;
class VynDlgSelectorList;
class VynDlgSpinner;
class VynDlgTabContainer;
class VynDlgWindow;

/// What a person can do to widgets. Each action changes the widget as the user
/// would and emits exactly the notification the toolkit emits for it. An action on
/// a widget that is not usable (hidden or insensitive, itself or an ancestor), or
/// typing into a read-only editor, does nothing and returns 0; otherwise 1.
namespace VynUser {
int Press(VynDlgPushButton* button); ///< activate
/// Emits `repeats` repeat notifications while held; a button without the repeat
/// style does not repeat: nothing is emitted and the result is 0.
int Hold(VynDlgPushButton* button, int repeats);
int Type(VynDlgEditor* editor, const VynUnicodeString& text); ///< replaces the text, caret after it: modify
/// Replaces the characters [start, end) by `text` as typing, deleting or pasting
/// there does, caret after it: modify. The cost follows the edit, not the text.
int Edit(VynDlgEditor* editor, int start, int end, const VynUnicodeString& text);
/// Enter: extended modify; in a single-line editor, then a press of the window's
/// default button when it has one.
int Validate(VynDlgEditor* editor);
int Select(VynDlgEditor* editor, int start, int end); ///< selects text, as with the mouse: no notification
int Check(VynDlgRadioButton* radio);                  ///< on, siblings off
/// A press on a check button: its state turns over.
int Toggle(VynDlgCheckButton* check);
int SelectTab(VynDlgTabContainer* tabs, int page);  ///< 0 for a page that is missing or not usable
int SelectLine(VynDlgSelectorList* list, int line); ///< 0 for a line that does not exist
int SelectEntry(VynDlgCombo* combo, int index);     ///< 0 for an entry that does not exist
/// Sets a spinner's value as a person would, with the notification of the change.
int SetValue(VynDlgSpinner* spinner, double value);
int Close(VynDlgWindow* window); ///< the close box of a shown window: window close
/// Escape: a press of the Cancel button of a dialog that has one (VynDlgDialogOKCancelButtons);
/// 0 for any other window.
int Escape(VynDlgWindow* window);
/// Inside a modal driver: the file (its directory is the part before the last '/')
/// or the directory chosen; the display then returns 1.
int ChooseFile(VynDlgFile* dialog, const VynUnicodeString& path);
/// Inside a modal driver: the directory chosen; the display then returns 1.
int ChooseDirectory(VynDlgFile* dialog, const VynUnicodeString& path);
/// A tree (a widget whose letter shows a VynDlgTreeView): rows count from 0 among
/// the shown rows, top to bottom; a row that is not shown gives 0. The press
/// reaches the tree's native window, whose handlers send what they send.
int PressTreeItem(VynDialog* tree, int row, VynDlgMouseButton button = VynDlgMouseButton::Left);
/// A press on the expand button of shown row `row`.
int PressTreeButton(VynDialog* tree, int row, VynDlgMouseButton button = VynDlgMouseButton::Left);
int PressTreeKey(VynDialog* tree, unsigned key); ///< a native key code
} // namespace VynUser
