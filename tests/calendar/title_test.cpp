// The calendar's window title: "Calendar" (from the "Dialog" catalog, so that it
// can be translated) unless the application or its resources give another.
#include <string>

#include "VynMsgCatalog.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"
#include "support/CalendarFixture.h"

namespace {

class CalendarTitleTest : public CalendarTest {
protected:
    // The cache is emptied before the calendar is made and again after the test, so that catalogs
    // read under one test's environment don't serve another.
    CalendarTitleTest() { VynMsgCatalog::ClearCache(); }
    ~CalendarTitleTest() override { VynMsgCatalog::ClearCache(); }
    // Needs Make or Open first, since the calendar is null until then.
    std::string Title() { return Calendar()->GetTitle().ConvertToChar(); }

    TemporaryFolder folder;
};

TEST_F(CalendarTitleTest, ShownWithoutOneItIsCalledCalendar) {
    Open();
    EXPECT_EQ(Title(), "Calendar");
}

TEST_F(CalendarTitleTest, TheApplicationsTitleIsKept) {
    // Make leaves the calendar unbuilt, so the title is already there when Open builds this same
    // calendar.
    Make()->SetTitle("Delivery date");
    Open();
    EXPECT_EQ(Title(), "Delivery date");
}

TEST_F(CalendarTitleTest, TheApplicationsResourcesAreKept) {
    folder.WriteFile("VynDlgCalendar.VynRsc", "calendar.Title = \"Pick a day\";\n");
    // Set before Open, which both makes and builds the calendar here.
    ScopedEnvironment path("VYN_RESOURCE_PATH", folder.Path().c_str());
    Open();
    EXPECT_EQ(Title(), "Pick a day");
}

TEST_F(CalendarTitleTest, TheDefaultIsTranslatedInTheUsersLanguage) {
    folder.WriteFile("fr/Dialog.VynNls", "VynDlgCalendar.Title = \"Calendrier\";\n");
    ScopedEnvironment path("VYN_MSGCATALOG_PATH", folder.Path().c_str());
    // Replaces the fixture's "C" until the test body ends.
    ScopedEnvironment locale("LC_ALL", "en_US.UTF-8");
    ScopedEnvironment language("LANGUAGE", "fr:en");
    Open();
    EXPECT_EQ(Title(), "Calendrier");
}

} // namespace
