// Replace all and Replace as the user presses them, each press timed in turns
// with its anchor on the same text (BenchSupport.h Paired).
//
// Replace all on a text of many short lines, one occurrence each, and on one long
// line full of occurrences, against one loop that builds the replaced text into
// one buffer; the presses alternate "word" to "terms" (a longer replacement) and
// back, and so does the anchor. In range mode, 10 lines in the middle of the many
// lines, against the same loop over those 10 lines plus 1 ms. Replace on a large
// text against the edit itself, the same change made to a string of the same
// size, plus 1 ms.
#include <string_view>

#include "BenchSupport.h"

namespace {

using bench::FindDialog;

constexpr std::u16string_view word = u"word", longer = u"terms";

std::u16string LinesText() { return bench::NumberedLines(bench::ManyLines()); }

// One line of 10 characters per occurrence.
std::u16string LongLineText() {
    std::u16string line;
    for (std::size_t i = 0; i < bench::Scaled(1'000'000, 100'000); ++i)
        line += u"word abcde";
    return line;
}

// The anchor: `text` with every `from` made `to`, built into one buffer.
std::u16string Replaced(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
    std::u16string result;
    result.reserve(text.size() + text.size() / 4);
    std::size_t copied = 0;
    for (std::size_t found = text.find(from); found != std::u16string_view::npos;
         found = text.find(from, copied)) {
        result.append(text.substr(copied, found - copied)).append(to);
        copied = found + from.size();
    }
    result.append(text.substr(copied));
    return result;
}

void SetReplaceFields(FindDialog& dialog, std::u16string_view what, std::u16string_view with) {
    VynUser::Type(dialog.Find<VynDlgEditor>("findReplace"), VynUnicodeString(what));
    VynUser::Type(dialog.Find<VynDlgEditor>("replaceReplace"), VynUnicodeString(with));
}

// Each pair turns "word" into "terms" or back, by Replace all in the editor and
// by `anchor`(what, with).
template <class Anchor>
void AlternatelyReplaceAll(benchmark::State& state, FindDialog& dialog, Anchor anchor) {
    auto* all = dialog.Find<VynDlgPushButton>("replaceAll");
    bool toLonger = true;
    auto what = [&] { return toLonger ? word : longer; };
    auto with = [&] { return toLonger ? longer : word; };
    bench::Paired(
        state,
        [&] {
            SetReplaceFields(dialog, what(), with());
            VynUser::Press(all);
        },
        [&] {
            anchor(what(), with());
            toLonger = !toLonger;
        });
}

// The whole text, against the anchor's loop over a string of it; the editor must
// end with the anchor's text.
void ReplaceAll(benchmark::State& state, std::u16string (*make)(), bool matchCase) {
    std::u16string expected = make();
    FindDialog dialog(expected, 1);
    bench::SetCheck(dialog.Find<VynDlgCheckButton>("pageReplace/matchCase"), matchCase);
    AlternatelyReplaceAll(state, dialog, [&](std::u16string_view what, std::u16string_view with) {
        expected = Replaced(expected, what, with);
    });
    if (dialog.editor->GetText().View() != expected) state.SkipWithError("not the anchor's text");
}

// The 10 lines from the middle on, chosen in the range fields, against the same
// replacements in a string of those lines.
void ReplaceAllInRange(benchmark::State& state) {
    const std::u16string text = LinesText();
    FindDialog dialog(text, 1);
    bench::SetCheck(dialog.Find<VynDlgCheckButton>("pageReplace/matchCase"), true);
    VynUser::Check(dialog.Find<VynDlgRadioButton>("currentReplace"));
    const int from = bench::ManyLines() / 2;
    VynUser::Type(dialog.Find<VynDlgEditor>("fromReplace"),
                  VynUnicodeString(std::to_string(from + 1).c_str()));
    VynUser::Type(dialog.Find<VynDlgEditor>("toReplace"),
                  VynUnicodeString(std::to_string(from + 10).c_str()));
    const std::size_t start = dialog.editor->GetLineStart(from);
    const std::size_t end = dialog.editor->GetLineStart(from + 9) + dialog.editor->GetLineLength(from + 9);
    std::u16string lines = text.substr(start, end - start);
    AlternatelyReplaceAll(state, dialog, [&](std::u16string_view what, std::u16string_view with) {
        lines = Replaced(lines, what, with);
    });
    if (dialog.editor->GetText().View() != text.substr(0, start) + lines + text.substr(end))
        state.SkipWithError("not the lines replaced");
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
    FindDialog dialog(ReplaceOneText(), 1);
    auto* replace = dialog.Find<VynDlgPushButton>("replaceOne");
    const int at = static_cast<int>(Middle());
    bench::SetCheck(dialog.Find<VynDlgCheckButton>("pageReplace/matchCase"), true);
    bool restored = true;
    // A press costs what it changes, the anchor the move of half the text. The
    // anchor's copy is edited both ways in turn, as the presses it times are.
    std::u16string anchorText = ReplaceOneText();
    const auto edit = [&] {
        anchorText.replace(Middle(), (restored ? needle : pin).size(), restored ? pin : needle);
        restored = !restored;
        benchmark::DoNotOptimize(anchorText.data());
    };
    bench::PairedNowAndThen(
        state,
        [&] {
            const std::u16string_view from = restored ? needle : pin, to = restored ? pin : needle;
            SetReplaceFields(dialog, from, to);
            VynUser::Select(dialog.editor, at, at + static_cast<int>(from.size()));
            VynUser::Press(replace);
        },
        edit, [&] { restored = !restored; });
    // Find next selected the next occurrence of what the last press replaced.
    const int next = restored ? 3000 : 2000 - 3, length = static_cast<int>((restored ? pin : needle).size());
    bench::ExpectSelection(state, dialog.editor, at + next, at + next + length);
    std::u16string edited = ReplaceOneText();
    if (!restored) edited.replace(Middle(), needle.size(), pin);
    if (dialog.editor->GetText().View() != edited) state.SkipWithError("not the edited text");
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("replace.lines.all.case", ReplaceAll, LinesText, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.lines.all.nocase", ReplaceAll, LinesText, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.longline.all.case", ReplaceAll, LongLineText, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.longline.all.nocase", ReplaceAll, LongLineText, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("replace.range", ReplaceAllInRange)->UseManualTime();
    RegisterBenchmark("replace.one", ReplaceOne)->UseManualTime()->Iterations(bench::nowAndThenIterations);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
