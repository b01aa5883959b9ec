#pragma once
#include <cstdint>

#include "VynCommand.h"
#include "l_VynDlgCalendar.h"

// Receives the notifications of the calendar's widgets, as their father, and hands
// each to the letter's handler with the client data that tells like widgets apart
// (the direction of Previous and Next, the index of a day cell). The letter clears
// the back pointer before it goes, so nothing reaches a destroyed letter.
class VynDlgCalendarAuxiliaryCommand : public VynCommand {
public:
    VynDlgCalendarAuxiliaryCommand(VynCommand* father, const VynString& name);
    ~VynDlgCalendarAuxiliaryCommand() override;

    void SetLetter(l_VynDlgCalendar* letter) { _letter = letter; }
    // Becomes the father of the letter's widgets and registers their callbacks:
    // year spinner, Previous, Next, month list, then each day cell that exists.
    void ConnectWidgets();

private:
    using Handler = void (l_VynDlgCalendar::*)(VynCommand*, VynNotification*, void*);

    template <Handler handler> void forward(VynCommand* sender, VynNotification* notification, void* data) {
        if (_letter) (_letter->*handler)(sender, notification, data);
    }
    template <Handler handler, class Widget>
    void adopt(Widget* widget, VynNotification* (Widget::*notification)(), std::intptr_t data);

    l_VynDlgCalendar* _letter = nullptr;
};
