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
        return gallery.WaitUntil(
            [&](const std::vector<ShownWindow>& windows) { return UserName(windows) == text; });
    }
    // Types `piece` until the field shows `after`: keys sent before the window has
    // the keyboard focus are lost, and so, on a loaded machine, is now and then a
    // character above U+FFFF, which the X server types through a passing keymap.
    bool TypeUntilShown(const std::string& piece, const std::string& after) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            gallery.Type(piece);
            for (int poll = 0; poll < 25; ++poll, std::this_thread::sleep_for(std::chrono::milliseconds(80)))
                if (UserName(gallery.Windows()) == after) return true;
        }
        return false;
    }

    DesktopGallery gallery;
};

TEST_F(TextFieldsDesktop, ASelectionAfterAnEmojiIsReplacedWhereItWasMade) {
    gallery.Start({"login"});
    ASSERT_TRUE(gallery.WaitForWindow("Log in")) << gallery.Dump() << gallery.Error();
    const std::string smile = "\xF0\x9F\x98\x80", snake = "\xF0\x9F\x90\x8D";
    ASSERT_TRUE(TypeUntilShown(smile, smile) && TypeUntilShown("ab", smile + "ab") &&
                TypeUntilShown(snake, smile + "ab" + snake) &&
                TypeUntilShown("cd", smile + "ab" + snake + "cd"))
        << gallery.Dump();
    gallery.Keys("Left Left shift+Left shift+Left");
    gallery.Type("X");
    gallery.Keys("Right");
    gallery.Type("Y");
    EXPECT_TRUE(UserNameShows(smile + "aXcYd")) << gallery.Dump();
}

} // namespace
