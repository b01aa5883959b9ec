// vyndlg calendar [YYYY-MM-DD]: the calendar dialog, printing the chosen date.
#include <cstdio>

#include "Gallery.h"
#include "VynDlgCalendar.h"

namespace {

struct Date {
    int year = 0, month = 0, day = 0;
};

// "YYYY-MM-DD" with a day that the month has, from 1970 to 2200.
bool parseDate(const std::string& text, Date& date) {
    char end = 0;
    // The final %c must find nothing, so exactly three conversions count as success. "2024-1-234"
    // is ten characters long but leaves a "4" for %c, gives four conversions and is refused.
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &end) != 3)
        return false;
    // The fields are read back and compared, so a date such as 2023-02-30 is refused if VynTime
    // turns it into another day.
    const VynTime time(date.year, date.month, date.day, 0, 0, 0);
    return date.year >= 1970 && date.year <= 2200 && time.GetYear() == date.year &&
           time.GetMonth() == date.month && time.GetDay() == date.day;
}

std::string dateText(VynDlgCalendar& calendar) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", calendar.GetYear(), calendar.GetMonth(),
                  calendar.GetDay());
    return text;
}

Outcome chooseDate(Gallery& gallery, const Date& date) {
    VynDlgDialog host(&gallery.Application(), "host", 0);
    auto* calendar = new VynDlgCalendar(&host, "calendar", 0);
    calendar->SetTitle("Calendar");
    calendar->SetDate(VynTime(date.year, date.month, date.day, 0, 0, 0));
    if (!gallery.Interactive()) {
        calendar->Build();
        return Drawn(gallery.Drawing(*calendar) + "\n");
    }
    if (calendar->DisplayBlocked() != VynDlgResultOK) return Cancelled();
    return {exitOK, dateText(*calendar) + "\n", ""};
}

Outcome runCalendar(Gallery& gallery, const std::vector<std::string>& arguments) {
    const VynTime today = VynTime::GetCurrentLocalTime();
    // Today stands unless an argument replaces it. A failed parse may leave `date` partly
    // overwritten, but then the function returns at once.
    Date date{today.GetYear(), today.GetMonth(), today.GetDay()};
    if (!arguments.empty() && !parseDate(arguments.front(), date))
        return {exitUsage, "", "'" + arguments.front() + "' is not a date YYYY-MM-DD from 1970 to 2200"};
    return chooseDate(gallery, date);
}

} // namespace

const GalleryEntry& CalendarEntry() {
    // The entry is made on the first call and lasts until the program ends, so the returned
    // reference can be kept.
    static const GalleryEntry entry{.name = "calendar",
                                    .arguments = "[YYYY-MM-DD]",
                                    .summary = "the calendar dialog, from that date or today",
                                    .maximumArguments = 1,
                                    .run = runCalendar,
                                    .sample = {"2024-02-29"}};
    return entry;
}
