/*
 * Checks the text editor widget, whose text can be read as one string joined by CR LF or as
 * separate lines. Hand-written cases settle how breaks split a text and how selections and
 * settings behave. Random edits are then compared, round by round, with a second editor or a plain
 * vector. The later tests read the changes the editor keeps by revision number and undo them,
 * newest first. Editors come from the fixture by name: "locked" refuses the user but not the
 * program, so it also serves as the reference, and "secret" keeps no changes.
 */
#include <algorithm>
#include <gmock/gmock.h>
#include <random>
#include <tuple>

#include "VynTextSearch.h"
#include "common/NamedRows.h"
#include "support/ToolkitFixture.h"

using ::testing::ElementsAreArray;

namespace {

using NamedRows::PrintTo;

std::vector<std::string> linesOf(const VynDlgEditor& editor) {
    std::vector<std::string> lines;
    for (int i = 0; i < editor.GetLineCount(); ++i) {
        VynUnicodeString line;
        editor.GetLine(line, i);
        lines.emplace_back(line.ConvertToChar());
    }
    return lines;
}

// Writes the editor's lines back one by one, as a program rewriting them all does.
void rewriteLines(VynDlgEditor& editor) {
    // The lines must be copied out before the clear, since ClearLine(-1) removes all of them.
    // Writing back with index -1 appends, which keeps the order. With no lines nothing is written
    // back and the text stays empty.
    const std::vector<std::string> lines = linesOf(editor);
    editor.ClearLine(-1);
    for (const std::string& line : lines)
        editor.SetLine(line.c_str(), -1);
}

// One text given to SetText, with the lines it must split into and the text that must come back.
// The two texts differ where the input has a lone CR or LF, because GetText joins lines with CR
// LF.
struct TextCase {
    const char* name;
    const char* set;
    std::vector<std::string> lines;
    const char* text; // what GetText gives
};

// CR LF counts as one break, and a CR or LF standing alone as one each. In "a\r\r\nb" the first CR
// has no LF after it, so it ends "a"; the CR LF then ends an empty line, which gives a, "", b. A
// break at the end opens a last empty line, while the empty text has no line at all.
const TextCase textCases[] = {
    {"Empty", "", {}, ""},
    {"OneLine", "abc", {"abc"}, "abc"},
    {"CrLf", "a\r\nb", {"a", "b"}, "a\r\nb"},
    {"Lf", "a\nb", {"a", "b"}, "a\r\nb"},
    {"Cr", "a\rb", {"a", "b"}, "a\r\nb"},
    {"TrailingBreak", "a\r\n", {"a", ""}, "a\r\n"},
    {"OnlyABreak", "\n", {"", ""}, "\r\n"},
    {"LfThenCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"},
    {"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb"},
    {"MixedWithEmptyLines", "\r\nx\n\ny\r", {"", "x", "", "y", ""}, "\r\nx\r\n\r\ny\r\n"},
};

class EditorTextTest : public ToolkitTest, public ::testing::WithParamInterface<TextCase> {
protected:
    VynDlgEditor& Editor() { return *Find<VynDlgEditor>("text"); }
};

} // namespace

