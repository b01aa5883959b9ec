// GTK's file chooser as the desktop's file dialog, worked with real keys and the
// close box through the X server: cancelling it in every way leaves GTK sound, and
// what it shows and chooses are the files as they lie on disk.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class FileChooserDesktop : public StrictDesktopFixture {};

using Cancel = void (*)(DesktopGallery&);
const struct {
    const char* name;
    Cancel cancel;
} cancels[] = {
    {"Escape", [](DesktopGallery& gallery) { gallery.Keys("Escape"); }},
    {"close box", [](DesktopGallery& gallery) { gallery.CloseBox(); }},
};

TEST_F(FileChooserDesktop, CancellingTheOpenChooserEndsTheRunAsCancel) {
    for (const auto& row : cancels) {
        SCOPED_TRACE(row.name);
        DesktopGallery gallery;
        gallery.Start({"open", "txt"});
        ASSERT_TRUE(gallery.WaitForXWindow("^Choose a file$")) << gallery.Error();
        row.cancel(gallery);
        EXPECT_EQ(gallery.WaitExit(), 1) << gallery.Error();
        EXPECT_EQ(gallery.Output(), ""); // a script takes nothing from a cancel
        ExpectNoGtkComplaint(gallery.Error());
    }
}

TEST_F(FileChooserDesktop, CancellingThePathEditorsChooserKeepsItsListAndWindow) {
    for (const auto& row : cancels) {
        SCOPED_TRACE(row.name);
        DesktopGallery gallery;
        gallery.Start({"path-editor", "/usr/lib"});
        ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
        gallery.Click("global/ButtonsFrame/AddButton");
        ASSERT_TRUE(gallery.WaitForXWindow("^Choose a folder$")) << gallery.Error();
        row.cancel(gallery);
        ASSERT_TRUE(gallery.WaitForNoXWindow("^Choose a folder$")) << gallery.Error();
        ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
        EXPECT_EQ(gallery.Windows().back().Find("global/PathList")->text, "/usr/lib");
        gallery.Click("buttonBar/cancel"); // the window still takes the mouse
        EXPECT_EQ(gallery.WaitExit(), 1) << gallery.Error();
        EXPECT_EQ(gallery.Output(), ""); // a script takes nothing from a cancel
        ExpectNoGtkComplaint(gallery.Error());
    }
}

// The chooser opens in the program's folder; Home selects its first file, Return
// opens it.
TEST_F(FileChooserDesktop, TheFirstFileShownIsChosenByteForByte) {
    const struct {
        const char* name;
        std::string file;
    } files[] = {
        {"no dot: All Files shows every file", "AUTHORS"},
        {"not UTF-8: the bytes are kept", "caf\xE9.txt"},
    };
    for (const auto& row : files) {
        SCOPED_TRACE(row.name);
        DesktopGallery gallery;
        gallery.Folder().WriteFile(row.file);
        gallery.Start({"open", "txt"});
        ASSERT_TRUE(gallery.WaitForXWindow("^Choose a file$")) << gallery.Error();
        // The chooser lists the folder in the background: until it has, Return
        // has nothing to open, and the keys are given again.
        for (int attempt = 0; attempt < 5; ++attempt) {
            gallery.Keys("Home Return");
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
        EXPECT_EQ(gallery.Output(), (gallery.Folder() / row.file).string() + "\n");
        ExpectNoGtkComplaint(gallery.Error());
    }
}

} // namespace
