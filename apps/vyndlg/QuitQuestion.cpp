#include "QuitQuestion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Gallery.h"
#include "VynDisplayWrap.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgWindow.h"

namespace {

// A line of the question is at most this wide, or as the terminal has room for
// inside the window's sides: a long file name wraps instead of widening the window
// past the screen.
constexpr int readableColumns = 60;
constexpr int windowSides = 4;

std::vector<std::u16string> questionLines(Gallery& gallery, const std::string& question) {
    const int columns =
        gallery.Columns() ? std::min(readableColumns, gallery.Columns() - windowSides) : readableColumns;
    std::vector<std::u16string> lines;
    VynDisplayWrap(VynUnicodeString(question.c_str()).View(), columns, lines);
    return lines;
}

// The question's window; a button press keeps its answer and ends the display.
class Question : public VynCommand {
public:
    Question(Gallery& gallery, const std::string& name)
        : VynCommand(nullptr, "quitQuestion"), _window(&gallery.Application(), "unsaved", 0) {
        _window.SetTitle("Quit");
        const std::vector<std::u16string> lines =
            questionLines(gallery, name + " has unsaved changes. Save them before quitting?");
        for (std::size_t row = 0; row < lines.size(); ++row) {
            auto* text = new VynDlgLabel(&_window, ("question" + std::to_string(row + 1)).c_str(), 0);
            text->SetTitle(VynUnicodeString(lines[row]));
            text->SetGridConstraints(static_cast<int>(row), 0, answerCount + 1, 1, 0);
        }
        _answerRow = static_cast<int>(lines.size());
        _window.SetGridColumnResizable(0, 1); // the buttons keep to the right, as a button bar
        AddAnswer("save", "Save", QuitAnswer::Save);
        AddAnswer("discard", "Discard", QuitAnswer::Discard);
        VynDlgPushButton* cancel = AddAnswer("cancel", "Cancel", QuitAnswer::Cancel);
        _window.SetDefaultButton(cancel);
        cancel->SetFocusOn();
    }

    QuitAnswer Ask(Gallery& gallery) {
        _window.SetVisibility(VynDlgShow);
        gallery.Show(_window, {});
        return _answer;
    }

private:
    VynDlgPushButton* AddAnswer(const char* name, const char* title, QuitAnswer answer) {
        auto* button = new VynDlgPushButton(&_window, name, 0);
        button->SetTitle(title);
        button->SetGridConstraints(_answerRow, _answerCount + 1, 1, 1, 0);
        _answers[_answerCount] = answer;
        AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), &Question::AnswerCB,
                                 &_answers[_answerCount++]);
        return button;
    }

    void AnswerCB(VynCommand*, VynNotification*, void* answer) {
        _answer = *static_cast<QuitAnswer*>(answer);
        _window.SetVisibility(VynDlgHide);
    }

    VynDlgDialog _window;
    static constexpr int answerCount = 3;
    QuitAnswer _answers[answerCount] = {};
    int _answerCount = 0;
    int _answerRow = 0;
    QuitAnswer _answer = QuitAnswer::Cancel; // also when the window is closed
};

} // namespace

QuitAnswer AskBeforeQuitting(Gallery& gallery, const std::string& name) {
    return Question(gallery, name).Ask(gallery);
}
