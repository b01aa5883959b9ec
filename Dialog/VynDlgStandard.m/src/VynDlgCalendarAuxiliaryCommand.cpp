/*
 * Wires the calendar's widgets to the letter's handlers. SetLetter must come before
 * ConnectWidgets, which returns at once without a letter, and the widgets must exist by then,
 * because a missing one is passed over and not tried again.
 */
#include "VynDlgCalendarAuxiliaryCommand.h"

VynDlgCalendarAuxiliaryCommand::VynDlgCalendarAuxiliaryCommand(VynCommand* father, const VynString& name)
    : VynCommand(father, name) {}

VynDlgCalendarAuxiliaryCommand::~VynDlgCalendarAuxiliaryCommand() { _letter = nullptr; }

template <VynDlgCalendarAuxiliaryCommand::Handler handler, class Widget>
void VynDlgCalendarAuxiliaryCommand::adopt(Widget* widget, VynNotification* (Widget::*notification)(),
                                           std::intptr_t data) {
    // The handler is a template argument, so each one gets its own forward instance and only the
    // small integer travels as client data.
    if (!widget) return;
    widget->SetFather(this);
    AddAnalyseNotificationCB(widget, (widget->*notification)(),
                             &VynDlgCalendarAuxiliaryCommand::forward<handler>,
                             reinterpret_cast<void*>(data));
}

void VynDlgCalendarAuxiliaryCommand::ConnectWidgets() {
    if (!_letter) return;
    using Letter = l_VynDlgCalendar;
    l_VynDlgCalendar& l = *_letter;
    adopt<&Letter::onYearModified>(l._yearSpinner, &VynDlgSpinner::GetSpinnerModifyNotification, 0);
    adopt<&Letter::onPreviousNext>(l._previous, &VynDlgPushButton::GetPushBActivateNotification, -1);
    adopt<&Letter::onPreviousNext>(l._next, &VynDlgPushButton::GetPushBActivateNotification, +1);
    adopt<&Letter::onMonthSelected>(l._monthCombo, &VynDlgCombo::GetComboSelectNotification, 0);
    // The cell's index is its client data, so cell 5 reports to onDayModified with the value 5.
    for (int i = 0; i < Letter::cellCount; ++i)
        adopt<&Letter::onDayModified>(l._cells[i], &VynDlgRadioButton::GetRadBModifyNotification, i);
}
