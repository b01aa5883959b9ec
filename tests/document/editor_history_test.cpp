// The undo history of an editor's text: steps, joined typing, and whether the
// text is the one saved.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EditorHistory.h"
#include "VynApplication.h"
#include "VynDlgEditor.h"
#include "VynDlgWindow.h"
#include "VynTextSearch.h"

namespace {

class EditorHistoryTest : public ::testing::Test {
protected:
    std::string Text() const { return _editor->GetText().ConvertToChar(); }
    // Types `text` at the caret a character at a time, as the front ends apply
    // keys, the history looking after each.
    void Type(const std::string& text) {
        for (const char ch : text) {
            int start = 0, caret = 0;
            _editor->GetSelection(start, caret);
            _editor->ReplaceText(caret, caret, std::string(1, ch).c_str(), 1);
            _editor->SetSelection(caret + 1, caret + 1);
            _history.Record();
        }
    }

    VynInteractiveApplication _application{"history"};
    VynDlgDocument _window{&_application, "window", 0};
    VynDlgEditor* _editor = [this] {
        auto* editor = new VynDlgEditor(&_window, "editor", VynDlgEditorMultiLine);
        editor->SetText("one", 0);
        return editor;
    }();
    EditorHistory _history{*_editor};
};

TEST_F(EditorHistoryTest, UndoingBackToTheSavedTextMakesItUnmodified) {
    EXPECT_FALSE(_history.Modified());
    Type("a ");
    EXPECT_TRUE(_history.Modified());
    _history.MarkSaved();
    EXPECT_FALSE(_history.Modified());
    Type("b ");
    ASSERT_EQ(Text(), "a b one");
    EXPECT_TRUE(_history.Modified());
    ASSERT_TRUE(_history.Undo());
    EXPECT_EQ(Text(), "a one");
    EXPECT_FALSE(_history.Modified());
    ASSERT_TRUE(_history.Undo());
    EXPECT_EQ(Text(), "one");
    EXPECT_TRUE(_history.Modified()) << "older than the saved text";
    ASSERT_TRUE(_history.Redo());
    EXPECT_FALSE(_history.Modified());
    ASSERT_TRUE(_history.Redo());
    EXPECT_TRUE(_history.Modified());
}

TEST_F(EditorHistoryTest, AChangeTheHistoryHasNotSeenYetIsModifiedAtOnce) {
    _editor->ReplaceText(0, 1, "O", 0); // as a dialog's Replace does
    EXPECT_TRUE(_history.Modified());
    _history.MarkSaved();
    _editor->ReplaceText(0, 1, "o", 0);
    _editor->ReplaceText(0, 1, "O", 0); // the same text again, but changed
    EXPECT_TRUE(_history.Modified());
}

TEST_F(EditorHistoryTest, AReplaceAllIsOneStepUndoneAndRedoneExactly) {
    std::string text;
    for (int line = 0; line < 3000; ++line)
        text += "a fox, a Fox\n";
    _editor->SetText(text.c_str(), 0);
    _history.Record();
    _history.MarkSaved();
    const std::string before = Text();
    _editor->ReplaceAll(VynTextSearch(u"fox", true), "wolf", 0, 1 << 30, 1);
    _history.Record(EditorHistory::Joining::Apart);
    const std::string after = Text();
    ASSERT_NE(after, before);
    ASSERT_TRUE(_history.Undo());
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(_history.Modified());
    ASSERT_TRUE(_history.Redo());
    EXPECT_EQ(Text(), after);
    EXPECT_TRUE(_history.Modified());
}

// A text loaded line by line undoes a line at a time, an edit made after the load first.
TEST_F(EditorHistoryTest, ALoadedTextUndoesALineAtATime) {
    _editor->ClearLine(-1);
    for (const char* line : {"alpha", "beta", "gamma"})
        _editor->SetLine(line, -1);
    _history.Record(EditorHistory::Joining::Apart);
    ASSERT_TRUE(_history.Undo());
    EXPECT_EQ(Text(), "alpha\r\nbeta");
    ASSERT_TRUE(_history.Redo());
    _editor->ReplaceText(0, 5, "ALPHA", 1);
    _history.Record(EditorHistory::Joining::Apart);
    for (const char* text : {"alpha\r\nbeta\r\ngamma", "alpha\r\nbeta", "alpha", "", "one"}) {
        ASSERT_TRUE(_history.Undo());
        EXPECT_EQ(Text(), text);
    }
    EXPECT_FALSE(_history.Undo());
}

// Undoing a Replace all of many words by longer ones in a large text takes each
// back where it is: the text stays in its buffer, what lies between the first and
// the last word crosses the editor's gap once, and the steps hold the words alone.
TEST_F(EditorHistoryTest, UndoingAReplaceAllInALargeTextEditsItInPlace) {
    constexpr int lines = 100'000;
    std::u16string text;
    for (int line = 0; line < lines; ++line)
        text += u"the quick brown fox jumps over the lazy dog\r\n";
    _editor->SetText(VynUnicodeString(std::move(text)), 0);
    _history.Record();
    const std::string before = Text();
    ASSERT_EQ(_editor->ReplaceAll(VynTextSearch(u"fox", true), "wolf", 0, 1 << 30, 1), lines);
    _history.Record(EditorHistory::Joining::Apart);
    const std::string after = Text();
    const char16_t* buffer = _editor->GetText().View().data();
    const long moved = _editor->GetUnitsMoved();
    ASSERT_TRUE(_history.Undo());
    EXPECT_LE(_editor->GetUnitsMoved() - moved, _editor->GetTextLength());
    std::vector<const VynDlgEditorChange*> undone;
    ASSERT_TRUE(_editor->GetChangesSince(_editor->GetRevision() - 1, undone));
    EXPECT_EQ(undone.back()->removed.GetLengthInChar(), 4 * lines) << "the longer words, nothing else";
    EXPECT_EQ(_editor->GetText().View().data(), buffer);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(_editor->GetLineCount(), lines + 1);
    EXPECT_EQ(_editor->GetLineStart(lines / 2), lines / 2 * 45);
    ASSERT_TRUE(_history.Redo());
    EXPECT_EQ(Text(), after);
    EXPECT_EQ(_editor->GetLineStart(lines / 2), lines / 2 * 46);
}

// Keys in a large text, the history looking after each as at idle: neither the
// history nor the modified state copies the text (its buffer stays the one it
// grows into), and each key is a step of its own size only.
TEST_F(EditorHistoryTest, AKeyInALargeTextCopiesNothingOfTheText) {
    _editor->SetText(VynUnicodeString(std::u16string(1 << 23, u'x')), 0);
    _history.MarkSaved();
    std::set<const char16_t*> buffers;
    for (int key = 0; key < 200; ++key) {
        const int at = 1 << 22;
        _editor->ReplaceText(at, at, "k", 1);
        _history.Record(EditorHistory::Joining::Apart);
        EXPECT_TRUE(_history.Modified());
        buffers.insert(_editor->GetText().View().data());
    }
    EXPECT_LE(buffers.size(), 2u) << "the buffer grows once, then takes the keys in place";
    for (int key = 0; key < 200; ++key)
        ASSERT_TRUE(_history.Undo());
    EXPECT_FALSE(_history.Modified());
    EXPECT_EQ(_editor->GetText().GetLengthInChar(), 1 << 23);
}

} // namespace