TEST_P(EditorTextTest, LinesAndTextRoundTripExactly) {
    Editor().SetText(GetParam().set, 0);
    EXPECT_THAT(linesOf(Editor()), ElementsAreArray(GetParam().lines));
    EXPECT_EQ(Editor().GetText(), GetParam().text);

    // Appending line by line must give the same text as setting it whole. For the lone break that
    // means two empty lines: the first append already makes a line although the text stays empty,
    // and the second adds the CR LF.
    rewriteLines(Editor());
    EXPECT_EQ(Editor().GetText(), GetParam().text);
    // GetText gives only CR LF breaks, so feeding it back must change nothing, whatever breaks the
    // original text had.
    Editor().SetText(Editor().GetText(), 0);
    EXPECT_THAT(linesOf(Editor()), ElementsAreArray(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Texts, EditorTextTest, ::testing::ValuesIn(textCases), NamedRows::RowName());

TEST_F(ToolkitTest, EditorLinesCanBeInsertedAndRemoved) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText("a\nd", 0);
    editor.SetLine("b\nc", 1); // a text with a break makes two lines
    editor.SetLine("e", 99);   // past the end appends
    EXPECT_THAT(linesOf(editor), ElementsAreArray({"a", "b", "c", "d", "e"}));
    editor.ClearLine(0);
    editor.ClearLine(9); // no such line
    EXPECT_EQ(editor.GetText(), "b\r\nc\r\nd\r\ne");
    // Filled beforehand, so that the empty result shows GetLine clears its output for an index
    // outside the lines, instead of leaving it untouched.
    VynUnicodeString outside = "kept?";
    editor.GetLine(outside, -1);
    EXPECT_TRUE(outside.IsEmpty());
}

TEST_F(ToolkitTest, EditorSelectionIsOrderedAndFollowsTheText) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText("ab\r\ncd", 0);
    int start = -1, end = -1;
    // Positions count both units of a break: "ab\r\ncd" has 6, and 5 lies between c and d. The
    // ends are given in reverse and must come back sorted.
    editor.SetSelection(5, 1);
    editor.GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 5));
    // Ends outside the text are pulled to its bounds, so -4 becomes 0 and 60 becomes 6.
    editor.SetSelection(-4, 60);
    editor.GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
    // Removing the last line takes the break before it along, leaving 2 units. The selection end
    // at 6 must follow down to 2, or it would point past the text.
    editor.ClearLine(1); // the text shrinks to "ab"
    editor.GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
}

TEST_F(ToolkitTest, ReadOnlyEditorRefusesTheUserButNotTheProgram) {
    auto* locked = Find<VynDlgEditor>("locked");
    _recorder.ListenToAll(locked);
    // The last argument asks for a notification. This call is the only source of the one log entry
    // expected below, so the refused typing must report nothing.
    locked->SetText("set by the program", 1);
    EXPECT_EQ(VynUser::Type(locked, "typed"), 0);
    EXPECT_EQ(locked->GetText(), "set by the program");
    EXPECT_THAT(_recorder.Log(), ElementsAreArray({"locked modify"}));
}

TEST_F(ToolkitTest, IntegerFieldHoldsAWholeNumber) {
    auto* count = Find<VynDlgEditor>("count");
    EXPECT_EQ(count->GetIntegerValue(), 0);
    count->SetIntegerValue(-17, 0);
    EXPECT_EQ(count->GetText(), "-17");
    // Typing replaces what the field held: 42 added to the old text would read as -1742 or
    // similar, not 42.
    EXPECT_EQ(VynUser::Type(count, "42"), 1);
    EXPECT_EQ(count->GetIntegerValue(), 42);
    EXPECT_EQ(VynUser::Type(count, "x"), 1); // kept as typed, read as no number
    EXPECT_EQ(count->GetText(), "x");
    EXPECT_EQ(count->GetIntegerValue(), 0);
    // The value does not fit a 32-bit int, whose largest is 2147483647. It reads as 0, like any
    // text that is no number, and is neither cut off nor clamped.
    count->SetText("99999999999", 0); // out of range for an int
    EXPECT_EQ(count->GetIntegerValue(), 0);
}

TEST_F(ToolkitTest, EditorSettingsAreKept) {
    auto* text = Find<VynDlgEditor>("text");
    text->SetVisibleTextWidth(30);
    text->SetKeepSelectionVisible(1);
    EXPECT_EQ(text->GetVisibleTextWidth(), 30);
    EXPECT_EQ(text->GetKeepSelectionVisible(), 1);
    // A negative width is stored as 0 and does not leave the earlier 30 in place.
    text->SetVisibleTextWidth(-3);
    EXPECT_EQ(text->GetVisibleTextWidth(), 0);
}

