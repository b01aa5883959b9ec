#pragma once
#include <cstdint>

#include "VynDlgControl.h"
#include "VynDlgStandardExport.h"

class l_VynDlgFolderTree;

/// A folder chooser control: the folders of the shell namespace as a tree below
/// its Desktop root. The user opens folders and picks one; every left press and key
/// press in the tree sends GetFolderSelectNotification() from this control, and
/// GetDirectory then gives the path of the selected folder. SetDirectory selects a
/// folder by its path, before or after the control is built. Paths are file-system
/// texts (VynUnicodeString::FromFileSystem), so a name that is not UTF-8 is kept whole.
class VYNDLGSTANDARD_API VynDlgFolderTree : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgFolderTree)
public:
    /// A tree control in the application's window `parent` (which needs a letter),
    /// built with that window; `style` is the control's.
    VynDlgFolderTree(VynDialog* parent, const VynString& name, std::uint64_t style);
    ///@{
    /// Copies share the source's letter and widgets: nothing is duplicated.
    VynDlgFolderTree(VynDlgFolderTree& other);
    VynDlgFolderTree& operator=(const VynDlgFolderTree& other);
    ///@}
    ~VynDlgFolderTree() override;

    l_VynDialog* GetLetterObject() override; ///< The tree's letter; null without one.
    void ResetLetterObject() override;       ///< Forgets the letter without disposing of it.

    /// Selects the folder at `path`, opening the folders above it; when no folder
    /// has that path, nothing stays selected.
    virtual void SetDirectory(const VynUnicodeString& path);
    /// Leaves `path` unchanged when no folder with a file-system path is selected.
    virtual void GetDirectory(VynUnicodeString& path);
    /// Null without a letter.
    VynNotification* GetFolderSelectNotification() const;

private:
    l_VynDlgFolderTree* _letter = nullptr;
};
