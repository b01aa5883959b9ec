// One-line fields on the desktop with characters above U+FFFF, which GTK counts as
// one character and the toolkit as two UTF-16 units: the selection a person makes
// is the one the toolkit keeps, and the one the program makes is the one shown.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class TextFieldsDesktop : public DesktopFixture {
protected:
    // The user name field's text, as the program tells.
    static std::string UserName(const std::vector<ShownWindow>& windows) {
        const ShownWidget* user = windows.empty() ? nullptr : windows.back().Find("VynDlgPassword");
        return user ? user->text : "";
    }
    bool UserNameShows(const std::string& text) {
        return gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) { return UserName(windows) == text; });
    }
    // Keys sent before the new window has the keyboard focus are lost: a mark is
    // typed until one arrives, then taken back.
    bool WaitForTheFocus() {
        for (int attempt = 0; attempt < 50 && UserName(gallery.Windows()).empty(); ++attempt) {
            gallery.Type("-");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!gallery.WaitUntil([](const std::vector<ShownWindow>& windows) { return !UserName(windows).empty(); }))
            return false;
        gallery.Keys("ctrl+a BackSpace");
        return UserNameShows("");
    }

    DesktopGallery gallery;
};

TEST_F(TextFieldsDesktop, ASelectionAfterAnEmojiIsReplacedWhereItWasMade) {
    gallery.Start({"login"});
    ASSERT_TRUE(gallery.WaitForWindow("Log in")) << gallery.Dump() << gallery.Error();
    ASSERT_TRUE(WaitForTheFocus()) << gallery.Dump();
    gallery.Type("\xF0\x9F\x98\x80"
                 "ab\xF0\x9F\x90\x8D"
                 "cd");
    gallery.Keys("Left Left shift+Left shift+Left");
    gallery.Type("X");
    gallery.Keys("Right");
    gallery.Type("Y");
    EXPECT_TRUE(UserNameShows("\xF0\x9F\x98\x80"
                              "aXcYd"))
        << gallery.Dump();
}

} // namespace
