// One Find next over a large editor text, pressed as the user presses it, against
// one plain pass over the same text (a search with std::u16string_view::find), so
// the cost can be read in passes. The only occurrence is on the last line.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

#include "VynApplication.h"
#include "VynCommand.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {
constexpr std::uint64_t editorStyle = 0x40000000 | 0x80000;

// About `megabytes` MB of 80-character lines, "needle" on the last one.
std::string largeText(int megabytes) {
    const std::string line = std::string(78, 'x') + "\r\n";
    std::string text;
    text.reserve(static_cast<std::size_t>(megabytes) << 20);
    while (text.size() < (static_cast<std::size_t>(megabytes) << 20))
        text += line;
    return text + "the needle";
}

struct Dialog {
    explicit Dialog(const std::string& text, bool ignoreCase) {
        setenv("VynDlgFindAndReplaceNew", "1", 1);
        host->SetVisibility(VynDlgShow);
        editor->SetText(text.c_str(), 0);
        dialog->Build();
        VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "pageFind/findFind"), "needle");
        if (!ignoreCase) VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(dialog, "pageFind/matchCase"));
        next = VynDlgFind<VynDlgPushButton>(dialog, "pageFind/next");
    }
    ~Dialog() {
        delete host;
        VynCommand::RunDelayedDestructions();
    }

    VynInteractiveApplication application{"bench"};
    VynDlgDialog* host = new VynDlgDialog(&application, "host", 0);
    VynDlgEditor* editor = new VynDlgEditor(host, "editor", editorStyle);
    VynDlgFindAndReplace* dialog = new VynDlgFindAndReplace(editor, "find", 0);
    VynDlgPushButton* next = nullptr;
};

void FindNext(benchmark::State& state) {
    Dialog dialog(largeText(static_cast<int>(state.range(0))), state.range(1) != 0);
    for (auto _ : state) {
        VynUser::Select(dialog.editor, 0, 0);
        VynUser::Press(dialog.next);
    }
    int start = 0, end = 0;
    dialog.editor->GetSelection(start, end);
    if (end - start != 6) state.SkipWithError("needle not found");
    state.SetBytesProcessed(state.iterations() * state.range(0) << 20);
}
BENCHMARK(FindNext)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"MB", "ignoreCase"})
    ->Unit(benchmark::kMillisecond);

void OnePass(benchmark::State& state) {
    const std::string text = largeText(static_cast<int>(state.range(0)));
    const std::u16string units(text.begin(), text.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(std::u16string_view(units).find(u"needle"));
    state.SetBytesProcessed(state.iterations() * state.range(0) << 20);
}
BENCHMARK(OnePass)->Arg(1)->Arg(10)->ArgNames({"MB"})->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
