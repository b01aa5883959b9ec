// Find next over a large editor text, pressed as the user presses it.
//
// A whole-text scan (the only occurrences at the very top and bottom) against glibc
// memmem over the same bytes, in both directions and case modes, and with whole
// words against the same scan without; then a press whose occurrence lies 1,000
// characters from the caret, which must cost the same whatever the text's size.
#include <cstring>

#include "BenchSupport.h"

namespace {

using bench::FindDialog;

constexpr std::u16string_view needle = u"needle";
constexpr int nearDistance = 1000;

// "needle" as the first and the last word of the text.
FindDialog& ScanDialog() {
    static FindDialog* dialog = [] {
        std::u16string text = bench::WordText(bench::LargeTextCharacters());
        bench::PutWord(text, 0, needle);
        bench::PutWord(text, text.size() - needle.size(), needle);
        return new FindDialog(std::move(text));
    }();
    return *dialog;
}

// "needle" 1,000 characters before and after the middle of the text.
int Middle() { return static_cast<int>(bench::LargeTextCharacters() / 2); }

FindDialog& NearDialog() {
    static FindDialog* dialog = [] {
        std::u16string text = bench::WordText(bench::LargeTextCharacters());
        bench::PutWord(text, Middle() + nearDistance, needle);
        bench::PutWord(text, Middle() - nearDistance - needle.size(), needle);
        return new FindDialog(std::move(text));
    }();
    return *dialog;
}

void Type(FindDialog& dialog, std::u16string_view what) {
    VynUser::Type(dialog.Find<VynDlgEditor>("pageFind/findFind"), VynUnicodeString(what));
}

// Presses "next" from the caret at `caret` until the run ends; the occurrence
// found must start at `expected`.
void Presses(benchmark::State& state, FindDialog& dialog, int caret, int expected) {
    Type(dialog, needle);
    auto* next = dialog.Find<VynDlgPushButton>("pageFind/next");
    for (auto _ : state) {
        VynUser::Select(dialog.editor, caret, caret);
        VynUser::Press(next);
    }
    bench::ExpectSelection(state, dialog.editor, expected, expected + static_cast<int>(needle.size()));
}

void ScanDown(benchmark::State& state, bool matchCase) {
    FindDialog& dialog = ScanDialog();
    bench::SetFindOptions(dialog, false, matchCase, false);
    const int length = dialog.editor->GetText().GetLengthInChar();
    Presses(state, dialog, 1, length - static_cast<int>(needle.size())); // past the first word
}

// With whole words and without, in turns: the same scan, the delimiter test added.
void ScanDownWholeWord(benchmark::State& state) {
    FindDialog& dialog = ScanDialog();
    bench::SetFindOptions(dialog, false, true, false);
    Type(dialog, needle);
    auto* next = dialog.Find<VynDlgPushButton>("pageFind/next");
    auto* word = dialog.Find<VynDlgCheckButton>("pageFind/matchWord");
    auto press = [&](bool wholeWord) {
        bench::SetCheck(word, wholeWord);
        VynUser::Select(dialog.editor, 1, 1);
        VynUser::Press(next);
    };
    bench::Paired(
        state, [&] { press(true); }, [&] { press(false); });
    const int length = dialog.editor->GetText().GetLengthInChar();
    bench::ExpectSelection(state, dialog.editor, length - static_cast<int>(needle.size()), length);
}

void ScanUp(benchmark::State& state, bool matchCase) {
    FindDialog& dialog = ScanDialog();
    bench::SetFindOptions(dialog, true, matchCase, false);
    Presses(state, dialog, dialog.editor->GetText().GetLengthInChar() - 1, 0);
}

// glibc's memmem over the bytes of the same text, for the bytes of the pattern.
void Memmem(benchmark::State& state) {
    const VynUnicodeString text = ScanDialog().editor->GetText();
    const std::u16string_view units = text.View().substr(1); // as the downward press, after the first unit
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(units.data(), units.size() * 2, needle.data(), needle.size() * 2));
}

void Near(benchmark::State& state, bool up, bool matchCase) {
    FindDialog& dialog = NearDialog();
    bench::SetFindOptions(dialog, up, matchCase, false);
    const int expected =
        up ? Middle() - nearDistance - static_cast<int>(needle.size()) : Middle() + nearDistance;
    Presses(state, dialog, Middle(), expected);
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("find.scan.memmem", Memmem);
    RegisterBenchmark("find.scan.down.case", ScanDown, true);
    RegisterBenchmark("find.scan.down.nocase", ScanDown, false);
    RegisterBenchmark("find.scan.up.case", ScanUp, true);
    RegisterBenchmark("find.scan.up.nocase", ScanUp, false);
    RegisterBenchmark("find.scan.down.case.word", ScanDownWholeWord)->UseManualTime();
    RegisterBenchmark("find.near.down.case", Near, false, true);
    RegisterBenchmark("find.near.down.nocase", Near, false, false);
    RegisterBenchmark("find.near.up.case", Near, true, true);
    RegisterBenchmark("find.near.up.nocase", Near, true, false);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
