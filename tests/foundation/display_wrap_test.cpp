/*
 * Checks with a table of rows how VynDisplayWrap cuts a line into lines of a given number of
 * columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VynDisplayWrap.h"
#include "common/NamedRows.h"

namespace {

using NamedRows::PrintTo;

struct WrapRow {
    const char* name;
    std::u16string line;
    int columns;
    std::vector<std::u16string> lines;
};

// Widths are counted in columns, not in units: at 5 columns two wide characters take 4, and a
// third would need 6. At 1 column even one wide character does not fit, yet it is put on a line
// alone so that the wrapping gets on.
const WrapRow kWrapRows[] = {
    {"FitsAsItIs", u"one two", 7, {u"one two"}},
    {"EmptyStaysOneLine", u"", 5, {u""}},
    {"BreaksAtTheLastBlankThatFits", u"one two three", 9, {u"one two", u"three"}},
    {"BlanksAtTheBreakAreDropped", u"one   two", 4, {u"one", u"two"}},
    {"ABlankRightAfterAFullLine", u"abcd efgh", 4, {u"abcd", u"efgh"}},
    {"AWordLongerThanALineIsCut", u"abcdefghij xy", 4, {u"abcd", u"efgh", u"ij", u"xy"}},
    {"WideCharactersTakeTwoColumns", u"\u4E2D\u6587\u4E2D\u6587", 5, {u"\u4E2D\u6587", u"\u4E2D\u6587"}},
    {"ASurrogatePairIsNeverSplit", u"\U0001F600\U0001F600", 3, {u"\U0001F600", u"\U0001F600"}},
    {"TooNarrowForOneCharacterStillMovesOn", u"\u4E2Dab", 1, {u"\u4E2D", u"a", u"b"}},
};

class DisplayWrap : public ::testing::TestWithParam<WrapRow> {};

TEST_P(DisplayWrap, BreaksTheLineIntoLinesThatFit) {
    // The entry already there shows that the new lines are appended and the list is not cleared.
    std::vector<std::u16string> lines{u"kept"};
    VynDisplayWrap(GetParam().line, GetParam().columns, lines);
    std::vector<std::u16string> expected{u"kept"};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, DisplayWrap, ::testing::ValuesIn(kWrapRows), NamedRows::RowName());

} // namespace
