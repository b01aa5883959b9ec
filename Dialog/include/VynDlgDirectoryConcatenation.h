#pragma once
#include <cstdint>

#include "VynDlgButtons.h"
#include "VynDlgLists.h"
#include "VynDlgStandardExport.h"
#include "VynDlgWindow.h"

/// An editor for an ordered list of directories kept as one concatenated path. The
/// directories are the lines of the list "PathList"; Add chooses a folder and
/// appends it, Up and Down move the selected line, Delete removes it. After every
/// change the path is rebuilt from the lines, the list's tooltip shows them and the
/// dialog's OK button is usable only when the lines make a valid path.
class VYNDLGSTANDARD_API VynDlgDirectoryConcatenation : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(VynDlgDirectoryConcatenation)
public:
    /// Builds and shows the dialog; `style` is not used.
    VynDlgDirectoryConcatenation(VynDialog* parent, const VynString& name, std::uint64_t style);
    VynDlgDirectoryConcatenation(const VynDlgDirectoryConcatenation&) = delete;
    VynDlgDirectoryConcatenation& operator=(const VynDlgDirectoryConcatenation&) = delete;
    ~VynDlgDirectoryConcatenation() override;

    /// Stores `path`. When it splits into directories they replace the lines (the
    /// selection goes with them); otherwise the lines stay as they are. The OK
    /// button keeps its state.
    void SetConcatenatedPath(const VynUnicodeString& path);
    /// The path as last built from the lines or set; empty while the lines cannot be
    /// joined.
    void GetConcatenatedPath(VynUnicodeString& path) const;

private:
    long RefreshConcatenation();
    void AddCB(VynCommand* sender, VynNotification* notification, void* clientData);
    void SelectionUpCB(VynCommand* sender, VynNotification* notification, void* clientData);
    void SelectionDownCB(VynCommand* sender, VynNotification* notification, void* clientData);
    void SelectionDeleteCB(VynCommand* sender, VynNotification* notification, void* clientData);
    void SelectionChangedCB(VynCommand* sender, VynNotification* notification, void* clientData);

    void SetButtonTexts();
    void LayOut(VynDialog* global, VynDialog* label, VynDialog* buttons);
    void RegisterCallbacks();
    void AddDirectory(const VynUnicodeString& directory);
    void MoveSelectedLine(int step);
    void FollowSelection();

    VynDlgSelectorList* _PathList = nullptr;
    VynUnicodeString _ConcatenatedPath;
    VynDlgCheckButton* _AddButton = nullptr;
    VynDlgPushButton* _UpButton = nullptr;
    VynDlgPushButton* _DownButton = nullptr;
    VynDlgPushButton* _DeleteButton = nullptr;
};
