#pragma once
#include <cstdint>

#include "VynDlgControl.h"

class l_VynDlgMfcFolderTree;

// The letter of VynDlgFolderTree: makes the native tree control when the control
// is built, places it, and relays the requested and the selected directory.
class l_VynDlgFolderTree : public l_VynDlgControl {
public:
    // The kind a folder tree letter answers to in IsAKindOf.
    static constexpr unsigned long kKind = 48;

    l_VynDlgFolderTree(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                       std::uint64_t style);
    l_VynDlgFolderTree(const l_VynDlgFolderTree&) = delete;
    l_VynDlgFolderTree& operator=(const l_VynDlgFolderTree&) = delete;
    ~l_VynDlgFolderTree() override; // the toolkit deleted the control first (DeleteCWnd)

    void Build() override;
    int IsAKindOf(unsigned long kind) const override;
    void update(int flags) override;
    CWnd* GetCWnd() override;
    void DeleteCWnd() override;
    VynDlgTreeView* GetTreeView() override;

    void SetDirectory(const VynUnicodeString& path);
    void GetDirectory(VynUnicodeString& path);

private:
    void makeTreeControl();
    bool hasTreeControl() const;

    l_VynDlgMfcFolderTree* _tree = nullptr;
    VynUnicodeString _requestedDirectory;
};

// The one folder-select notification of the process.
VynNotification* VynDlgSharedFolderSelectNotification();
