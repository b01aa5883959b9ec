// Keys as the usual terminals send them, whatever TERM says: the sequences of
// xterm (both cursor modes), tmux and screen, the Linux console and rxvt all move
// the caret, and none of them leaves bytes in the text.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

struct TypeRow {
    const char* name;
    const char* type; // TERM
};

const TypeRow kTypes[] = {{"Xterm", "xterm"},   {"Xterm256", "xterm-256color"},
                          {"Screen", "screen"}, {"Tmux256", "tmux-256color"},
                          {"Linux", "linux"},   {"Rxvt", "rxvt-unicode"}};

// Home and End as each family of terminals sends them.
struct Family {
    const char* home;
    const char* end;
};
const Family kFamilies[] = {
    {"\x1b[H", "\x1b[F"},   // xterm, normal cursor mode
    {"\x1bOH", "\x1bOF"},   // xterm, application cursor mode
    {"\x1b[1~", "\x1b[4~"}, // tmux, screen, the Linux console
    {"\x1b[7~", "\x1b[8~"}, // rxvt
};

class KeysOfEveryTerminal : public ::testing::TestWithParam<TypeRow> {};

// On each line End and a ">", then Home and a "<": by each family's bytes, and by
// the Home and End keys of the tmux the program runs in.
TEST_P(KeysOfEveryTerminal, HomeAndEndMoveTheCaretAndTypeNothing) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "a1\na2\na3\na4\na5\n");
    terminal.SetEnvironment("TERM", GetParam().type);
    terminal.Start({"find-replace", "notes.txt"});
    ASSERT_TRUE(terminal.WaitFor("notes.txt  Ln 1")) << terminal.Screen();
    for (const Family& family : kFamilies) {
        terminal.Type(family.end);
        terminal.Type(">");
        terminal.Type(family.home);
        terminal.Type("<");
        terminal.Keys({"Down"});
    }
    terminal.Keys({"End"});
    terminal.Type(">");
    terminal.Keys({"Home"});
    terminal.Type("<");
    ASSERT_TRUE(terminal.WaitFor("<a5>")) << terminal.Screen();
    terminal.Keys({"C-s"});
    ASSERT_TRUE(terminal.WaitFor("Saved")) << terminal.Screen();
    EXPECT_EQ(ReadFile(terminal.Folder() / "notes.txt"), "<a1>\n<a2>\n<a3>\n<a4>\n<a5>\n");
}

INSTANTIATE_TEST_SUITE_P(Types, KeysOfEveryTerminal, ::testing::ValuesIn(kTypes), NamedRows::RowName());

} // namespace
