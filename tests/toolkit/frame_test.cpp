/*
 * Checks how a dialog envelope and the letter behind it are tied together, and what is left when
 * the letter is missing, reset or shared by a copy. The four ways of having no letter end in one
 * helper, which expects the same empty but usable widget each time. The stub flag and the
 * allocation failure are global state, so each test turns them off again before another can meet
 * them.
 */
#include <cstring>

#include "VynMetaClass.h"
#include "support/SampleEnvelope.h"
#include "support/ToolkitFixture.h"

namespace {

// Turns the toolkit's stub flag on for its lifetime.
struct StubFlag {
    // The destructor sets 0 and not the earlier value, so two of these must not overlap: the end
    // of one would turn the flag off for both.
    StubFlag() { VynDlgBouchon = 1; }
    ~StubFlag() { VynDlgBouchon = 0; }
};

} // namespace

TEST_F(ToolkitTest, EnvelopeWithAParentLetterGetsItsOwnLetterInEverySlot) {
    SampleEnvelope envelope(Sample(), "envelope", 0x10);
    l_SampleEnvelope* letter = envelope.OwnLetter();
    // Stops the test here, as the lines below go through the pointer.
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(envelope.GetLetterObject(), letter);
    EXPECT_EQ(envelope.GetDialogLetter(), letter);
    EXPECT_EQ(letter->GetAPIObject(), &envelope);
    EXPECT_EQ(letter->GetParentLetter(), Sample()->GetLetterObject());
    EXPECT_EQ(letter->GetStyle(), 0x10u);
    // The style given, 0x10, went to the letter; the envelope itself carries the request for a
    // specific letter.
    EXPECT_EQ(envelope.GetStyle(), VynDlgDialog::RequestSpecificLetter(0));

    envelope.Build(); // the letter's build step makes its widgets
    EXPECT_NE(VynDlgFind<VynDlgLabel>(&envelope, "made"), nullptr);
    EXPECT_NE(envelope.GetWindowHandle(), nullptr);
}

void expectEmptyShell(SampleEnvelope& envelope, const char* why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(envelope.OwnLetter(), nullptr);
    EXPECT_EQ(envelope.GetLetterObject(), nullptr);
    EXPECT_EQ(envelope.GetDialogLetter(), nullptr);
    // Building without a letter must do nothing: no window and no children, where a letter would
    // have made some.
    envelope.Build();
    EXPECT_EQ(envelope.GetWindowHandle(), nullptr);
    EXPECT_TRUE(envelope.GetChildren().empty());
    envelope.SetTitle("still a widget");
    EXPECT_EQ(envelope.GetTitle(), "still a widget");
}

// Each way of ending up without a letter leaves an empty shell that still works as
// a widget, and nothing leaks.
TEST_F(ToolkitTest, EnvelopeWithoutLetterIsAnEmptyShell) {
    {
        // Declared before the envelope, so the flag is still on while the envelope is destroyed.
        StubFlag stub;
        SampleEnvelope envelope(Sample(), "envelope", 0);
        expectEmptyShell(envelope, "stub flag");
    }
    {
        SampleEnvelope envelope(nullptr, "envelope", 0);
        expectEmptyShell(envelope, "null parent");
    }
    {
        // Has the application as parent but asks for a specific letter that nobody supplies, so it
        // is itself a parent with no letter to offer.
        VynDlgDialog letterless(&_application, "letterless", VynDlgDialog::RequestSpecificLetter(0));
        SampleEnvelope envelope(&letterless, "envelope", 0);
        expectEmptyShell(envelope, "parent without letter");
    }
    {
        VynFailNextAllocations(1); // the envelope is on the stack: the letter's is the next block
        SampleEnvelope envelope(Sample(), "envelope", 0);
        // Disarmed before the checks, which allocate themselves and would meet the failure if the
        // constructor had not used it up.
        VynFailNextAllocations(0);
        expectEmptyShell(envelope, "failed allocation");
    }
}

