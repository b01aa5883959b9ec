// Find next, Replace and Replace all on arbitrary texts, patterns, selections and
// option states, pressed as a user would, each checked against a plain search of
// the same text: the same occurrence selected (or the not-found message), and
// every character outside the replaced occurrences left in place.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "VynFuzz.h"
#include "VynFuzzDriver.h"
#include "support/FindReplaceFixture.h"

namespace {

using Units = std::u16string;
using Selection = std::pair<int, int>;
constexpr std::u16string_view alphabet = u"aAbB \r\n.-\u00c9\u00e9\t";
constexpr std::u16string_view delimiters = u" !@#$%^&*()-_=+[{]}\\|;:\"',<.>/?`~";

Units lowered(const Units& text, bool ignoreCase) {
    return ignoreCase ? VynFuzzUnitsOf(VynUnicodeString(std::u16string_view(text)).ToLower()) : text;
}

Selection clamped(int start, int end, int length) {
    if (start > end) std::swap(start, end);
    return {std::clamp(start, 0, length), std::clamp(end, 0, length)};
}

bool isDelimiter(char16_t c) { return delimiters.find(c) != Units::npos; }
bool boundsWord(const Units& text, std::size_t position, std::size_t length) {
    const char16_t before = position > 0 ? text[position - 1] : u' ';
    const char16_t after = position + length < text.size() ? text[position + length] : u' ';
    return (before == u'\n' || isDelimiter(before)) &&
           (after == u'\r' || after == u'\n' || isDelimiter(after));
}
bool occursAt(const Units& text, const Units& pattern, std::size_t position) {
    return position + pattern.size() <= text.size() && text.compare(position, pattern.size(), pattern) == 0;
}

// The search range: its lines (from 1, -1 while unset) and whether the page
// searches only them.
struct Range {
    int from = -1, to = -1;
    bool only = false;
};

struct Options {
    bool upward = false, ignoreCase = false, wholeWord = false;
    Range range;
};

// The part of `text` from `start` of `length` units, cut at its end; empty for a
// start outside it or a negative length.
Units part(const Units& text, long start, long length) {
    if (start < 0 || start > static_cast<long>(text.size()) || length < 0) return {};
    return text.substr(start, length);
}

// The first position and the end (without the break) of `line`, from 1, taken
// into the text's lines.
Selection linePositions(const Units& text, int line) {
    std::vector<Selection> lines;
    for (std::size_t start = 0; !text.empty();) {
        const std::size_t end = std::min(text.find(u"\r\n", start), text.size());
        lines.push_back({static_cast<int>(start), static_cast<int>(end)});
        if (end == text.size()) break;
        start = end + 2;
    }
    if (lines.empty()) return {0, 0};
    return lines[std::clamp(line, 1, static_cast<int>(lines.size())) - 1];
}

// Whether the selection holds a break before its last two units.
bool spansLines(const Units& text, Selection selection) {
    const auto [start, end] = selection;
    if (start == 0 || end == 0 || start > end) return false;
    const Units selected = text.substr(start, end - start);
    const std::size_t lineBreak = selected.find(u"\r\n");
    return lineBreak != Units::npos && lineBreak + 2 != selected.size();
}

// Downward from the end of the selection, or upward to its start (the range's
// lines standing in for a selection across lines), in the whole text or the
// range's part of it; a rejected whole-word candidate moves the search point past
// it.
std::optional<Selection> findNext(const Units& text, const Units& pattern, Selection selection,
                                  const Options& options) {
    if (pattern.empty()) return std::nullopt;
    const Range& range = options.range;
    long start = selection.first, end = selection.second;
    if (spansLines(text, selection) && range.from != -1 && range.to != -1) {
        start = linePositions(text, range.from).first;
        end = linePositions(text, range.to).second;
    } else if (!options.upward) {
        ++start;
    }
    Units searched = text;
    long base = 0;
    if (range.only) {
        const long first = linePositions(text, range.from).first, last = linePositions(text, range.to).second;
        base = options.upward ? first : start;
        searched = options.upward ? part(text, first, start - first) : part(text, start, last - start);
        if (options.upward)
            start = static_cast<long>(searched.size());
        else
            end = 0;
    }
    searched = lowered(searched, options.ignoreCase);
    const Units wanted = lowered(pattern, options.ignoreCase);
    const long length = static_cast<long>(wanted.size());
    const auto accept = [&](long position) {
        return !options.wholeWord || boundsWord(text, base + position, wanted.size());
    };
    const auto found = [&](long position) { return Selection(base + position, base + position + length); };
    if (!options.upward) {
        for (long position = end; position + length <= static_cast<long>(searched.size());) {
            if (!occursAt(searched, wanted, position)) {
                ++position;
                continue;
            }
            if (accept(position)) return found(position);
            position += length;
        }
        return std::nullopt;
    }
    for (long limit = start; limit >= length;) { // occurrences ending at or before limit
        long position = limit - length;
        while (position >= 0 && !occursAt(searched, wanted, position))
            --position;
        if (position < 0) return std::nullopt;
        if (accept(position)) return found(position);
        limit = position - 1;
    }
    return std::nullopt;
}

// Every occurrence replaced, left to right and not overlapping.
Units replaceAll(const Units& text, const Units& pattern, const Units& replacement, bool ignoreCase) {
    if (pattern.empty()) return text;
    const Units searched = lowered(text, ignoreCase), wanted = lowered(pattern, ignoreCase);
    Units result;
    std::size_t copied = 0;
    for (std::size_t found; (found = searched.find(wanted, copied)) != Units::npos;
         copied = found + wanted.size())
        result += text.substr(copied, found - copied) + replacement;
    return result + text.substr(copied);
}

// The same, line by line over the lines [first, last) (from 0): no occurrence
// spans a break.
Units replaceAllByLine(const Units& text, const Units& pattern, const Units& replacement, bool ignoreCase,
                       int first, int last) {
    Units result;
    if (text.empty()) return result;
    for (std::size_t start = 0, line = 0;; ++line) {
        const std::size_t end = std::min(text.find(u"\r\n", start), text.size());
        const Units content = text.substr(start, end - start);
        const bool inRange = static_cast<int>(line) >= first && static_cast<int>(line) < last;
        result += inRange ? replaceAll(content, pattern, replacement, ignoreCase) : content;
        if (end == text.size()) return VynFuzzEditorForm(result);
        result += u"\r\n";
        start = end + 2;
    }
}

// What the editor must show after the action, and whether the message appears.
struct Expected {
    Units text;
    Selection selection;
    bool notFound = false;
};

Expected expectFind(const Units& text, const Units& pattern, Selection selection, const Options& options) {
    const std::optional<Selection> found = findNext(text, pattern, selection, options);
    return {text, found.value_or(selection), !found};
}

Expected expectReplaceOne(const Units& text, const Units& pattern, const Units& replacement,
                          Selection selection, const Options& options) {
    if (pattern.empty()) return {text, selection};
    const auto [start, end] = selection;
    const Units selected = text.substr(start, end - start);
    if (selected == replacement ||
        lowered(selected, options.ignoreCase) != lowered(pattern, options.ignoreCase))
        return expectFind(text, pattern, selection, options);
    const Units replaced = VynFuzzEditorForm(text.substr(0, start) + replacement + text.substr(end));
    const int length = static_cast<int>(replaced.size());
    return expectFind(replaced, pattern, clamped(start, start + int(replacement.size()), length), options);
}

// Whole text at once when case counts outside range mode; otherwise line by line
// over the range's lines that lie in the text (the whole text for the others).
Expected expectReplaceAll(const Units& text, const Units& pattern, const Units& replacement,
                          Selection selection, const Options& options) {
    const Range& range = options.range;
    if (!options.ignoreCase && !range.only) {
        const Units replaced = VynFuzzEditorForm(replaceAll(text, pattern, replacement, false));
        return {replaced, clamped(selection.first, selection.second, static_cast<int>(replaced.size()))};
    }
    const int count = text.empty() ? 0 : static_cast<int>(std::count(text.begin(), text.end(), u'\n')) + 1;
    int first = 0, last = count;
    if (range.only) {
        if (range.from > 0 && range.from <= count && range.from <= range.to) first = range.from - 1;
        if (range.to > 0 && range.to <= count && range.to >= range.from) last = range.to;
    }
    return {replaceAllByLine(text, pattern, replacement, options.ignoreCase, first, last), {0, 0}};
}

enum Action { findNextAction, replaceOneAction, replaceAllAction };

struct Case {
    bool extended, lines; // lines: the editor's lines can be addressed (range rows in the extended layout)
    int typedFrom, typedTo;
    Action action;
    int page;
    Options options;
    Units text, pattern, replacement;
    int start, end;
};

Case drawCase(FuzzedDataProvider& data) {
    Case c;
    c.extended = data.ConsumeBool();
    c.lines = data.ConsumeBool();
    c.options.range.only = c.extended && c.lines && data.ConsumeBool();
    c.typedFrom = data.ConsumeIntegralInRange(-2, 12);
    c.typedTo = data.ConsumeIntegralInRange(-2, 12);
    c.action = static_cast<Action>(data.ConsumeIntegralInRange(0, 2));
    c.page = c.action == findNextAction ? data.ConsumeIntegralInRange(0, 1) : 1;
    c.options.upward = data.ConsumeBool();
    c.options.ignoreCase = data.ConsumeBool();
    c.options.wholeWord = data.ConsumeBool() && c.extended;
    c.text = VynFuzzUnits(data, 60, alphabet);
    c.pattern = VynFuzzUnits(data, 4, alphabet);
    c.replacement = VynFuzzUnits(data, 4, alphabet);
    c.start = data.ConsumeIntegralInRange(-2, 64);
    c.end = data.ConsumeIntegralInRange(-2, 64);
    return c;
}

void setCheck(VynDlgCheckButton* check, bool on) {
    if (check && (check->GetState() == VynDlgStateOn) != on) VynUser::Toggle(check);
}

struct Prefix {
    const char* page;
    const char* field;
    const char* suffix; // of the range rows' names
};

VynUnicodeString number(int value) { return VynUnicodeString().BuildFromNum(value); }

// The user sets the range rows: current lines, the from and to lines typed, and
// back to all lines unless the case searches the range only. The range is then
// what the fields show, in order.
Range setRange(FindReplaceFixture& fixture, const Prefix& prefix, const Case& c) {
    const auto named = [&](const char* name) { return std::string(name) + prefix.suffix; };
    VynUser::Check(fixture.Find<VynDlgRadioButton>(named("current").c_str()));
    auto* from = fixture.Find<VynDlgEditor>(named("from").c_str());
    auto* to = fixture.Find<VynDlgEditor>(named("to").c_str());
    VynUser::Type(from, number(c.typedFrom));
    VynUser::Type(to, number(c.typedTo));
    if (!c.options.range.only) VynUser::Check(fixture.Find<VynDlgRadioButton>(named("all").c_str()));
    const int first = from->GetIntegerValue(), last = to->GetIntegerValue();
    return {std::min(first, last), std::max(first, last), c.options.range.only};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static VynFuzzOkDriver spy;
    FuzzedDataProvider data(bytes, size);
    const Case c = drawCase(data);
    // Made and gone within the run, so that the engine's leak check finds the
    // blocks balanced and does not need to look.
    FindReplaceFixture made;
    FindReplaceFixture* const fixture = &made;

    fixture->UseExtendedLayout(c.extended);
    VynDlgEditor* editor = fixture->MakeEditor(c.lines ? kFullEditor : kMultiLine, "");
    editor->SetText(VynUnicodeString(std::u16string_view(c.text)), 0);
    fixture->OpenDialog(c.page == 0 ? kFirstFind : kFirstReplace);
    const Prefix prefix = c.page == 0 ? Prefix{"pageFind/", "pageFind/findFind", "Find"}
                                      : Prefix{"pageReplace/", "findReplace", "Replace"};
    const auto widget = [&](const char* name) { return std::string(prefix.page) + name; };
    VynUser::Type(fixture->Find<VynDlgEditor>(prefix.field),
                  VynUnicodeString(std::u16string_view(c.pattern)));
    VynUser::Type(fixture->Find<VynDlgEditor>("replaceReplace"),
                  VynUnicodeString(std::u16string_view(c.replacement)));
    setCheck(fixture->Find<VynDlgCheckButton>(widget("matchCase").c_str()), !c.options.ignoreCase);
    setCheck(fixture->Find<VynDlgCheckButton>(widget("matchWord").c_str()), c.options.wholeWord);
    VynUser::Check(fixture->Find<VynDlgRadioButton>(c.options.upward ? "up" : "down"));
    Options options = c.options;
    if (c.extended && c.lines) options.range = setRange(*fixture, prefix, c);
    editor->SetSelection(c.start, c.end);

    // What the widgets now hold, as the dialog reads them.
    const Units text = VynFuzzUnitsOf(editor->GetText());
    const Units pattern = VynFuzzUnitsOf(fixture->Find<VynDlgEditor>(prefix.field)->GetText());
    const Units replacement = VynFuzzUnitsOf(fixture->Find<VynDlgEditor>("replaceReplace")->GetText());
    Selection selection;
    editor->GetSelection(selection.first, selection.second);
    options.upward = options.upward && c.page == 0;

    Expected expected;
    const int boxesBefore = spy.displays;
    switch (c.action) {
    case findNextAction:
        expected = expectFind(text, pattern, selection, options);
        VynUser::Press(fixture->Find<VynDlgPushButton>(widget("next").c_str()));
        break;
    case replaceOneAction:
        expected = expectReplaceOne(text, pattern, replacement, selection, options);
        VynUser::Press(fixture->Find<VynDlgPushButton>("replaceOne"));
        break;
    case replaceAllAction:
        expected = expectReplaceAll(text, pattern, replacement, selection, options);
        VynUser::Press(fixture->Find<VynDlgPushButton>("replaceAll"));
        break;
    }
    Selection now;
    editor->GetSelection(now.first, now.second);
    VYN_FUZZ_ASSERT(VynFuzzUnitsOf(editor->GetText()) == expected.text);
    VYN_FUZZ_ASSERT(now == expected.selection);
    VYN_FUZZ_ASSERT((spy.displays > boxesBefore) == expected.notFound);
    fixture->RunLoop(); // the message box goes
    return 0;
}
