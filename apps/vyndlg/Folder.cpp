// vyndlg folder [PATH]: the folder tree in a dialog, printing the chosen folder.
#include <unistd.h>

#include "Gallery.h"
#include "VynDlgFolderTree.h"
#include "VynDlgWindow.h"

namespace {

constexpr int folderLines = 16;

std::string workingDirectory() {
    char path[4096];
    return getcwd(path, sizeof path) ? path : "/";
}

Outcome chooseFolder(Gallery& gallery, const std::string& start) {
    VynDlgDialog dialog(&gallery.Application(), "folder", VynDlgDialogOKCancel);
    dialog.SetTitle("Choose a folder");
    auto* tree = new VynDlgFolderTree(&dialog, "folders", 0);
    tree->SetGridConstraints(0, 0, 1, 1, 0);
    tree->SetVisibleLineCount(folderLines);
    tree->SetDirectory(VynUnicodeString::FromFileSystem(start));
    tree->SetFocusOn();
    const int result = dialog.DisplayBlocked();
    if (!gallery.Interactive()) return {exitOK, gallery.Printed(), ""};
    if (result != VynDlgResultOK) return Cancelled();
    VynUnicodeString chosen;
    tree->GetDirectory(chosen);
    return {exitOK, chosen.ConvertToFileSystem() + "\n", ""};
}

Outcome runFolder(Gallery& gallery, const std::vector<std::string>& arguments) {
    return chooseFolder(gallery, arguments.empty() ? workingDirectory() : arguments.front());
}

} // namespace

const GalleryEntry& FolderEntry() {
    static const GalleryEntry entry{.name = "folder",
                                    .arguments = "[PATH]",
                                    .summary = "the folder tree, opened on that folder or the current one",
                                    .maximumArguments = 1,
                                    .run = runFolder,
                                    .sample = {"/"}};
    return entry;
}
