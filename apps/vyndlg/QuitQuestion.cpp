/*
 * Builds a window with one line of text and a row of three buttons, shows it, and returns the
 * answer of the button pressed. Each button's callback is given the address of its own slot in an
 * array of answers, so one handler serves them all: it copies the slot and hides the window, after
 * which Ask returns. The answer starts as Cancel and stays so unless a button changes it.
 */
#include "QuitQuestion.h"

#include "Gallery.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgWindow.h"

namespace {

// The question's window; a button press keeps its answer and ends the display.
class Question : public VynCommand {
public:
    Question(Gallery& gallery, const std::string& name)
        : VynCommand(nullptr, "quitQuestion"), _window(&gallery.Application(), "unsaved", 0) {
        _window.SetTitle("Quit");
        auto* text = new VynDlgLabel(&_window, "question", 0);
        text->SetTitle((name + " has unsaved changes. Save them before quitting?").c_str());
        // The text spans four columns: the stretching column 0 and one for each of the three
        // answers.
        text->SetGridConstraints(0, 0, answerCount + 1, 1, 0);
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
    // Answers fill columns 1, 2 and 3 in the order of the calls. The array holds `answerCount`
    // slots, so a further answer needs that constant raised first.
    VynDlgPushButton* AddAnswer(const char* name, const char* title, QuitAnswer answer) {
        auto* button = new VynDlgPushButton(&_window, name, 0);
        button->SetTitle(title);
        button->SetGridConstraints(1, _answerCount + 1, 1, 1, 0);
        _answers[_answerCount] = answer;
        // The slot is a member of this object, so its address stays good for as long as the window
        // does. The count goes up only here, after the column and the slot have used it.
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
    QuitAnswer _answer = QuitAnswer::Cancel; // also when the window is closed
};

} // namespace

QuitAnswer AskBeforeQuitting(Gallery& gallery, const std::string& name) {
    return Question(gallery, name).Ask(gallery);
}
