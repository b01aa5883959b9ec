// The folder tree: a control in the application's own dialog that shows the
// folders below a root as a tree. The application hears of every press in it and
// reads the selected folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "VynApplication.h"
#include "VynDlgFolderSelectNotification.h"
#include "VynDlgFolderTree.h"
#include "VynDlgRender.h"
#include "VynDlgServices.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynShellDesktopRoot.h"

namespace {

// The application's side: told of each press, it reads the folder now selected.
class FolderChoice : public VynCommand {
public:
    explicit FolderChoice(VynDlgFolderTree* tree) : VynCommand(nullptr, "folderChoice") {
        AddAnalyseNotificationCB(tree, tree->GetFolderSelectNotification(), &FolderChoice::OnSelect, tree);
    }

private:
    void OnSelect(VynCommand*, VynNotification*, void* tree) {
        VynUnicodeString directory;
        static_cast<VynDlgFolderTree*>(tree)->GetDirectory(directory);
        std::printf("selected: %s\n", std::filesystem::path(directory.ConvertToChar()).filename().c_str());
    }
};

} // namespace

int main() {
    char root[] = "/tmp/vyn-folders-XXXXXX";
    if (!mkdtemp(root)) return 1;
    for (const char* folder : {"/music", "/photos/2024", "/photos/2025"})
        std::filesystem::create_directories(std::string(root) + folder);
    VynShellSetDesktopRoot(root); // the tree's root; "/" unless the application names one

    VynInteractiveApplication application("Photos");
    auto* host = new VynDlgDialog(&application, "host", 0);
    auto* tree = new VynDlgFolderTree(host, "folders", 0);
    tree->SetDirectory((std::string(root) + "/photos/2025").c_str()); // opens the folders above it
    FolderChoice choice(tree);
    host->SetVisibility(VynDlgShow);
    std::printf("%s\n", VynDlgRender(*host).c_str());

    VynUser::PressTreeItem(tree, 1); // the second row shown: "music"
    delete host;
    VynDlgServices::RemoveDirectoryW(root);
}
