// Copies of a panel share its dialog and its ownership: the dialog ends once,
// with the last of them, whatever the order.
#include "support/LoginFixture.h"

namespace {

// A panel with one line, its dialog to be watched.
struct Filled {
    Filled() { panel.AddLabelAndEditor("User:", "bob", 20, 0); }
    VynBasicAuthenticationPanel panel;
};

int lines(const VynBasicAuthenticationPanel& panel) { return panel.GetLineCount(); }

} // namespace

TEST_F(LoginTest, CopyOutlivingTheOriginalKeepsTheDialog) {
    auto* original = new Filled;
    const VynBasicAuthenticationPanel copy(original->panel);
    VynCommandWatch dialog(PanelDialog());
    delete original;
    // Destruction is delayed, so a dialog wrongly released would still look alive until the queue
    // is run.
    VynCommand::RunDelayedDestructions();
    ASSERT_TRUE(dialog.IsAlive());
    VynUnicodeString text;
    copy.GetLine(text, 0);
    EXPECT_EQ(text, "bob");
    EXPECT_EQ(lines(copy), 1);
}

TEST_F(LoginTest, OriginalOutlivingItsCopyKeepsTheDialog) {
    Filled original;
    VynCommandWatch dialog(PanelDialog());
    {
        VynBasicAuthenticationPanel copy(original.panel);
        // Added through the copy, the line is counted by the original as well: one from Filled and
        // this one make 2.
        copy.AddLabelAndEditor("Password:", "", 20, 1); // the same dialog
    }
    VynCommand::RunDelayedDestructions();
    ASSERT_TRUE(dialog.IsAlive());
    EXPECT_EQ(lines(original.panel), 2);
}

TEST_F(LoginTest, LastOfTheCopiesEndsTheDialogOnce) {
    // A pointer, because the watch has to be made inside the block, once the dialog exists, and
    // read after the block ends.
    VynCommandWatch* dialog = nullptr;
    {
        Filled original;
        dialog = new VynCommandWatch(PanelDialog());
        VynBasicAuthenticationPanel first(original.panel), second(first);
        VynBasicAuthenticationPanel third;
        // The third panel was the sole owner of its own dialog, so assigning over it ends that one
        // and leaves a single dialog shared by four panels.
        third = second;
        VynCommand::RunDelayedDestructions();
        EXPECT_TRUE(dialog->IsAlive());
        EXPECT_EQ(PanelDialogs().size(), 1u) << "the assigned panel's own dialog ended";
    }
    EXPECT_TRUE(dialog->IsAlive()) << "delayed: it ends at the next turn of the loop";
    _application.RunLoopStep();
    EXPECT_FALSE(dialog->IsAlive());
    delete dialog;
}

TEST_F(LoginTest, AssigningReleasesTheTargetsShareFirst) {
    Filled kept;
    VynBasicAuthenticationPanel target;
    VynBasicAuthenticationPanel targetCopy(target);
    // The dialog meant is the target's, although the one of kept exists too.
    VynCommandWatch targetDialog(PanelDialog());
    target = kept.panel;
    VynCommand::RunDelayedDestructions();
    EXPECT_TRUE(targetDialog.IsAlive()) << "still shared with targetCopy";
    // The second assignment gives up the last share of the watched dialog. All three panels now
    // share the dialog of kept, whose single line gives the count of 1.
    targetCopy = target;
    VynCommand::RunDelayedDestructions();
    EXPECT_FALSE(targetDialog.IsAlive());
    EXPECT_EQ(lines(targetCopy), 1);

    const VynBasicAuthenticationPanel& same = target;
    // Goes through a reference to the same object; the line still being there shows the panel kept
    // its dialog.
    target = same; // assigning a panel to itself changes nothing
    EXPECT_EQ(lines(target), 1);
}
