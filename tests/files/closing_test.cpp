#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include "VynDlgButtons.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgModal.h"
#include "VynDlgStdFile.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/EndingApplication.h"

namespace {

// The application, ended by a case while a dialog is displayed, and the dialog it
// displays.
struct Scene : EndingApplication {
    VynDlgWindow* dialog = nullptr;
    VynDlgWindow* fileDialog = nullptr; // the file dialog being displayed
};

VynDlgWindow* makeStdFile(Scene& scene) {
    VynListValVynUnicodeString extensions;
    for (const char* extension : {"prt", "wrl", "VynRaster"})
        extensions.Append(extension);
    return new VynDlgStdFile(scene.document, "open", 0, extensions);
}

VynDlgWindow* makeDirectoryEditor(Scene& scene) {
    return new VynDlgDirectoryConcatenation(scene.document, "directories", 0);
}

long display(VynDlgWindow* dialog) {
    if (auto* file = dynamic_cast<VynDlgFile*>(dialog)) return file->DisplayBlocked();
    return static_cast<VynDlgDialog*>(dialog)->DisplayBlocked();
}

using Ending = void (*)(Scene&);

// Works each displayed window: in the directory editor, presses Add, which
// displays its folder chooser; in a file dialog (the chooser or the standard one),
// ends the application's dialog in the row's way, then chooses in the file
// dialog if it is still there.
class EndingUser : public VynModalDriver {
public:
    EndingUser(Scene& scene, Ending end) : _scene(scene), _end(end) { VynSetModalDriver(this); }
    ~EndingUser() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow& window) override {
        VynCommandWatch watch(&window);
        auto* file = dynamic_cast<VynDlgFile*>(&window);
        if (!file) {
            VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(&window, "ButtonsFrame/AddButton"));
            return watch.IsAlive() ? VynDlgResultOK : VynDlgResultCancel;
        }
        ++choosers;
        _scene.fileDialog = file;
        _end(_scene);
        if (!watch.IsAlive() || file->IsClosed()) return VynDlgResultCancel;
        return file->GetStyle() & 0x10000000 ? VynUser::ChooseDirectory(file, "/data")
                                             : VynUser::ChooseFile(file, "/data/gear.prt");
    }
    int choosers = 0;

private:
    Scene& _scene;
    Ending _end;
};

struct DialogRow {
    const char* name;
    VynDlgWindow* (*make)(Scene&);
};
struct EndingRow {
    const char* name;
    Ending end;
    bool deletesTheDialog; // the close box may only answer a modal dialog, which then stays
};

class DialogClosingTest : public ::testing::TestWithParam<std::tuple<DialogRow, EndingRow>> {};

// The application's dialog ends while a file dialog is displayed (inside its own
// display for the directory editor): the displays return, the loop turns, nothing
// reaches what is gone and every block is given back.
TEST_P(DialogClosingTest, NothingIsCalledOnWhatIsGoneAndNoBlockStays) {
    const auto& [dialogRow, endingRow] = GetParam();
    {
        Scene warmUp; // the shared notifications are made at the first display
        EndingUser user(warmUp, [](Scene&) {});
        display(warmUp.dialog = dialogRow.make(warmUp));
    }
    const long before = VynLiveBlockCount();
    {
        Scene scene;
        EndingUser user(scene, endingRow.end);
        scene.dialog = dialogRow.make(scene);
        VynCommandWatch watch(scene.dialog);
        display(scene.dialog);
        EXPECT_EQ(user.choosers, 1);
        scene.RunLoop(2);
        EXPECT_TRUE(!endingRow.deletesTheDialog || !watch.IsAlive());
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<DialogRow, EndingRow>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DialogClosingTest,
    ::testing::Combine(
        ::testing::Values(DialogRow{"StdFile", makeStdFile},
                          DialogRow{"DirectoryEditor", makeDirectoryEditor}),
        ::testing::Values(EndingRow{"Chosen", [](Scene&) {}, false},
                          EndingRow{"WindowClose", [](Scene& s) { VynUser::Close(s.dialog); }, false},
                          // as the terminal front end does, turning the loop inside the display
                          EndingRow{"EscapeOnTheFileDialog",
                                    [](Scene& s) {
                                        if (!VynUser::Escape(s.fileDialog)) VynUser::Close(s.fileDialog);
                                        s.RunLoop(1);
                                    },
                                    false},
                          EndingRow{"DeletedByTheApplication", [](Scene& s) { delete s.dialog; }, true},
                          EndingRow{"ApplicationEnds", [](Scene& s) { s.End(); }, true})),
    rowName);

} // namespace
