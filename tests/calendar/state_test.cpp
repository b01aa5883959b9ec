// The saved state: year, month and day as 16-bit values before the dialog's own
// state, restored only when the record is whole and valid.
#include <cstdint>
#include <string>
#include <vector>

#include "VynDlgEditor.h"
#include "VynMarshal.h"
#include "common/NamedRows.h"
#include "support/CalendarFixture.h"

namespace {

using NamedRows::PrintTo;

// A field of the application's own on the calendar, saved by the toolkit: what
// the dialog's own state holds.
VynDlgEditor* addSavedField(VynDialog* dialog, const char* text) {
    auto* field = new VynDlgEditor(dialog, "note", 0);
    field->SetText(text, 0);
    return field;
}

// The order of the insertions is the layout of the record: year, month, day, two bytes each, so
// six bytes in all. The lengths given to cut() count on this.
VynMarshal record(short year, short month, short day) {
    VynMarshal marshal;
    marshal << year << month << day;
    return marshal;
}

l_VynDlgDialog* letterOf(VynDlgCalendar* calendar) { return calendar->GetDialogLetter(); }

TEST_F(CalendarTest, SavesTheDateBeforeTheDialogState) {
    OpenOn(2024, 12, 31);
    addSavedField(Calendar(), "xyz");
    VynMarshal saved;
    ASSERT_EQ(letterOf(Calendar())->SaveState(nullptr, saved), 0);

    VynMarshal expected = record(2024, 12, 31);
    // The field adds just its three characters, with no length or terminator, straight after the
    // six bytes of the date.
    expected.Write("xyz", 3);
    EXPECT_EQ(saved.Bytes(), expected.Bytes()); // none of the calendar's widgets is saved
}

TEST_F(CalendarTest, RestoreShowsTheSavedDateAndTheDialogState) {
    OpenOn(2024, 2, 29);
    VynDlgEditor* note = addSavedField(Calendar(), "xyz");
    VynMarshal saved;
    letterOf(Calendar())->SaveState(nullptr, saved);

    // Both the date and the note are moved away from what was saved, so the checks below can pass
    // only if the restore brings each of them back.
    Calendar()->SetDate(VynTime(1999, 7, 4, 0, 0, 0));
    note->SetText("other", 0);
    EXPECT_EQ(letterOf(Calendar())->RestoreState(nullptr, saved), 0);
    EXPECT_EQ(Shown(), "2024-02-29");
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-29");
    EXPECT_EQ(Labels()[4], 1); // the grid is February's again
    EXPECT_EQ(note->GetText(), "xyz");
}

TEST_F(CalendarTest, RestoredDayPastTheEndOfItsMonthIsClipped) {
    OpenOn(2024, 5, 10);
    // 2100 is divisible by 100 but not by 400, so its February has 28 days. Day 29 still lies
    // within 1 to 31, so the record is accepted and the day lowered to 28, unlike day 32 in the
    // bad records, which makes the restore fail.
    VynMarshal saved = record(2100, 2, 29);
    EXPECT_EQ(letterOf(Calendar())->RestoreState(nullptr, saved), 0);
    EXPECT_EQ(Shown(), "2100-02-28");
}

TEST_F(CalendarTest, RestoreBeforeTheBuildChoosesTheFirstDateShown) {
    // Make() alone leaves the calendar unbuilt, so the restored date has to be kept until Open()
    // builds the widgets that show it.
    Make();
    VynMarshal saved = record(2030, 6, 15);
    EXPECT_EQ(letterOf(Calendar())->RestoreState(nullptr, saved), 0);
    EXPECT_EQ(DateOf(*Calendar()), "2030-06-15");
    Open();
    EXPECT_EQ(Shown(), "2030-06-15");
}

// Records that are not whole or not a date leave the date and the display alone,
// and fail.
struct BadRecordRow {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> bytesOf(short year, short month, short day) {
    return record(year, month, day).Bytes();
}

// Gives the first `length` bytes of a valid record, so that its length is the only thing wrong
// with it. Of six bytes, cut(1) leaves half a year, cut(4) the year and month, and cut(5) all but
// the last byte of the day.
std::vector<std::uint8_t> cut(std::size_t length) {
    std::vector<std::uint8_t> bytes = bytesOf(2030, 6, 15);
    bytes.resize(length);
    return bytes;
}

// The first seven rows are whole records with one field out of range, mostly by one: the years run
// from 1970 to 2200, months from 1 to 12 and days from 1 to 31. The other four are cut short.
const BadRecordRow badRecords[] = {
    {"Year1969", bytesOf(1969, 6, 15)},
    {"Year2201", bytesOf(2201, 6, 15)},
    {"YearNegative", bytesOf(-1, 6, 15)},
    {"Month0", bytesOf(2030, 0, 15)},
    {"Month13", bytesOf(2030, 13, 15)},
    {"Day0", bytesOf(2030, 6, 0)},
    {"Day32", bytesOf(2030, 6, 32)},
    {"Empty", cut(0)},
    {"CutInTheYear", cut(1)},
    {"CutAfterTheMonth", cut(4)},
    {"CutInTheDay", cut(5)},
};

class BadRecordTest : public ::testing::TestWithParam<BadRecordRow>, public CalendarFixture {};

TEST_P(BadRecordTest, ChangesNothing) {
    OpenOn(2024, 2, 29);
    VynDlgEditor* note = addSavedField(Calendar(), "kept");
    // All 42 labels are kept for comparison, because a restore that failed halfway could redraw
    // the grid and still leave the date as it was.
    const std::vector<int> labels = Labels();
    VynMarshal marshal(GetParam().bytes);
    EXPECT_NE(letterOf(Calendar())->RestoreState(nullptr, marshal), 0);
    EXPECT_EQ(Shown(), "2024-02-29");
    EXPECT_EQ(DateOf(*Calendar()), "2024-02-29");
    EXPECT_EQ(Labels(), labels);
    EXPECT_EQ(note->GetText(), "kept");
}

TEST_P(BadRecordTest, BeforeTheBuildChangesNothing) {
    Make();
    // The date is set on a calendar not yet built; the failed restore must not replace it as the
    // date that Open() shows first.
    Calendar()->SetDate(VynTime(2024, 2, 29, 0, 0, 0));
    VynMarshal marshal(GetParam().bytes);
    EXPECT_NE(letterOf(Calendar())->RestoreState(nullptr, marshal), 0);
    Open();
    EXPECT_EQ(Shown(), "2024-02-29");
}

INSTANTIATE_TEST_SUITE_P(Records, BadRecordTest, ::testing::ValuesIn(badRecords), NamedRows::RowName());

} // namespace
