// F1 names the keys the window's owner takes after the front end's own: the
// editor's save, undo and redo, dialogs and ends of the text, at 80 x 24.
#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

TEST(OwnerKeys, FOneNamesTheEditorsKeysAfterTheGeneralOnesAndFitsTheDefaultTerminal) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "a fox\n");
    terminal.Start({"find-replace", "notes.txt"}, 80, 24);
    ASSERT_TRUE(terminal.WaitFor("^S Save")) << terminal.Screen();
    terminal.Keys({"F1"});
    ASSERT_TRUE(terminal.WaitFor("In this window:")) << terminal.Screen();
    const std::string help = terminal.Screen();
    EXPECT_EQ(help.find("too small"), std::string::npos) << help;
    std::size_t at = help.find("Escape            cancel and close the window");
    for (const char* line : {"In this window:", "^S                save", "^Z, ^Y            undo, redo",
                             "^F, ^R, ^G        find, replace, go to a line",
                             "Ctrl-Home, End    the start, the end of the text", "[ OK ]"}) {
        const std::size_t next = help.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << " after the general keys\n" << help;
        at = next;
    }
    terminal.Keys({"Enter"});
    ASSERT_TRUE(terminal.WaitFor("^S Save")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("In this window:"), std::string::npos) << terminal.Screen();
}

} // namespace
