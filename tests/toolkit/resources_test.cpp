#include "VynTextFile.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"
#include "support/SampleEnvelope.h"
#include "support/ToolkitFixture.h"

namespace {

// Resource files in a fresh folder named by VYN_RESOURCE_PATH; the texts read
// before and after the test are forgotten.
class ResourceTest : public ToolkitTest {
protected:
    ResourceTest() { VynClearTextTables(); }
    ~ResourceTest() override { VynClearTextTables(); }

    void WriteResources(const char* file, const std::string& lines) { _folder.WriteFile(file, lines); }

    // A dialog of the sample class on the sample dialog, with a frame "box" holding
    // a button "ok", built once the resources are written.
    SampleEnvelope* BuildEnvelope(const char* programTitle = nullptr) {
        auto* envelope = new SampleEnvelope(Sample(), "envelope", 0);
        auto* box = new VynDlgFrame(envelope, "box", 0);
        auto* ok = new VynDlgPushButton(box, "ok", 0);
        if (programTitle) ok->SetTitle(programTitle);
        envelope->Build();
        return envelope;
    }

    TemporaryFolder _folder;
    ScopedEnvironment _path{"VYN_RESOURCE_PATH", _folder.Path().c_str()};
};

std::string text(VynDialog* root, const char* path, VynUnicodeString (VynDialog::*get)() const) {
    return std::string((VynDlgFind<VynDialog>(root, path)->*get)().ConvertToChar());
}

} // namespace

TEST_F(ResourceTest, MostQualifiedKeyWinsAlongTheChain) {
    WriteResources("SampleEnvelope.VynRsc", "ok.Title = \"plain\";\n"
                                            "box.ok.Title = \"in the box\";\n"
                                            "envelope.ok.ShortHelp = \"envelope help\";\n"
                                            "made.Title = \"Made\"; // a comment\n"
                                            "envelope.Title = \"The \\\"envelope\\\"\";\n"
                                            "elsewhere.ok.LongHelp = \"not on this path\";\n");
    // The toolkit's file comes later in the chain: only what the first lacks counts.
    WriteResources("VynDialog.VynRsc", "made.Title = \"toolkit\";\n"
                                       "made.LongHelp = \"from the toolkit\";\n"
                                       "made.Icon = \"star\";\n");
    SampleEnvelope* envelope = BuildEnvelope();
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetTitle), "in the box");
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetShortHelp), "envelope help");
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetLongHelp), "");
    EXPECT_EQ(text(envelope, "made", &VynDialog::GetTitle), "Made");
    EXPECT_EQ(text(envelope, "made", &VynDialog::GetLongHelp), "from the toolkit");
    EXPECT_EQ(VynDlgFind<VynDialog>(envelope, "made")->GetIconName(), VynString("star"));
    EXPECT_EQ(std::string(envelope->GetTitle().ConvertToChar()), "The \"envelope\"");
}

TEST_F(ResourceTest, TitleSetByTheProgramWins) {
    WriteResources("SampleEnvelope.VynRsc", "ok.Title = \"from the file\";\nok.ShortHelp = \"help\";\n");
    SampleEnvelope* envelope = BuildEnvelope("from the program");
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetTitle), "from the program");
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetShortHelp), "help");
}

// Only the toolkit's own file words the button then: "ok" is the name of its OK.
TEST_F(ResourceTest, MissingOrMalformedFilesLeaveTextsToTheToolkit) {
    WriteResources("SampleEnvelope.VynRsc",
                   "ok.Title = \"unterminated;\nok.ShortHelp \"no equals\";\nTitle = \"x\";\n");
    SampleEnvelope* envelope = BuildEnvelope();
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetTitle), "OK");
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetShortHelp), "");
}

// A translator's commented-out entry gives way to the next file of the chain; the
// file itself has lone carriage-return line breaks.
TEST_F(ResourceTest, CommentedOutEntryGivesWayInACarriageReturnFile) {
    WriteResources("SampleEnvelope.VynRsc",
                   "//box.ok.Title = \"commented out\";\rok.ShortHelp = \"help\";\r");
    WriteResources("VynDialog.VynRsc", "ok.Title = \"toolkit\";\n");
    SampleEnvelope* envelope = BuildEnvelope();
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetTitle), "toolkit");
    EXPECT_EQ(text(envelope, "box/ok", &VynDialog::GetShortHelp), "help");
}

// A class whose chain never ends must not hang the build.
class EndlessChain : public VynDlgDialog {
public:
    using VynDlgDialog::VynDlgDialog;
    char* GetResourceFilename(int) const override { return const_cast<char*>("Endless"); }
};

TEST_F(ResourceTest, EndlessChainIsCut) {
    WriteResources("Endless.VynRsc", "endless.Title = \"read\";\n");
    auto* dialog = new EndlessChain(Sample(), "endless", 0);
    dialog->Build();
    EXPECT_EQ(std::string(dialog->GetTitle().ConvertToChar()), "read");
}

// A widget that does some work of its own when its window is built.
class CountingLabel : public VynDlgLabel {
public:
    using VynDlgLabel::VynDlgLabel;
    void OnBuilt() override {
        ++builds;
        VynDlgLabel::OnBuilt();
    }
    int builds = 0;
};

TEST_F(ResourceTest, WidgetBuildStepRunsOnceAndStillGetsItsTexts) {
    WriteResources("SampleEnvelope.VynRsc", "counted.Title = \"Counted\";\n");
    auto* envelope = new SampleEnvelope(Sample(), "envelope", 0);
    auto* label = new CountingLabel(envelope, "counted", 0);
    envelope->Build();
    EXPECT_EQ(label->builds, 1);
    EXPECT_EQ(std::string(label->GetTitle().ConvertToChar()), "Counted");
}
