/*
 * Checks VynUnicodeString: searching, lowering, cutting, number conversion, UTF-8, wide and file
 * system forms, replacing, buffer sharing and wiping. Many tests run a table of rows through one
 * call, while the search is also compared with a plain search on random texts. Positions and
 * lengths count UTF-16 units, so a character outside the basic plane counts as two. Several
 * replacement tests compare buffer addresses as well as texts, because editing in place and
 * leaving copies untouched are part of what they require.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <set>
#include <string>

#include "VynTextSearch.h"
#include "VynUnicodeString.h"
#include "common/NamedRows.h"

namespace {

using NamedRows::PrintTo;

// Mode 1 searches forward from `start`. Mode 2 searches backward, and there `start` is the number
// of units left out at the end of the text. The expected value is the position of the occurrence,
// or -1.
struct SearchRow {
    const char* name;
    const char* text;
    const char* pattern;
    int start;
    int mode;
    int expected;
};

// "one two one" has 11 units. Backward with start 3, an occurrence must end at 8 or before, so the
// one at 8 is out and the one at 0 is found. Start 8 leaves just the first three units, which
// still hold "one"; start 9 leaves two, and nothing is found.
const SearchRow kSearchRows[] = {
    {"ForwardFromZero", "one two one", "one", 0, 1, 0},
    {"ForwardSkipsEarlierOccurrence", "one two one", "one", 1, 1, 8},
    {"ForwardStartOnOccurrence", "one two one", "one", 8, 1, 8},
    {"ForwardPastLastOccurrence", "one two one", "one", 9, 1, -1},
    {"ForwardStartAtLength", "one two one", "one", 11, 1, -1},
    {"ForwardStartOverLength", "one two one", "one", 12, 1, -1},
    {"ForwardNegativeStartIsZero", "one two one", "one", -5, 1, 0},
    {"ForwardOverlapping", "aaaa", "aa", 1, 1, 1},
    {"ForwardOccurrenceAtEnd", "xyzab", "ab", 0, 1, 3},
    {"ForwardPatternLongerThanText", "ab", "abc", 0, 1, -1},
    {"ForwardEmptyText", "", "a", 0, 1, -1},
    {"ForwardEmptyPattern", "abc", "", 0, 1, -1},
    {"BackwardWholeText", "one two one", "one", 0, 2, 8},
    {"BackwardLeavesOutLastChar", "one two one", "one", 1, 2, 0},
    {"BackwardUpwardFromSelection", "one two one", "one", 3, 2, 0},
    {"BackwardOccurrenceEndingAtLimit", "one two one", "one", 8, 2, 0},
    {"BackwardNothingLeft", "one two one", "one", 9, 2, -1},
    {"BackwardStartAtLength", "one two one", "one", 11, 2, -1},
    {"BackwardStartOverLength", "one two one", "one", 12, 2, -1},
    {"BackwardNegativeStartIsZero", "one two one", "one", -1, 2, 8},
    {"BackwardOverlappingLast", "aaaa", "aa", 0, 2, 2},
    {"BackwardOverlappingLeftOut", "aaaa", "aa", 1, 2, 1},
    {"BackwardEmptyPattern", "abc", "", 0, 2, -1},
    {"UnknownMode", "abc", "a", 0, 3, -1},
};

class SearchSubStringTest : public testing::TestWithParam<SearchRow> {};

TEST_P(SearchSubStringTest, FindsExpectedPosition) {
    const SearchRow& row = GetParam();
    EXPECT_EQ(VynUnicodeString(row.text).SearchSubString(row.pattern, row.start, row.mode), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SearchSubStringTest, testing::ValuesIn(kSearchRows), NamedRows::RowName());

// The sizes are cast to int so that a pattern longer than the text simply ends the loop before its
// first round.
int NaiveForward(const std::u16string& text, const std::u16string& pattern, int start) {
    for (int i = start; i + static_cast<int>(pattern.size()) <= static_cast<int>(text.size()); ++i) {
        if (text.compare(i, pattern.size(), pattern) == 0) return i;
    }
    return -1;
}

// Begins at the last position where the pattern ends before the units left out: 11 units, 3 left
// out and a pattern of 3 give position 5. If that is negative, the loop does not run.
int NaiveBackward(const std::u16string& text, const std::u16string& pattern, int leftOut) {
    for (int i = static_cast<int>(text.size()) - leftOut - static_cast<int>(pattern.size()); i >= 0; --i) {
        if (text.compare(i, pattern.size(), pattern) == 0) return i;
    }
    return -1;
}

std::u16string RandomText(std::mt19937& random, int minLength, int maxLength) {
    std::u16string text(std::uniform_int_distribution<int>(minLength, maxLength)(random), u'a');
    for (char16_t& unit : text)
        unit = std::uniform_int_distribution<int>(0, 2)(random) == 0 ? u'b' : u'a';
    return text;
}

// Repetitive texts over two letters exercise every shift rule of the search.
TEST(SearchSubString, AgreesWithNaiveSearchOnRandomTexts) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        const std::u16string text = RandomText(random, 0, 30);
        // At least one letter, because the naive searches would find an empty pattern, while
        // SearchSubString gives -1 for it.
        const std::u16string pattern = RandomText(random, 1, 6);
        const int start = std::uniform_int_distribution<int>(0, static_cast<int>(text.size()))(random);
        const VynUnicodeString subject(text);
        ASSERT_EQ(subject.SearchSubString(VynUnicodeString(pattern), start, 1),
                  NaiveForward(text, pattern, start));
        ASSERT_EQ(subject.SearchSubString(VynUnicodeString(pattern), start, 2),
                  NaiveBackward(text, pattern, start));
    }
}

TEST(SearchSubString, FindPositionSearchesForward) {
    const VynUnicodeString text("one two one");
    EXPECT_EQ(text.FindPosition("one", 1), 8);
    EXPECT_EQ(text.FindPosition("two", 0), 4);
    EXPECT_EQ(text.FindPosition("three", 0), -1);
}

// A quadratic search would need about 10^10 comparisons here.
TEST(SearchSubString, ScalesLinearlyOnLargeRepetitiveText) {
    const VynUnicodeString text(std::u16string(1'000'000, u'a'));
    // With the odd letter at the end, a comparison from the left runs through nearly the whole
    // pattern before it fails; with the odd letter in front, the same goes for a comparison from
    // the right. Each pattern is searched in both directions, and the time limit covers all four
    // searches.
    std::u16string endsInB(10'000, u'a'), startsWithB(10'000, u'a');
    endsInB.back() = u'b';
    startsWithB.front() = u'b';
    const auto begin = std::chrono::steady_clock::now();
    for (const std::u16string& pattern : {endsInB, startsWithB}) {
        EXPECT_EQ(text.SearchSubString(VynUnicodeString(pattern), 0, 1), -1);
        EXPECT_EQ(text.SearchSubString(VynUnicodeString(pattern), 0, 2), -1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

TEST(ToLower, LowersInPlaceAndKeepsEveryPosition) {
    // İ has to become a single i, although its full lower-case form has two code points, since an
    // added unit would shift every position after it. The ß and the character outside the basic
    // plane stay as they are.
    VynUnicodeString text(u"ABC xyz ÀÉÎ Ÿ İ ĀŁŽ ΑΣΩ Ά АЯЁ ß \U0001D400 1!");
    const int length = text.GetLengthInChar();
    text.ToLower();
    EXPECT_EQ(text.View(), u"abc xyz àéî ÿ i āłž ασω ά аяё ß \U0001D400 1!");
    EXPECT_EQ(text.GetLengthInChar(), length);
}

TEST(ToLower, PositionFoundInLoweredCopyHoldsInOriginal) {
    const VynUnicodeString original(u"Ärger über DOG und Dog");
    VynUnicodeString lowered(original);
    lowered.ToLower();
    // DOG stands at 11, so a search from 14 passes it and finds the last word at 19. That position
    // is then used in the original, which must not have been lowered along with its copy.
    const int position = lowered.SearchSubString("dog", 14, 1);
    EXPECT_EQ(original.SubString(position, 3), VynUnicodeString("Dog"));
    EXPECT_EQ(original, VynUnicodeString(u"Ärger über DOG und Dog"));
}

struct SubStringRow {
    int start;
    int length;
    const char* expected;
};

TEST(SubString, ClipsAndRejectsOutOfRangeArguments) {
    // A length that goes too far is cut at the end, while a negative argument or a start past the
    // end gives an empty text. In the last row, start plus length would overflow an int, so the
    // sum must not be formed as one.
    const SubStringRow rows[] = {
        {1, 3, "ell"}, {0, 5, "hello"}, {3, 100, "lo"}, {0, 0, ""},        {5, 1, ""},
        {6, 1, ""},    {-1, 2, ""},     {2, -1, ""},    {4, INT_MAX, "o"},
    };
    const VynUnicodeString text("hello");
    for (const SubStringRow& row : rows)
        EXPECT_EQ(text.SubString(row.start, row.length), VynUnicodeString(row.expected))
            << row.start << ", " << row.length;
}

struct NumberRow {
    const char* text;
    int succeeds;
    int value;
};

TEST(ConvertToNum, ReadsDecimalAsFormattedReadAndRejectsOverflow) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit, as in "12abc". The values one beyond INT_MAX and INT_MIN fail instead of wrapping or
    // being clamped.
    const NumberRow rows[] = {
        {"42", 1, 42},
        {"  -17", 1, -17},
        {"\t+5", 1, 5},
        {"12abc", 1, 12},
        {"007", 1, 7},
        {"2147483647", 1, INT_MAX},
        {"-2147483648", 1, INT_MIN},
        {"2147483648", 0, 0},
        {"-2147483649", 0, 0},
        {"99999999999999999999999", 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"-", 0, 0},
        {"- 4", 0, 0},
    };
    for (const NumberRow& row : rows) {
        // A value that no row expects, so that a failed conversion is seen to leave the output
        // untouched.
        int number = -999;
        EXPECT_EQ(VynUnicodeString(row.text).ConvertToNum(&number, "%d") != 0, row.succeeds != 0) << row.text;
        EXPECT_EQ(number, row.succeeds ? row.value : -999) << row.text;
    }
}

TEST(ConvertToNum, RejectsMissingOutputAndOtherFormats) {
    // Only "%d" is accepted as a format; each refusal returns 0 and leaves this 3 in place.
    int number = 3;
    EXPECT_EQ(VynUnicodeString("12").ConvertToNum(nullptr, "%d"), 0);
    EXPECT_EQ(VynUnicodeString("12").ConvertToNum(&number, "%x"), 0);
    EXPECT_EQ(VynUnicodeString("12").ConvertToNum(&number, nullptr), 0);
    EXPECT_EQ(number, 3);
}

TEST(BuildFromNum, WritesDecimalText) {
    // INT_MIN is the hard case, because its positive counterpart does not fit in an int.
    for (int number : {0, 7, -123, INT_MAX, INT_MIN}) {
        int back = 0;
        VynUnicodeString text;
        text.BuildFromNum(number, "%d");
        EXPECT_EQ(text, VynUnicodeString(std::to_string(number).c_str()));
        EXPECT_TRUE(text.ConvertToNum(&back, "%d"));
        EXPECT_EQ(back, number);
    }
}

TEST(Utf8, RoundTripsAndCountsUnitsAndBytes) {
    const char* utf8 = "h\xC3\xA9llo \xE2\x82\xAC\xF0\x9D\x84\x9E"; // "héllo €𝄞"
    const VynUnicodeString text(utf8);
    EXPECT_EQ(text.View(), u"héllo €\U0001D11E");
    // Seven characters make 7 units, of which the last needs a second one and "héllo " takes six,
    // so 6 + 1 + 2 is 9. In bytes it is 7 for "héllo ", 3 for the euro sign and 4 for the last
    // character, which makes 14.
    EXPECT_EQ(text.GetLengthInChar(), 9);
    EXPECT_EQ(text.GetLengthInByte(), 14);
    EXPECT_STREQ(text.ConvertToChar(), utf8);
    EXPECT_STREQ(VynUnicodeString(VynString(utf8)).ConvertToChar(), utf8);
}

struct InvalidUtf8Row {
    const char* name;
    const char* bytes;
    std::u16string_view expected;
};

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
    // A sequence that starts well and is cut short becomes one replacement character, as E2 82
    // before the x. Where the second byte cannot follow the first, each byte is replaced on its
    // own, so F4 90 80 80 gives four.
    const InvalidUtf8Row rows[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"invalid lead", "\xFF", u"\uFFFD"},
        {"truncated at end", "a\xC3", u"a\uFFFD"},
        {"truncated before ASCII", "\xE2\x82x", u"\uFFFDx"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const InvalidUtf8Row& row : rows)
        EXPECT_EQ(VynUnicodeString(row.bytes).View(), row.expected) << row.name;
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    const char16_t units[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    const VynUnicodeString text(units);
    // The literal is split because the b after \xBD would otherwise be read as another hex digit.
    // Each lone surrogate takes three bytes as U+FFFD, so the length is 1 + 3 + 1 + 3 = 8.
    EXPECT_STREQ(text.ConvertToChar(), "a\xEF\xBF\xBD"
                                       "b\xEF\xBF\xBD");
    EXPECT_EQ(text.GetLengthInByte(), 8);
    EXPECT_EQ(text.ConvertToWChar(), L"a\uFFFDb\uFFFD");
}

TEST(Utf8, NullAndEmptyGiveEmptyText) {
    const VynUnicodeString fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_STREQ(fromNull.ConvertToChar(), "");
    EXPECT_EQ(VynUnicodeString().GetLengthInByte(), 0);
}

TEST(WideText, ConvertsUtf32BothWays) {
    VynUnicodeString text;
    text.BuildFromWChar(L"a\u20AC\U0001D11E");
    EXPECT_EQ(text.View(), u"a\u20AC\U0001D11E");
    EXPECT_EQ(text.ConvertToWChar(), L"a\u20AC\U0001D11E");
    // One value above the last code point and one surrogate, neither of which is a character; each
    // becomes U+FFFD.
    const wchar_t invalid[] = {L'x', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(0xD800), 0};
    EXPECT_EQ(text.BuildFromWChar(invalid).View(), u"x\uFFFD\uFFFD");
    EXPECT_TRUE(text.BuildFromWChar(nullptr).IsEmpty());
}

struct FileSystemRow {
    const char* name;
    std::string_view bytes;
    std::u16string_view units;
};

// A name read from the file system comes back as the same bytes, through the wide
// form too, and shows its undecodable bytes as U+FFFD.
TEST(FileSystemText, NamesRoundTripByteForByte) {
    // A byte that cannot be decoded becomes the unit 0xDC00 plus the byte, so E9 gives DCE9. ED B3
    // A9 would be the UTF-8 form of that very unit and is therefore escaped byte by byte;
    // otherwise two different names would read the same. A U+FFFD really present in a name stays
    // itself.
    const FileSystemRow rows[] = {
        {"Latin-1", "lat\xE9n", u"lat\xDCE9n"},
        {"two bad bytes", "bad\xFF\xFE", u"bad\xDCFF\xDCFE"},
        {"the look-alike", "lat\xEF\xBF\xBDn", u"lat\uFFFDn"},
        {"truncated", "\xE2\x82x", u"\xDCE2\xDC82x"},
        {"an escape's own UTF-8", "\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9"},
        {"overlong", "\xC0\xAF", u"\xDCC0\xDCAF"},
        {"well-formed", "h\xC3\xA9 \xF0\x9D\x84\x9E", u"h\u00E9 \U0001D11E"},
    };
    for (const FileSystemRow& row : rows) {
        const VynUnicodeString name = VynUnicodeString::FromFileSystem(row.bytes);
        EXPECT_EQ(name.View(), row.units) << row.name;
        EXPECT_EQ(name.ConvertToFileSystem(), row.bytes) << row.name;
        VynUnicodeString wide;
        EXPECT_EQ(wide.BuildFromWChar(name.ConvertToWChar().c_str()), name) << row.name;
        std::u16string shown(row.units);
        // Only bytes from 80 up can fail to decode, so the escapes lie between DC80 and DCFF. Each
        // one is shown as its own U+FFFD.
        std::replace_if(
            shown.begin(), shown.end(), [](char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; },
            u'\uFFFD');
        EXPECT_EQ(name.ForDisplay().View(), shown) << row.name;
        EXPECT_EQ(VynUnicodeString(name.ConvertToChar()), VynUnicodeString(shown)) << row.name;
    }
}

TEST(FileSystemText, EveryTwoByteNameRoundTripsAndNoTwoMeetInOne) {
    std::set<std::u16string> seen;
    // Zero is left out, as a file name cannot contain it; that leaves 255 times 255 pairs.
    for (int first = 1; first < 256; ++first) {
        for (int second = 1; second < 256; ++second) {
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            const VynUnicodeString name = VynUnicodeString::FromFileSystem(bytes);
            ASSERT_EQ(name.ConvertToFileSystem(), bytes) << first << " " << second;
            // insert reports false when the units were seen before, which would mean that two
            // names had become one.
            ASSERT_TRUE(seen.insert(std::u16string(name.View())).second) << first << " " << second;
        }
    }
}

TEST(FileSystemText, LoneSurrogatesThatEscapeNoByteBecomeReplacementCharacters) {
    // DC7F would stand for the byte 7F, which is plain ASCII and never escaped, so it is replaced
    // like the other lone surrogates. DCE9 does stand for a byte and goes back to the file system
    // as E9, but is shown as U+FFFD.
    const char16_t units[] = {u'a', 0xD800, u'b', 0xDC7F, 0xDCE9, 0};
    const VynUnicodeString text(units);
    EXPECT_EQ(text.ConvertToFileSystem(), "a\xEF\xBF\xBD"
                                          "b\xEF\xBF\xBD\xE9");
    EXPECT_EQ(text.ConvertToWChar(), L"a\uFFFDb\uFFFD\xDCE9");
    EXPECT_EQ(text.ForDisplay().View(), u"a\uFFFDb\uFFFD\uFFFD");
}

TEST(FileSystemText, ANameWithLineBreaksIsShownOnOneLineAndKeepsItsBytes) {
    // For display, each line break becomes a backslash and a letter; the name itself still holds
    // the real characters.
    const VynUnicodeString name = VynUnicodeString::FromFileSystem("two\nlines\r.txt");
    EXPECT_EQ(name.ForDisplay().View(), u"two\\nlines\\r.txt");
    EXPECT_EQ(name.ConvertToFileSystem(), "two\nlines\r.txt");
}

struct ReplaceRow {
    const char* name;
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
    int count;
};

TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlap) {
    // The search goes on behind each replacement and does not read it again: "aaa" becomes "a"
    // plus the remaining "a", and the new "aa" is not replaced. An empty pattern matches nowhere,
    // so the count is 0.
    const ReplaceRow rows[] = {
        {"adjacent", "aaaa", "aa", "b", "bb", 2},
        {"odd run keeps the tail", "aaa", "aa", "a", "aa", 1},
        {"replacement holds the pattern", "abcabc", "b", "bb", "abbcabbc", 2},
        {"deletes", "xyx", "x", "", "y", 2},
        {"absent", "abc", "d", "x", "abc", 0},
        {"empty pattern", "abc", "", "x", "abc", 0},
        {"empty text", "", "a", "x", "", 0},
        {"whole text", "abc", "abc", "z", "z", 1},
    };
    for (const ReplaceRow& row : rows) {
        VynUnicodeString text(row.text);
        EXPECT_EQ(text.ReplaceAll(row.pattern, row.replacement), row.count) << row.name;
        EXPECT_EQ(text, VynUnicodeString(row.expected)) << row.name;
    }
}

// A text held alone is edited in its own buffer when the result fits there, a
// shorter replacement always; a text shared with a copy, or without the room,
// gets a new buffer and the copy keeps its text. Each way gives the same result.
TEST(ReplaceAll, EditsInPlaceWhereTheResultFits) {
    const ReplaceRow rows[] = {
        {"shorter", "one two one", "one", "1", "1 two 1", 2},
        {"as long", "one two one", "one", "uno", "uno two uno", 2},
        {"longer", "one two one", "one", "eins!", "eins! two eins!", 2},
        {"longer, adjacent", "aaaa", "aa", "bbb", "bbbbbb", 2},
        {"longer, absent", "abc", "d", "xyz", "abc", 0},
    };
    for (const ReplaceRow& row : rows) {
        std::u16string roomy(VynUnicodeString(row.text).View());
        // Three times the size is room enough for every row; the longest growth is from 11 units
        // to 15 and from 4 to 6. The string is moved in below, so that its spare room goes along
        // with it.
        roomy.reserve(roomy.size() * 3);
        VynUnicodeString inPlace(std::move(roomy)), tight(row.text), shared(row.text);
        const char16_t* buffer = inPlace.View().data();
        const VynUnicodeString copy(shared);
        // The three texts differ only in how they hold their units: alone with room, alone without
        // extra room asked for, and shared with `copy`.
        for (VynUnicodeString* text : {&inPlace, &tight, &shared}) {
            EXPECT_EQ(text->ReplaceAll(row.pattern, row.replacement), row.count) << row.name;
            EXPECT_EQ(*text, VynUnicodeString(row.expected)) << row.name;
        }
        EXPECT_EQ(inPlace.View().data(), buffer) << row.name;
        EXPECT_EQ(copy, VynUnicodeString(row.text)) << row.name;
    }
}

// A secret edited stays secret, and a secret replacement makes the text secret.
TEST(ReplaceAll, SecretsStaySecret) {
    // One replacement is longer than "word" and one is shorter, so that the mark is checked both
    // when the text grows and when it shrinks.
    for (const char* replacement : {"phrase", "w"}) {
        VynUnicodeString secret("pass word");
        secret.KeepSecret();
        EXPECT_EQ(secret.ReplaceAll("word", replacement), 1);
        EXPECT_EQ(secret, VynUnicodeString("pass ") + replacement);
        EXPECT_TRUE(secret.IsSecret());
    }
    VynUnicodeString plain("a-a"), hidden("bc");
    hidden.KeepSecret();
    EXPECT_EQ(plain.ReplaceAll("a", hidden), 2);
    EXPECT_EQ(plain, "bc-bc");
    EXPECT_TRUE(plain.IsSecret());
}

TEST(ReplaceAll, ReplacesOnlyInItsPart) {
    for (const bool shorter : {true, false}) {
        // The letters x stand at 0, 2, 4 and 6, and the part from 2 to 5 holds the middle two. The
        // search ignores case, so the pattern X finds them.
        VynUnicodeString text("x-x-x-x");
        const VynTextSearch search(u"X", true);
        EXPECT_EQ(text.ReplaceAll(search, shorter ? "" : "yy", 2, 5), 2);
        EXPECT_EQ(text, shorter ? "x---x" : "x-yy-yy-x");
        EXPECT_EQ(text.ReplaceAll(search, "z", 99, 100), 0); // a part past the end is empty
    }
}

TEST(ReplaceAll, HandlesLargeTexts) {
    std::u16string big;
    for (int i = 0; i < 200'000; ++i)
        big += u"lorem ipsum ";
    VynUnicodeString text(big);
    EXPECT_EQ(text.ReplaceAll("ipsum", "dolor sit"), 200'000);
    // Each "lorem ipsum " has 12 units and grows by 4, from "ipsum" to "dolor sit".
    EXPECT_EQ(text.GetLengthInChar(), 200'000 * 16);
    EXPECT_EQ(text.SearchSubString("ipsum", 0, 1), -1);
}

// Texts of several megabytes, so that a longer replacement's result is made over
// many pages of the text, while the text's own buffer is given up as it is copied:
// every unit outside the occurrences comes out as it was, and a copy of the text
// keeps it whole.
TEST(ReplaceAll, LongerReplacementsOfLargeTextsKeepEveryUnit) {
    struct Row {
        const char* name;
        std::size_t every; // units from one occurrence to the next
        std::u16string_view occurrence;
        bool ignoreCase;
    };
    const Row rows[] = {{"dense", 1000, u"needle", false},
                        {"dense, ignoring case", 1000, u"NEEDLE", true},
                        {"sparse: runs of megabytes", 3'000'001, u"needle", false}};
    // The part searched begins and ends this many units inside the text, so the ends must be
    // carried over although they lie outside it.
    constexpr std::size_t size = 8'000'000, edge = 3; // units kept as they are at each end
    const std::u16string_view replacement = u"thimbles";
    for (const Row& row : rows) {
        std::u16string original, expected;
        int count = 0;
        while (original.size() < size) {
            const std::size_t at = original.size();
            // Positions are counted in the original, so the first occurrence is at 500 in every
            // row. The dense rows get 8000 of them and the sparse one gets 3, each growing by two
            // units.
            if (at % row.every == 500) {
                original += row.occurrence;
                expected += replacement;
                ++count;
            } else {
                // Neighbouring letters are always 7 apart in the alphabet, counted round from z to
                // a, so a double e cannot come up by chance.
                const char16_t letter = static_cast<char16_t>(u'a' + at * 7 % 26); // never "needle"
                original += letter;
                expected += letter;
            }
        }
        const VynTextSearch search(u"needle", row.ignoreCase);
        const int end = static_cast<int>(original.size() - edge);
        for (const bool shared : {false, true}) {
            VynUnicodeString text{std::u16string(original)};
            const VynUnicodeString copy = shared ? text : VynUnicodeString();
            EXPECT_EQ(text.ReplaceAll(search, VynUnicodeString(replacement), edge, end), count) << row.name;
            // Compared inside EXPECT_TRUE, so that a failure does not print millions of units.
            EXPECT_TRUE(text.View() == expected) << row.name << (shared ? ", shared" : "");
            if (shared) {
                EXPECT_TRUE(copy.View() == original) << row.name;
            }
        }
    }
}

// Each change of one copy must leave the other copy as it was.
TEST(ImplicitSharing, CopiesAreUnaffectedByChanges) {
    const VynUnicodeString initial("Shared Text");
    // The plus turns each lambda into a plain function pointer; without it they would have
    // different types and could not share one list.
    const auto changes = {
        +[](VynUnicodeString& s) { s.Append("!"); },
        +[](VynUnicodeString& s) { s.ToLower(); },
        +[](VynUnicodeString& s) { s.ReplaceAll("Text", "Words"); },
        +[](VynUnicodeString& s) { s.BuildFromNum(5); },
        +[](VynUnicodeString& s) { s = VynUnicodeString("other"); },
        +[](VynUnicodeString& s) { s.Wipe(); }, // a shared buffer is let go, not overwritten
    };
    for (auto change : changes) {
        VynUnicodeString original(initial);
        VynUnicodeString copy(original);
        // This pointer is read again after the change, so the UTF-8 form of the copy must be
        // neither freed nor rewritten by it.
        const char* copyUtf8 = copy.ConvertToChar();
        change(original);
        EXPECT_EQ(copy, initial);
        EXPECT_STREQ(copyUtf8, "Shared Text");
        EXPECT_NE(original, initial);

        // The same change once more, this time without a UTF-8 form made from the copy beforehand.
        VynUnicodeString second(initial);
        VynUnicodeString source(second);
        change(second);
        EXPECT_EQ(source, initial);
    }
}

TEST(ImplicitSharing, CopySharesTheUnits) {
    const VynUnicodeString text("some text");
    const VynUnicodeString copy(text);
    // Equal addresses show that copying a string does not copy its units.
    EXPECT_EQ(copy.View().data(), text.View().data());
}

TEST(Wipe, EmptiesTheStringAndLeavesItUsable) {
    VynUnicodeString secret("hunter2");
    static_cast<void>(secret.ConvertToChar()); // the UTF-8 form is overwritten too
    secret.Wipe();
    EXPECT_TRUE(secret.IsEmpty());
    EXPECT_STREQ(secret.ConvertToChar(), "");
    // Wiping an empty string must do no harm, and the string can be filled again afterwards.
    secret.Wipe();
    secret.Append("again");
    EXPECT_EQ(secret, "again");
}

TEST(Operators, AppendConcatenateAndCompare) {
    VynUnicodeString text("ab");
    // The argument is the string being changed, so its units must still be readable while the
    // buffer grows.
    text.Append(text);
    EXPECT_EQ(text, VynUnicodeString("abab"));
    EXPECT_EQ(text + VynUnicodeString("c"), VynUnicodeString("ababc"));
    EXPECT_EQ(text + "d", VynUnicodeString("ababd"));
    EXPECT_TRUE(text == "abab");
    EXPECT_TRUE(text != VynUnicodeString("abaB"));
    // Compare returns 1 for equal texts and 0 for different ones, unlike strcmp.
    EXPECT_EQ(text.Compare(VynUnicodeString("abab")), 1);
    EXPECT_EQ(text.Compare(VynUnicodeString("aba")), 0);
    EXPECT_EQ(VynUnicodeString().Compare(VynUnicodeString("")), 1);
}

TEST(GetChar, GivesZeroOutsideTheText) {
    const VynUnicodeString text("ab");
    EXPECT_EQ(text.GetChar(0), u'a');
    EXPECT_EQ(text.GetChar(1), u'b');
    // Position 2 is the length, just past the last unit; it gives zero like any other position
    // outside.
    EXPECT_EQ(text.GetChar(2), 0);
    EXPECT_EQ(text.GetChar(-1), 0);
}

} // namespace

TEST(Replace, EditsInPlaceUnlessShared) {
    std::u16string units = u"one two three";
    // Spare room, so that no edit here needs a new buffer for lack of space.
    units.reserve(64);
    VynUnicodeString text(std::move(units)); // taken over, capacity and all
    const char16_t* buffer = text.View().data();
    // Takes out the three units from position 4 on, the word "two".
    text.Replace(4, 3, "2");
    EXPECT_EQ(text, "one 2 three");
    EXPECT_EQ(text.View().data(), buffer); // edited where it was
    const VynUnicodeString copy = text;
    // The text has 11 units, so the length of 100 is cut to what is there. The buffer is shared
    // with `copy` at this point, so it cannot be edited in place.
    text.Replace(0, 100, "1"); // cut at the end
    EXPECT_EQ(text, "1");
    EXPECT_EQ(copy, "one 2 three"); // the copy keeps its text
    // A start before the text, a start past its end (it has one unit now) and a negative length.
    text.Replace(-1, 1, "x");
    text.Replace(2, 0, "x");
    text.Replace(0, -1, "x");
    EXPECT_EQ(text, "1"); // bad arguments change nothing
    // The replacement is the text itself, so its units must not be lost before they are copied.
    text.Replace(0, 1, text);
    EXPECT_EQ(text, "1");
}
