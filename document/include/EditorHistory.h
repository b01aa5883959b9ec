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

private:
    struct Step {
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
};
