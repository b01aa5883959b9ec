// The options frame as a class: its identity, its copies and its sensitivity.
#include "common/ExportedIdentity.h"
#include "support/OptionsFrameFixture.h"

// Makes options frames through the fixture, or one on its own without a parent, and looks widgets
// up by name path to see what a call changed. The fixture tests call MakeFrame first, because Find
// searches below _frame, which is null until then. Copies live in inner scopes, so their
// destructors have run before the last lookup.
TEST(OptionsFrameIdentityTest, RegistersOnceUnderItsNameBelowTheToolkitFrame) {
    VynDlgToolsOptionsFrame frame(nullptr, "alone", "I_Tools", 0);
    ExpectExportedIdentity<VynDlgToolsOptionsFrame, VynDlgFrame>(frame, "VynDlgToolsOptionsFrame", "0",
                                                                 "VynDlgDialog");
    EXPECT_NE(frame.GetOptionsFrame(), nullptr); // a frame without parent still has its layout
}

TEST_F(OptionsFrameTest, SensitivityReachesTheHeaderAndTheIconAndOptionsFrameOnly) {
    MakeFrame(0);
    _frame->SetSensitivity(VynDlgDisable);
    EXPECT_EQ(Find<VynDialog>("HeaderFrame")->GetSensitivity(), VynDlgDisable);
    EXPECT_EQ(Find<VynDialog>("IconAndOptionsFrame")->GetSensitivity(), VynDlgDisable);
    // The call hands the value on to two children and stores it nowhere else, so the strip and the
    // frame itself still report enabled.
    EXPECT_EQ(Find<VynDialog>("SpacingFrame")->GetSensitivity(), VynDlgEnable);
    EXPECT_EQ(_frame->GetSensitivity(), VynDlgEnable);
    EXPECT_EQ(_frame->GetOptionsFrame()->GetSensitivity(), VynDlgEnable); // unusable through its parent
    EXPECT_EQ(_frame->GetOptionsFrame()->IsUsable(), 0);
    _frame->SetSensitivity(VynDlgEnable);
    EXPECT_EQ(Find<VynDialog>("HeaderFrame")->GetSensitivity(), VynDlgEnable);
    EXPECT_EQ(Find<VynDialog>("IconAndOptionsFrame")->GetSensitivity(), VynDlgEnable);
}

TEST_F(OptionsFrameTest, CopiesShareTheWidgetsAndLeaveThemToTheOriginal) {
    MakeFrame(0);
    auto* option = new VynDlgCheckButton(_frame->GetOptionsFrame(), "autosave", 0);
    {
        VynDlgToolsOptionsFrame copy(*_frame);
        EXPECT_EQ(copy.GetOptionsFrame(), _frame->GetOptionsFrame());
        copy.SetSensitivity(VynDlgDisable);
        // A call on the copy shows on the original's header, since both hold the same widgets.
        EXPECT_EQ(Find<VynDialog>("HeaderFrame")->GetSensitivity(), VynDlgDisable);
    }
    {
        VynDlgToolsOptionsFrame other(_page, "other", "I_Other", 4); // its own widgets go when assigned
        other = *_frame;
        EXPECT_EQ(other.GetOptionsFrame(), _frame->GetOptionsFrame());
        // The search starts at `other`, whose own tree never had an autosave button, so finding
        // this pointer shows that lookups now run through the original's widgets.
        EXPECT_EQ(VynDlgFind<VynDlgCheckButton>(&other, "OptionsFrame/autosave"), option);
    }
    EXPECT_EQ(Find<VynDlgCheckButton>("OptionsFrame/autosave"), option); // still the original's
}
