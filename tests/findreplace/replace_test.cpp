// Replace and Replace all on the Replace page, worked as the user does: the texts
// typed, the case option toggled, the buttons pressed.
#include <string>

#include "common/NamedRows.h"
#include "support/FindReplaceFixture.h"
#include "support/MessageBoxSpy.h"

namespace {

using NamedRows::PrintTo;

// Drives the Replace page through its fields, options and buttons, then reads the outcome back
// from the editor as its text and its selection, written "start-end". Each test makes the editor
// first, since the dialog opens on it, then sets the selection or the line range, types the
// pattern and replacement, and acts. The tables cover single and full replacement and line ranges;
// the tests after them cover line positions, the cost of a press in a large text, validation from
// the field and the change notification.
std::string Selected(const VynDlgEditor& editor) {
    int start = 0, end = 0;
    editor.GetSelection(start, end);
    return std::to_string(start) + "-" + std::to_string(end);
}

struct ReplaceCase {
    const char* name;
    const char* text;
    int start, end; // the selection before pressing
    const char* what;
    const char* with;
    // This also shows in the selection that Replace all leaves: the rows where case counts keep
    // the one set before, the rows ignoring case end at 0-0.
    bool matchCase;
    const char* button; // "replaceOne" or "replaceAll"
    const char* expectedText;
    const char* expectedSelection;
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase>, public FindReplaceFixture {};

TEST_P(ReplaceTest, ChangesTheText) {
    const ReplaceCase& c = GetParam();
    MakeEditor(kFullEditor, c.text);
    OpenDialog(kFirstReplace);
    MessageBoxSpy spy;
    VynUser::Select(Editor(), c.start, c.end);
    VynUser::Type(Find<VynDlgEditor>("findReplace"), c.what);
    VynUser::Type(Find<VynDlgEditor>("replaceReplace"), c.with);
    // A toggle sets the option only because it starts off in a newly opened dialog. The path names
    // the page since the Find page has a matchCase of its own.
    if (c.matchCase) VynUser::Toggle(Find<VynDlgCheckButton>("pageReplace/matchCase"));
    // Some rows expect nothing to change and would pass without any press, so the press itself has
    // to report 1.
    ASSERT_EQ(VynUser::Press(Find<VynDlgPushButton>(c.button)), 1);
    EXPECT_EQ(std::string(Editor()->GetText().ConvertToChar()), c.expectedText);
    EXPECT_EQ(Selected(*Editor()), c.expectedSelection);
}

// A single replacement changes the text only if the selection is an occurrence, then selects the
// next one: "one two one" with 0-3 selected becomes "1 two one" and the last word, two units
// nearer, is at 6-9. With no further occurrence the replacement stays selected, as 0-1 in "1 two".
// A kept selection is kept by position, not by word: 4-7 covered "two" before Replace all and
// covers "o 1" in "1 two 1" after it. Positions count characters, not UTF-8 bytes, so "ẤN" is 0-2.
INSTANTIATE_TEST_SUITE_P(
    ReplacePage, ReplaceTest,
    ::testing::Values(
        ReplaceCase{"OneThenFindsTheNext", "one two one", 0, 3, "one", "1", false, "replaceOne", "1 two one",
                    "6-9"},
        ReplaceCase{"OneIgnoringCase", "ONE two", 0, 3, "one", "1", false, "replaceOne", "1 two", "0-1"},
        ReplaceCase{"OneCaseCounts", "ONE two one", 0, 3, "one", "1", true, "replaceOne", "ONE two one",
                    "8-11"},
        ReplaceCase{"OneOnlyFindsWhenNotAnOccurrence", "one two one", 4, 7, "one", "1", false, "replaceOne",
                    "one two one", "8-11"},
        ReplaceCase{"OneOnAReplacementOnlyFinds", "1 two one", 0, 1, "one", "1", false, "replaceOne",
                    "1 two one", "6-9"},
        ReplaceCase{"OneWithEmptyPatternDoesNothing", "one", 0, 3, "", "1", false, "replaceOne", "one",
                    "0-3"},
        ReplaceCase{"AllWholeTextKeepsSelection", "one two one", 4, 7, "one", "1", true, "replaceAll",
                    "1 two 1", "4-7"},
        ReplaceCase{"AllIgnoringCaseLineByLine", "One\r\ntone", 4, 7, "one", "1", false, "replaceAll",
                    "1\r\nt1", "0-0"},
        ReplaceCase{"AllNeverSearchesTheReplacement", "aba", 0, 0, "a", "aa", false, "replaceAll", "aabaa",
                    "0-0"},
        ReplaceCase{"AllKeepsBreaksAndUnmatchedCase", "Ab X\r\nab\r\n", 0, 0, "ab", "cd", false, "replaceAll",
                    "cd X\r\ncd\r\n", "0-0"},
        ReplaceCase{"AllWithEmptyPatternChangesNothing", "One\r\ntwo", 0, 0, "", "x", false, "replaceAll",
                    "One\r\ntwo", "0-0"},
        ReplaceCase{"AllWholeTextWithEmptyPatternChangesNothing", "one", 1, 2, "", "x", true, "replaceAll",
                    "one", "1-2"},
        ReplaceCase{"OneIgnoringCaseOfAnyScript", "ẤN ấn", 0, 2, "ấn", "x", false, "replaceOne", "x ấn",
                    "2-4"},
        ReplaceCase{"AllIgnoringCaseOfAnyScript", "Ấ\r\nấ Ꭰ", 0, 0, "ấ", "a", false, "replaceAll", "a\r\na Ꭰ",
                    "0-0"},
        ReplaceCase{"AllCanEmptyTheOnlyLine", "One", 1, 2, "one", "", false, "replaceAll", "", "0-0"}),
    NamedRows::RowName());

// Replace all in the current-lines mode works on the lines typed into the from and
// to fields only; a to line past the end reaches the last line.
struct RangeReplaceCase {
    const char* name;
    const char* from;
    const char* to;
    const char* expectedText;
};

class RangeReplaceTest : public ::testing::TestWithParam<RangeReplaceCase>, public FindReplaceFixture {};

TEST_P(RangeReplaceTest, ReplacesInTheRangeLines) {
    const RangeReplaceCase& c = GetParam();
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "a\r\na\r\na\r\na");
    OpenDialog(kFirstReplace);
    // The from and to fields limit the work only in this mode, so the radio has to be on before
    // Replace all is pressed.
    ASSERT_EQ(VynUser::Check(Find<VynDlgRadioButton>("currentReplace")), 1);
    VynUser::Type(Find<VynDlgEditor>("fromReplace"), c.from);
    VynUser::Type(Find<VynDlgEditor>("toReplace"), c.to);
    // The capital finds the small letters because the case option is left off.
    VynUser::Type(Find<VynDlgEditor>("findReplace"), "A");
    VynUser::Type(Find<VynDlgEditor>("replaceReplace"), "b");
    VynUser::Press(Find<VynDlgPushButton>("replaceAll"));
    EXPECT_EQ(std::string(Editor()->GetText().ConvertToChar()), c.expectedText);
    EXPECT_EQ(Selected(*Editor()), "0-0");
}

// Lines count from 1 and both ends are included, so 2 and 3 change the two middle lines. With four
// lines, 9 acts as 4, and 3 to 2 gives the same text as 2 to 3.
INSTANTIATE_TEST_SUITE_P(FourLines, RangeReplaceTest,
                         ::testing::Values(RangeReplaceCase{"SecondAndThird", "2", "3", "a\r\nb\r\nb\r\na"},
                                           RangeReplaceCase{"ToBeyondTheEnd", "2", "9", "a\r\nb\r\nb\r\nb"},
                                           RangeReplaceCase{"SwappedByTheUser", "3", "2",
                                                            "a\r\nb\r\nb\r\na"}),
                         NamedRows::RowName());

// The range's lines are spliced into the text, longer, with the lines after them
// where the editor's lines say.
TEST_F(FindReplaceTest, RangeLinesGrowInPlace) {
    UseExtendedLayout(true);
    MakeEditor(kFullEditor, "a a\r\na\r\na a\r\na");
    OpenDialog(kFirstReplace);
    ASSERT_EQ(VynUser::Check(Find<VynDlgRadioButton>("currentReplace")), 1);
    VynUser::Type(Find<VynDlgEditor>("fromReplace"), "2");
    VynUser::Type(Find<VynDlgEditor>("toReplace"), "3");
    VynUser::Type(Find<VynDlgEditor>("findReplace"), "A");
    VynUser::Type(Find<VynDlgEditor>("replaceReplace"), "bbb");
    VynUser::Press(Find<VynDlgPushButton>("replaceAll"));
    EXPECT_EQ(std::string(Editor()->GetText().ConvertToChar()), "a a\r\nbbb\r\nbbb bbb\r\na");
    ASSERT_EQ(Editor()->GetLineCount(), 4);
    VynUnicodeString last;
    Editor()->GetLine(last, 3);
    EXPECT_EQ(last, "a");
    // The last line starts after "a a", "bbb" and "bbb bbb" with their two-unit breaks: 5 + 5 + 9
    // = 19. A line table left from the old text would still say 13.
    EXPECT_EQ(Editor()->GetLineStart(3), 19);
}

// The pattern has 6 units and the replacements 3 and 7, so the lines that follow move back by 3 or
// forward by 1 at each press.
struct PressCostRow {
    const char* name;
    const char* with;
};

// FindReplaceTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ReplaceOneCost : public FindReplaceTest, public ::testing::WithParamInterface<PressCostRow> {};

// Each press replaces the occurrence selected and finds the next one a line
// further, in the middle of a large text: what it moves in the editor's buffer is
// what it changes, never the text after it (the first press may open room once).
TEST_P(ReplaceOneCost, InALargeTextMovesWhatThePressChanges) {
    constexpr int lines = 100000, presses = 20;
    std::string text;
    for (int line = 0; line < lines; ++line)
        text += "needle\r\n";
    MakeEditor(kFullEditor, text.c_str());
    OpenDialog(kFirstReplace);
    // Each line is 8 units with its break, so the middle occurrence starts at 400000, with as much
    // text after it as before.
    const int middle = lines / 2 * 8;
    VynUser::Select(Editor(), middle, middle + 6);
    VynUser::Type(Find<VynDlgEditor>("findReplace"), "needle");
    VynUser::Type(Find<VynDlgEditor>("replaceReplace"), GetParam().with);
    auto* replace = Find<VynDlgPushButton>("replaceOne");
    VynUser::Press(replace);
    // The count is taken after the first press, which leaves the possible one-time cost of making
    // room out of the measure.
    const long moved = Editor()->GetUnitsMoved();
    for (int press = 1; press < presses; ++press)
        VynUser::Press(replace);
    // The 19 presses measured may move 400 units in all, while shifting the following text just
    // once would take nearly 400000.
    EXPECT_LE(Editor()->GetUnitsMoved() - moved, 20L * presses);
    const int replacedLine = static_cast<int>(std::string(GetParam().with).size()) + 2;
    // For "pin" a replaced line takes 5 units, so the next occurrence is at 400100; for "needles"
    // it takes 9, giving 400180. "needles" contains the pattern, so this also shows that the
    // search goes on behind what was inserted.
    const int next = middle + presses * replacedLine;
    EXPECT_EQ(Selected(*Editor()), std::to_string(next) + "-" + std::to_string(next + 6));
    // The slice takes one untouched line on either side of the replaced ones, so a press that
    // strayed outside its occurrence would show.
    EXPECT_EQ(
        std::string(Editor()->GetText().ConvertToChar()).substr(middle - 8, 8 + presses * replacedLine + 8),
        "needle\r\n" +
            [&] {
                std::string replaced;
                for (int press = 0; press < presses; ++press)
                    replaced += GetParam().with + std::string("\r\n");
                return replaced;
            }() +
            "needle\r\n");
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplaceOneCost,
                         ::testing::Values(PressCostRow{"Shorter", "pin"}, PressCostRow{"Longer", "needles"}),
                         NamedRows::RowName());

TEST_F(FindReplaceTest, ValidatingTheReplacementReplaces) {
    MakeEditor(kFullEditor, "one one");
    OpenDialog(kFirstReplace);
    VynUser::Select(Editor(), 0, 3);
    VynUser::Type(Find<VynDlgEditor>("findReplace"), "one");
    auto* with = Find<VynDlgEditor>("replaceReplace");
    VynUser::Type(with, "two");
    // Validating the field acts as a press of Replace does: the selected word is replaced and the
    // next occurrence, at 4-7, is selected.
    VynUser::Validate(with);
    EXPECT_EQ(std::string(Editor()->GetText().ConvertToChar()), "two one");
    EXPECT_EQ(Selected(*Editor()), "4-7");
}

TEST_F(FindReplaceTest, ReplacingNotifiesTheApplicationOfTheNewText) {
    MakeEditor(kFullEditor, "one");
    OpenDialog(kFirstReplace);
    // Declared before the listener, so the counter outlives the command that holds its address.
    int changes = 0;
    struct Listener : VynCommand {
        using VynCommand::VynCommand;
        void Changed(VynCommand*, VynNotification*, void* count) { ++*static_cast<int*>(count); }
    } listener(nullptr, "listener");
    // The address given last comes back as the callback's untyped argument, so it has to point to
    // an int, as Changed casts it.
    listener.AddAnalyseNotificationCB(Editor(), Editor()->GetEditModifyNotification(), &Listener::Changed,
                                      &changes);
    VynUser::Type(Find<VynDlgEditor>("findReplace"), "one");
    VynUser::Type(Find<VynDlgEditor>("replaceReplace"), "1");
    VynUser::Toggle(Find<VynDlgCheckButton>("pageReplace/matchCase"));
    VynUser::Press(Find<VynDlgPushButton>("replaceAll"));
    // One press of Replace all must give exactly one notification: none would leave the
    // application with the old text, and more would make it handle the same change again.
    EXPECT_EQ(changes, 1);
}

} // namespace
