#pragma once
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgWindow.h"

// The panel dialog of VynBasicAuthenticationPanel: a grid of two columns, the
// first for labels, the second (which stretches) for editors, filled row by row;
// items across both columns take the whole row. Its widgets are children of the
// dialog; the arrays only point at the ones the panel reads back.
class l_VynBasicAuthenticationPanel : public VynDlgDialog {
public:
    explicit l_VynBasicAuthenticationPanel(VynDlgDocument* document);
    // Password editors are wiped first, so that their text does not outlive them.
    ~l_VynBasicAuthenticationPanel() override;
    char* GetResourceFilename(int level) const override;

    void AddLabelAndEditor(const VynUnicodeString& label, const VynUnicodeString& text, int width,
                           unsigned char password);
    void AddCheckButton(const VynUnicodeString& title, unsigned long state);
    void AddLogo(const VynString& icon);
    void AddSeparator();

    int GetLineCount() const { return _lineCount; }
    int GetCheckButtonLineCount() const { return _checkCount; }
    // The text of counted line `index`; "" outside them.
    VynUnicodeString LineText(int index) const;
    // The state of check button `index`; off outside them.
    unsigned long CheckButtonState(int index) const;
    int WaitAuthentication(VynUnicodeString& user, VynUnicodeString& password);

private:
    static constexpr int maxLines = 20;
    static constexpr int maxCheckButtons = 10;

    void PlaceOnRow(VynDialog* widget, int column, int columnSpan);
    void Stack(VynDialog* widget, int columnSpan); // on the next row, from column 0

    int _lineCount = 0;
    int _checkCount = 0;
    int _nextRow = 0;
    VynDlgLabel* _labels[maxLines] = {};
    VynDlgEditor* _editors[maxLines] = {};
    VynDlgCheckButton* _checkButtons[maxCheckButtons] = {};
};