TEST_F(ToolkitTest, ControlEnvelopeIgnoresTheStubFlagAndForgetsItsLetterOnReset) {
    StubFlag stub;
    auto* control = new SampleControl(Sample(), "control", 0);
    // Kept from before the reset, since the control gives null afterwards and the letter could no
    // longer be reached to delete it.
    l_VynDialog* letter = control->GetLetterObject();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->GetAPIObject(), control);

    control->ResetLetterObject();
    EXPECT_EQ(control->GetLetterObject(), nullptr);
    EXPECT_EQ(control->GetWindowHandle(), nullptr);
    delete letter; // forgotten by the control, so no longer disposed of with it
}

TEST_F(ToolkitTest, ControlWithoutParentHasNoLetter) {
    SampleControl control(nullptr, "control", 0);
    EXPECT_EQ(control.GetLetterObject(), nullptr);
}

TEST_F(ToolkitTest, ResourceFileChainStartsWithTheClassFile) {
    SampleEnvelope envelope(Sample(), "envelope", 0);
    // Level 0 is the class's own file and each level above it goes to a base class. A negative
    // level counts as 0, and one past the end of the chain gives null.
    const struct {
        int level;
        const char* file;
    } chain[] = {{-5, "SampleEnvelope"}, {0, "SampleEnvelope"}, {1, "VynDialog"}, {2, nullptr}};
    for (const auto& link : chain) {
        const char* file = envelope.GetResourceFilename(link.level);
        EXPECT_EQ(file ? std::string(file) : "<none>", link.file ? link.file : "<none>") << link.level;
    }
    EXPECT_STREQ(envelope.GetResourceFilename(1), envelope.VynDialog::GetResourceFilename(0));
}

TEST_F(ToolkitTest, IdentityComesFromOneDescriptor) {
    SampleEnvelope envelope(Sample(), "envelope", 0);
    EXPECT_STREQ(SampleEnvelope::ClassName(), "SampleEnvelope");
    EXPECT_STREQ(envelope.IsA(), SampleEnvelope::ClassName());
    EXPECT_EQ(envelope.GetMetaObject(), SampleEnvelope::MetaObject());
    EXPECT_EQ(SampleEnvelope::MetaObject(), SampleEnvelope::meta_object);
    EXPECT_NE(envelope.IsAKindOf("SampleEnvelope"), 0);
    EXPECT_NE(envelope.IsAKindOf("VynDlgDialog"), 0);
    EXPECT_NE(envelope.IsAKindOf("VynDialog"), 0);
    // The counterpart to the checks above: a class outside the envelope's bases must be denied.
    EXPECT_EQ(envelope.IsAKindOf("VynDlgControl"), 0);
    EXPECT_EQ(SampleEnvelope::CreateItself(), nullptr);
    // Two calls must give the same object, so that its address can stand for the class.
    EXPECT_EQ(&SampleEnvelope::ClassId(), &SampleEnvelope::ClassId());
}

// Copies are member-wise: they share the source's letter and widgets, and neither
// the copy nor the object assigned to disposes of them a second time.
TEST_F(ToolkitTest, CopiesShareLetterAndWidgets) {
    {
        // Lives in an inner block, so that both copies are destroyed before the source is checked
        // at the end.
        VynDlgDialog copy(*Sample());
        EXPECT_EQ(copy.GetLetterObject(), Sample()->GetLetterObject());
        EXPECT_EQ(copy.GetDialogLetter(), Sample()->GetDialogLetter());
        EXPECT_EQ(VynDlgFind<VynDlgPushButton>(&copy, "ok"), Find<VynDlgPushButton>("ok"));

        VynDlgDialog assigned(&_application, "assigned", 0);
        new VynDlgPushButton(&assigned, "own", 0); // disposed of by the assignment
        assigned = *Sample();
        EXPECT_EQ(assigned.GetLetterObject(), Sample()->GetLetterObject());
        EXPECT_EQ(VynDlgFind<VynDlgPushButton>(&assigned, "own"), nullptr);
        const VynDlgDialog& itself = assigned;
        // Self-assignment must keep the children: dropping them before copying, as the assignment
        // above does with "own", would leave none to copy.
        assigned = itself;
        EXPECT_EQ(assigned.GetChildren().size(), Sample()->GetChildren().size());
    }
    EXPECT_EQ(VynUser::Press(Find<VynDlgPushButton>("ok")), 1); // the source still has everything
    EXPECT_NE(Sample()->GetDialogLetter(), nullptr);
}
