// The options frame as the user sees it, with an application's options in it and
// the "Global" label's text from the page's resources.
#include <string>

#include "VynDlgEditor.h"
#include "VynDlgRender.h"
#include "VynTextFile.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"
#include "support/OptionsFrameFixture.h"

namespace {

using NamedRows::PrintTo;

// Draws the whole page as text and compares it with one golden drawing for each style. The
// constructor puts the resource file in place and clears the text tables before a frame exists.
// The test then makes the frame, fills it and shows the page, and the drawing comes last because
// the label gets its text on showing.
struct RenderCase {
    const char* name;
    std::uint64_t style;
    const char* golden; // from the line after the opening quote
};

// Styles 0, 2 and 4 draw alike here: an empty hidden icon still keeps its column, and the spacing
// strip adds no line. Style 1 moves the options five characters to the left.
const RenderCase renderCases[] = {
    {"Plain", 0, R"(
+- Options ----------------------------+
| General    ------------------------- |
|      [x] Save automatically          |
|      Backups: [3   ]                 |
+--------------------------------------+)"},
    {"NoIconColumn", 1, R"(
+- Options ----------------------------+
| General    ------------------------- |
| [x] Save automatically               |
| Backups: [3   ]                      |
+--------------------------------------+)"},
    {"EmptyHiddenIcon", 2, R"(
+- Options ----------------------------+
| General    ------------------------- |
|      [x] Save automatically          |
|      Backups: [3   ]                 |
+--------------------------------------+)"},
    {"NoSpacingStrip", 4, R"(
+- Options ----------------------------+
| General    ------------------------- |
|      [x] Save automatically          |
|      Backups: [3   ]                 |
+--------------------------------------+)"},
};

class RenderTest : public OptionsFrameTest, public ::testing::WithParamInterface<RenderCase> {
protected:
    RenderTest() {
        _resources.WriteFile("VynDialog.VynRsc", "Global.Title = \"General\";\n");
        // Tables filled by an earlier test in the same process could otherwise answer in place of
        // the file just written.
        VynClearTextTables();
        _page->SetTitle("Options");
        _page->SetGridColumnResizable(0, 1);
        _page->SetGridRowResizable(0, 1);
    }
    // Runs before the base destructor deletes the page, and keeps "General" from reaching later
    // tests.
    ~RenderTest() override { VynClearTextTables(); }

    // What an application puts into the options frame.
    void AddOptions(VynDlgFrame* options) {
        auto* autosave = new VynDlgCheckButton(options, "autosave", 0);
        autosave->SetTitle("Save automatically");
        autosave->SetState(VynDlgStateOn, 0);
        // Spans both columns, so the long text does not push the backups field away from its label
        // in the row below.
        autosave->SetGridConstraints(0, 0, 2, 1, 2);
        auto* label = new VynDlgLabel(options, "backupsLabel", 0);
        label->SetTitle("Backups:");
        label->SetGridConstraints(1, 0, 1, 1, 2);
        auto* backups = new VynDlgEditor(options, "backups", VynDlgEditorIntegerField);
        backups->SetVisibleTextWidth(4);
        backups->SetIntegerValue(3, 0);
        backups->SetGridConstraints(1, 1, 1, 1, 2);
    }

    // Must stay declared before _path, whose initializer asks this folder for its path.
    // Destruction runs the other way round, so _path goes while the folder still exists.
    TemporaryFolder _resources;
    ScopedEnvironment _path{"VYN_RESOURCE_PATH", _resources.Path().c_str()};
};

} // namespace

TEST_P(RenderTest, PageShowsTheHeaderTheIconColumnAndTheOptions) {
    MakeFrame(GetParam().style);
    AddOptions(_frame->GetOptionsFrame());
    _page->SetVisibility(VynDlgShow); // built: the texts come from the resources
    EXPECT_EQ(Find<VynDialog>("HeaderFrame/Global")->GetTitle(), "General");
    // The + 1 steps over the newline that opens each raw string. The width 40 is the length of
    // each golden line.
    EXPECT_EQ(VynDlgRender(*_page, 40), GetParam().golden + 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, RenderTest, ::testing::ValuesIn(renderCases), NamedRows::RowName());
