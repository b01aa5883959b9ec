#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "VynCaseMapping.h"
#include "VynTextSearch.h"
#include "VynUnicodeString.h"

namespace {

std::u16string lowered(std::u16string_view text) {
    VynUnicodeString copy(text);
    copy.ToLower();
    return std::u16string(copy.View());
}

// What a search in lowered copies finds, one position at a time.
std::size_t naiveForward(std::u16string_view text, std::u16string_view pattern, std::size_t from, bool fold) {
    const std::u16string t = fold ? lowered(text) : std::u16string(text);
    const std::u16string p = fold ? lowered(pattern) : std::u16string(pattern);
    if (p.empty()) return VynTextSearch::npos;
    for (std::size_t i = from; i + p.size() <= t.size(); ++i)
        if (t.compare(i, p.size(), p) == 0) return i;
    return VynTextSearch::npos;
}

std::size_t naiveBackward(std::u16string_view text, std::u16string_view pattern, std::size_t end, bool fold) {
    const std::u16string t = fold ? lowered(text.substr(0, end)) : std::u16string(text.substr(0, end));
    const std::u16string p = fold ? lowered(pattern) : std::u16string(pattern);
    if (p.empty() || p.size() > t.size()) return VynTextSearch::npos;
    for (std::size_t i = t.size() - p.size() + 1; i > 0; --i)
        if (t.compare(i - 1, p.size(), p) == 0) return i - 1;
    return VynTextSearch::npos;
}

// Letters in both cases, a letter with three capitals (k, K and the Kelvin sign),
// and a capital and small letter beyond the basic plane (Deseret).
constexpr std::u16string_view alphabet = u"aAbBkK\u212A\U00010400\U00010428";

std::u16string randomText(std::mt19937& random, std::size_t maxLength) {
    std::u16string text;
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
    while (text.size() < length) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random);
        text += alphabet[at];
        // Mostly whole pairs, sometimes a lone surrogate.
        if (alphabet[at] >= 0xD800 && alphabet[at] <= 0xDBFF && random() % 8) text += alphabet[at + 1];
    }
    return text;
}

} // namespace

TEST(TextSearch, AgreesWithSearchingLoweredCopies) {
    std::mt19937 random(2024);
    for (int round = 0; round < 4000; ++round) {
        const std::u16string text = randomText(random, round % 4 == 0 ? 300 : 40);
        const std::u16string pattern = randomText(random, 5);
        const bool fold = round % 2 == 0;
        const VynTextSearch search(pattern, fold);
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        ASSERT_EQ(search.Forward(text, at), naiveForward(text, pattern, at, fold)) << round;
        ASSERT_EQ(search.Backward(text, at), naiveBackward(text, pattern, at, fold)) << round;
    }
}

