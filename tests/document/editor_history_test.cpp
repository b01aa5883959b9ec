// The undo history of an editor's text: steps, joined typing, and whether the
// text is the one saved.
#include <gtest/gtest.h>

#include "EditorHistory.h"
#include "VynApplication.h"
#include "VynDlgEditor.h"
#include "VynDlgWindow.h"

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

} // namespace
