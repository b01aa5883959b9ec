// The terminal's cursor shows the caret: in every one-line field and in the
// editor it stands right after the text just typed.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"

namespace {

using NamedRows::PrintTo;

struct FieldRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* shown;             // on the screen once the program is ready
    std::vector<std::string> keys; // to the field
};

const FieldRow kFields[] = {
    {"UserName", {"login"}, "User name:", {}},
    {"FindWhat", {"find-replace", "notes.txt"}, "Ln 1", {"C-f"}},
    {"ReplaceWith", {"find-replace", "notes.txt"}, "Ln 1", {"C-r", "Tab", "Tab"}},
    {"GoTo", {"find-replace", "notes.txt"}, "Ln 1", {"C-g"}},
    {"Editor", {"find-replace", "notes.txt"}, "Ln 1", {"End"}},
    {"FileName", {"open", "txt"}, "Name:", {"Tab"}},
    {"Folder", {"path-editor", "/tmp"}, "Directories:", {"Tab", "Enter", "Tab"}},
};

class CaretOfEveryField : public ::testing::TestWithParam<FieldRow> {};

TEST_P(CaretOfEveryField, TheCursorStandsAfterTheTypedText) {
    GalleryTerminal terminal;
    terminal.Folder().WriteFile("notes.txt", "hello\n");
    terminal.Start(GetParam().arguments);
    ASSERT_TRUE(terminal.WaitFor(GetParam().shown)) << terminal.Screen();
    terminal.Keys(GetParam().keys);
    terminal.Type("zq");
    ASSERT_TRUE(terminal.WaitFor("zq")) << terminal.Screen();
    const auto [x, y] = terminal.Find("zq");
    EXPECT_TRUE(terminal.CursorShown());
    EXPECT_EQ(terminal.CursorRow(), y) << terminal.Screen();
    EXPECT_EQ(terminal.CursorColumn(), x + 2) << terminal.Screen();
}

INSTANTIATE_TEST_SUITE_P(Fields, CaretOfEveryField, ::testing::ValuesIn(kFields), NamedRows::RowName());

} // namespace
