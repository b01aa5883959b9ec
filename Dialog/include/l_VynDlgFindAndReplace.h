#pragma once
#include <cstdint>
#include <memory>

#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgStandardExport.h"
#include "VynDlgWindow.h"

class VynDlgFindAndReplaceAuxiliaryCommand;
class VynDlgFrame;
class VynDlgTabContainer;
class VynDlgTabPage;
class VynTextSearch;

/// The find-and-replace letter: builds the Find, Replace and Go To pages on the
/// application's editor and reacts to them. Pages are 0 Find, 1 Replace, 2 Go To;
/// line numbers count from 1, with a two-character break after every line.
class VYNDLGSTANDARD_API l_VynDlgFindAndReplace : public l_VynDlgDialog {
public:
    /// Made by the envelope VynDlgFindAndReplace on the letter of the application's
    /// editor; `style` holds the page bit, the bits passed on and
    /// VynDlgFindAndReplaceExtended.
    l_VynDlgFindAndReplace(l_VynDlgEditor* editorLetter, const VynString& name, VynDlgDialog* envelope,
                           std::uint64_t style);
    ~l_VynDlgFindAndReplace() override;
    /// Member-wise: shares `other`'s editor and widgets.
    l_VynDlgFindAndReplace& operator=(const l_VynDlgFindAndReplace& other);

    /// Makes the pages on the first display; nothing without an editor.
    void BuildWindow() override;
    /// Writes the editor's whole text as one block, then the dialog's own state; 0
    /// on success.
    int SaveState(VynNotification* notification, VynMarshal& marshal) override;
    /// Reads back what SaveState wrote: the editor's text, then the dialog's state.
    int RestoreState(VynNotification* notification, VynMarshal& marshal) override;

    /// Works a built dialog through a fixed scenario (0 Find, 1 Replace, 2 Go To),
    /// then closes it.
    void ForCoverage(int scenario);

private:
    friend class VynDlgFindAndReplaceAuxiliaryCommand;

    void OnIdleCB();
    static void OnIdleCB(VynCommand* command, int event, void* letter);
    void onTabChanged(VynCommand* sender, VynNotification* notification, void* editor);
    void onWindClose(VynCommand* sender, VynNotification* notification, void* editor);

    void buildContainer();
    void buildPageFind();
    void buildPageReplace();
    void buildPageGoto();
    void buildFrameDirection(int page, VynDlgFrame* parent);
    void buildFrameMatchOpts(int page, VynDlgFrame* parent);
    void buildFrameSelection(int page, VynDlgFrame* parent, unsigned char allLines);
    void initRangeFields(int page, unsigned char allLines);

    int currentLine(int position);
    void currentPos(int line, int* start, int* end);
    void rangePositions(int* start, int* end); ///< from the from line's start to the to line's end
    unsigned char getSearchInAlltext(int page);
    void majFromTo(int page);
    unsigned char updateFindWhat(VynDlgEditor* field);
    void onSelectionChanged(VynCommand* sender, VynNotification* notification, void* editor);
    void onEditFromOrTo(VynCommand* sender, VynNotification* notification, void* editor);
    void setRange(VynDlgEditor* fromField, int fromLine, VynDlgEditor* toField, int toLine);
    void showAllLines(VynDlgEditor* fromField, VynDlgEditor* toField);

    // The search for `pattern`, made again only when the pattern or the case option
    // changed since the last one.
    const VynTextSearch& searchFor(const VynUnicodeString& pattern, bool ignoreCase);
    void onFindNext(VynCommand* sender, VynNotification* notification, void* editor);
    void onReplaceOne(VynCommand* sender, VynNotification* notification, void* editor);
    void onReplaceAll(VynCommand* sender, VynNotification* notification, void* editor);
    void onGotoLine(VynCommand* sender, VynNotification* notification, void* editor);
    void warning(int page);
    void coverFind();
    void coverReplace();
    void coverWordAndRange(int page, int allLinesState);

    VynDlgEditor* _editor = nullptr;
    int _selectionStart = -1;
    int _selectionEnd = -1;
    int _fromLine = -1;
    int _toLine = -1;
    VynDlgFindAndReplaceAuxiliaryCommand* _auxiliary = nullptr;
    std::shared_ptr<const VynTextSearch> _search; // of _searchPattern, as typed
    VynUnicodeString _searchPattern;
    bool _searchIgnoresCase = false;

    VynDlgTabContainer* _container = nullptr;
    VynDlgTabPage* _pageFind = nullptr;
    VynDlgEditor* _findFind = nullptr;
    VynDlgPushButton* _nextFind = nullptr;
    VynDlgPushButton* _cancelFind = nullptr;
    VynDlgRadioButton* _up = nullptr;
    VynDlgRadioButton* _down = nullptr;
    VynDlgCheckButton* _matchCaseFind = nullptr;
    VynDlgCheckButton* _matchWordFind = nullptr;
    VynDlgRadioButton* _allFind = nullptr;
    VynDlgRadioButton* _currentFind = nullptr;
    VynDlgEditor* _fromFind = nullptr;
    VynDlgEditor* _toFind = nullptr;
    VynDlgTabPage* _pageReplace = nullptr;
    VynDlgEditor* _findReplace = nullptr;
    VynDlgEditor* _replaceReplace = nullptr;
    VynDlgPushButton* _nextReplace = nullptr;
    VynDlgPushButton* _replaceOne = nullptr;
    VynDlgPushButton* _replaceAll = nullptr;
    VynDlgPushButton* _cancelReplace = nullptr;
    VynDlgCheckButton* _matchCaseReplace = nullptr;
    VynDlgCheckButton* _matchWordReplace = nullptr;
    VynDlgRadioButton* _allReplace = nullptr;
    VynDlgRadioButton* _currentReplace = nullptr;
    VynDlgEditor* _fromReplace = nullptr;
    VynDlgEditor* _toReplace = nullptr;
    VynDlgTabPage* _pageGoto = nullptr;
    VynDlgEditor* _line = nullptr;
    VynDlgPushButton* _go = nullptr;
    VynDlgPushButton* _cancelGoto = nullptr;

    int _initialPage = 0;
    int _scriptedRun = 0;
    unsigned char _extendedLayout = 0;
    int _idleSubscription = 0;
};
