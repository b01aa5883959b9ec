// The folder tree on a folder of many sub-folders, worked as the user works it,
// against one plain readdir pass over the same folder measured in the same loop:
// the counter "readdir_passes" is the operation's time in such passes.
//   Resynchronise: a click on the folder while it is collapsed (nothing changed).
//   Fill: the first opening of the folder (its button pressed).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <string>

#include "VynApplication.h"
#include "VynCommand.h"
#include "VynDlgFolderTree.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynNativeShell.h"
#include "VynNativeTree.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int folderRow = 1; // the Desktop's only sub-folder, "big"

// A temporary Desktop holding "big" with `count` empty sub-folders.
class Desktop {
public:
    explicit Desktop(int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyn-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _root = pattern;
        for (int i = 0; i < count; ++i)
            std::filesystem::create_directories(Big() / ("folder" + std::to_string(i)));
    }
    ~Desktop() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path Big() const { return _root / "big"; }

private:
    std::filesystem::path _root;
};

const Desktop& desktopOf(int count) {
    static std::map<int, Desktop> desktops;
    return desktops.try_emplace(count, count).first->second;
}

// A shown dialog holding a folder tree of the Desktop.
struct Tree {
    explicit Tree(const Desktop& desktop) {
        VynShellSetDesktopRoot(desktop.Root().c_str());
        host->SetVisibility(VynDlgShow);
    }
    ~Tree() {
        delete host;
        VynCommand::RunDelayedDestructions();
    }
    int Items() { return dynamic_cast<CTreeCtrl*>(tree->GetLetterObject()->GetCWnd())->GetItemCount(); }

    VynInteractiveApplication application{"bench"};
    VynDlgDialog* host = new VynDlgDialog(&application, "host", 0);
    VynDlgFolderTree* tree = new VynDlgFolderTree(host, "folders", 0);
};

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Seconds of one plain readdir pass over `folder`.
double readdirPass(const std::filesystem::path& folder) {
    const Clock::time_point start = Clock::now();
    DIR* directory = opendir(folder.c_str());
    long entries = 0;
    while (directory && readdir(directory))
        ++entries;
    if (directory) closedir(directory);
    benchmark::DoNotOptimize(entries);
    return seconds(Clock::now() - start);
}

// Times `operation` (after an untimed `prepare` of each iteration) and a readdir
// pass of the big folder side by side.
template <class Prepare, class Operation>
void measure(benchmark::State& state, const Desktop& desktop, Prepare&& prepare, Operation&& operation) {
    double operationTime = 0, anchorTime = 0;
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        operation();
        const double elapsed = seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        operationTime += elapsed;
        anchorTime += readdirPass(desktop.Big());
    }
    state.counters["readdir_passes"] = anchorTime > 0 ? operationTime / anchorTime : 0;
}

void Resynchronise(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Desktop& desktop = desktopOf(count);
    Tree tree(desktop);
    VynUser::PressTreeButton(tree.tree, folderRow); // filled and opened
    VynUser::PressTreeButton(tree.tree, folderRow); // closed: a click re-synchronises it
    measure(
        state, desktop, [] {}, [&] { VynUser::PressTreeItem(tree.tree, folderRow); });
    if (tree.Items() != count + 2) state.SkipWithError("the folder's children changed");
}
BENCHMARK(Resynchronise)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgNames({"subfolders"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void Fill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Desktop& desktop = desktopOf(count);
    std::unique_ptr<Tree> tree;
    measure(
        state, desktop, [&] { tree = std::make_unique<Tree>(desktop); },
        [&] { VynUser::PressTreeButton(tree->tree, folderRow); });
    if (tree->Items() != count + 2) state.SkipWithError("the folder was not filled");
}
BENCHMARK(Fill)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgNames({"subfolders"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void Readdir(benchmark::State& state) {
    const Desktop& desktop = desktopOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(readdirPass(desktop.Big()));
}
BENCHMARK(Readdir)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgNames({"subfolders"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
