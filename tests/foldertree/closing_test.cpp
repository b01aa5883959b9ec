#include <gtest/gtest.h>

#include "VynDlgFolderTree.h"
#include "VynDlgUser.h"
#include "VynNativeShell.h"
#include "common/EndingApplication.h"
#include "common/NamedRows.h"
#include "common/TemporaryFolder.h"

namespace {

constexpr int kPresses = 12; // the user's burst of presses; the dialog ends at the third

// A temporary folder made the shell's Desktop, with a few folders, and a shown
// dialog on the application's document holding the folder tree.
struct Scene : EndingApplication {
    Scene() {
        for (const char* path : {"alpha/one", "alpha/two", "beta"})
            std::filesystem::create_directories(folder / path);
        VynShellSetDesktopRoot(folder.Path().c_str());
        dialog->SetVisibility(VynDlgShow);
    }
    ~Scene() { VynShellSetDesktopRoot(nullptr); }

    TemporaryFolder folder;
    VynDlgDialog* dialog = new VynDlgDialog(document, "dialog", 0);
    VynDlgFolderTree* tree = new VynDlgFolderTree(dialog, "folders", 0);
};

using Row = EndingRow<Scene>;

class FolderTreeClosingTest : public ::testing::TestWithParam<Row> {};

// The presses that follow the end reach nothing that is gone, the loop turns, and
// no shell list, folder, enumerator or foundation block is left.
TEST_P(FolderTreeClosingTest, NothingIsCalledOnWhatIsGoneAndNothingStays) {
    const long before = VynLiveBlockCount();
    {
        Scene scene;
        VynCommandWatch watch(scene.dialog);
        EndingCallback ending(scene.tree, scene.tree->GetFolderSelectNotification(), 3,
                              [&] { GetParam().end(scene); });
        for (int press = 0; press < kPresses && watch.IsAlive(); ++press) {
            VynUser::PressTreeButton(scene.tree, 1); // alpha opens and closes in turn
            if (watch.IsAlive()) VynUser::PressTreeItem(scene.tree, 1 + press % 3);
        }
        scene.RunLoop(2);
        EXPECT_FALSE(watch.IsAlive());
    }
    VynCommand::RunDelayedDestructions();
    const VynShellCounts counts = VynShellGetCounts();
    EXPECT_EQ(counts.blocks, 0) << "shell lists left";
    EXPECT_EQ(counts.folders, 0) << "shell folders left";
    EXPECT_EQ(counts.enumerators, 0) << "enumerators left";
    EXPECT_EQ(VynLiveBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Endings, FolderTreeClosingTest,
                         ::testing::Values(Row{"WindowClose", [](Scene& s) { VynUser::Close(s.dialog); }},
                                           Row{"DeletedByTheApplication", [](Scene& s) { delete s.dialog; }},
                                           Row{"ApplicationEnds", [](Scene& s) { s.End(); }}),
                         NamedRows::RowName());

} // namespace
