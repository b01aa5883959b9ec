#include <gmock/gmock.h>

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
    const std::vector<std::string> lines = linesOf(editor);
    editor.ClearLine(-1);
    for (const std::string& line : lines)
        editor.SetLine(line.c_str(), -1);
}

struct TextCase {
    const char* name;
    const char* set;
    std::vector<std::string> lines;
    const char* text; // what GetText gives
};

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

    rewriteLines(Editor());
    EXPECT_EQ(Editor().GetText(), GetParam().text);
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
    VynUnicodeString outside = "kept?";
    editor.GetLine(outside, -1);
    EXPECT_TRUE(outside.IsEmpty());
}

TEST_F(ToolkitTest, EditorSelectionIsOrderedAndFollowsTheText) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText("ab\r\ncd", 0);
    int start = -1, end = -1;
    editor.SetSelection(5, 1);
    editor.GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 5));
    editor.SetSelection(-4, 60);
    editor.GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
    editor.ClearLine(1); // the text shrinks to "ab"
    editor.GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
}

TEST_F(ToolkitTest, ReadOnlyEditorRefusesTheUserButNotTheProgram) {
    auto* locked = Find<VynDlgEditor>("locked");
    _recorder.ListenToAll(locked);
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
    EXPECT_EQ(VynUser::Type(count, "42"), 1);
    EXPECT_EQ(count->GetIntegerValue(), 42);
    EXPECT_EQ(VynUser::Type(count, "x"), 1); // kept as typed, read as no number
    EXPECT_EQ(count->GetText(), "x");
    EXPECT_EQ(count->GetIntegerValue(), 0);
    count->SetText("99999999999", 0); // out of range for an int
    EXPECT_EQ(count->GetIntegerValue(), 0);
}

TEST_F(ToolkitTest, EditorSettingsAreKept) {
    auto* text = Find<VynDlgEditor>("text");
    text->SetVisibleTextWidth(30);
    text->SetKeepSelectionVisible(1);
    EXPECT_EQ(text->GetVisibleTextWidth(), 30);
    EXPECT_EQ(text->GetKeepSelectionVisible(), 1);
    text->SetVisibleTextWidth(-3);
    EXPECT_EQ(text->GetVisibleTextWidth(), 0);
}

TEST_F(ToolkitTest, WipedEditorIsEmptyAndCopiesHandedOutKeepTheirText) {
    auto* secret = Find<VynDlgEditor>("secret");
    _recorder.ListenToAll(secret);
    secret->SetText("pass\nphrase", 0);
    const VynUnicodeString handedOut = secret->GetText();
    secret->WipeText();
    EXPECT_TRUE(secret->GetText().IsEmpty());
    EXPECT_EQ(secret->GetLineCount(), 0);
    EXPECT_EQ(handedOut, "pass\r\nphrase");
    EXPECT_TRUE(_recorder.Log().empty());
}
