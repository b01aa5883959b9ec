#include <string>

#include "VynDlgRender.h"
#include "support/FolderTreeFixture.h"

namespace {

// Golden texts are written from the line after the opening quote.
std::string golden(const char* text) { return text[0] == '\n' ? text + 1 : text; }

// The Desktop's row shows its path, which changes from run to run: the rendering
// names it "<desktop>", padded to the path's length so that columns stay put.
std::string withDesktopNamed(std::string rendering, const std::string& desktop) {
    std::string name = "<desktop>";
    name.resize(desktop.size(), ' ');
    for (std::size_t at = rendering.find(desktop); at != std::string::npos; at = rendering.find(desktop, at))
        rendering.replace(at, desktop.size(), name);
    return rendering;
}

class RenderTest : public FolderTreeTest {};

TEST_F(RenderTest, AFolderThreeLevelsDownIsSelectedInsideTheFoldersOpenedOnTheWay) {
    MakeFolders({"documents/projects/the-vyn-dialog-standard-library-sources/src/",
                 "documents/projects/winter-notes/", "documents/letters/", "music/albums/", ".config/"});
    MakeTree();
    Tree()->SetDirectory(Path("documents/projects/the-vyn-dialog-standard-library-sources").c_str());
    ASSERT_LT(Path("").size(), 40u) << "the Desktop's row would widen the rendering";
    EXPECT_EQ(withDesktopNamed(VynDlgRender(*_host), Path("")), golden(R"(
+--------------------------------------------------------+
| +----------------------------------------------------+ |
| |  [-] <desktop>                                     | |
| |        .config                                     | |
| |    [-] documents                                   | |
| |          letters                                   | |
| |      [-] projects                                  | |
| |>       [+] the-vyn-dialog-standard-library-sources | |
| |            winter-notes                            | |
| |    [+] music                                       | |
| +----------------------------------------------------+ |
+--------------------------------------------------------+)"));
}

} // namespace
