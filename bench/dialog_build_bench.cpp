// Building each dialog of the library with its resource texts, and drawing it
// (the login panel keeps its dialog to itself: it is built, not drawn).
// The find dialog is built on an editor holding a large text with the caret at
// its end, in both layouts.
#include "BenchSupport.h"
#include "VynBasicAuthenticationPanel.h"
#include "VynCommand.h"
#include "VynDlgCalendar.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgRender.h"
#include "VynDlgStdFile.h"
#include "VynDlgToolsOptionsFrame.h"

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

VynDlgCalendar* BuildCalendar() {
    auto* calendar = new VynDlgCalendar(Host(), "calendar", 0);
    calendar->Build();
    return calendar;
}

VynDlgDirectoryConcatenation* BuildDirectories() {
    auto* directories = new VynDlgDirectoryConcatenation(Host(), "directories", 0);
    directories->SetConcatenatedPath("/usr/local/bin:/usr/bin:/bin");
    directories->Build();
    return directories;
}

// An options page holding the frame.
VynDlgDialog* BuildOptionsPage() {
    auto* page = new VynDlgDialog(&bench::FindDialog::Application(), "page", 0);
    new VynDlgToolsOptionsFrame(page, "toolsOptions", "I_Tools", 0);
    page->Build();
    return page;
}

// The panel is built when it is shown; without a modal driver the display
// returns at once.
void BuildLoginPanel(benchmark::State& state) {
    for (auto _ : state) {
        VynBasicAuthenticationPanel panel;
        panel.SetTitle("Sign in");
        panel.AddLabelAndEditor("User", "", 20, 0);
        panel.AddLabelAndEditor("Password", "", 20, 1);
        panel.AddCheckButton("Remember me", 0x80000);
        VynUnicodeString user, password;
        benchmark::DoNotOptimize(panel.WaitAuthentication(user, password));
    }
    VynCommand::RunDelayedDestructions();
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
    RegisterBenchmark("dialog.build.calendar", Build<decltype(&BuildCalendar)>, &BuildCalendar);
    RegisterBenchmark("dialog.build.directories", Build<decltype(&BuildDirectories)>, &BuildDirectories);
    RegisterBenchmark("dialog.build.options", Build<decltype(&BuildOptionsPage)>, &BuildOptionsPage);
    RegisterBenchmark("dialog.build.login", BuildLoginPanel);
    RegisterBenchmark("dialog.render.calendar", Render<decltype(&BuildCalendar)>, &BuildCalendar);
    RegisterBenchmark("dialog.render.directories", Render<decltype(&BuildDirectories)>, &BuildDirectories);
    RegisterBenchmark("dialog.render.options", Render<decltype(&BuildOptionsPage)>, &BuildOptionsPage);
    RegisterBenchmark("dialog.render.find.classic", Render<decltype(classic)>, classic);
    RegisterBenchmark("dialog.render.find.extended", Render<decltype(extended)>, extended);
    RegisterBenchmark("dialog.render.stdfile", Render<decltype(&BuildFile)>, &BuildFile);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
