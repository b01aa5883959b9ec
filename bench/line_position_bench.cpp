// Line and position conversions on an editor of many lines, as the user meets
// them: Goto line near the end, the idle tick after the selection moved (and when
// nothing changed), typing a line into the range row, and checking its
// current-lines radio. Each must cost well under a walk over the lines.
#include <algorithm>
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::FindDialog;

FindDialog& LinesDialog() {
    static FindDialog* dialog = new FindDialog(bench::NumberedLines(bench::ManyLines()));
    return *dialog;
}

int FarLine() { return bench::ManyLines() * 9 / 10; } // line 900,000 of 1,000,000

void GotoLine(benchmark::State& state) {
    FindDialog& dialog = LinesDialog();
    VynUser::SelectTab(dialog.Find<VynDlgTabContainer>("container"), 2);
    VynUser::Type(dialog.Find<VynDlgEditor>("line"), VynUnicodeString(std::to_string(FarLine()).c_str()));
    auto* go = dialog.Find<VynDlgPushButton>("go");
    for (auto _ : state)
        VynUser::Press(go);
    const int start = dialog.editor->GetLineStart(FarLine() - 1);
    bench::ExpectSelection(state, dialog.editor, start, start + dialog.editor->GetLineLength(FarLine() - 1));
}

// The Find page in current-lines mode, so the idle handler follows the selection.
void CurrentLines(FindDialog& dialog) {
    VynUser::SelectTab(dialog.Find<VynDlgTabContainer>("container"), 0);
    VynUser::Check(dialog.Find<VynDlgRadioButton>("currentFind"));
}

// Two selections over several lines near the end, taken in turn.
void IdleAfterSelectionChange(benchmark::State& state) {
    FindDialog& dialog = LinesDialog();
    CurrentLines(dialog);
    const int far = dialog.editor->GetLineStart(FarLine());
    int turn = 0;
    for (auto _ : state) {
        VynUser::Select(dialog.editor, far + 3, far + 200 + (++turn & 1));
        FindDialog::Application().RunLoopStep();
    }
    if (dialog.Find<VynDlgEditor>("pageFind/fromFind")->GetIntegerValue() != FarLine() + 1)
        state.SkipWithError("range not followed");
}

void IdleWithoutChange(benchmark::State& state) {
    FindDialog& dialog = LinesDialog();
    CurrentLines(dialog);
    FindDialog::Application().RunLoopStep();
    for (auto _ : state)
        FindDialog::Application().RunLoopStep();
}

// Typing the to line of the range selects the range's lines (two line positions).
void TypeRangeLine(benchmark::State& state) {
    FindDialog& dialog = LinesDialog();
    CurrentLines(dialog);
    auto* to = dialog.Find<VynDlgEditor>("pageFind/toFind");
    const VynUnicodeString lines[] = {std::to_string(FarLine()).c_str(),
                                      std::to_string(FarLine() + 1).c_str()};
    int turn = 0;
    for (auto _ : state)
        VynUser::Type(to, lines[++turn & 1]);
}

// The current-lines radio takes the range from the selection (two line numbers).
void CheckCurrentLines(benchmark::State& state) {
    FindDialog& dialog = LinesDialog();
    VynUser::SelectTab(dialog.Find<VynDlgTabContainer>("container"), 0);
    auto* all = dialog.Find<VynDlgRadioButton>("allFind");
    auto* current = dialog.Find<VynDlgRadioButton>("currentFind");
    const int far = dialog.editor->GetLineStart(FarLine());
    for (auto _ : state) {
        state.PauseTiming();
        VynUser::Check(all);
        VynUser::Select(dialog.editor, far, far + 100);
        state.ResumeTiming();
        VynUser::Check(current);
    }
}

// Loading an editor line by line, as Replace all writes lines back (ClearLine(-1),
// then SetLine per line), in turns with appending the same lines to one string.
void LoadLines(benchmark::State& state) {
    static const std::vector<VynUnicodeString> lines = [] {
        std::vector<VynUnicodeString> split;
        const VynUnicodeString text(bench::NumberedLines(bench::ManyLines()));
        for (std::size_t start = 0; start <= text.View().size();) {
            const std::size_t end = std::min(text.View().find(u"\r\n", start), text.View().size());
            split.emplace_back(text.View().substr(start, end - start));
            start = end + 2;
        }
        return split;
    }();
    FindDialog& dialog = LinesDialog();
    auto load = [&] {
        dialog.editor->ClearLine(-1);
        for (const VynUnicodeString& line : lines)
            dialog.editor->SetLine(line, -1);
    };
    auto append = [&] {
        std::u16string text;
        for (const VynUnicodeString& line : lines) {
            if (!text.empty()) text += u"\r\n";
            text += line.View();
        }
        benchmark::DoNotOptimize(text.data());
    };
    bench::Paired(state, load, append);
    if (dialog.editor->GetLineCount() != bench::ManyLines()) state.SkipWithError("lines lost");
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("lines.goto", GotoLine);
    RegisterBenchmark("lines.load", LoadLines)->UseManualTime();
    RegisterBenchmark("lines.idle.changed", IdleAfterSelectionChange);
    RegisterBenchmark("lines.idle.same", IdleWithoutChange);
    RegisterBenchmark("lines.range.typed", TypeRangeLine);
    RegisterBenchmark("lines.radio.current", CheckCurrentLines);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
