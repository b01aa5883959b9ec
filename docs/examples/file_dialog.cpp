// The standard file dialog with the filters of the extensions an application
// opens: the user picks a file, the application reads its name back.
#include <cstdio>

#include "ScriptedUser.h"
#include "VynApplication.h"
#include "VynDlgStdFile.h"
#include "VynDlgUser.h"

int main() {
    VynInteractiveApplication application("Viewer");
    VynDlgDialog host(&application, "host", 0);
    VynListValVynUnicodeString extensions;
    for (const char* extension : {"txt", "csv", "txt"})
        extensions.Append(extension);

    // The all-files row first; of extraStyle only the two VynDlgStdFileExtraStyle
    // bits reach the dialog's style.
    VynDlgStdFile dialog(&host, "open", 0, VynDlgStdFileExtraStyle1, extensions);
    for (int row = 0; row < dialog.GetFilterCount(); ++row)
        std::printf("filter: %s\n", dialog.GetFilterDescription(row).ConvertToChar());

    ScriptedUser user;
    user.Then([](VynDlgWindow& window) {
        return VynUser::ChooseFile(static_cast<VynDlgFile*>(&window), "/tmp/report.csv");
    });
    if (dialog.DisplayBlocked() != VynDlgResultOK) return 1;
    VynUnicodeString file, directory;
    dialog.GetFileName(file); // the whole path
    dialog.GetDirectory(directory);
    std::printf("chosen: %s in %s\n", file.ConvertToChar(), directory.ConvertToChar());
}
