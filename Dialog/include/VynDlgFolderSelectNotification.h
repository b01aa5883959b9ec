#pragma once
#include "VynCommand.h"
#include "VynDlgStandardExport.h"

/// Sent by a folder tree (VynDlgFolderTree) for every left mouse press and every
/// key press in it, after the tree has processed the press. It carries no data:
/// read the chosen folder with VynDlgFolderTree::GetDirectory. One instance serves
/// every folder tree of the process.
class VYNDLGSTANDARD_API VynDlgFolderSelectNotification : public VynNotification {
    VYN_DECLARE_IDENTITY(VynDlgFolderSelectNotification)
public:
    VynDlgFolderSelectNotification() = default;
    ///@{
    /// Nothing to copy: the notification carries no data.
    VynDlgFolderSelectNotification(const VynDlgFolderSelectNotification& other);
    VynDlgFolderSelectNotification& operator=(const VynDlgFolderSelectNotification& other);
    ///@}
    ~VynDlgFolderSelectNotification() override;
};