// Candidates that fail in their middle make the scan turn linear; it must
// still find exactly what the plain search finds, in both directions.
TEST(TextSearch, RepetitiveTextsGiveTheSameResults) {
    for (const bool fold : {false, true}) {
        std::u16string text(20'000, u'a');
        text[3'000] = u'B';
        text[17'000] = u'b';
        for (const std::u16string pattern : {u"aaaabaaaa", u"AaAaAaBaAaAaA", u"baaaaaaaaaaaaaaaaaaaa"}) {
            const VynTextSearch search(pattern, fold);
            EXPECT_EQ(search.Forward(text, 0), naiveForward(text, pattern, 0, fold));
            EXPECT_EQ(search.Forward(text, 5'000), naiveForward(text, pattern, 5'000, fold));
            EXPECT_EQ(search.Backward(text, text.size()), naiveBackward(text, pattern, text.size(), fold));
            EXPECT_EQ(search.Backward(text, 16'000), naiveBackward(text, pattern, 16'000, fold));
        }
    }
}

// Runs of "a" then "b" under a pattern of 40 "a" then "b": every period passes both
// probes and fails after a few units compared, at every alignment of the scan's
// steps; planted occurrences are found in both directions.
TEST(TextSearch, CandidatesFailingEarlyOnRunsGiveTheSameResults) {
    const std::u16string pattern = std::u16string(40, u'a') + u"b";
    for (const std::size_t run : {12u, 38u}) {
        std::u16string text;
        while (text.size() < 5'000)
            text.append(run, u'a').append(u"B");
        for (const std::size_t at : {0u, 31u, 33u, 2'500u, 4'950u})
            text.replace(at, pattern.size(), at % 2 ? pattern : u"A" + pattern.substr(1));
        for (const bool fold : {false, true}) {
            const VynTextSearch search(pattern, fold);
            for (const std::size_t from : {0u, 1u, 34u, 2'000u, 4'959u}) {
                EXPECT_EQ(search.Forward(text, from), naiveForward(text, pattern, from, fold)) << run << from;
                EXPECT_EQ(search.Backward(text, from + 41), naiveBackward(text, pattern, from + 41, fold))
                    << run << from;
            }
        }
    }
}

// Every occurrence one call passes over when it rejects them all, and the same
// found by one plain search per occurrence in a lowered copy.
std::vector<std::size_t> everyOccurrence(const VynTextSearch& search, std::u16string_view text, bool up) {
    std::vector<std::size_t> found;
    auto reject = [&found](std::size_t at) { return found.push_back(at), false; };
    up ? search.Backward(text, text.size(), reject) : search.Forward(text, 0, reject);
    return found;
}

std::vector<std::size_t> everyOccurrenceNaively(std::u16string_view text, std::u16string_view pattern,
                                                bool fold, bool up) {
    const std::u16string t = fold ? lowered(text) : std::u16string(text);
    const std::u16string p = fold ? lowered(pattern) : std::u16string(pattern);
    std::vector<std::size_t> found;
    if (!up) {
        for (std::size_t at = 0; (at = naiveForward(t, p, at, false)) != VynTextSearch::npos; at += p.size())
            found.push_back(at);
        return found;
    }
    for (std::size_t end = t.size(), at; (at = naiveBackward(t, p, end, false)) != VynTextSearch::npos;
         end = at - 1) {
        found.push_back(at);
        if (at == 0) break;
    }
    return found;
}

// A periodic text: its period, and the pattern planted in it.
struct PeriodicCase {
    std::u16string period, pattern;
};

// The period repeated to `size` units or more, with the pattern written from each
// of `starts` and as the text's last units.
std::u16string plantedText(const PeriodicCase& c, std::size_t size,
                           std::initializer_list<std::size_t> starts) {
    std::u16string text;
    while (text.size() < size)
        text += c.period;
    for (const std::size_t at : starts)
        text.replace(at, c.pattern.size(), c.pattern);
    text.replace(text.size() - c.pattern.size(), c.pattern.size(), c.pattern);
    return text;
}

// Periodic texts with a few occurrences planted at every alignment of the scan's
// steps: runs of "a" whose candidates fail early, a text without the unit guessed
// rarest, and texts that hold the unit guessed rarest everywhere and the other
// probe only where an occurrence is planted. Both directions find every one.
TEST(TextSearch, PeriodicTextsGiveEveryOccurrenceInBothDirections) {
    const PeriodicCase cases[] = {
        {std::u16string(12, u'a') + u"b", std::u16string(40, u'a') + u"b"},
        {std::u16string(38, u'a') + u"b", std::u16string(40, u'a') + u"b"},
        {std::u16string(78, u'a') + u"\r\n", std::u16string(63, u'a') + u"ba"},
        {u"-.\r B", u"\n."},
        {u"\u00e9\taAbB ", u"\u00c9."},
    };
    for (const PeriodicCase& c : cases) {
        const std::u16string text = plantedText(c, 4'000, {0, 7, 1000, 2049, 2110});
        for (const bool fold : {false, true}) {
            const VynTextSearch search(c.pattern, fold);
            for (const bool up : {false, true})
                EXPECT_EQ(everyOccurrence(search, text, up),
                          everyOccurrenceNaively(text, c.pattern, fold, up))
                    << c.pattern.size() << fold << up;
        }
    }
}

// The wide scan and the plain one over texts of many steps of either, with
// occurrences planted at the first and the last unit and on both sides of the
// steps' bounds: surrogate pairs, letters that fold, probes of several units,
// candidates failing early and glued occurrences, all occurrences and those a
// caller takes as whole words, in both directions.
TEST(TextSearch, WideAndPlainScansGiveTheSameResults) {
    if (!VynTextSearch::HasWideScan()) GTEST_SKIP() << "no wide scan on this processor";
    const PeriodicCase cases[] = {
        {u"then the other ", u"the"},
        {u"ab", u"abab"},
        {u"\U00010400\U00010428 x", u"\U00010428"},
        {u"Kk\u212A K ", u"kK"},
        {u"-.\r B", u"\n."},
        {u"\u00e9\taAbB ", u"\u00c9."},
        {std::u16string(12, u'a') + u"b", std::u16string(40, u'a') + u"b"},
    };
    for (const PeriodicCase& c : cases) {
        const std::u16string text = plantedText(c, 1'000, {0, 62, 64, 127, 500});
        auto word = [&](std::size_t at) {
            return (at == 0 || text[at - 1] == u' ') &&
                   (at + c.pattern.size() == text.size() || text[at + c.pattern.size()] == u' ');
        };
        for (const bool fold : {false, true}) {
            const VynTextSearch wide(c.pattern, fold), plain(c.pattern, fold, VynTextSearch::Scan::Plain);
            for (const bool up : {false, true}) {
                EXPECT_EQ(everyOccurrence(wide, text, up), everyOccurrence(plain, text, up)) << fold << up;
                EXPECT_EQ(everyOccurrence(plain, text, up), everyOccurrenceNaively(text, c.pattern, fold, up))
                    << fold << up;
            }
            for (const std::size_t from :
                 {std::size_t{0}, std::size_t{1}, std::size_t{65}, text.size() / 2}) {
                EXPECT_EQ(wide.Forward(text, from, word), plain.Forward(text, from, word)) << fold << from;
                EXPECT_EQ(wide.Backward(text, text.size() - from, word),
                          plain.Backward(text, text.size() - from, word))
                    << fold << from;
            }
        }
    }
}

// Find next's loop over rejected candidates: downward the next search starts
// after a rejected occurrence, upward it ends before the unit that precedes it.
std::size_t loopForward(const VynTextSearch& search, std::u16string_view text, std::size_t from,
                        const std::function<bool(std::size_t)>& accept) {
    for (std::size_t found = search.Forward(text, from); found != VynTextSearch::npos;
         found = search.Forward(text, found + search.Length()))
        if (accept(found)) return found;
    return VynTextSearch::npos;
}

std::size_t loopBackward(const VynTextSearch& search, std::u16string_view text, std::size_t end,
                         const std::function<bool(std::size_t)>& accept) {
    for (std::size_t found = search.Backward(text, end); found != VynTextSearch::npos;
         found = found > 0 ? search.Backward(text, found - 1) : VynTextSearch::npos)
        if (accept(found)) return found;
    return VynTextSearch::npos;
}

// Periodic patterns, patterns whose rarest units repeat, patterns made of
// surrogate pairs only (their lowering depends on the pair) and long ASCII runs
// (lowered several units at a time), on texts of the same few units: every kind
// of probe and comparison the scan may choose, against one search per candidate.
TEST(TextSearch, RejectedOccurrencesArePassedOverAsFindNextDoes) {
    std::mt19937 random(77);
    const std::u16string_view pieces[] = {u"ab",         u"aB",         u"A",          u"b", u"k\u212A",
                                          u"\U00010400", u"\U00010428", u"\U00010401", u" "};
    auto draw = [&](std::size_t count) {
        std::u16string text;
        for (std::size_t i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::u16string text = draw(round % 3 == 0 ? 400 : 60), pattern = draw(1 + round % 7);
        const bool fold = round % 2 == 0;
        const VynTextSearch search(pattern, fold);
        auto everyThird = [](std::size_t at) { return at % 3 == 0; };
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        ASSERT_EQ(search.Forward(text, at, everyThird), loopForward(search, text, at, everyThird)) << round;
        ASSERT_EQ(search.Backward(text, at, everyThird), loopBackward(search, text, at, everyThird)) << round;
        ASSERT_EQ(search.Forward(text, at), naiveForward(text, pattern, at, fold)) << round;
        ASSERT_EQ(search.Backward(text, at), naiveBackward(text, pattern, at, fold)) << round;
    }
}

// Long texts in which every candidate is rejected: the budget spent on them runs
// out within one call, which must still find what one search per candidate finds.
TEST(TextSearch, GluedRejectedOccurrencesKeepTheirResults) {
    std::u16string pattern;
    for (int i = 0; i < 32; ++i)
        pattern += u"ab";
    std::u16string text;
    for (int i = 0; i < 2000; ++i)
        text += pattern;
    const std::size_t last = text.size() - pattern.size();
    for (const bool fold : {false, true}) {
        const VynTextSearch search(pattern, fold);
        auto onlyLast = [last](std::size_t at) { return at == last; };
        auto onlyFirst = [](std::size_t at) { return at == 0; };
        EXPECT_EQ(search.Forward(text, 1, onlyLast), loopForward(search, text, 1, onlyLast));
        EXPECT_EQ(search.Backward(text, text.size() - 1, onlyFirst),
                  loopBackward(search, text, text.size() - 1, onlyFirst));
        EXPECT_EQ(search.Count(text), 2000);
    }
}

TEST(TextSearch, BadBoundsAndEmptyPatternsFindNothing) {
    const std::u16string_view text = u"one two one";
    EXPECT_EQ(VynTextSearch(u"", false).Forward(text, 0), VynTextSearch::npos);
    EXPECT_EQ(VynTextSearch(u"", true).Backward(text, 11), VynTextSearch::npos);
    EXPECT_EQ(VynTextSearch(u"one", false).Forward(text, 12), VynTextSearch::npos);
    EXPECT_EQ(VynTextSearch(u"one", false).Backward(text, 100), 8u);
    EXPECT_EQ(VynTextSearch(u"one", false).Backward(text, 10), 0u);
    EXPECT_TRUE(VynTextSearch(u"ONE", true).Matches(u"oNe"));
    EXPECT_FALSE(VynTextSearch(u"ONE", false).Matches(u"oNe"));
    EXPECT_FALSE(VynTextSearch(u"", true).Matches(u""));
}

// Capitals of every script lower, one unit for one unit; what lowers to a form of
// another length stays.
TEST(CaseMapping, LowersEveryScriptsCapitalsInPlace) {
    VynUnicodeString text(
        u"Ấ Ǆ Ꙁ Ա Ⴀ Ა Ꭰ Ⰰ Ａ Ω K \u1E9E \U00010400 \U000104B0 \U0001E900 İ ß");
    const int length = text.GetLengthInChar();
    text.ToLower();
    EXPECT_EQ(text.View(),
              u"ấ ǆ ꙁ ա ⴀ ა ꭰ ⰰ ａ ω k ß \U00010428 \U000104D8 \U0001E922 i ß");
    EXPECT_EQ(text.GetLengthInChar(), length);
}

TEST(CaseMapping, ListsTheUnitsThatLowerToAUnit) {
    char16_t units[4] = {};
    EXPECT_EQ(VynUnitsLoweringTo(u'k', units, 4), 3);
    EXPECT_EQ(std::u16string_view(units, 3), u"Kk\u212A");
    EXPECT_EQ(VynUnitsLoweringTo(u'1', units, 4), 1);
    EXPECT_EQ(units[0], u'1');
    EXPECT_EQ(VynUnitsLoweringTo(u'A', units, 4), 0); // a capital is nobody's lowered form
}

TEST(TextSearch, FindsTheNextBreakCharacter) {
    const std::u16string text = std::u16string(20, u'x') + u"\n" + std::u16string(9, u'y') + u"\r";
    EXPECT_EQ(VynFindLineBreak(text, 0), 20u);
    EXPECT_EQ(VynFindLineBreak(text, 21), 30u);
    EXPECT_EQ(VynFindLineBreak(text, 31), VynTextSearch::npos);
    EXPECT_EQ(VynFindLineBreak(text, 99), VynTextSearch::npos);
}

// Every break of a text in one scan, long stretches without any included.
TEST(TextSearch, ListsEveryBreakCharacterInOneScan) {
    std::u16string text(200, u'x');
    const std::vector<std::size_t> breaks = {0, 7, 8, 31, 32, 33, 120, 199};
    for (const std::size_t at : breaks)
        text[at] = at % 2 ? u'\r' : u'\n';
    std::vector<std::size_t> seen;
    auto collect = [&seen](std::size_t at) { return seen.push_back(at), false; };
    EXPECT_EQ(VynFindLineBreak(text, 0, collect), VynTextSearch::npos);
    EXPECT_EQ(seen, breaks);
    EXPECT_EQ(VynFindLineBreak(text, 9, [](std::size_t at) { return at > 100; }), 120u);
}
