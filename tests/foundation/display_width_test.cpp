/*
 * Checks the functions that measure, cut and overwrite UTF-16 text by screen columns instead of
 * code units. Tables of named rows feed the width and slice tests, and the prefix and overwrite
 * tests carry their own cases. One rule runs through them: a wide character cut in half becomes a
 * blank, so that the columns after it keep their place.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "VynDisplayWidth.h"
#include "common/NamedRows.h"

namespace {

using NamedRows::PrintTo;

struct WidthRow {
    const char* name;
    std::u16string text;
    int width;
};

// Tab stops lie eight columns apart. In "a\tb" the tab fills columns 1 to 7 and b takes column 8,
// which gives 9; after eight characters the tab already stands on a stop and adds a full eight, so
// the width is 8 + 8 + 1 = 17.
const WidthRow kWidthRows[] = {
    {"Empty", u"", 0},
    {"Ascii", u"Find what:", 10},
    {"Cjk", u"\u4E2D\u6587", 4},
    {"FullWidthPunctuation", u"\uFF01\u3000", 4},
    {"Hangul", u"\uD55C\uAE00", 4},
    {"CombiningAcute", u"e\u0301te\u0301", 3},
    {"ZeroWidthJoiner", u"a\u200Db", 2},
    {"ZeroWidthSpace", u"a\u200Bb", 2},
    {"SurrogatePairCjkExtensionB", u"\U00020000x", 3},
    {"SurrogatePairEmoji", u"\U0001F600", 2},
    {"LoneSurrogateIsOneColumn",
     u"a\xD800"
     u"b",
     3},
    {"UndecodableFileNameByte", u"\xDCFF", 1},
    {"ControlIsOneColumn", u"\u0001", 1},
    {"TabToNextStop", u"a\tb", 9},
    {"TabOnStopGoesAFullStop", u"12345678\tb", 17},
    {"TabAfterWideCharacters", u"\u4E2D\u6587\u4E2D\tx", 9},
};

class DisplayWidthTest : public ::testing::TestWithParam<WidthRow> {};

// The same answers whatever the process's character type.
TEST_P(DisplayWidthTest, MeasuresColumnsInEveryLocale) {
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_CTYPE, locale);
        EXPECT_EQ(VynDisplayWidth(GetParam().text), GetParam().width) << "in locale " << locale;
    }
    // The locale belongs to the whole process, so it is set back to "C" for the tests that follow.
    std::setlocale(LC_CTYPE, "C");
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayWidthTest, ::testing::ValuesIn(kWidthRows), NamedRows::RowName());

struct SliceRow {
    const char* name;
    std::u16string text;
    // Both count screen columns, so they can fall inside a wide character or a tab.
    int from, columns;
    std::u16string shown;
};

// For "a\tb" from column 4 with 5 columns, columns 4 to 7 lie in the tab and column 8 holds b,
// hence four blanks and b. A combining mark shares the fate of its base: it is kept with it or
// dropped with it.
const SliceRow kSliceRows[] = {
    {"PadsShortText", u"ab", 0, 4, u"ab  "},
    {"CutsLongText", u"abcdef", 2, 3, u"cde"},
    {"WideCharacterKeptWhole", u"\u4E2D\u6587x", 0, 4, u"\u4E2D\u6587"},
    {"WideCharacterCutAtRightEdgeIsBlank", u"a\u4E2D", 0, 2, u"a "},
    {"WideCharacterCutAtLeftEdgeIsBlank", u"\u4E2D\u6587", 1, 3, u" \u6587"},
    {"CombiningGoesWithItsBase", u"e\u0301x", 0, 1, u"e\u0301"},
    {"CombiningOfCutBaseIsDropped", u"\u4E2D\u0301x", 1, 2, u" x"},
    {"SurrogatePairKeptWhole", u"\U00020000", 0, 2, u"\U00020000"},
    {"SurrogatePairCut", u"\U00020000", 0, 1, u" "},
    {"TabExpanded", u"a\tb", 0, 10, u"a       b "},
    {"TabPartlyShown", u"a\tb", 4, 5, u"    b"},
    {"LoneSurrogateDrawnAsReplacement", u"a\xD800", 0, 2, u"a\uFFFD"},
    {"NegativeFromStartsAtZero", u"ab", -3, 2, u"ab"},
    {"NoColumns", u"ab", 0, 0, u""},
};

class DisplaySliceTest : public ::testing::TestWithParam<SliceRow> {};

TEST_P(DisplaySliceTest, ShowsExactlyTheColumns) {
    const SliceRow& row = GetParam();
    const std::u16string shown = VynDisplaySlice(row.text, row.from, row.columns);
    EXPECT_TRUE(shown == row.shown);
    // A slice fills exactly the columns asked for, by padding or blanking where needed.
    EXPECT_EQ(VynDisplayWidth(shown), row.columns);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplaySliceTest, ::testing::ValuesIn(kSliceRows), NamedRows::RowName());

TEST(DisplayPrefix, CutsWithoutPadding) {
    EXPECT_TRUE(VynDisplayPrefix(u"ab", 5) == u"ab");
    // The second wide character would need columns 3 and 4, but only column 3 is left, so it
    // becomes a blank.
    EXPECT_TRUE(VynDisplayPrefix(u"a\u4E2D\u6587", 4) == u"a\u4E2D ");
    EXPECT_TRUE(VynDisplayPrefix(u"abc", -1) == u"");
}

TEST(DisplayOverwrite, KeepsTheRowWidthAndBlanksHalfCoveredCharacters) {
    struct Case {
        std::u16string row;
        int x;
        // Writing "xyz" at 0 over two wide characters covers the first and half of the second,
        // whose other half turns blank. Text that begins left of the row loses its first columns,
        // and text past the end changes nothing.
        std::u16string text, result;
    } const cases[] = {
        {u"+----+", 1, u"ab", u"+ab--+"},
        {u"\u4E2D\u6587--", 1, u"x", u" x\u6587--"},
        {u"\u4E2D\u6587--", 0, u"xyz", u"xyz --"},
        {u"abcd", 3, u"\u4E2D", u"abc "},
        {u"abcd", -1, u"xyz", u"yzcd"},
        {u"abcd", 4, u"xyz", u"abcd"},
        {u"a\u0301bc", 1, u"\u0301x", u"a\u0301xc"},
        {u"\xD800"
         u"b",
         1, u"\xDE00", u"\uFFFD\uFFFD"}, // two lone halves never pair up
    };
    for (const Case& test : cases) {
        std::u16string row = test.row;
        VynDisplayOverwrite(row, test.x, test.text);
        EXPECT_TRUE(row == test.result) << "at " << test.x;
        // Overwriting never widens or narrows the row, whatever the text or position.
        EXPECT_EQ(VynDisplayWidth(row), VynDisplayWidth(test.row));
    }
}

} // namespace