namespace {

// Texts over a letter and both break characters, so edits meet breaks, cut them
// in two and make lone ones.
std::string randomBreakyText(std::mt19937& random, int maxLength) {
    static constexpr char units[] = {'a', 'b', '\r', '\n'};
    // The length is drawn from 0 to maxLength inclusive, so empty texts occur too. The 'a' only
    // fills the string until the loop overwrites each unit.
    std::string text(std::uniform_int_distribution<int>(0, maxLength)(random), 'a');
    for (char& unit : text)
        unit = units[random() % 4];
    return text;
}

// What two editors must agree on to count as equal. The lines are compared as well as the text
// because an empty text can stand for no line or for one empty line.
struct EditorState {
    std::string text;
    std::vector<std::string> lines;
    std::pair<int, int> selection;
    bool operator==(const EditorState&) const = default;
};

EditorState stateOf(const VynDlgEditor& editor) {
    EditorState state{editor.GetText().ConvertToChar(), linesOf(editor), {}};
    editor.GetSelection(state.selection.first, state.selection.second);
    return state;
}

// The line starts and lengths as a walk over the lines counts them.
void expectIndexAgreesWithWalk(const VynDlgEditor& editor) {
    // Recomputes each line's start by adding the lengths before it plus 2 for each CR LF, and
    // holds the editor's index to that. The ASSERT macros return from the function they stand in,
    // so this one has to be void, and the calling test carries on after a failure here.
    int start = 0;
    for (int line = 0; line < editor.GetLineCount(); ++line) {
        VynUnicodeString text;
        editor.GetLine(text, line);
        ASSERT_EQ(editor.GetLineStart(line), start);
        ASSERT_EQ(editor.GetLineLength(line), text.GetLengthInChar());
        for (int position = start; position < start + text.GetLengthInChar() + 2; ++position)
            ASSERT_EQ(editor.GetLineIndex(position), line);
        start += text.GetLengthInChar() + 2;
    }
    ASSERT_EQ(editor.GetLineIndex(-1), -1);
}

} // namespace

// An edit gives what setting the edited text gives, whatever breaks it cuts or makes.
TEST_F(ToolkitTest, ReplacingTextEqualsSettingTheEditedText) {
    auto& edited = *Find<VynDlgEditor>("text");
    auto& reference = *Find<VynDlgEditor>("locked");
    _recorder.ListenToAll(&edited);
    // A fixed seed makes a failing round come back on the next run, and the round number in the
    // message tells which one it was.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string initial = randomBreakyText(random, 12);
        edited.SetText(initial.c_str(), 0);
        // The edit positions must refer to the text as the editor holds it, not as it was set:
        // "a\nb" has 3 units when set but 4 once its break is CR LF.
        const std::string text = edited.GetText().ConvertToChar();
        const int size = static_cast<int>(text.size());
        // Drawn from one before the text to one past it, and in either order, so ReplaceText also
        // meets ends it has to sort and clamp.
        const int start = std::uniform_int_distribution<int>(-1, size + 1)(random);
        const int end = std::uniform_int_distribution<int>(-1, size + 1)(random);
        const std::string inserted = randomBreakyText(random, 4);
        // Does by hand what ReplaceText must do with its ends. For a size of 4, start 5 and end -1
        // become 0 and 4, the whole text.
        const int from = std::clamp(std::min(start, end), 0, size),
                  to = std::clamp(std::max(start, end), 0, size);
        // The string is spliced first and split into lines afterwards. Putting "x" at 2 in
        // "a\r\nb" gives "a\rx\nb": the halves of the cut break now count as one break each, so
        // the lines are a, x, b.
        reference.SetText((text.substr(0, from) + inserted + text.substr(to)).c_str(), 0);
        edited.ReplaceText(start, end, inserted.c_str(), round % 2);
        ASSERT_EQ(stateOf(edited), stateOf(reference)) << round;
        expectIndexAgreesWithWalk(edited);
    }
    // Odd rounds ask for a notification, half of the 2000. The SetText calls ask for none, and
    // "locked" is not listened to. A round counts even if its edit leaves the text as it was.
    EXPECT_EQ(_recorder.Log().size(), 1000u); // a notification for each edit that asks for one
}

