/*
 * Gives callers a calendar dialog whose work is done by a letter object that the constructor makes
 * and registers with the toolkit bases. Each date call is passed on to that letter. When no letter
 * could be made, the getters return zero values and the setters do nothing.
 */
#include "VynDlgCalendar.h"

#include "VynDlgEnvelope.h"
#include "l_VynDlgCalendar.h"

VYN_DEFINE_IDENTITY(VynDlgCalendar, VynDlgDialog, "VynNull", "Dialog")

VynDlgCalendar::VynDlgCalendar(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgDialog(parent, name, RequestSpecificLetter(0)) {
    // The base was built without a letter of its own, so this one must go into both slots below as
    // well as the field.
    _letter = VynDlgMakeLetter<l_VynDlgCalendar>(parent, VynDlgStubRule::Honour, name, this, style);
    SetLetterSlot(_letter);
    SetDialogLetterSlot(_letter);
}

VynDlgCalendar::VynDlgCalendar(VynDlgCalendar& other) = default;

VynDlgCalendar& VynDlgCalendar::operator=(const VynDlgCalendar& other) = default;

// The toolkit base disposes of the letter; this envelope only forgets it.
VynDlgCalendar::~VynDlgCalendar() { _letter = nullptr; }

// The fallback is a time of all zeros, in line with the 0 that the day, month and year getters
// return.
VynTime VynDlgCalendar::GetDate() { return _letter ? _letter->GetDate() : VynTime(0, 0, 0, 0, 0, 0); }
short VynDlgCalendar::GetDay() { return _letter ? _letter->GetDay() : 0; }
short VynDlgCalendar::GetMonth() { return _letter ? _letter->GetMonth() : 0; }
short VynDlgCalendar::GetYear() { return _letter ? _letter->GetYear() : 0; }

void VynDlgCalendar::SetDate(const VynTime& date) {
    if (_letter) _letter->SetDate(date);
}
void VynDlgCalendar::SetDay(short day) {
    if (_letter) _letter->SetDay(day);
}
void VynDlgCalendar::SetMonth(short month, short refresh) {
    if (_letter) _letter->SetMonth(month, refresh);
}
void VynDlgCalendar::SetYear(short year, short refresh) {
    if (_letter) _letter->SetYear(year, refresh);
}

char* VynDlgCalendar::GetResourceFilename(int level) const {
    return VynDlgResourceFilename(*this, level, "VynDlgCalendar");
}
