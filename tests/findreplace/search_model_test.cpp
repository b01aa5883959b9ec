// Find next on random texts, selections and options, against the search as the
// dialog defines it worked on lowered copies of the whole text: the position found
// must be the same whatever the way the search gets there.
#include <random>
#include <string>

#include "support/FindReplaceFixture.h"
#include "support/MessageBoxSpy.h"

namespace {

// Lowers with VynUnicodeString's own ToLower. Positions found in the copy are later used on the
// original text, which holds only while lowering keeps the length.
std::u16string lowered(const std::u16string& text) {
    VynUnicodeString copy(text);
    copy.ToLower();
    return std::u16string(copy.View());
}

// Line breaks are not in the set; boundsWord tests for them itself.
bool isDelimiter(char16_t unit) {
    return std::u16string_view(u" !@#$%^&*()-_=+[{]}\\|;:\"',<.>/?`~").find(unit) !=
           std::u16string_view::npos;
}

// The ends of the text count as spaces. A line starts after '\n' and ends before '\r', so in
// ".a\r\n" the 'a' at 1 stands as a word, while in "ba" it does not.
bool boundsWord(const std::u16string& text, std::size_t at, std::size_t length) {
    const char16_t before = at > 0 ? text[at - 1] : u' ';
    const char16_t after = at + length < text.size() ? text[at + length] : u' ';
    return (before == u'\n' || isDelimiter(before)) &&
           (after == u'\r' || after == u'\n' || isDelimiter(after));
}

struct Search {
    std::u16string text, pattern;
    int start, end; // the selection
    bool up, matchCase, wholeWord;
};

// What one press selects ("start-end"), or "none": the whole-text search from the
// selection, or from the range of all lines when the selection spans lines.
std::string expected(const Search& s) {
    const std::u16string selected = s.text.substr(s.start, s.end - s.start);
    const std::size_t lineBreak = selected.find(u"\r\n");
    // A break at the very end of the selection does not count, nor does a selection from 0. In
    // "ab\r\ncde" the range 1-5 spans lines, 1-4 does not.
    const bool spans =
        s.start != 0 && s.end != 0 && lineBreak != std::u16string::npos && lineBreak + 2 != selected.size();
    // Downward search starts at to, upward search must end by from. A spanning selection starts at
    // the outer edges, the end for down and 0 for up, so a pattern of one or more characters gives
    // "none". Signed numbers let from drop to -1.
    long long from = spans ? 0 : s.start + (s.up ? 0 : 1), to = spans ? s.text.size() : s.end;
    const std::u16string text = s.matchCase ? s.text : lowered(s.text);
    const std::u16string pattern = s.matchCase ? s.pattern : lowered(s.pattern);
    const long long length = static_cast<long long>(pattern.size());
    for (;;) {
        std::size_t found = std::u16string::npos;
        if (!s.up && to <= static_cast<long long>(text.size())) found = text.find(pattern, to);
        // Finds the last match that ends at or before from: with from 5 and length 2 it starts at
        // 3 at the latest. Without the guard a negative difference would turn into a huge position
        // and search the whole text.
        if (s.up && from >= length) found = text.rfind(pattern, from - length);
        if (found == std::u16string::npos) return "none";
        if (!s.wholeWord || boundsWord(s.text, found, pattern.size()))
            return std::to_string(found) + "-" + std::to_string(found + pattern.size());
        // A match that is no whole word moves the edge past it, so the loop ends. Downward "aa" in
        // "aaa" goes on at 2, skipping the overlapping match.
        if (s.up)
            from = static_cast<long long>(found) - 1;
        else
            to = static_cast<long long>(found) + length;
    }
}

std::u16string randomText(std::mt19937& random, std::u16string_view alphabet, int minLength, int maxLength) {
    std::u16string text(std::uniform_int_distribution<int>(minLength, maxLength)(random), u' ');
    for (char16_t& unit : text)
        unit = alphabet[random() % alphabet.size()];
    return text;
}

class SearchModelTest : public FindReplaceTest {
protected:
    // Builds a new editor and dialog for each search, so both options start off and are toggled
    // only when wanted.
    std::string Press(const Search& s) {
        MakeEditor(kFullEditor, "");
        Editor()->SetText(VynUnicodeString(s.text), 0); // its breaks are "\r\n" already
        OpenDialog();
        VynUser::Select(Editor(), s.start, s.end);
        VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), VynUnicodeString(s.pattern));
        VynUser::Check(Find<VynDlgRadioButton>(s.up ? "up" : "down"));
        if (s.matchCase) VynUser::Toggle(Find<VynDlgCheckButton>("pageFind/matchCase"));
        if (s.wholeWord) VynUser::Toggle(Find<VynDlgCheckButton>("pageFind/matchWord"));
        // The spy keeps the boxes of earlier rounds, so only a rise in their number means that
        // this press found nothing.
        const std::size_t boxes = spy.boxes.size();
        VynUser::Press(Find<VynDlgPushButton>("pageFind/next"));
        int start = 0, end = 0;
        Editor()->GetSelection(start, end);
        return spy.boxes.size() > boxes ? "none" : std::to_string(start) + "-" + std::to_string(end);
    }

    MessageBoxSpy spy;
};

} // namespace

TEST_F(SearchModelTest, AgreesWithSearchingLoweredCopies) {
    UseExtendedLayout(true);
    // The fixed seed repeats the same rounds with the same standard library, so a reported round
    // number can be run again.
    std::mt19937 random(99);
    for (int round = 0; round < 1500; ++round) {
        Search s;
        s.text = randomText(random, u"aAb .ấẤ", 1, 40);
        // Overwrites two characters, so the length stays. The bound leaves room for the whole
        // break, and steps of at least 3 keep breaks from overlapping.
        for (std::size_t at = 3 + random() % 8; at + 1 < s.text.size(); at += 3 + random() % 12)
            s.text.replace(at, 2, u"\r\n");
        // Holds no break characters, so a match lies within one line.
        s.pattern = randomText(random, u"aAbấẤ .", 1, 3);
        const int size = static_cast<int>(s.text.size());
        s.start = std::uniform_int_distribution<int>(0, size)(random);
        // Drawn from start upward, so the selection is never reversed; it may be empty or cut a
        // break in two.
        s.end = std::uniform_int_distribution<int>(s.start, size)(random);
        // The commas fix the order of the draws, which the repeatable sequence depends on.
        s.up = random() % 2, s.matchCase = random() % 2, s.wholeWord = random() % 3 == 0;
        ASSERT_EQ(Press(s), expected(s)) << "round " << round;
    }
}
