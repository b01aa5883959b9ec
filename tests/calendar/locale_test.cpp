// Month and weekday names follow the user's locale: a German locale generated
// into a temporary folder with localedef, named by LOCPATH and LC_ALL.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"
#include "support/CalendarFixture.h"

// The C library's newlocale keeps its copy of LOCPATH, made each time it finds the
// variable set, for good; the leak checker of sanitized runs lets that one pass.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

using NamedRows::PrintTo;

const char* const localeSources = "/usr/share/i18n/locales/de_DE";

bool hasCharmap() {
    return std::filesystem::exists("/usr/share/i18n/charmaps/UTF-8") ||
           std::filesystem::exists("/usr/share/i18n/charmaps/UTF-8.gz");
}

// Why the German locale cannot be generated here, or empty when it can.
std::string missingTool() {
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) return "localedef is not installed";
    if (!std::filesystem::exists(localeSources) || !hasCharmap())
        return std::string("the locale sources are missing (") + localeSources + ", charmap UTF-8)";
    return "";
}

// The German locale is generated once for the suite; each test names it.
class GermanLocaleTest : public CalendarTest {
protected:
    static void SetUpTestSuite() {
        _missing = missingTool();
        if (!_missing.empty()) return;
        _folder = new TemporaryFolder;
        const std::filesystem::path locale = *_folder / "de_DE.UTF-8";
        _command = "localedef -i de_DE -f UTF-8 '" + locale.string() + "' >/dev/null 2>&1";
        std::system(_command.c_str()); // warnings give a non-zero status; the folder tells
        _made = std::filesystem::exists(locale / "LC_TIME");
    }
    static void TearDownTestSuite() {
        delete _folder;
        _folder = nullptr;
    }
    void SetUp() override {
        if (!_missing.empty()) GTEST_SKIP() << _missing;
        ASSERT_TRUE(_made) << "localedef made no locale: " << _command;
        _path.Set(_folder->Path().c_str());
    }

    ScopedEnvironment _path{"LOCPATH", nullptr};
    ScopedEnvironment _all{"LC_ALL", nullptr};
    ScopedEnvironment _time{"LC_TIME", nullptr};
    ScopedEnvironment _lang{"LANG", nullptr};

private:
    static inline std::string _missing;
    static inline std::string _command;
    static inline bool _made = false;
    static inline TemporaryFolder* _folder = nullptr;
};

TEST_F(GermanLocaleTest, NamesTheMonthsAndWeekdays) {
    _all.Set("de_DE.UTF-8");
    OpenOn(2024, 3, 1);
    EXPECT_EQ(Headings(), "So Mo Di Mi Do Fr Sa");
    EXPECT_EQ(MonthNames(),
              "Januar Februar M\xC3\xA4rz April Mai Juni Juli August September Oktober November Dezember");
    EXPECT_EQ(Shown(), "2024-03-01");
}

// LC_ALL wins over LC_TIME, which wins over LANG.
struct LocaleRow {
    const char* name;
    const char *all, *time, *lang;
    const char* sunday;
};

class LocaleChoiceTest : public GermanLocaleTest, public ::testing::WithParamInterface<LocaleRow> {};

TEST_P(LocaleChoiceTest, TakesTheFirstVariableSet) {
    const LocaleRow& row = GetParam();
    _all.Set(row.all);
    _time.Set(row.time);
    _lang.Set(row.lang);
    Open();
    EXPECT_EQ(Find<VynDlgLabel>("DayFrame/day1")->GetTitle(), row.sunday);
}

const char* const german = "de_DE.UTF-8";
const char* const nowhere = "xx_NOWHERE.UTF-8"; // no such locale: the C names

INSTANTIATE_TEST_SUITE_P(Variables, LocaleChoiceTest,
                         ::testing::Values(LocaleRow{"AllOverTime", "C", german, german, "Sun"},
                                           LocaleRow{"All", german, "C", "C", "So"},
                                           LocaleRow{"TimeOverLang", nullptr, german, "C", "So"},
                                           LocaleRow{"CTimeOverLang", nullptr, "C", german, "Sun"},
                                           LocaleRow{"Lang", nullptr, nullptr, german, "So"},
                                           LocaleRow{"UnknownLocale", nullptr, nullptr, nowhere, "Sun"},
                                           LocaleRow{"None", nullptr, nullptr, nullptr, "Sun"}),
                         NamedRows::RowName());

} // namespace
