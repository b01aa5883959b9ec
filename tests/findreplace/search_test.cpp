// Find next as the user runs it: the options are set on the page, then "next" is
// pressed again and again; each run selects one occurrence or shows the not-found
// box and leaves the selection alone.
#include <string>

#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"
#include "support/MessageBoxSpy.h"

namespace {

using NamedRows::PrintTo;

// What each press of `next` did to `editor`: "start-end" selected, or "none" when
// the not-found box came up instead.
std::string Runs(VynDlgPushButton* next, const VynDlgEditor& editor, const MessageBoxSpy& spy, int presses) {
    std::string outcomes;
    for (int i = 0; i < presses; ++i) {
        // The box count is what tells a miss from a hit. A run that finds nothing leaves the
        // previous selection in place, so the selection alone would look like the same occurrence
        // found twice.
        const std::size_t boxesBefore = spy.boxes.size();
        VynUser::Press(next);
        int start = 0, end = 0;
        editor.GetSelection(start, end);
        if (!outcomes.empty()) outcomes += ' ';
        // Outcomes are joined by single spaces, without one in front, so the string compares
        // directly with a table entry such as "0-3 8-11 none".
        outcomes +=
            spy.boxes.size() > boxesBefore ? "none" : std::to_string(start) + "-" + std::to_string(end);
    }
    return outcomes;
}

// One row of the whole-text table. The test applies the fields in a fixed order: selection,
// pattern, then the options that are true.
struct FindCase {
    const char* name;
    const char* text;
    // Offsets count UTF-16 units and `end` lies one past the last selected unit. A character
    // beyond the basic plane takes two units, so the row with two of them starts at 4, the end of
    // its text, and expects "2-4 0-2 none".
    int start, end; // the selection before the first run
    const char* what;
    bool up, matchCase, wholeWord;
    int presses;
    // Three downward runs over "one two one" give "0-3 8-11 none": the third starts behind the
    // last occurrence and does not wrap to the top.
    const char* outcomes; // what each run did: "start-end" selected, "none" for the box
};

class FindNextTest : public ::testing::TestWithParam<FindCase>, public FindReplaceFixture {
protected:
    // The order matters: the layout variable applies to dialogs made afterwards, and the dialog is
    // made on the editor, which must exist by then.
    void SetUp() override {
        UseExtendedLayout(true);
        MakeEditor(kFullEditor, GetParam().text);
        OpenDialog();
    }

    // As a member it is installed before SetUp opens the dialog, and it is removed before the
    // fixture base destroys the host window.
    MessageBoxSpy spy;
};

TEST_P(FindNextTest, SelectsEachOccurrenceInTurn) {
    const FindCase& c = GetParam();
    // This selection is where the first run starts. In the "Upward" row the word at 8-11 is itself
    // selected, and the search goes on to 0-3 instead of finding it again.
    VynUser::Select(Editor(), c.start, c.end);
    // Typing must succeed even for the empty pattern. Otherwise a row expecting "none" could pass
    // merely because the field took no input.
    ASSERT_EQ(VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), c.what), 1);
    if (c.up) VynUser::Check(Find<VynDlgRadioButton>("up"));
    if (c.matchCase) VynUser::Toggle(Find<VynDlgCheckButton>("pageFind/matchCase"));
    if (c.wholeWord) VynUser::Toggle(Find<VynDlgCheckButton>("pageFind/matchWord"));
    EXPECT_EQ(Runs(Find<VynDlgPushButton>("pageFind/next"), *Editor(), spy, c.presses), c.outcomes);
    EXPECT_EQ(std::string(Editor()->GetText().ConvertToChar()), c.text); // the text itself never changes
}

// In the whole-word rows, "dog hotdog dog." has its words at 0-3 and 11-14, and the "dog" ending
// "hotdog" at 7-10 is passed over. Line breaks, brackets and the full stop bound a word, as do the
// ends of the text, but a tab does not: the same word after "\r\n" is found at 3-6, yet not after
// "\r\n\t".
INSTANTIATE_TEST_SUITE_P(
    WholeText, FindNextTest,
    ::testing::Values(
        FindCase{"Downward", "one two one", 0, 0, "one", false, false, false, 3, "0-3 8-11 none"},
        FindCase{"Upward", "one two one", 8, 11, "one", true, false, false, 2, "0-3 none"},
        FindCase{"CaseIgnored", "Dog dog", 0, 0, "dog", false, false, false, 1, "0-3"},
        FindCase{"CaseCounts", "Dog dog", 0, 0, "dog", false, true, false, 1, "4-7"},
        FindCase{"CaseIgnoredInThePatternToo", "one ONE", 0, 0, "One", false, false, false, 2, "0-3 4-7"},
        FindCase{"CapitalsOfEveryScript", "VIỆT việt ꭰ", 0, 0, "việt", false, false, false, 3,
                 "0-4 5-9 none"},
        FindCase{"CapitalsBeyondTheBasicPlaneUpward", "\U00010400\U00010428", 4, 4, "\U00010428", true, false,
                 false, 3, "2-4 0-2 none"},
        FindCase{"WholeWordPassesOverHotdog", "dog hotdog dog.", 0, 0, "dog", false, false, true, 3,
                 "0-3 11-14 none"},
        FindCase{"WholeWordUpward", "dog hotdog dog.", 15, 15, "dog", true, false, true, 3, "11-14 0-3 none"},
        FindCase{"WholeWordNeedsAnEnd", "dogs", 0, 0, "dog", false, false, true, 1, "none"},
        FindCase{"LineBreaksBoundWords", "x\r\ndog\r\n", 0, 0, "dog", false, false, true, 1, "3-6"},
        FindCase{"TabIsNoDelimiter", "x\r\n\tdog\r\n", 0, 0, "dog", false, false, true, 1, "none"},
        FindCase{"PunctuationBoundsWords", "(dog)[dog]", 0, 0, "dog", false, false, true, 2, "1-4 6-9"},
        FindCase{"EmptyPatternIsNeverFound", "one", 0, 0, "", false, false, false, 1, "none"},
        FindCase{"PatternLongerThanText", "on", 0, 0, "one", false, false, false, 1, "none"}),
    NamedRows::RowName());