// Lines inserted and removed one by one keep the index as a walk counts it.
TEST_F(ToolkitTest, LineEditsKeepTheIndex) {
    auto& editor = *Find<VynDlgEditor>("text");
    std::mt19937 random(11);
    // The model starts without lines, so the editor must as well: the first round already compares
    // the two.
    std::vector<std::string> model;
    for (int round = 0; round < 800; ++round) {
        const int count = static_cast<int>(model.size());
        const int index = std::uniform_int_distribution<int>(-1, count + 1)(random);
        if (random() % 3 == 0) {
            editor.ClearLine(index);
            // Index -1 clears all lines. The indexes count and count + 1 name no line, so neither
            // the model nor the editor may change.
            if (index == -1) model.clear();
            if (index >= 0 && index < count) model.erase(model.begin() + index);
        } else {
            // Each fifth round inserts a text with a break, LF in odd rounds and CR LF in even
            // ones: round 5 takes "y\nz", round 10 "y\r\nz". The other rounds insert zero to two
            // x, so empty lines are covered.
            const std::string line = round % 5   ? std::string(random() % 3, 'x')
                                     : round % 2 ? "y\nz"
                                                 : "y\r\nz";
            editor.SetLine(line.c_str(), index);
            // An index of -1 or past the last line appends, as SetLine does. Otherwise the new
            // lines go in front of the line at that index.
            const auto at = index >= 0 && index < count ? model.begin() + index : model.end();
            const std::vector<std::string> added =
                round % 5 ? std::vector<std::string>{line} : std::vector<std::string>{"y", "z"};
            model.insert(at, added.begin(), added.end());
        }
        ASSERT_THAT(linesOf(editor), ElementsAreArray(model)) << round;
        expectIndexAgreesWithWalk(editor);
    }
}

// One edit of every kind the program or the user makes, at random places.
void randomEdit(VynDlgEditor& editor, std::mt19937& random) {
    const int size = editor.GetText().GetLengthInChar(), lines = editor.GetLineCount();
    // Both bounds can be drawn. The callers pass -1 and the line count on purpose, to reach the
    // indexes that append, clear all lines or name none.
    const auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::string text = randomBreakyText(random, 5);
    switch (any(0, 5)) {
    case 0:
        return editor.SetText(text.c_str(), 0);
    case 1:
        return editor.SetLine(text.c_str(), any(-1, lines));
    case 2:
        return editor.ClearLine(any(-1, lines));
    case 3: { // an occurrence of one unit, or of a break, by text without or with breaks
        const VynTextSearch search(any(0, 3) ? u"a" : u"\r\n", any(0, 1));
        // The two ends are drawn apart, so the range may be reversed or empty. Even a search that
        // finds nothing makes a change with a revision of its own.
        editor.ReplaceAll(search, any(0, 1) ? "bb" : text.c_str(), any(0, size), any(0, size), 0);
        return;
    }
    // Stands for two of the six numbers drawn, so plain replacements come up twice as often as
    // each other kind of edit.
    default:
        return editor.ReplaceText(any(0, size), any(0, size), text.c_str(), 1);
    }
}

// Every change the editor tells takes the text before it to the text after it,
// and its inverse, made as ranges, takes it back.
TEST_F(ToolkitTest, EveryChangeToldTakesTheTextBeforeToTheTextAfterAndItsInverseBack) {
    auto& editor = *Find<VynDlgEditor>("text");
    auto& scratch = *Find<VynDlgEditor>("locked");
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        // Copied into a string of its own, since View only looks into the temporary that GetText
        // returns.
        const std::u16string before(editor.GetText().View());
        const unsigned revision = editor.GetRevision();
        randomEdit(editor, random);
        if (editor.GetRevision() == revision) continue; // a line that is not there
        const std::u16string after(editor.GetText().View());
        int start = 0, removed = 0, inserted = 0;
        ASSERT_TRUE(editor.GetChangeSince(revision, start, removed, inserted)) << round;
        // The change says that, from start, `removed` units of the old text gave way to `inserted`
        // units of the new one. Joining the untouched ends of the old text with that piece of the
        // new must give the whole new text.
        ASSERT_EQ(before.substr(0, start) + after.substr(start, inserted) + before.substr(start + removed),
                  after)
            << round;
        std::vector<const VynDlgEditorChange*> changes;
        ASSERT_TRUE(editor.GetChangesSince(revision, changes));
        // One call is one change, also for ReplaceAll with many hits or a line text holding a
        // break.
        ASSERT_EQ(changes.size(), 1u);
        scratch.SetText(VynUnicodeString(std::u16string_view(after)), 0);
        // Inverse gives the places in the new text that the edit wrote, and `removed` holds the
        // units that stood there before. Done on the scratch editor, so the undo adds no change to
        // the editor under test.
        scratch.ReplaceRanges(changes[0]->Inverse(), changes[0]->removed.View(), 0);
        ASSERT_EQ(std::u16string(scratch.GetText().View()), before) << round;
        expectIndexAgreesWithWalk(editor);
    }
}

