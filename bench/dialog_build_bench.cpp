// Building each dialog of the library with its resource texts, and drawing it.
// The find dialog is built on an editor holding a large text with the caret at
// its end, in both layouts.
#include "BenchSupport.h"
#include "VynCommand.h"
#include "VynDlgRender.h"
#include "VynDlgStdFile.h"

namespace {

VynDlgDialog* Host() {
    static VynDlgDialog* host = [] {
        auto* shown = new VynDlgDialog(&bench::FindDialog::Application(), "host", 0);
        shown->SetVisibility(VynDlgShow);
        return shown;
    }();
    return host;
}

VynDlgEditor* LargeEditor() {
    static VynDlgEditor* editor = [] {
        auto* large = new VynDlgEditor(Host(), "editor", bench::fullEditor);
        large->SetText(VynUnicodeString(bench::WordText(bench::LargeTextCharacters())), 0);
        const int end = large->GetText().GetLengthInChar();
        large->SetSelection(end, end);
        return large;
    }();
    return editor;
}

VynDlgFindAndReplace* BuildFind(bool extended) {
    if (extended)
        setenv("VynDlgFindAndReplaceNew", "1", 1);
    else
        unsetenv("VynDlgFindAndReplaceNew");
    auto* dialog = new VynDlgFindAndReplace(LargeEditor(), "find", 0);
    dialog->Build();
    return dialog;
}

VynListValVynUnicodeString Extensions() {
    VynListValVynUnicodeString extensions;
    for (const char* extension : {"txt", "log", "cpp", "h", "igs", "stp", "wrl"})
        extensions.Append(extension);
    return extensions;
}

VynDlgStdFile* BuildFile() {
    auto* file = new VynDlgStdFile(Host(), "file", 0, Extensions());
    if (auto* letter = dynamic_cast<l_VynDlgFile*>(file->GetLetterObject())) letter->Build();
    return file;
}

template <class Make> void Build(benchmark::State& state, Make make) {
    for (auto _ : state) {
        VynDialog* dialog = make();
        state.PauseTiming();
        delete dialog;
        VynCommand::RunDelayedDestructions();
        state.ResumeTiming();
    }
}

template <class Make> void Render(benchmark::State& state, Make make) {
    VynDialog* dialog = make();
    for (auto _ : state)
        benchmark::DoNotOptimize(VynDlgRender(*dialog));
    delete dialog;
    VynCommand::RunDelayedDestructions();
}

auto classic = [] { return BuildFind(false); };
auto extended = [] { return BuildFind(true); };

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("dialog.build.find.classic", Build<decltype(classic)>, classic);
    RegisterBenchmark("dialog.build.find.extended", Build<decltype(extended)>, extended);
    RegisterBenchmark("dialog.build.stdfile", Build<decltype(&BuildFile)>, &BuildFile);
    RegisterBenchmark("dialog.render.find.classic", Render<decltype(classic)>, classic);
    RegisterBenchmark("dialog.render.find.extended", Render<decltype(extended)>, extended);
    RegisterBenchmark("dialog.render.stdfile", Render<decltype(&BuildFile)>, &BuildFile);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
