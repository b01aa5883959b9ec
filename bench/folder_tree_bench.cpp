// The folder tree on a folder of many sub-folders, worked as the user works it,
// against one plain readdir pass over the same folder measured in the same loop:
// the counter "readdir_passes" is the operation's time in such passes.
// Each counter is the median of the ratios of the pairs.
//   Resynchronise: a click on the folder while it is collapsed (nothing changed).
//   ResynchroniseChanged: the same click after 2% of the sub-folders were added
//     and 2% removed.
//   Fill: the first opening of the folder (its button pressed). Each child shown
//     needs to know whether it has sub-folders, so Fill also has the counter
//     "probe_passes": its time in passes of readdir plus one such probe per child
//     (the child opened and read up to its first sub-folder), measured alongside.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "BenchSupport.h"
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

// Calls `visit`(name, is a folder) for every entry of `folder` but "." and ".."
// until it returns false; the entry's type comes from readdir, from a status read
// only where readdir does not know it or the entry is a link.
template <class Visit> void readFolder(const std::string& folder, Visit&& visit) {
    DIR* directory = opendir(folder.c_str());
    while (const dirent* entry = directory ? readdir(directory) : nullptr) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool isFolder = entry->d_type == DT_DIR;
        struct stat status;
        if ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
            stat((folder + "/").append(name).c_str(), &status) == 0)
            isFolder = S_ISDIR(status.st_mode);
        if (!visit(name, isFolder)) break;
    }
    if (directory) closedir(directory);
}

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

// Seconds of a readdir pass over `folder` that probes every sub-folder for a
// sub-folder of its own, as the least that showing the sub-folders needs.
double readdirProbePass(const std::filesystem::path& folder) {
    const Clock::time_point start = Clock::now();
    long withSubFolders = 0;
    readFolder(folder, [&](std::string_view name, bool isFolder) {
        bool found = false;
        if (isFolder)
            readFolder((folder / name).string(), [&](std::string_view, bool childIsFolder) {
                found = childIsFolder;
                return !found;
            });
        withSubFolders += found;
        return true;
    });
    benchmark::DoNotOptimize(withSubFolders);
    return seconds(Clock::now() - start);
}

// Times `operation` (after an untimed `prepare` of each iteration) and the anchors
// on the big folder in turns: a readdir pass, and with `probe` a readdir pass with
// a probe per child. Each counter is the median of the iterations' ratios.
template <class Prepare, class Operation>
void measure(benchmark::State& state, const Desktop& desktop, bool probe, Prepare&& prepare,
             Operation&& operation) {
    std::vector<double> readdirRatios, probeRatios;
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        operation();
        const double elapsed = seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        readdirRatios.push_back(elapsed / readdirPass(desktop.Big()));
        if (probe) probeRatios.push_back(elapsed / readdirProbePass(desktop.Big()));
    }
    state.counters["readdir_passes"] = bench::Median(readdirRatios);
    if (probe) state.counters["probe_passes"] = bench::Median(probeRatios);
}

// Every benchmark here runs on 1000 and 10000 sub-folders, timed by hand.
void onSubfolders(benchmark::internal::Benchmark* family) {
    family->Arg(1000)->Arg(10000)->ArgNames({"subfolders"})->UseManualTime()->Unit(benchmark::kMillisecond);
}

void Resynchronise(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Desktop& desktop = desktopOf(count);
    Tree tree(desktop);
    VynUser::PressTreeButton(tree.tree, folderRow); // filled and opened
    VynUser::PressTreeButton(tree.tree, folderRow); // closed: a click re-synchronises it
    measure(
        state, desktop, false, [] {}, [&] { VynUser::PressTreeItem(tree.tree, folderRow); });
    if (tree.Items() != count + 2) state.SkipWithError("the folder's children changed");
}
BENCHMARK(Resynchronise)->Apply(onSubfolders);

// A Desktop of its own whose big folder goes back and forth between its first
// `count` sub-folders and the same with every 50th replaced by a new one sorted
// right after it: each step adds 2% and removes 2%.
class ChangingDesktop : public Desktop {
public:
    explicit ChangingDesktop(int count) : Desktop(count), _count(count) {}
    void Step() {
        for (int i = 0; i < _count; i += 50) {
            const std::filesystem::path old = Big() / ("folder" + std::to_string(i));
            const std::filesystem::path replacement = Big() / ("folder" + std::to_string(i) + "-new");
            std::filesystem::remove(_replaced ? replacement : old);
            std::filesystem::create_directory(_replaced ? old : replacement);
        }
        _replaced = !_replaced;
    }

private:
    int _count;
    bool _replaced = false;
};

void ResynchroniseChanged(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    static std::map<int, ChangingDesktop> desktops;
    ChangingDesktop& desktop = desktops.try_emplace(count, count).first->second;
    Tree tree(desktop);
    VynUser::PressTreeButton(tree.tree, folderRow);
    VynUser::PressTreeButton(tree.tree, folderRow);
    measure(
        state, desktop, false, [&] { desktop.Step(); },
        [&] { VynUser::PressTreeItem(tree.tree, folderRow); });
    if (tree.Items() != count + 2) state.SkipWithError("the folder's children were not re-synchronised");
}
BENCHMARK(ResynchroniseChanged)->Apply(onSubfolders);

void Fill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Desktop& desktop = desktopOf(count);
    std::unique_ptr<Tree> tree;
    measure(
        state, desktop, true, [&] { tree = std::make_unique<Tree>(desktop); },
        [&] { VynUser::PressTreeButton(tree->tree, folderRow); });
    if (tree->Items() != count + 2) state.SkipWithError("the folder was not filled");
}
BENCHMARK(Fill)->Apply(onSubfolders);

void Readdir(benchmark::State& state) {
    const Desktop& desktop = desktopOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(readdirPass(desktop.Big()));
}
BENCHMARK(Readdir)->Apply(onSubfolders);

} // namespace

BENCHMARK_MAIN();
