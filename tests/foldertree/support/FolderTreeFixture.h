#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgFolderSelectNotification.h"
#include "VynDlgFolderTree.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynNativeShell.h"
#include "VynNativeTree.h"
#include "common/TemporaryFolder.h"

// Counts the folder-select notifications a folder tree sends and reads the
// tree's directory at each one, as an application's callback would.
class FolderSelectListener : public VynCommand {
public:
    FolderSelectListener() : VynCommand(nullptr, "listener") {}
    void Listen(VynDlgFolderTree* tree);
    int Count() const { return static_cast<int>(_directories.size()); }
    const std::vector<std::string>& Directories() const { return _directories; }

private:
    void OnFolderSelect(VynCommand* sender, VynNotification* notification, void* data);
    std::vector<std::string> _directories;
};

// A temporary folder made the shell's Desktop, an application, and a shown host
// dialog holding the folder tree "folders", built. Items are named by their paths
// below the Desktop ("a/b"; "" is the Desktop root), byte for byte. At the end, with the host
// gone, no shell list, folder, enumerator, allocator reference or foundation block
// may be left.
class FolderTreeTest : public ::testing::Test {
protected:
    FolderTreeTest();
    ~FolderTreeTest() override;

    // Folders (ending in '/') and files below the Desktop, made before the tree.
    void MakeFolders(const std::vector<std::string>& paths) const;
    // Makes the tree (after setting `directory` when given) and shows the host.
    VynDlgFolderTree* MakeTree(const char* directory = nullptr);
    VynDlgFolderTree* Tree() { return _tree; }
    CTreeCtrl* Control();
    std::string Path(const std::string& relative) const; // the file-system path

    HTREEITEM Item(const std::string& relative);
    std::vector<std::string> ChildNames(const std::string& relative); // every child, shown or not
    TVITEMW Info(const std::string& relative);
    bool IsOpen(const std::string& relative) { return Info(relative).state & TVIS_EXPANDED; }
    std::string Selected();               // the path of the selected item, "<none>" without one
    int Row(const std::string& relative); // its shown row, -1 when not shown
    // GetDirectory into a text that holds "<unchanged>" before the call.
    std::string Directory();

    // The user presses the shown row of an item, or its expand button; 0 when the
    // item is not shown.
    int PressItem(const std::string& relative, VynDlgMouseButton button = VynDlgMouseButton::Left);
    int PressButton(const std::string& relative, VynDlgMouseButton button = VynDlgMouseButton::Left);

    VynInteractiveApplication _application{"FolderTreeTest"};
    TemporaryFolder _folder;
    VynDlgDialog* _host = nullptr;
    FolderSelectListener _listener;

private:
    VynDlgFolderTree* _tree = nullptr;
    long _blocksAtStart;
};
