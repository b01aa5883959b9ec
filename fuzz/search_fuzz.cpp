// Find next, Replace and Replace all on arbitrary texts, patterns, selections and
// option states, pressed as a user would, each checked against a plain search of
// the same text: the same occurrence selected (or the not-found message), and
// every character outside the replaced occurrences left in place.
#include <algorithm>
#include <optional>
#include <string>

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

struct Options {
    bool upward = false, ignoreCase = false, wholeWord = false;
};

// Downward from the end of the selection, or upward to its start; a rejected
// whole-word candidate moves the search point past it.
std::optional<Selection> findNext(const Units& text, const Units& pattern, Selection selection,
                                  const Options& options) {
    if (pattern.empty()) return std::nullopt;
    const Units searched = lowered(text, options.ignoreCase), wanted = lowered(pattern, options.ignoreCase);
    const auto accept = [&](long position) {
        return !options.wholeWord || boundsWord(text, position, wanted.size());
    };
    const long length = static_cast<long>(wanted.size());
    if (!options.upward) {
        for (long position = selection.second; position + length <= static_cast<long>(searched.size());) {
            if (!occursAt(searched, wanted, position)) {
                ++position;
                continue;
            }
            if (accept(position)) return Selection(position, position + length);
            position += length;
        }
        return std::nullopt;
    }
    for (long limit = selection.first; limit >= length;) { // occurrences ending at or before limit
        long position = limit - length;
        while (position >= 0 && !occursAt(searched, wanted, position))
            --position;
        if (position < 0) return std::nullopt;
        if (accept(position)) return Selection(position, position + length);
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

// The same, line by line: no occurrence spans a break.
Units replaceAllByLine(const Units& text, const Units& pattern, const Units& replacement) {
    Units result;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(u"\r\n", start), text.size());
        result += replaceAll(text.substr(start, end - start), pattern, replacement, true);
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

Expected expectReplaceAll(const Units& text, const Units& pattern, const Units& replacement,
                          Selection selection, const Options& options) {
    if (!options.ignoreCase) {
        const Units replaced = VynFuzzEditorForm(replaceAll(text, pattern, replacement, false));
        return {replaced, clamped(selection.first, selection.second, static_cast<int>(replaced.size()))};
    }
    return {replaceAllByLine(text, pattern, replacement), {0, 0}};
}

enum Action { findNextAction, replaceOneAction, replaceAllAction };

struct Case {
    bool extended;
    Action action;
    int page;
    Options options;
    Units text, pattern, replacement;
    int start, end;
};

Case drawCase(FuzzedDataProvider& data) {
    Case c;
    c.extended = data.ConsumeBool();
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
};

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
    VynDlgEditor* editor = fixture->MakeEditor(kMultiLine, "");
    editor->SetText(VynUnicodeString(std::u16string_view(c.text)), 0);
    fixture->OpenDialog(c.page == 0 ? kFirstFind : kFirstReplace);
    const Prefix prefix =
        c.page == 0 ? Prefix{"pageFind/", "pageFind/findFind"} : Prefix{"pageReplace/", "findReplace"};
    const auto widget = [&](const char* name) { return std::string(prefix.page) + name; };
    VynUser::Type(fixture->Find<VynDlgEditor>(prefix.field),
                  VynUnicodeString(std::u16string_view(c.pattern)));
    VynUser::Type(fixture->Find<VynDlgEditor>("replaceReplace"),
                  VynUnicodeString(std::u16string_view(c.replacement)));
    setCheck(fixture->Find<VynDlgCheckButton>(widget("matchCase").c_str()), !c.options.ignoreCase);
    setCheck(fixture->Find<VynDlgCheckButton>(widget("matchWord").c_str()), c.options.wholeWord);
    VynUser::Check(fixture->Find<VynDlgRadioButton>(c.options.upward ? "up" : "down"));
    editor->SetSelection(c.start, c.end);

    // What the widgets now hold, as the dialog reads them.
    const Units text = VynFuzzUnitsOf(editor->GetText());
    const Units pattern = VynFuzzUnitsOf(fixture->Find<VynDlgEditor>(prefix.field)->GetText());
    const Units replacement = VynFuzzUnitsOf(fixture->Find<VynDlgEditor>("replaceReplace")->GetText());
    Selection selection;
    editor->GetSelection(selection.first, selection.second);
    Options options = c.options;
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
