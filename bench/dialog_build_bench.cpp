// Building each dialog of the library with its resource texts, and drawing it
// (the login panel keeps its dialog to itself: it is built, not drawn).
// The find dialog is built on an editor holding a large text with the caret at
// its end, in both layouts, and on one whose long selection it takes as the
// pattern.
#include <algorithm>

#include "BenchSupport.h"
#include "VynBasicAuthenticationPanel.h"
#include "VynCommand.h"
#include "VynDlgCalendar.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgModal.h"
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

// One line of 10 M characters, all but its first and last selected: the pattern
// the dialog presets from the selection.
VynDlgEditor* LongSelectionEditor() {
    static VynDlgEditor* editor = [] {
        auto* line = new VynDlgEditor(Host(), "editor", bench::fullEditor);
        const int length = static_cast<int>(bench::Scaled(10'000'000, 1'000'000));
        std::u16string text = bench::WordText(length);
        std::replace_if(
            text.begin(), text.end(), [](char16_t unit) { return unit == u'\r' || unit == u'\n'; }, u' ');
        line->SetText(VynUnicodeString(std::move(text)), 0);
        return line;
    }();
    // Building in the extended layout puts the caret at the top.
    editor->SetSelection(1, editor->GetText().GetLengthInChar() - 1);
    return editor;
}

VynDlgFindAndReplace* BuildFind(VynDlgEditor* editor, bool extended) {
    if (extended)
        setenv("VynDlgFindAndReplaceNew", "1", 1);
    else
        unsetenv("VynDlgFindAndReplaceNew");
    auto* dialog = new VynDlgFindAndReplace(editor, "find", 0);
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

// Closes every modal display at once, counting them.
struct CloseAtOnce : VynModalDriver {
    int Display(VynDlgWindow&) override { return ++displays, VynDlgResultCancel; }
    long displays = 0;
};

// The panel is built when it is shown, which takes a modal driver; its document
// ends through the delayed destructions, run inside each iteration as the other
// rows free what they made.
void BuildLoginPanel(benchmark::State& state) {
    bench::FindDialog::Application();
    CloseAtOnce driver;
    VynSetModalDriver(&driver);
    for (auto _ : state) {
        {
            VynBasicAuthenticationPanel panel;
            panel.SetTitle("Sign in");
            panel.AddLabelAndEditor("User", "", 20, 0);
            panel.AddLabelAndEditor("Password", "", 20, 1);
            panel.AddCheckButton("Remember me", 0x80000);
            VynUnicodeString user, password;
            benchmark::DoNotOptimize(panel.WaitAuthentication(user, password));
            state.PauseTiming();
        }
        VynCommand::RunDelayedDestructions();
        state.ResumeTiming();
    }
    VynSetModalDriver(nullptr);
    if (driver.displays != static_cast<long>(state.iterations()))
        state.SkipWithError("a panel was not displayed");
}

auto classic = [] { return BuildFind(LargeEditor(), false); };
auto extended = [] { return BuildFind(LargeEditor(), true); };
auto longSelection = [] { return BuildFind(LongSelectionEditor(), true); };

template <class Make> void Build(benchmark::State& state, Make make) {
    delete make(); // the first build makes the editor it is built on
    VynCommand::RunDelayedDestructions();
    for (auto _ : state) {
        VynDialog* dialog = make();
        state.PauseTiming();
        delete dialog;
        VynCommand::RunDelayedDestructions();
        state.ResumeTiming();
    }
}

// The same, checking that the selection became the pattern.
void BuildTakingTheSelection(benchmark::State& state) {
    Build(state, longSelection);
    VynDlgFindAndReplace* dialog = longSelection();
    const int length = VynDlgFind<VynDlgEditor>(dialog, "pageFind/findFind")->GetText().GetLengthInChar();
    if (length != LongSelectionEditor()->GetText().GetLengthInChar() - 2)
        state.SkipWithError("no pattern preset");
    delete dialog;
    VynCommand::RunDelayedDestructions();
}

template <class Make> void Render(benchmark::State& state, Make make) {
    VynDialog* dialog = make();
    for (auto _ : state)
        benchmark::DoNotOptimize(VynDlgRender(*dialog));
    delete dialog;
    VynCommand::RunDelayedDestructions();
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("dialog.build.find.classic", Build<decltype(classic)>, classic);
    RegisterBenchmark("dialog.build.find.extended", Build<decltype(extended)>, extended);
    RegisterBenchmark("dialog.build.find.selection", BuildTakingTheSelection);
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
