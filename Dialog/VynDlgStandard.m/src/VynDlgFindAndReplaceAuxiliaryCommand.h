#pragma once
#include "VynCommand.h"
#include "l_VynDlgFindAndReplace.h"

// Receives the notifications of the find-and-replace widgets, as their father, and
// hands each to the letter's handler of the same role. The letter clears the back
// pointer before it goes, so nothing reaches a destroyed letter.
class VynDlgFindAndReplaceAuxiliaryCommand : public VynCommand {
public:
    VynDlgFindAndReplaceAuxiliaryCommand(VynCommand* father, const VynString& name,
                                         l_VynDlgFindAndReplace* letter);
    ~VynDlgFindAndReplaceAuxiliaryCommand() override;

    void ForgetLetter() { _letter = nullptr; }

private:
    using Handler = void (l_VynDlgFindAndReplace::*)(VynCommand*, VynNotification*, void*);

    // The callback of one letter handler.
    template <Handler handler> void forward(VynCommand* sender, VynNotification* notification, void* editor) {
        if (_letter) (_letter->*handler)(sender, notification, editor);
    }

    void connectTab();
    void connectFind();
    void connectReplace();
    void connectGoto();
    void connectRange(VynDlgRadioButton* all, VynDlgRadioButton* current, VynDlgEditor* from,
                      VynDlgEditor* to);

    l_VynDlgFindAndReplace* _letter;
};
