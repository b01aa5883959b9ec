// One-line fields on the desktop with characters above U+FFFF, which GTK counts as
// one character and the toolkit as two UTF-16 units: the selection a person makes
// is the one the toolkit keeps, and the one the program makes is the one shown.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class TextFieldsDesktop : public DesktopFixture {
protected:
    DesktopGallery gallery;
};

TEST_F(TextFieldsDesktop, ASelectionAfterAnEmojiIsReplacedWhereItWasMade) {
    gallery.Start({"login"});
    ASSERT_TRUE(gallery.WaitForWindow("Log in")) << gallery.Dump() << gallery.Error();
    gallery.Type("\xF0\x9F\x98\x80"
                 "ab\xF0\x9F\x90\x8D"
                 "cd");
    gallery.Keys("Left Left shift+Left shift+Left");
    gallery.Type("X");
    gallery.Keys("Right");
    gallery.Type("Y");
    ASSERT_TRUE(gallery.WaitUntil([](const std::vector<ShownWindow>& windows) {
        const ShownWidget* user = windows.empty() ? nullptr : windows.back().Find("VynDlgPassword");
        return user && user->text == "\xF0\x9F\x98\x80"
                                     "aXcYd";
    })) << gallery.Dump();
}

} // namespace
