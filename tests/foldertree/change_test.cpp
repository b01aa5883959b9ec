#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/FolderTreeFixture.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Another thread keeps creating and removing sub-folders of "alpha" (some with a
// folder inside) until it is paused or stopped; the test thread works the tree as
// a user meanwhile and, while the thread is paused, compares a refresh with the
// disk. The fixture checks at the end that no shell list or block is left.
class FolderTreeChangeTest : public FolderTreeTest {
protected:
    enum Phase { running, pauseAsked, paused, stopAsked };

    void Change() {
        std::error_code ignored;
        for (unsigned step = 0; phase != stopAsked; ++step) {
            if (phase == pauseAsked) phase = paused;
            if (phase == paused) {
                std::this_thread::yield();
                continue;
            }
            const fs::path folder = _folder / "alpha" / ("f" + std::to_string(step * 7 % 9));
            if (fs::exists(folder, ignored))
                fs::remove_all(folder, ignored);
            else
                fs::create_directories(step % 2 ? folder / "inner" : folder, ignored);
        }
    }
    void Pause() {
        phase = pauseAsked;
        while (phase != paused)
            std::this_thread::yield();
    }

    // The sub-folders of "alpha" on disk, in name order.
    Names OnDisk() const {
        Names names;
        for (const fs::directory_entry& entry : fs::directory_iterator(_folder / "alpha"))
            if (entry.is_directory()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::atomic<Phase> phase = running;
};

TEST_F(FolderTreeChangeTest, EveryRefreshShowsTheDiskAsItIsWhileAnotherThreadChangesIt) {
    MakeFolders({"alpha/keep/inner/"});
    MakeTree();
    std::thread changer([this] { Change(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int rounds = 0;
    for (; rounds < 200 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        for (int action = 0; action < 20; ++action) {
            PressButton("alpha"); // opens and closes it in turn
            PressItem("alpha/f" + std::to_string(action % 9));
            PressButton("alpha/keep");
            Tree()->SetDirectory(Path("alpha/f" + std::to_string((action + rounds) % 9) + "/inner").c_str());
            PressItem("alpha");
        }
        Pause();
        if (IsOpen("alpha")) PressButton("alpha");
        PressItem("alpha"); // a click on a closed folder refreshes its sub-folders
        ASSERT_EQ(ChildNames("alpha"), OnDisk()) << "round " << rounds;
        phase = running;
    }
    phase = stopAsked;
    changer.join();
    EXPECT_GT(rounds, 5);
}

} // namespace
