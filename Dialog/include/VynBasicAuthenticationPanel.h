#pragma once
#include <memory>

#include "VynBaseUnknown.h"
#include "VynDlgStandardExport.h"
#include "VynString.h"
#include "VynUnicodeString.h"

class VynDlgDocument;
class l_VynBasicAuthenticationPanel;
struct VynBasicAuthenticationPanelShare;

/// A login panel: a modal dialog that stacks labelled text lines, check buttons, a
/// logo and separators from the top down, with OK and Cancel below, and gives back
/// the user name and the password that the user typed in its first two lines.
///
/// The panel owns a hidden document window made only to hold the panel dialog.
/// Without a main application (or without memory for either window) it has no
/// dialog: adds do nothing, counts are 0, getters leave their outputs unchanged and
/// WaitAuthentication returns 0.
///
/// Copies share the dialog and its ownership: the document is handed to delayed
/// destruction once, when the last panel sharing it ends or is assigned another.
class VYNDLGSTANDARD_API VynBasicAuthenticationPanel : public VynBaseUnknown {
public:
    VynBasicAuthenticationPanel();
    ///@{
    /// Copies share the dialog (see above).
    VynBasicAuthenticationPanel(const VynBasicAuthenticationPanel& other);
    VynBasicAuthenticationPanel& operator=(const VynBasicAuthenticationPanel& other);
    ///@}
    ~VynBasicAuthenticationPanel() override;

    /// A line: its label in the first column and, when `width` > 0, an editor of
    /// that visible width holding `text` in the second (masked when `password` is
    /// non-zero). A line without an editor is a label across both columns and is not
    /// counted. At most 20 lines are counted; further ones are not placed.
    void AddLabelAndEditor(const VynUnicodeString& label, const VynUnicodeString& text, int width,
                           unsigned char password);
    /// A check button in the given state (VynDlgStateOn or VynDlgStateOff, of VynDialog.h); at most 10.
    void AddCheckButton(const VynUnicodeString& title, unsigned long state);
    void AddLogo(const VynString& icon);          ///< A row showing the icon named `icon`.
    void AddSeparator();                          ///< an empty row, a line and an empty row
    void SetTitle(const VynUnicodeString& title); ///< The dialog's title.

    int GetLineCount() const;            ///< The lines with an editor, at most 20.
    int GetCheckButtonLineCount() const; ///< The check buttons, at most 10.
    /// The text of counted line `index` (from 0); "" outside them.
    void GetLine(VynUnicodeString& text, int index) const;
    /// The state of check button `index` (from 0); VynDlgStateOff outside them.
    void GetCheckButtonState(unsigned long& state, int index) const;

    /// Shows the dialog modally and returns its result unchanged (1 for OK, 0 for
    /// Cancel, Escape or the close box), with the texts of the first two lines as
    /// the user name and the password. They are read whatever the user pressed: after
    /// Cancel the application ignores them.
    int WaitAuthentication(VynUnicodeString& user, VynUnicodeString& password);

private:
    l_VynBasicAuthenticationPanel* Panel() const; ///< null without a live dialog

    l_VynBasicAuthenticationPanel* _panel = nullptr;
    VynDlgDocument* _document = nullptr;
    std::shared_ptr<VynBasicAuthenticationPanelShare> _share; ///< with every copy
};
