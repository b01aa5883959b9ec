// The README's screenshots show the dialogs as the gallery draws them today: each
// committed structure (docs/screenshots/NAME.structure, written with its PNG by
// scripts/screenshots.sh) is the one the gallery's screenshot writes now.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

const std::filesystem::path screenshots =
    std::filesystem::path(__FILE__).parent_path() / "../../docs/screenshots";

// What a structure line holds in field `index` (0 the kind) set to `text`.
std::string withField(const std::string& line, std::size_t index, const std::string& text) {
    std::size_t start = 0;
    for (std::size_t field = 0; field < index && start != std::string::npos; ++field) {
        start = line.find('\t', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return line;
    const std::size_t end = line.find('\t', start);
    return line.substr(0, start) + text + (end == std::string::npos ? "" : line.substr(end));
}

// The structure less what differs between runs and machines: a window's X number,
// and the folders of this machine's root that the folder tree lists.
std::string comparable(const std::string& structure) {
    std::string result;
    std::istringstream lines(structure);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("window\t", 0) == 0) line = withField(line, 4, "0");
        if (line.rfind("widget\tfolders\t", 0) == 0) line = withField(line, 9, "");
        result += line + "\n";
    }
    return result;
}

class ScreenshotsDesktop : public DesktopFixture {};

TEST_F(ScreenshotsDesktop, EachCommittedStructureIsTheOneTheGalleryDrawsToday) {
    // Where scripts/screenshots.sh draws them: the folder tree opens on /.
    for (const char* name : {"find-replace", "calendar", "folder", "path-editor", "login", "options"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path committed = screenshots / (std::string(name) + ".structure");
        ASSERT_TRUE(std::filesystem::exists(committed)) << committed << ": run scripts/screenshots.sh";
        DesktopGallery gallery;
        gallery.WorkIn("/");
        ASSERT_EQ(gallery.RunToEnd({"screenshot", name, (gallery.Folder() / "shot.png").string()}), 0)
            << gallery.Error();
        EXPECT_EQ(comparable(gallery.Dump()), comparable(ReadFile(committed)))
            << "the gallery draws " << name
            << " otherwise: redraw the screenshots with scripts/screenshots.sh";
    }
}

} // namespace
