/*
 * Sets up a temporary Desktop with a host dialog, then reads and presses the folder tree in it.
 * Tree-view messages turn paths below the Desktop into native items, and items into shown rows,
 * which the press calls take. MakeTree has to come before the reads and presses. The destructor
 * takes everything down and then fails the test if shell objects or foundation blocks are left.
 */
#include "FolderTreeFixture.h"

#include <filesystem>

#include "VynDlgWChar.h"
#include "VynFileSystem.h"

void FolderSelectListener::Listen(VynDlgFolderTree* tree) {
    AddAnalyseNotificationCB(tree, tree->GetFolderSelectNotification(), &FolderSelectListener::OnFolderSelect,
                             tree);
}

void FolderSelectListener::OnFolderSelect(VynCommand*, VynNotification*, void* data) {
    // This text stays when GetDirectory writes nothing, so each notification still adds one entry
    // and Count stays right.
    VynUnicodeString directory("<unchanged>");
    static_cast<VynDlgFolderTree*>(data)->GetDirectory(directory);
    _directories.push_back(directory.ConvertToFileSystem());
}

// _blocksAtStart is the last member, so the application, folder and listener already exist when
// the blocks are counted. They still exist in the destructor's body, so both counts include them
// and only later blocks make a difference.
FolderTreeTest::FolderTreeTest() : _blocksAtStart(VynLiveBlockCount()) {
    VynShellSetDesktopRoot(_folder.Path().c_str());
    _host = new VynDlgDialog(&_application, "host", 0);
}

FolderTreeTest::~FolderTreeTest() {
    // Null when a test has deleted the dialog itself. Delayed destructions must run before the
    // counts, or objects waiting for them would count as left.
    delete _host;
    VynCommand::RunDelayedDestructions();
    VynShellSetDesktopRoot(nullptr);
    VynFileSystemClearFaults();
    const VynShellCounts counts = VynShellGetCounts();
    EXPECT_EQ(counts.blocks, 0) << "shell lists left";
    EXPECT_EQ(counts.folders, 0) << "shell folders left";
    EXPECT_EQ(counts.enumerators, 0) << "enumerators left";
    EXPECT_EQ(counts.allocatorReferences, 0) << "allocator references left";
    EXPECT_EQ(VynLiveBlockCount(), _blocksAtStart) << "foundation blocks left alive";
}

void FolderTreeTest::MakeFolders(const std::vector<std::string>& paths) const {
    for (const std::string& path : paths) {
        // back() needs at least one character, so no path may be empty.
        if (path.back() == '/')
            std::filesystem::create_directories(_folder / path);
        else
            _folder.WriteFile(path);
    }
}

VynDlgFolderTree* FolderTreeTest::MakeTree(const char* directory) {
    _tree = new VynDlgFolderTree(_host, "folders", 0);
    // The directory and the listener both come before SetVisibility, which builds the tree: the
    // build is to select the directory, and the listener is in place for whatever is sent from
    // then on.
    if (directory) _tree->SetDirectory(directory);
    _listener.Listen(_tree);
    _host->SetVisibility(VynDlgShow);
    return _tree;
}

CTreeCtrl* FolderTreeTest::Control() {
    l_VynDialog* letter = _tree ? _tree->GetLetterObject() : nullptr;
    return letter ? dynamic_cast<CTreeCtrl*>(letter->GetCWnd()) : nullptr;
}

std::string FolderTreeTest::Path(const std::string& relative) const {
    // Appending an empty path would add a trailing separator, and comparisons with the tree's
    // directory would fail.
    return relative.empty() ? _folder.Path().string() : (_folder / relative).string();
}