// The search range: lines typed into the from and to fields of the current-lines
// mode, with the caret put back where the search starts.
struct RangeCase {
    const char* name;
    // Line numbers start at 1 and both ends belong to the range: 1 to 2 yields the words at 0-3
    // and 5-8.
    int from, to;
    // An offset into the whole text, not into the range, so it may lie outside the lines searched.
    int caret;
    bool up;
    int presses;
    const char* outcomes;
};

class RangeFindTest : public ::testing::TestWithParam<RangeCase>, public FindReplaceFixture {};

TEST_P(RangeFindTest, SearchesOnlyTheRangeLines) {
    const RangeCase& c = GetParam();
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "dog\r\ndog\r\ndog");
    OpenDialog();
    MessageBoxSpy spy;
    ASSERT_EQ(VynUser::Check(Find<VynDlgRadioButton>("currentFind")), 1);
    VynUser::Type(Find<VynDlgEditor>("fromFind"), std::to_string(c.from).c_str());
    VynUser::Type(Find<VynDlgEditor>("toFind"), std::to_string(c.to).c_str());
    // Typing range lines selects those lines in the editor, so the caret has to be placed after
    // both fields are filled, or the search would start from that selection.
    VynUser::Select(Editor(), c.caret, c.caret);
    VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), "dog");
    if (c.up) VynUser::Check(Find<VynDlgRadioButton>("up"));
    EXPECT_EQ(Runs(Find<VynDlgPushButton>("pageFind/next"), *Editor(), spy, c.presses), c.outcomes);
}

// Lines: 'dog' 0-2, 'dog' 5-7, 'dog' 10-12.
INSTANTIATE_TEST_SUITE_P(
    ThreeDogs, RangeFindTest,
    ::testing::Values(RangeCase{"DownwardInTheSecondLine", 2, 2, 0, false, 2, "5-8 none"},
                      RangeCase{"UpwardFromTheEnd", 1, 2, 10, true, 3, "5-8 0-3 none"},
                      RangeCase{"CaretAfterTheRangeFindsNothing", 1, 1, 9, false, 1, "none"},
                      RangeCase{"CaretBeforeTheRangeFindsNothingUpward", 3, 3, 1, true, 1, "none"}),
    NamedRows::RowName());

TEST_F(FindReplaceTest, ReplacePageAlwaysSearchesDownward) {
    MakeEditor(kFullEditor, "one two one");
    OpenDialog();
    VynUser::Check(Find<VynDlgRadioButton>("up"));
    // The caret stands between the two occurrences, so the direction shows in the result: downward
    // gives 8-11, whereas the "up" checked on the Find page would give 0-3.
    VynUser::Select(Editor(), 4, 4);
    VynUser::SelectTab(Find<VynDlgTabContainer>("container"), 1);
    VynUser::Type(Find<VynDlgEditor>("findReplace"), "one");
    VynUser::Press(Find<VynDlgPushButton>("pageReplace/next"));
    int start = 0, end = 0;
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 11);
}

// The matches start at 0, 2, 4 and 6. Validating the field selects the first, and holding the
// button for two repeats moves on by two, to 4-5.
TEST_F(FindReplaceTest, ValidatingOrHoldingRunsFindNext) {
    MakeEditor(kFullEditor, "a a a a");
    OpenDialog();
    auto* findWhat = Find<VynDlgEditor>("pageFind/findFind");
    VynUser::Type(findWhat, "a");
    VynUser::Validate(findWhat);
    int start = 0, end = 0;
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, 0);
    ASSERT_EQ(VynUser::Hold(Find<VynDlgPushButton>("pageFind/next"), 2), 1);
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 5);
}

TEST_F(FindReplaceTest, NotFoundBoxQuotesTheFindWhatText) {
    MakeEditor(kFullEditor, "one two");
    OpenDialog();
    MessageBoxSpy spy;
    VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), "abc");
    // Taken just before the press, so that the comparison at the end counts the updates of this
    // one failed search.
    const int updates = Application().GetDisplayUpdateCount();
    VynUser::Press(Find<VynDlgPushButton>("pageFind/next"));
    // Stops the test here when no box came up, since the next line indexes the first one.
    ASSERT_EQ(spy.boxes.size(), 1u);
    const MessageBoxSpy::Box& box = spy.boxes[0];
    EXPECT_EQ(box.name, "notify");
    EXPECT_EQ(box.style, 0x100000u);
    EXPECT_EQ(box.noSaveState, 1);
    EXPECT_EQ(box.title, "Find");
    EXPECT_EQ(box.message, "Cannot find \"abc\"");
    EXPECT_EQ(Application().GetDisplayUpdateCount(), updates + 1);
}

} // namespace
