// The directory list editor: start from a ':'-joined path, let the user add a
// folder and move it to the top, and read the new path back.
#include <cstdio>

#include "ScriptedUser.h"
#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgFile.h"
#include "VynDlgLists.h"
#include "VynDlgUser.h"

int main() {
    VynInteractiveApplication application("Settings");
    VynDlgDialog host(&application, "host", 0);
    // Built and shown at once, with OK and Cancel; the style is not used.
    auto* editor = new VynDlgDirectoryConcatenation(&host, "searchPath", 0);
    editor->SetConcatenatedPath("/usr/share:/opt/share");

    ScriptedUser user;
    user.Then([editor](VynDlgWindow&) { // the editor, shown modally
        // Add opens the folder chooser: a file dialog, worked by the next step.
        VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(editor, "ButtonsFrame/AddButton"));
        VynUser::SelectLine(VynDlgFind<VynDlgSelectorList>(editor, "global/PathList"), 2);
        VynUser::Press(VynDlgFind<VynDlgPushButton>(editor, "ButtonsFrame/UpButton"));
        VynUser::Press(VynDlgFind<VynDlgPushButton>(editor, "ButtonsFrame/UpButton"));
        return VynUser::Press(editor->GetOKButton());
    });
    user.Then([](VynDlgWindow& chooser) {
        return VynUser::ChooseDirectory(static_cast<VynDlgFile*>(&chooser), "/srv/share");
    });
    if (editor->DisplayBlocked() != VynDlgResultOK) return 1;
    VynUnicodeString path;
    editor->GetConcatenatedPath(path);
    std::printf("path: %s\n", path.ConvertToChar());
}
