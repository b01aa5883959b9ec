// The path editor's list on the desktop: as wide as its longest directory, up to a
// cap past which a directory is shortened in its middle.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class PathEditorDesktop : public DesktopFixture {};

int listWidth(const std::string& path) {
    DesktopGallery gallery;
    gallery.Start({"path-editor", path});
    EXPECT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
    const std::vector<ShownWindow> windows = gallery.Windows();
    const ShownWidget* list = windows.empty() ? nullptr : windows.back().Find("global/PathList");
    EXPECT_NE(list, nullptr) << gallery.Dump();
    if (!list) return 0;
    EXPECT_LE(list->x + list->width, windows.back().width);
    return list->width;
}

TEST_F(PathEditorDesktop, TheListIsAsWideAsItsLongestDirectoryUpToACap) {
    const std::string deep =
        "/opt/vendor/toolchains/arm-none-eabi-gcc-12.2.rel1/lib/gcc/arm-none-eabi/12.2.1";
    const int shortest = listWidth("/usr/lib");
    const int longer = listWidth("/usr/lib:/opt/vendor/toolchains/arm-none-eabi");
    const int capped = listWidth("/usr/lib:" + deep);
    const int deeper = listWidth("/usr/lib:" + deep + "/thumb/v7e-m+fp/hard");
    EXPECT_GT(longer, shortest + 100);
    EXPECT_GT(capped, longer + 150);
    EXPECT_EQ(deeper, capped);
}

} // namespace