namespace {

std::vector<std::string> components(const std::string& relative) {
    std::vector<std::string> parts;
    // A trailing slash yields an empty last part: "a/b/" gives a, b and "", of which the first two
    // are kept. An empty path gives no parts and so stands for the Desktop.
    for (const auto& part : std::filesystem::path(relative))
        if (!part.empty()) parts.push_back(part.string());
    return parts;
}

HTREEITEM next(CTreeCtrl* control, HTREEITEM item, WPARAM code) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(control->m_hWnd, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

std::string textOf(CTreeCtrl* control, HTREEITEM item) {
    WCHAR text[600] = {};
    TVITEMW read;
    read.mask = TVIF_HANDLE | TVIF_TEXT;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = 600;
    SendMessageW(control->m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    VynUnicodeString converted;
    GetChar(text, converted);
    return converted.ConvertToFileSystem();
}

bool isOpen(CTreeCtrl* control, HTREEITEM item) {
    TVITEMW read;
    read.mask = TVIF_HANDLE | TVIF_STATE;
    read.hItem = item;
    read.stateMask = TVIS_EXPANDED;
    // The state is looked at only if the message succeeded; an item that cannot be read counts as
    // closed.
    return SendMessageW(control->m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) &&
           (read.state & TVIS_EXPANDED);
}

// The shown rows of `item` and what it shows below it, top to bottom, from `row`
// on; the row of `wanted` when it is among them.
int rowsOf(CTreeCtrl* control, HTREEITEM item, HTREEITEM wanted, int& row) {
    if (item == wanted) return row;
    // One counter runs through the whole recursion. With the Desktop and a open, and b in a
    // closed, the rows are the Desktop 0, a 1, b 2 and a's neighbour e 3. With a closed, e moves
    // up to 2 and b gives -1.
    ++row;
    if (!isOpen(control, item)) return -1;
    for (HTREEITEM child = next(control, item, TVGN_CHILD); child; child = next(control, child, TVGN_NEXT))
        if (const int found = rowsOf(control, child, wanted, row); found >= 0) return found;
    return -1;
}

} // namespace

HTREEITEM FolderTreeTest::Item(const std::string& relative) {
    CTreeCtrl* control = Control();
    HTREEITEM item = control ? next(control, nullptr, TVGN_ROOT) : nullptr;
    for (const std::string& part : components(relative)) {
        HTREEITEM child = next(control, item, TVGN_CHILD);
        while (child && textOf(control, child) != part)
            child = next(control, child, TVGN_NEXT);
        item = child;
    }
    return item;
}

std::vector<std::string> FolderTreeTest::ChildNames(const std::string& relative) {
    std::vector<std::string> names;
    // A missing item and one without children both give an empty list.
    HTREEITEM parent = Item(relative);
    for (HTREEITEM child = parent ? next(Control(), parent, TVGN_CHILD) : nullptr; child;
         child = next(Control(), child, TVGN_NEXT))
        names.push_back(textOf(Control(), child));
    return names;
}

TVITEMW FolderTreeTest::Info(const std::string& relative) {
    TVITEMW read;
    read.mask = TVIF_HANDLE | TVIF_STATE | TVIF_CHILDREN | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    read.hItem = Item(relative);
    read.stateMask = ~0u;
    EXPECT_TRUE(read.hItem) << "no item " << relative;
    if (read.hItem) SendMessageW(Control()->m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    return read;
}

std::string FolderTreeTest::Selected() {
    CTreeCtrl* control = Control();
    HTREEITEM caret = control ? next(control, nullptr, TVGN_CARET) : nullptr;
    if (!caret) return "<none>";
    std::vector<std::string> parts;
    // Stops at the item that has no parent, so the Desktop's own text is left out and a selected
    // Desktop gives "". From c the names go in at the front: c, then b before it, then a, which
    // joins to a/b/c.
    for (HTREEITEM up = caret; next(control, up, TVGN_PARENT); up = next(control, up, TVGN_PARENT))
        parts.insert(parts.begin(), textOf(control, up));
    std::string path;
    for (const std::string& part : parts)
        path += (path.empty() ? "" : "/") + part;
    return path;
}

int FolderTreeTest::Row(const std::string& relative) {
    const HTREEITEM wanted = Item(relative);
    int row = 0;
    return wanted ? rowsOf(Control(), next(Control(), nullptr, TVGN_ROOT), wanted, row) : -1;
}

std::string FolderTreeTest::Directory() {
    VynUnicodeString directory("<unchanged>");
    _tree->GetDirectory(directory);
    return directory.ConvertToFileSystem();
}

int FolderTreeTest::PressItem(const std::string& relative, VynDlgMouseButton button) {
    // Looked up anew at each press, since opening or closing a folder shifts the rows below it.
    const int row = Row(relative);
    return row < 0 ? 0 : VynUser::PressTreeItem(_tree, row, button);
}

int FolderTreeTest::PressButton(const std::string& relative, VynDlgMouseButton button) {
    const int row = Row(relative);
    return row < 0 ? 0 : VynUser::PressTreeButton(_tree, row, button);
}
