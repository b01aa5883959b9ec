#pragma once
#include <vector>

#include "VynUnicodeString.h"

class VynDlgEditor;

// Where two texts differ: [start, beforeEnd) of the first became [start, afterEnd)
// of the second, the rest being the same. Empty (start == both ends) when equal.
struct TextChange {
    int start = 0, beforeEnd = 0, afterEnd = 0;
};
TextChange ChangeBetween(const VynUnicodeString& before, const VynUnicodeString& after);

// The undo and redo steps of an editor's text, taken by comparing the text with the
// one last recorded. A small change keeps only what it replaced and what it put
// there; a change of much of the text (a Replace all) keeps the whole texts before
// and after it, which are the editor's own shared copies and cost no copy. Steps
// past a budget of characters are forgotten, oldest first, the last one always kept.
class EditorHistory {
public:
    explicit EditorHistory(VynDlgEditor& editor);

    enum class Joining { Typing, Apart };
    // Takes what changed since the last call as a step; with `Typing`, characters
    // typed or deleted next to the previous step's join it.
    void Record(Joining joining = Joining::Typing);
    const VynUnicodeString& Recorded() const { return _recorded; }
    bool Undo(); // false when there is nothing to undo
    bool Redo(); // false when there is nothing to redo

    // The text as it is now is the one saved.
    void MarkSaved();
    // The text differs from the one saved: it was changed since the history last
    // looked, or the history's state is not the saved one. Undoing back to the
    // saved text makes it unmodified again. Constant time.
    bool Modified() const;

private:
    struct Step {
        unsigned state = 0; // the text's state once the step is made
        int start = 0;
        VynUnicodeString before, after; // the whole texts when `whole`
        bool whole = false;
        int Size() const { return before.GetLengthInChar() + after.GetLengthInChar(); }
    };
    static Step StepBetween(const VynUnicodeString& before, const VynUnicodeString& after);
    bool Joined(const Step& step);
    bool Replay(std::vector<Step>& from, std::vector<Step>& to, bool backwards);
    void Apply(const Step& step, bool backwards);
    void KeepWithinBudget();

    VynDlgEditor& _editor;
    VynUnicodeString _recorded;
    std::vector<Step> _undo, _redo;
    long _held = 0; // the characters the steps hold
    bool _mayJoin = false;
    // States name the texts the steps lead to: 0 the first, each new or grown step
    // the next number. `_bottom` is the state below the oldest step kept.
    unsigned _state = 0, _lastState = 0, _bottom = 0, _saved = 0;
    unsigned _stateRevision = 0; // the editor's revision when `_state` was known
};
