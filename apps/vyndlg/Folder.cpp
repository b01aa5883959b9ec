// vyndlg folder [PATH]: the folder tree in a dialog, printing the chosen folder.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Gallery.h"
#include "SampleFolder.h"
#include "VynDlgButtons.h"
#include "VynDlgFolderTree.h"
#include "VynDlgWindow.h"
#include "VynNativeShell.h"

namespace {

constexpr int folderLines = 16;

// Falls back to the root folder when getcwd fails, for example because the current folder was
// removed or its path does not fit the buffer.
std::string workingDirectory() {
    char path[4096];
    return getcwd(path, sizeof path) ? path : "/";
}

// The full path of the chosen folder, on a row under the tree, kept in step with it.
class PathLine : public VynCommand {
public:
    // The tree's notification calls back into this object, so it has to stay alive while the
    // dialog is displayed. The label goes in grid row 1, below the tree that chooseFolder puts in
    // row 0.
    PathLine(VynDlgDialog& dialog, VynDlgFolderTree& tree)
        : VynCommand(nullptr, "pathLine"), _tree(tree), _label(new VynDlgLabel(&dialog, "path", 0)) {
        _label->SetGridConstraints(1, 0, 1, 1, 0);
        AddAnalyseNotificationCB(&tree, tree.GetFolderSelectNotification(), &PathLine::ShowCB, nullptr);
    }

    // Uses none of its arguments, which lets chooseFolder call it directly with nulls.
    void ShowCB(VynCommand*, VynNotification*, void*) {
        VynUnicodeString path;
        _tree.GetDirectory(path);
        _label->SetTitle(path.ForDisplay());
    }

private:
    VynDlgFolderTree& _tree;
    VynDlgLabel* _label;
};

Outcome chooseFolder(Gallery& gallery, const std::string& start) {
    VynDlgDialog dialog(&gallery.Application(), "folder", VynDlgDialogOKCancel);
    dialog.SetTitle("Choose a folder");
    auto* tree = new VynDlgFolderTree(&dialog, "folders", 0);
    tree->SetGridConstraints(0, 0, 1, 1, 0);
    tree->SetVisibleLineCount(folderLines);
    PathLine path(dialog, *tree);
    dialog.Build(); // the tree reads its folders once built
    tree->SetDirectory(VynUnicodeString::FromFileSystem(start));
    path.ShowCB(nullptr, nullptr, nullptr);
    tree->SetFocusOn();
    const int result = dialog.DisplayBlocked();
    if (!gallery.Interactive()) return Drawn(gallery.Printed());
    if (result != VynDlgResultOK) return Cancelled();
    VynUnicodeString chosen;
    tree->GetDirectory(chosen);
    return {exitOK, chosen.ConvertToFileSystem() + "\n", ""};
}

// The absolute path of the folder `path` names, or why the tree cannot open it.
bool resolveFolder(const std::string& path, std::string& folder, std::string& error) {
    // Relative parts and symbolic links are resolved first: from /tmp, "./b" becomes "/tmp/b" when
    // b is no link. If realpath fails, stat is not called, so errno still tells the reason. On
    // failure `folder` is left as it was.
    char resolved[PATH_MAX];
    struct stat status {};
    if (!realpath(path.c_str(), resolved) || stat(resolved, &status) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        error = path + ": is not a folder";
        return false;
    }
    folder = resolved;
    return true;
}

// A path that cannot be opened ends with exitUsage before a dialog is made. The current folder
// needs no such check.
Outcome runFolder(Gallery& gallery, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return chooseFolder(gallery, workingDirectory());
    std::string folder, error;
    if (!resolveFolder(arguments.front(), folder, error)) return {exitUsage, "", error};
    return chooseFolder(gallery, folder);
}

// The tree rooted at the sample folder, which it names as the gallery does.
std::string renderFolder(Gallery& gallery) {
    SampleFolder samples;
    if (!samples.Made()) return "";
    // The root is a global setting of the shell, so it is set just around the drawing and cleared
    // afterwards; otherwise later folder trees would start at the sample folder too. `samples` has
    // to live until the drawing is done.
    VynShellSetDesktopRoot(SampleFolder::Name());
    std::string text = chooseFolder(gallery, SampleFolder::Name()).output;
    VynShellSetDesktopRoot(nullptr);
    return text;
}

} // namespace

const GalleryEntry& FolderEntry() {
    // There is no sample, so running the entry on its sample arguments opens the current folder,
    // while drawings go through renderFolder.
    static const GalleryEntry entry{.name = "folder",
                                    .arguments = "[PATH]",
                                    .summary = "the folder tree, opened on that folder or the current one",
                                    .maximumArguments = 1,
                                    .run = runFolder,
                                    .render = renderFolder};
    return entry;
}
