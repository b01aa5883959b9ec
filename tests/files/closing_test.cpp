#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "VynApplication.h"
#include "VynDlgModal.h"
#include "VynDlgStdFile.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/NamedRows.h"

namespace {

// The application and its document, made here so that a case can end the
// application while the file dialog is displayed.
struct Scene {
    std::unique_ptr<VynInteractiveApplication> application =
        std::make_unique<VynInteractiveApplication>("Closing");
    VynDlgDocument* document = new VynDlgDocument(application.get(), "document", 0);
    VynDlgStdFile* dialog = nullptr;

    ~Scene() {
        if (application) EndApplication();
    }
    VynDlgStdFile* MakeDialog() {
        VynListValVynUnicodeString extensions;
        for (const char* extension : {"prt", "wrl", "VynRaster"})
            extensions.Append(extension);
        return dialog = new VynDlgStdFile(document, "open", 0, extensions);
    }
    void EndApplication() {
        delete document; // the dialog goes with its parent
        application.reset();
    }
};

// Ends the displayed dialog in the row's way, then chooses a file in it if it is
// still there: a closed dialog takes no choice.
class EndingUser : public VynModalDriver {
public:
    explicit EndingUser(std::function<void(VynDlgWindow&)> end) : _end(std::move(end)) {
        VynSetModalDriver(this);
    }
    ~EndingUser() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow& window) override {
        VynCommandWatch watch(&window);
        _end(window);
        auto* file = watch.IsAlive() ? dynamic_cast<VynDlgFile*>(&window) : nullptr;
        return file ? VynUser::ChooseFile(file, "/data/gear.prt") : VynDlgResultCancel;
    }

private:
    std::function<void(VynDlgWindow&)> _end;
};

struct EndingRow {
    const char* name;
    void (*end)(Scene&, VynDlgWindow&);
    long result; // what the display returns
};

class FileDialogClosingTest : public ::testing::TestWithParam<EndingRow> {};

TEST_P(FileDialogClosingTest, NothingIsCalledOnWhatIsGoneAndNoBlockStays) {
    Scene().MakeDialog(); // the shared file-select notification is made on first use
    const long before = VynLiveBlockCount();
    {
        Scene scene;
        EndingUser user([&](VynDlgWindow& window) { GetParam().end(scene, window); });
        VynDlgStdFile* dialog = scene.MakeDialog();
        VynCommandWatch watch(dialog);
        EXPECT_EQ(dialog->DisplayBlocked(), GetParam().result);
        for (int turn = 0; turn < 2 && scene.application; ++turn)
            scene.application->RunLoopStep();
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FileDialogClosingTest,
    ::testing::Values(EndingRow{"Chosen", [](Scene&, VynDlgWindow&) {}, VynDlgResultOK},
                      EndingRow{"WindowClose", [](Scene&, VynDlgWindow& w) { VynUser::Close(&w); },
                                VynDlgResultCancel},
                      EndingRow{"DeletedByTheApplication", [](Scene& s, VynDlgWindow&) { delete s.dialog; },
                                VynDlgResultCancel},
                      EndingRow{"ApplicationEnds", [](Scene& s, VynDlgWindow&) { s.EndApplication(); },
                                VynDlgResultCancel}),
    NamedRows::RowName());

} // namespace
