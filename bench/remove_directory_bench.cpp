// Times VynDlgServices::RemoveDirectoryW against `rm -rf` on identical trees of
// 100,000 files in 10,100 folders (quick: 2,000 in 210), built afresh for every
// round, the two taking turns to go first, and prints the median of each. The trees
// are built in $VYN_BENCH_WORK, or else the system's temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "VynDlgServices.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
const int topFolders = static_cast<int>(bench::Scaled(100, 10));
const int foldersPerTop = static_cast<int>(bench::Scaled(100, 20));
constexpr int filesPerFolder = 10;
constexpr int rounds = 5;

void buildTree(const fs::path& root) {
    for (int top = 0; top < topFolders; ++top) {
        for (int folder = 0; folder < foldersPerTop; ++folder) {
            fs::path directory = root / ("top" + std::to_string(top)) / ("folder" + std::to_string(folder));
            fs::create_directories(directory);
            for (int file = 0; file < filesPerFolder; ++file)
                std::ofstream(directory / ("file" + std::to_string(file) + ".txt"));
        }
    }
}

bool removeWithRm(const fs::path& root) {
    std::string path = root.string();
    char* argv[] = {const_cast<char*>("rm"), const_cast<char*>("-rf"), path.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "rm", nullptr, nullptr, argv, environ) != 0) return false;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool removeWithService(const fs::path& root) {
    return VynDlgServices::RemoveDirectoryW(root.c_str()) == VynLibStatusSuccess;
}

// Seconds taken by `remove` on `root`; negative when it failed or left the tree.
template <typename Remove> double timed(Remove remove, const fs::path& root) {
    auto start = std::chrono::steady_clock::now();
    bool removed = remove(root);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return removed && !fs::exists(root) ? elapsed.count() : -1;
}

} // namespace

int main() {
    const char* workFolder = std::getenv("VYN_BENCH_WORK");
    fs::path work =
        fs::path(workFolder ? workFolder : fs::temp_directory_path().string()) / "vyn-remove-bench";
    fs::remove_all(work);
    std::vector<double> service, rm;
    for (int round = 0; round < rounds; ++round) {
        // Both trees on disk before either goes, built and removed in turns, so that
        // neither meets a warmer cache or a journal still writing the other.
        buildTree(work / (round % 2 == 0 ? "service" : "rm"));
        buildTree(work / (round % 2 == 0 ? "rm" : "service"));
        sync();
        double serviceTime = 0, rmTime = 0;
        if (round % 2 == 0) {
            serviceTime = timed(removeWithService, work / "service");
            rmTime = timed(removeWithRm, work / "rm");
        } else {
            rmTime = timed(removeWithRm, work / "rm");
            serviceTime = timed(removeWithService, work / "service");
        }
        if (serviceTime < 0 || rmTime < 0) {
            std::fprintf(stderr, "a removal failed in round %d\n", round + 1);
            fs::remove_all(work);
            return 1;
        }
        service.push_back(serviceTime);
        rm.push_back(rmTime);
    }
    fs::remove_all(work);
    bench::PrintMedians({{"remove.service", bench::Median(service)}, {"remove.rm", bench::Median(rm)}}, "s");
}
