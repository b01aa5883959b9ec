// The Go To page selects the line whose number the user typed, without its break.
#include <string>

#include "support/FindReplaceFixture.h"

namespace {

struct GotoCase {
    const char* typed;
    int start, end; // the selection afterwards; lines out of range leave (1, 1)
};

class GotoLineTest : public ::testing::TestWithParam<GotoCase>, public FindReplaceFixture {};

TEST_P(GotoLineTest, SelectsTheTypedLine) {
    MakeEditor(kFullEditor, "ab\r\ncde\r\nf");
    OpenDialog(kFirstGoto);
    VynUser::Select(Editor(), 1, 1);
    auto* line = Find<VynDlgEditor>("line");
    VynUser::Type(line, GetParam().typed);
    ASSERT_EQ(VynUser::Press(Find<VynDlgPushButton>("go")), 1);
    int start = 0, end = 0;
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, GetParam().start);
    EXPECT_EQ(end, GetParam().end);
    EXPECT_EQ(std::string(line->GetText().ConvertToChar()),
              GetParam().typed); // the field keeps what was typed
}

INSTANTIATE_TEST_SUITE_P(ThreeLines, GotoLineTest,
                         ::testing::Values(GotoCase{"2", 4, 7}, GotoCase{"3", 9, 10}, GotoCase{"1", 0, 2},
                                           GotoCase{"0", 1, 1}, GotoCase{"-5", 1, 1}, GotoCase{"4", 1, 1},
                                           GotoCase{"x", 1, 1}));

TEST_F(FindReplaceTest, ValidatingTheLineFieldGoesToTheLine) {
    MakeEditor(kFullEditor, "ab\r\ncde");
    OpenDialog(kFirstGoto);
    auto* line = Find<VynDlgEditor>("line");
    VynUser::Type(line, "2");
    VynUser::Validate(line);
    int start = 0, end = 0;
    Editor()->GetSelection(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
}

} // namespace
