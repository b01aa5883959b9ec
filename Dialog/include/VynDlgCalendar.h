#pragma once
#include <cstdint>

#include "VynDlgStandardExport.h"
#include "VynDlgWindow.h"
#include "VynTime.h"

/// The window frames of a VynDlgCalendar, chosen by the caller's style and drawn by
/// the toolkit; the calendar takes VynDlgCalendarFrameStyle1 when none is given.
enum : std::uint64_t {
    VynDlgCalendarFrameStyle1 = 0x2000000,  ///< the default frame, that of VynDlgDialogOKCancel
    VynDlgCalendarFrameStyle2 = 0x8000000,  ///< another frame of the toolkit
    VynDlgCalendarFrameStyle3 = 0x10000000, ///< another frame of the toolkit
};

/// A dialog that picks a date from 1 January 1970 to 31 December 2200 on a
/// six-week grid of day buttons, under Previous, the month list, the year spinner
/// and Next. The envelope forwards every operation to its letter; without one
/// (stub flag set, no parent or a parent without a letter) getters give 0, or
/// VynTime(0, 0, 0, 0, 0, 0), and setters do nothing.
///
/// Out-of-range values are ignored: years outside 1970 to 2200, months outside 1
/// to 12, days outside 1 to 31; a day past the end of the month selects its last
/// day. SetMonth and SetYear rebuild the day grid only when `refresh` is not 0, so
/// SetYear(y, 0) then SetMonth(m, 1) rebuilds it once; until then GetDay reads the
/// grid still shown. Before the window is built the setters record the date that
/// the build then shows, and the getters read it (today's when none was set).
class VYNDLGSTANDARD_API VynDlgCalendar : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(VynDlgCalendar)
public:
    /// A calendar dialog on `parent` (which needs a letter), in the frame that the
    /// VynDlgCalendarFrameStyle bit of `style` names; shown by DisplayBlocked or
    /// SetVisibility.
    VynDlgCalendar(VynDialog* parent, const VynString& name, std::uint64_t style);
    ///@{
    /// Copies share the source's letter and widgets: nothing is duplicated.
    VynDlgCalendar(VynDlgCalendar& other);
    VynDlgCalendar& operator=(const VynDlgCalendar& other);
    ///@}
    ~VynDlgCalendar() override;

    VynTime GetDate(); ///< The date shown, at midnight.
    ///@{
    /// One part of the date shown: the day from 1, the month from 1 to 12, the year.
    short GetDay();
    short GetMonth();
    short GetYear();
    ///@}
    void SetDate(const VynTime& date); ///< Shows the month of `date` with its day selected.
    void SetDay(short day);            ///< Selects `day` in the month shown.
    ///@{
    /// Changes the month or the year shown, the day kept where the month has it.
    void SetMonth(short month, short refresh);
    void SetYear(short year, short refresh);
    ///@}

    /// "VynDlgCalendar" at level 0 (the calendar's texts), then the toolkit's chain.
    char* GetResourceFilename(int level) const override;

private:
    class l_VynDlgCalendar* _letter = nullptr;
};
