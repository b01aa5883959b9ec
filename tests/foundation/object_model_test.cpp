/*
 * Checks the class descriptors, the kind-of test and the counting allocator shared by the object
 * classes. A descriptor is looked up by class name: the first request registers it and later ones
 * return the same object, so the tests compare addresses as well as contents. Base pointers link
 * the descriptors into the chain that IsAKindOf follows. Registrations and the live block count
 * outlast a single test, so allocation tests compare with a count taken at their start, and
 * injected failures must be used up before a test ends.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynCommand.h"

namespace {

// A class of the test's own, to see what the shared identity definition registers.
class VynTestWidget : public VynCommand {
    VYN_DECLARE_IDENTITY(VynTestWidget)
public:
    VynTestWidget() : VynCommand(nullptr, "widget") {}
    // Makes the widget larger than its base, so a descriptor that recorded the size of VynCommand
    // instead would be noticed.
    long payload[4] = {};
};
// The two texts given here are the ones that the descriptor test below expects as DescriptorText
// and DirectoryName.
VYN_DEFINE_IDENTITY(VynTestWidget, VynCommand, "0", "Tests")

TEST(ObjectModelTest, IdentityOperationsAgreeAndRegisterOnce) {
    VynTestWidget widget;
    EXPECT_STREQ(VynTestWidget::ClassName(), "VynTestWidget");
    EXPECT_EQ(VynMetaClassRegistrationCount("VynTestWidget"), 1);
    EXPECT_STREQ(widget.IsA(), VynTestWidget::ClassName());
    EXPECT_EQ(VynTestWidget::MetaObject(), VynTestWidget::MetaObject());
    EXPECT_EQ(widget.GetMetaObject(), VynTestWidget::MetaObject());
    // Compares addresses: both ways must lead to one identifier object, not to two equal ones.
    EXPECT_EQ(&VynTestWidget::ClassId(), VynTestWidget::MetaObject()->ClassIdentifier);
    EXPECT_EQ(VynTestWidget::CreateItself(), nullptr);
    // The calls above asked for the descriptor several times, and the count must still be 1.
    EXPECT_EQ(VynMetaClassRegistrationCount("VynTestWidget"), 1);
    EXPECT_EQ(VynMetaClassRegistrationCount("NeverRegistered"), 0);
    EXPECT_EQ(VynMetaClassRegistrationCount(nullptr), 0);
}

TEST(ObjectModelTest, DescriptorKeepsWhatTheFirstRegistrationGave) {
    const VynMetaClass* descriptor = VynTestWidget::MetaObject();
    EXPECT_EQ(descriptor->BaseClass, VynCommand::MetaObject());
    EXPECT_EQ(descriptor->Kind, VynTypeOfClassImplementation);
    EXPECT_STREQ(descriptor->DescriptorText, "0");
    EXPECT_STREQ(descriptor->DirectoryName, "Tests");
    EXPECT_EQ(descriptor->InstanceSize, sizeof(VynTestWidget));
    // Asks for a known name with another kind, base, texts and size. The existing descriptor comes
    // back and the new arguments are ignored.
    EXPECT_EQ(fct_RetrieveMetaObject("VynTestWidget", VynTypeOfClassNone, nullptr, "x", "y", 1), descriptor);
    EXPECT_STREQ(descriptor->DescriptorText, "0");
}

TEST(ObjectModelTest, DescriptorCopiesItsTexts) {
    char name[] = "VynCopiedName";
    char text[] = "descriptor";
    VynMetaClass* descriptor =
        fct_RetrieveMetaObject(name, VynTypeOfClassImplementation, nullptr, text, "", 0);
    // Overwrites the caller's arrays with texts of the same length, 13 and 10 characters, so they
    // fit. A descriptor that kept only the pointers would now show the new texts.
    std::strcpy(name, "Overwritten!!");
    std::strcpy(text, "changed!!!");
    EXPECT_STREQ(descriptor->ClassNameText, "VynCopiedName");
    EXPECT_STREQ(descriptor->DescriptorText, "descriptor");
}

TEST(ObjectModelTest, IsAKindOfWalksTheClassChain) {
    VynInteractiveApplication application("app");
    // Names are compared whole, so "VynApp" does not match although "VynApplication" begins with
    // it. The empty name and null match no class and give 0.
    const struct {
        const char* name;
        int expected;
    } rows[] = {
        {"VynInteractiveApplication", 1}, {"VynApplication", 1}, {"VynCommand", 1}, {"VynBaseUnknown", 1},
        {"VynNotification", 0},           {"VynApp", 0},         {"", 0},           {nullptr, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(application.IsAKindOf(row.name), row.expected) << (row.name ? row.name : "null");
    VynNotification notification;
    EXPECT_EQ(notification.IsAKindOf("VynBaseUnknown"), 1);
    EXPECT_EQ(notification.IsAKindOf("VynCommand"), 0);
    EXPECT_EQ(VynBaseUnknown::MetaObject()->BaseClass, nullptr);
    EXPECT_STREQ(VynBaseUnknown::ClassName(), "VynBaseUnknown");
}

TEST(ObjectModelTest, ClassIdentifierIsDerivedFromTheName) {
    const _GUID& command = VynCommand::ClassId();
    const _GUID& notification = VynNotification::ClassId();
    EXPECT_NE(std::memcmp(&command, &notification, sizeof(_GUID)), 0);
    // Same name, same identifier: a second descriptor for an equal name is the same one.
    const VynMetaClass* again =
        fct_RetrieveMetaObject("VynCommand", VynTypeOfClassImplementation, nullptr, "", "", 0);
    EXPECT_EQ(again->ClassIdentifier, &command);
}

TEST(ObjectModelTest, AllocatorCountsLiveBlocks) {
    // The count covers the whole process, so only the difference from this starting value is
    // meaningful.
    const long before = VynLiveBlockCount();
    VynCommand* command = new VynCommand(nullptr, "counted");
    EXPECT_EQ(VynLiveBlockCount(), before + 1);
    delete command;
    EXPECT_EQ(VynLiveBlockCount(), before);
    VynFree(nullptr);
    EXPECT_EQ(VynLiveBlockCount(), before);
}

TEST(ObjectModelTest, InjectedFailuresGiveNullWithoutConstructing) {
    const long before = VynLiveBlockCount();
    // The two failures are used by the next two requests, the new expression and the first
    // VynAllocate(16), and the third request succeeds. A new expression skips the constructor on
    // null only when its operator new is declared not to throw.
    VynFailNextAllocations(2);
    EXPECT_EQ(new VynCommand(nullptr, "first"), nullptr);
    EXPECT_EQ(VynAllocate(16), nullptr);
    void* block = VynAllocate(16);
    EXPECT_NE(block, nullptr);
    VynFree(block);
    EXPECT_EQ(VynLiveBlockCount(), before);
    VynFailNextAllocations(-3); // a negative count injects nothing
    VynNotification* notification = new VynNotification;
    ASSERT_NE(notification, nullptr);
    delete notification;
}

} // namespace
