// Folders whose names are not UTF-8, chosen in the gallery's dialogs: each is
// reached and printed by its own bytes, never by those of its look-alike, a
// folder whose name has U+FFFD where the other has its undecodable byte.
#include <filesystem>
#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

class FileNamesTerminal : public ::testing::Test {
protected:
    FileNamesTerminal() {
        std::filesystem::create_directories(_terminal.Folder() / "lat\xE9n" / "only-latin1");
        std::filesystem::create_directories(_terminal.Folder() / "lat\xEF\xBF\xBDn" / "only-look-alike");
    }
    std::string Latin1() const { return (_terminal.Folder() / "lat\xE9n").string(); }
    std::string LookAlike() const { return (_terminal.Folder() / "lat\xEF\xBF\xBDn").string(); }

    GalleryTerminal _terminal;
};

TEST_F(FileNamesTerminal, ThePathEditorsChooserAddsEachFolderByItsOwnBytes) {
    _terminal.Start({"path-editor", "/usr"});
    _terminal.RecordOutput();
    ASSERT_TRUE(_terminal.WaitFor("Directories:")) << _terminal.Screen();
    _terminal.Keys({"Tab", "Space"}); // Add: the chooser opens on the working folder
    ASSERT_TRUE(_terminal.WaitFor("> lat\xEF\xBF\xBDn/")) << _terminal.Screen();
    _terminal.Keys({"Enter"}); // into the first, the Latin-1 one
    ASSERT_TRUE(_terminal.WaitFor("only-latin1/")) << _terminal.Screen();
    _terminal.Keys({"BSpace"});
    ASSERT_TRUE(_terminal.WaitFor("> lat\xEF\xBF\xBDn/")) << _terminal.Screen();
    _terminal.Keys({"Tab", "Enter"}); // OK on the name shown in the Folder field
    ASSERT_TRUE(_terminal.WaitFor("Directories:")) << _terminal.Screen();
    _terminal.Keys({"Space"}); // Add again, the look-alike this time
    ASSERT_TRUE(_terminal.WaitFor("Choose a folder")) << _terminal.Screen();
    _terminal.Keys({"Down", "Tab", "Enter"});
    ASSERT_TRUE(_terminal.WaitFor("Directories:")) << _terminal.Screen();
    _terminal.Keys({"M-k"}); // OK: "Move down" took the o
    EXPECT_EQ(_terminal.WaitExit(), 0);
    EXPECT_TRUE(_terminal.WaitForOutput("/usr:" + Latin1() + ":" + LookAlike() + "\r\n"))
        << _terminal.Screen();
}

TEST_F(FileNamesTerminal, TheFolderTreeOpensOnAndGivesBackTheFolderAskedFor) {
    _terminal.Start({"folder", Latin1()});
    _terminal.RecordOutput();
    ASSERT_TRUE(_terminal.WaitFor("Choose a folder")) << _terminal.Screen();
    _terminal.Keys({"Right"}); // opens the selected folder
    ASSERT_TRUE(_terminal.WaitFor("only-latin1")) << _terminal.Screen();
    _terminal.Keys({"Enter"});
    EXPECT_EQ(_terminal.WaitExit(), 0);
    EXPECT_TRUE(_terminal.WaitForOutput(Latin1() + "\r\n")) << _terminal.Screen();
}

} // namespace
