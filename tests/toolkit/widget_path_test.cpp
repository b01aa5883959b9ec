// A widget looked for by a path that names nothing (a misspelt name, a wrong
// class) is named on stderr in the test programs, so that a test never reads a
// silent user action on a null widget as the dialog's own behaviour.
#include <string>

#include "support/ToolkitFixture.h"

namespace {

struct PathRow {
    const char* path;
    bool found;
};

class WidgetPathTest : public ToolkitTest, public ::testing::WithParamInterface<PathRow> {};

TEST_P(WidgetPathTest, AMissingWidgetIsNamedAndAFoundOneIsNot) {
    MakeSample();
    ::testing::internal::CaptureStderr();
    const bool found = Find<VynDlgPushButton>(GetParam().path) != nullptr;
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(found, GetParam().found);
    if (found)
        EXPECT_EQ(reported, "");
    else
        EXPECT_EQ(reported, std::string("VynDlgFind: no widget of the class asked for at \"") +
                                GetParam().path + "\" below \"sample\"\n");
}

INSTANTIATE_TEST_SUITE_P(Paths, WidgetPathTest,
                         ::testing::Values(PathRow{"ok", true}, PathRow{"tabs/two/go", true},
                                           PathRow{"tabs/tow/go", false}, // a misspelt name
                                           PathRow{"text", false},        // an editor, not a push button
                                           PathRow{"", false}));

TEST_F(ToolkitTest, AMissingRootIsNamedToo) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(VynDlgFind<VynDlgPushButton>(nullptr, "ok"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "VynDlgFind: no widget of the class asked for at \"ok\" below \"(none)\"\n");
}

} // namespace
