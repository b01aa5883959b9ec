#pragma once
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

// What a person can do to widgets. Each action changes the widget as the user
// would and emits exactly the notification the toolkit emits for it. An action on
// a widget that is not usable (hidden or insensitive, itself or an ancestor), or
// typing into a read-only editor, does nothing and returns 0; otherwise 1.
namespace VynUser {
int Press(VynDlgPushButton* button);                 // activate
int Hold(VynDlgPushButton* button, int repeats);     // repeat notifications while held
int Type(VynDlgEditor* editor, const VynUnicodeString& text); // replaces the text: modify
int Validate(VynDlgEditor* editor);                  // Enter: extended modify
int Select(VynDlgEditor* editor, int start, int end); // selects text, as with the mouse
int Check(VynDlgRadioButton* radio);                 // on, siblings off
int Toggle(VynDlgCheckButton* check);
int SelectTab(VynDlgTabContainer* tabs, int page);
int SelectLine(VynDlgSelectorList* list, int line);
int SelectEntry(VynDlgCombo* combo, int index);
int SetValue(VynDlgSpinner* spinner, double value);
int Close(VynDlgWindow* window);                     // the close box: window close
int ChooseFile(VynDlgFile* dialog, const VynUnicodeString& path);      // inside a modal driver
int ChooseDirectory(VynDlgFile* dialog, const VynUnicodeString& path); // inside a modal driver
} // namespace VynUser
