// Replace all and Replace as the user presses them, against plain loops.
//
// Replace all on a text of many short lines, one occurrence each, and on one long
// line full of occurrences, against a plain per-line loop that builds the new lines
// into a new vector (on the one long line, that is one pass over it). Replace on a
// large text against the edit itself: the same change made to a string of the same
// size.
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::FindDialog;

constexpr std::u16string_view word = u"word", term = u"term";

const std::u16string& LinesText() {
    static const std::u16string text = bench::NumberedLines(bench::ManyLines());
    return text;
}

// One line of 10 characters per occurrence.
const std::u16string& LongLineText() {
    static const std::u16string text = [] {
        std::u16string line;
        for (std::size_t i = 0; i < bench::Scaled(1'000'000, 100'000); ++i)
            line += u"word abcde";
        return line;
    }();
    return text;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::u16string_view::npos) return lines;
        start = end + 2;
    }
}

void PlainLoop(benchmark::State& state, const std::u16string& text) {
    const std::vector<std::u16string> lines = SplitLines(text);
    for (auto _ : state) {
        std::vector<std::u16string> replaced;
        replaced.reserve(lines.size());
        for (const std::u16string& line : lines) {
            std::u16string result;
            std::size_t from = 0;
            for (std::size_t found = line.find(word); found != std::u16string::npos;
                 found = line.find(word, from)) {
                result.append(line, from, found - from).append(term);
                from = found + word.size();
            }
            result.append(line, from);
            replaced.push_back(std::move(result));
        }
        benchmark::DoNotOptimize(replaced.data());
    }
}

void SetReplaceFields(FindDialog& dialog, std::u16string_view what, std::u16string_view with) {
    VynUser::Type(dialog.Find<VynDlgEditor>("findReplace"), VynUnicodeString(what));
    VynUser::Type(dialog.Find<VynDlgEditor>("replaceReplace"), VynUnicodeString(with));
}

// Replace all from the original text each time; the result must hold no `word`.
void ReplaceAll(benchmark::State& state, const std::u16string& text, bool matchCase) {
    static FindDialog* dialog = new FindDialog(u"", 1);
    const VynUnicodeString original(text);
    SetReplaceFields(*dialog, word, term);
    bench::SetCheck(dialog->Find<VynDlgCheckButton>("pageReplace/matchCase"), matchCase);
    auto* all = dialog->Find<VynDlgPushButton>("replaceAll");
    for (auto _ : state) {
        state.PauseTiming();
        dialog->editor->SetText(original, 0);
        state.ResumeTiming();
        VynUser::Press(all);
    }
    if (dialog->editor->GetText().FindPosition(VynUnicodeString(word), 0) != -1)
        state.SkipWithError("not replaced");
}

// Replace on the occurrence in the middle of a large text, each press undoing the
// one before: "needle" becomes "pin", then "pin" becomes "needle". Find next then
// selects the next occurrence of what was replaced, "needle" 2,000 characters
// further, "pin" 3,000.
constexpr std::u16string_view needle = u"needle", pin = u"pin";
std::size_t Middle() { return bench::LargeTextCharacters() / 2; }

std::u16string ReplaceOneText() {
    std::u16string text = bench::WordText(bench::LargeTextCharacters());
    bench::PutWord(text, Middle(), needle);
    bench::PutWord(text, Middle() + 2000, needle);
    bench::PutWord(text, Middle() + 3000, pin);
    return text;
}

void ReplaceOne(benchmark::State& state) {
    static FindDialog* dialog = new FindDialog(ReplaceOneText(), 1);
    auto* replace = dialog->Find<VynDlgPushButton>("replaceOne");
    const int at = static_cast<int>(Middle());
    bench::SetCheck(dialog->Find<VynDlgCheckButton>("pageReplace/matchCase"), true);
    bool restored = true;
    for (auto _ : state) {
        const std::u16string_view from = restored ? needle : pin, to = restored ? pin : needle;
        SetReplaceFields(*dialog, from, to);
        VynUser::Select(dialog->editor, at, at + static_cast<int>(from.size()));
        VynUser::Press(replace);
        restored = !restored;
    }
    if (!restored) {
        SetReplaceFields(*dialog, pin, needle);
        VynUser::Select(dialog->editor, at, at + static_cast<int>(pin.size()));
        VynUser::Press(replace);
    }
    bench::ExpectSelection(state, dialog->editor, at + 3000, at + 3000 + static_cast<int>(pin.size()));
}

// The same edits on a string of the same size.
void ReplaceOneEdit(benchmark::State& state) {
    static std::u16string text = ReplaceOneText();
    bool restored = true;
    for (auto _ : state) {
        if (restored)
            text.replace(Middle(), needle.size(), pin);
        else
            text.replace(Middle(), pin.size(), needle);
        restored = !restored;
        benchmark::DoNotOptimize(text.data());
    }
    if (!restored) text.replace(Middle(), pin.size(), needle);
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("replace.lines.loop", PlainLoop, LinesText())->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.lines.all.case", ReplaceAll, LinesText(), true)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.lines.all.nocase", ReplaceAll, LinesText(), false)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.longline.loop", PlainLoop, LongLineText())->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.longline.all.case", ReplaceAll, LongLineText(), true)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.longline.all.nocase", ReplaceAll, LongLineText(), false)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.one", ReplaceOne);
    RegisterBenchmark("replace.one.edit", ReplaceOneEdit);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
