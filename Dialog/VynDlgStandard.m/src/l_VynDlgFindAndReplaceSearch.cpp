#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "VynDlgControl.h"
#include "VynTextSearch.h"
#include "l_VynDlgFindAndReplace.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
// The characters that bound a whole word; positions outside the text and line
// breaks on the outer side of the occurrence count as spaces.
constexpr std::u16string_view wordDelimiters = u" !@#$%^&*()-_=+[{]}\\|;:\"',<.>/?`~";

bool isDelimiter(char16_t character) {
    static constexpr auto delimiters = [] {
        std::array<bool, 128> table{};
        for (const char16_t delimiter : wordDelimiters)
            table[delimiter] = true;
        return table;
    }();
    return character < delimiters.size() && delimiters[character];
}

bool boundsWord(std::u16string_view text, std::size_t position, std::size_t length) {
    const std::size_t after = position + length;
    const char16_t before = position > 0 ? text[position - 1] : u' ';
    const char16_t next = after < text.size() ? text[after] : u' ';
    return (before == u'\n' || isDelimiter(before)) && (next == u'\r' || next == u'\n' || isDelimiter(next));
}

// SearchSubString's two modes on a view, passing over the occurrences that
// `accept` rejects as Find next does: the first occurrence at or after `start`,
// and the last one that ends at or before `start`; -1 when none.
int searchDown(const VynTextSearch& search, std::u16string_view text, int start,
               VynTextSearch::Accept accept) {
    const std::size_t found = search.Forward(text, static_cast<std::size_t>(std::max(start, 0)), accept);
    return found == VynTextSearch::npos ? -1 : static_cast<int>(found);
}

int searchUp(const VynTextSearch& search, std::u16string_view text, int start, VynTextSearch::Accept accept) {
    const std::size_t found = start < 0 ? VynTextSearch::npos : search.Backward(text, start, accept);
    return found == VynTextSearch::npos ? -1 : static_cast<int>(found);
}
} // namespace

const VynTextSearch& l_VynDlgFindAndReplace::searchFor(const VynUnicodeString& pattern, bool ignoreCase) {
    // A pattern that shares the kept one's buffer is the same text without a look.
    const std::u16string_view units = pattern.View(), kept = _searchPattern.View();
    const bool same = units.data() == kept.data() && units.size() == kept.size();
    if (!_search || ignoreCase != _searchIgnoresCase || !(same || units == kept)) {
        _search = std::make_shared<const VynTextSearch>(units, ignoreCase);
        _searchPattern = pattern;
        _searchIgnoresCase = ignoreCase;
    }
    return *_search;
}

// Selects the next occurrence of the page's find-what text, downward from the end
// of the selection or upward from its start, never wrapping around; shows the
// not-found message when there is none. The editor's text is searched where it
// is, case folded while comparing, so a press costs the distance searched.
void l_VynDlgFindAndReplace::onFindNext(VynCommand*, VynNotification*, void* editor) {
    if (!editor || !_editor || !_container || (!_findFind && !_findReplace)) return;
    if (_extendedLayout && !_matchCaseFind && !_matchCaseReplace) return;
    const int page = _container->GetSelectedPage();
    VynDlgEditor* findWhat = VynDlgForPage(page, _findFind, _findReplace);
    const VynDlgCheckButton* matchCase = VynDlgForPage(page, _matchCaseFind, _matchCaseReplace);
    if (!findWhat || !matchCase) return;
    const bool upward = page == VynDlgPageFind && _up && _up->GetState() == VynDlgStateOn;

    int start = 0, end = 0;
    if (!updateFindWhat(nullptr) && _fromLine != -1 && _toLine != -1) {
        rangePositions(&start, &end);
    } else {
        _editor->GetSelection(start, end);
        if (!upward) ++start;
    }

    // The part searched: after the selection downward, before it upward, within
    // the range when the search keeps to it. A part of negative length, when the
    // selection lies outside the range, is empty: nothing is found in it.
    int from = upward ? 0 : end, to = upward ? start : _editor->GetTextLength();
    if (getSearchInAlltext(page)) {
        int rangeStart = 0, rangeEnd = 0;
        rangePositions(&rangeStart, &rangeEnd);
        from = upward ? rangeStart : start;
        to = upward ? start : rangeEnd;
    }
    if (from < 0 || to < from || from > _editor->GetTextLength()) from = to = 0;
    to = std::min(to, _editor->GetTextLength());
    // Read with the unit on either side, which tells a whole word at its edges: the
    // editor gives the part where it lies, at the cost of the part.
    const int aroundStart = std::max(from - 1, 0);
    const std::u16string_view around = _editor->GetUnits(aroundStart, to + 1 - aroundStart);
    const std::u16string_view searched = around.substr(from - aroundStart, to - from);

    const VynTextSearch& search = searchFor(findWhat->GetText(), matchCase->GetState() == VynDlgStateOff);
    const VynDlgCheckButton* matchWord = VynDlgForPage(page, _matchWordFind, _matchWordReplace);
    const bool wholeWord = matchWord && matchWord->GetState() == VynDlgStateOn;
    const int length = static_cast<int>(search.Length());

    // A rejected candidate is passed over inside the search, which then spends one
    // verification budget on the whole run (an empty pattern is never found).
    auto boundsWholeWord = [&](std::size_t found) {
        return !wholeWord || boundsWord(around, from - aroundStart + found, search.Length());
    };
    const int found = upward ? searchUp(search, searched, static_cast<int>(searched.size()), boundsWholeWord)
                             : searchDown(search, searched, 0, boundsWholeWord);
    if (found == -1) {
        warning(page);
        return;
    }
    _editor->SetSelection(from + found, from + found + length);
}