TEST_F(ToolkitTest, ChangesSinceARevisionMakeOneRangeWhileTheEditorKeepsThem) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText("0123456789", 0);
    const unsigned revision = editor.GetRevision();
    editor.ReplaceText(2, 3, "ab", 0); // 01ab3456789
    editor.ReplaceText(8, 10, "", 0);  // 01ab3456
    int start = 0, removed = 0, inserted = 0;
    ASSERT_TRUE(editor.GetChangeSince(revision, start, removed, inserted));
    // The second edit removes 7 and 8 and leaves the 9. Its end, 10, is 9 in the first text,
    // because the first edit had added one unit; so 9 - 2 = 7 units went. In the new text the
    // range ends at 8, which makes 8 - 2 = 6 units put in.
    EXPECT_EQ(std::make_tuple(start, removed, inserted), std::make_tuple(2, 7, 6)) << "2345678 became ab3456";
    // Asking from the current revision succeeds with an empty range, so false is left to mean that
    // the changes are no longer known.
    ASSERT_TRUE(editor.GetChangeSince(editor.GetRevision(), start, removed, inserted));
    EXPECT_EQ(removed + inserted, 0);
    for (int key = 0; key < 5000; ++key)
        editor.ReplaceText(0, 0, "x", 0);
    EXPECT_FALSE(editor.GetChangeSince(revision, start, removed, inserted)) << "forgotten: too many since";

    auto& secret = *Find<VynDlgEditor>("secret");
    const unsigned typed = secret.GetRevision();
    // Only one edit lies between the two revisions, so the refusal below cannot come from too many
    // changes.
    secret.ReplaceText(0, 0, "pass", 0);
    std::vector<const VynDlgEditorChange*> changes;
    EXPECT_FALSE(secret.GetChangesSince(typed, changes)) << "a password's changes are never kept";
}

// Lines loaded one by one are a change each, as any edit: undone from the newest,
// an edit made after them first, they give back every text the load went through.
// A load longer than the journal leaves it its last changes, which undo the last lines.
TEST_F(ToolkitTest, LinesLoadedOneByOneAreAChangeEachUndoneInTurn) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText("old\r\ntext", 0);
    const unsigned revision = editor.GetRevision();
    // Holds the text before each change: the first one, the one after the clear and one after each
    // of the four SetLine calls. The text after the final replacement is left out, so the six
    // texts pair up with the six changes.
    std::vector<std::string> texts{editor.GetText().ConvertToChar()};
    editor.ClearLine(-1);
    texts.emplace_back("");
    for (const char* line : {"one", "", "two\nthree", "four"}) {
        editor.SetLine(line, -1);
        texts.emplace_back(editor.GetText().ConvertToChar());
    }
    editor.ReplaceText(0, 3, "ONE", 0);
    ASSERT_EQ(std::string(editor.GetText().ConvertToChar()), "ONE\r\n\r\ntwo\r\nthree\r\nfour");
    std::vector<const VynDlgEditorChange*> changes;
    ASSERT_TRUE(editor.GetChangesSince(revision, changes));
    ASSERT_EQ(changes.size(), texts.size());
    // Undoing edits the same editor the pointers came from, so the changes are copied before the
    // first undo.
    std::vector<VynDlgEditorChange> undo;
    for (const VynDlgEditorChange* change : changes)
        undo.push_back(*change);
    // Newest first, because the ranges of a change count in the text right after it. Each undo
    // brings that text back for the change before.
    for (auto change = undo.rbegin(); change != undo.rend(); ++change) {
        editor.ReplaceRanges(change->Inverse(), change->removed.View(), 0);
        EXPECT_EQ(std::string(editor.GetText().ConvertToChar()), texts.back());
        texts.pop_back();
    }

    editor.ClearLine(-1);
    const unsigned loaded = editor.GetRevision();
    constexpr int lines = 10'000, undone = 1000;
    for (int line = 0; line < lines; ++line)
        editor.SetLine(std::to_string(line).c_str(), -1);
    EXPECT_FALSE(editor.GetChangesSince(loaded, changes)) << "forgotten: too many since";
    // Each appended line raises the revision by one, so going back 1000 lands just before the last
    // 1000 lines, which the editor still keeps.
    ASSERT_TRUE(editor.GetChangesSince(editor.GetRevision() - undone, changes));
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(undone));
    undo.clear();
    for (const VynDlgEditorChange* change : changes)
        undo.push_back(*change);
    for (auto change = undo.rbegin(); change != undo.rend(); ++change)
        editor.ReplaceRanges(change->Inverse(), change->removed.View(), 0);
    ASSERT_EQ(editor.GetLineCount(), lines - undone);
    VynUnicodeString last;
    editor.GetLine(last, lines - undone - 1);
    EXPECT_EQ(last, std::to_string(lines - undone - 1).c_str());
    expectIndexAgreesWithWalk(editor);
}

