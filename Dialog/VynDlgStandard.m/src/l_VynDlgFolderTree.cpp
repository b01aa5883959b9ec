/*
 * Creates the native folder tree once on the first build, places it, and passes directory requests
 * and answers between the dialog control and that tree. Build makes the control if needed and then
 * runs update, which applies the geometry left pending by the creation. SetDirectory keeps the
 * path in every case, so one set before the build is selected during creation and a later one goes
 * straight to the tree.
 */
#include "l_VynDlgFolderTree.h"

#include <new>
#include <vector>

#include "VynDlgWChar.h"
#include "l_VynDlgMfcFolderTree.h"

namespace {

constexpr DWORD treeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                            TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
// The window styles give 0x50810000 and the tree styles 0x1 + 0x2 + 0x4 + 0x10 + 0x20 = 0x37, so a
// changed flag stops the compilation.
static_assert(treeStyle == 0x50810037);

} // namespace

l_VynDlgFolderTree::l_VynDlgFolderTree(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                                       std::uint64_t style)
    : l_VynDlgControl(parentLetter, name, envelope, style) {}

l_VynDlgFolderTree::~l_VynDlgFolderTree() { _tree = nullptr; }

void l_VynDlgFolderTree::Build() {
    if (!IsBuilt() && GetParentLetter()) makeTreeControl();
    update(0);
}

void l_VynDlgFolderTree::makeTreeControl() {
    if (GetResourceState() == 0) loadResources();
    MarkBuilt();
    idServer(this);
    _rect = {1, 1, 180, 300};
    CWnd* parentWindow = GetParentLetter()->GetCWnd();
    _tree = new (std::nothrow) l_VynDlgMfcFolderTree(this);
    // The control is already marked as built here, which is why update and hasTreeControl test
    // _tree as well.
    if (!_tree) return;
    _tree->Create(treeStyle, CRect(1, 1, 180, 300), parentWindow, GetControlId());
    // Needs the window from Create, and gives SelectPath the root its walk starts from.
    _tree->InitializeTree();
    if (_requestedDirectory.GetLengthInChar() > 0) _tree->SelectPath(WCharHelper(_requestedDirectory));
    _flags |= FlagGeometryPending | FlagShown;
    Advise(l_VynDlgStatic::Static().GetBuiltNotification());
}

bool l_VynDlgFolderTree::hasTreeControl() const { return IsBuilt() && GetParentLetter() && _tree; }

void l_VynDlgFolderTree::update(int flags) {
    if (!IsBuilt() || !GetParentLetter()) return;
    if ((_flags & FlagGeometryPending) && _tree) {
        // Cleared first, so each request moves the window once; without a tree the flag stays
        // pending.
        _flags &= ~FlagGeometryPending;
        _tree->SetWindowPos(nullptr, _rect.x, _rect.y, _rect.width, _rect.height, SWP_NOZORDER);
        InvalidateRect(_tree->m_hWnd, nullptr, TRUE);
        UpdateWindow(_tree->m_hWnd);
    }
    l_VynDlgControl::update(flags);
}

int l_VynDlgFolderTree::IsAKindOf(unsigned long kind) const {
    return kind == kKind ? 1 : l_VynDlgControl::IsAKindOf(kind);
}

CWnd* l_VynDlgFolderTree::GetCWnd() { return _tree; }

void l_VynDlgFolderTree::DeleteCWnd() {
    if (_tree) {
        _tree->DeleteAllFolderItems();
        _tree->OnDestroy();
        delete _tree;
    }
    _tree = nullptr;
}

VynDlgTreeView* l_VynDlgFolderTree::GetTreeView() { return _tree; }

void l_VynDlgFolderTree::SetDirectory(const VynUnicodeString& path) {
    _requestedDirectory = path;
    if (hasTreeControl()) _tree->SelectPath(WCharHelper(path));
}

// The buffer holds the platform's longest path; a path that would not fit is
// reported by the control as none, so nothing is ever cut.
void l_VynDlgFolderTree::GetDirectory(VynUnicodeString& path) {
    // Without a tree, or without a selected path, the caller's string stays as it was.
    if (!hasTreeControl()) return;
    std::vector<WCHAR> buffer(MAX_PATH, L'\0');
    if (_tree->GetSelectedPath(buffer.data())) GetChar(buffer.data(), path);
}