TEST_F(ToolkitTest, ReplaceAllIsOneChangeHoldingTheReplacedUnitsOnly) {
    auto& editor = *Find<VynDlgEditor>("text");
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += "the Fox and the fox\n";
    editor.SetText(text.c_str(), 0);
    editor.SetSelection(4, 7);
    const unsigned revision = editor.GetRevision();
    // The true flag ignores case, so Fox and fox both count: 2 hits on 2000 lines. The end, 1 <<
    // 30, lies far beyond the 42000 units and simply means the whole text.
    EXPECT_EQ(editor.ReplaceAll(VynTextSearch(u"fox", true), "cat", 0, 1 << 30, 0), 4000);
    std::vector<const VynDlgEditorChange*> changes;
    ASSERT_TRUE(editor.GetChangesSince(revision, changes));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]->edits.size(), 4000u);
    // 4000 hits of 3 units each. The text between the hits is not kept, which holds an undo of a
    // large replacement to 12000 units.
    EXPECT_EQ(changes[0]->removed.GetLengthInChar(), 4000 * 3);
    EXPECT_EQ(editor.GetLineCount(), 2001);
    // 19 units and a CR LF make 21. As "cat" is as long as "fox", no line start moves.
    EXPECT_EQ(editor.GetLineStart(1), 21);
    int start = 0, end = 0;
    editor.GetSelection(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 7)) << "the selection stays";
    EXPECT_EQ(editor.ReplaceAll(VynTextSearch(u"dog", false), "cat", 0, 1 << 30, 0), 0);
    // The call replaces what the vector held: with the change from before added on top, there
    // would be 3.
    ASSERT_TRUE(editor.GetChangesSince(revision, changes));
    EXPECT_EQ(changes.size(), 2u) << "a change even when nothing was found";
}

TEST_F(ToolkitTest, EditorTextIsSharedNotCopied) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText("one\r\ntwo", 0);
    const VynUnicodeString first = editor.GetText();
    // The same address from two calls shows that GetText hands out the editor's own buffer, so
    // reading a long text costs no copy.
    EXPECT_EQ(first.View().data(), editor.GetText().View().data());
    editor.ReplaceText(0, 3, "1", 0);
    EXPECT_EQ(first, "one\r\ntwo"); // a copy handed out keeps its text
    EXPECT_EQ(editor.GetText(), "1\r\ntwo");
    // Lines appended grow the editor's own text; what was handed out, or appended, stays.
    const VynUnicodeString second = editor.GetText(), appended = "three";
    editor.SetLine(appended, -1);
    // A second append follows because the editor may now grow its text in place. That must not
    // reach the units of `second` or `appended`.
    editor.SetLine("four", -1);
    EXPECT_EQ(second, "1\r\ntwo");
    EXPECT_EQ(appended, "three");
    EXPECT_EQ(editor.GetText(), "1\r\ntwo\r\nthree\r\nfour");
}

TEST_F(ToolkitTest, WipedEditorIsEmptyAndCopiesHandedOutKeepTheirText) {
    auto* secret = Find<VynDlgEditor>("secret");
    _recorder.ListenToAll(secret);
    secret->SetText("pass\nphrase", 0);
    const VynUnicodeString handedOut = secret->GetText();
    // Wiping must clear the editor without touching the text of a copy handed out earlier. It
    // reports nothing to listeners, and leaves no line at all, not one empty line.
    secret->WipeText();
    EXPECT_TRUE(secret->GetText().IsEmpty());
    EXPECT_EQ(secret->GetLineCount(), 0);
    EXPECT_EQ(handedOut, "pass\r\nphrase");
    EXPECT_TRUE(_recorder.Log().empty());
}
