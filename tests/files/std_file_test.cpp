/*
 * Displays the standard file dialog to a scripted user and compares what that user was offered
 * with what the dialog keeps inside. DisplayBlocked hands the window to the installed modal
 * driver, which copies the filter rows and chooses a file, and a peer struct then reads the
 * dialog's own lists. The constructor cases cover the style bits, the order of the rows and the
 * extensions kept. Further tests cover catalog texts, copies that outlive their source, the
 * notification shared by the dialogs and the registered class identity.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "VynApplication.h"
#include "VynDlgModal.h"
#include "VynDlgStdFile.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynMsgCatalog.h"
#include "common/ExportedIdentity.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

// What the dialog keeps of its own, for the tests' eyes only.
struct VynDlgStdFileTestPeer {
    // The lists are returned by reference, so a result is good only while its dialog lives.
    static const VynListValVynUnicodeString& Descriptions(const VynDlgStdFile& d) { return d._descriptions; }
    static const VynListValVynUnicodeString& Patterns(const VynDlgStdFile& d) { return d._patterns; }
    static const VynListValVynUnicodeString& Extensions(const VynDlgStdFile& d) { return d._extensions; }
    static int FilterCount(const VynDlgStdFile& d) { return d._filterCount; }
    // Takes no dialog, because the pointer belongs to the class and can be read after dialogs are
    // deleted.
    static VynDlgFileSelectNotification* FileSelect() { return VynDlgStdFile::_Static_v_file_select; }
};
#include "common/StringLists.h"

namespace {

using NamedRows::PrintTo;

using Peer = VynDlgStdFileTestPeer;

constexpr const char* chosenFile = "/data/parts/gear.prt";

// The user of a displayed file dialog: notes the filter rows it offers, then
// chooses a file.
class ChoosingUser : public VynModalDriver {
public:
    int Display(VynDlgWindow& window) override {
        auto* dialog = dynamic_cast<VynDlgFile*>(&window);
        if (!dialog) {
            ADD_FAILURE() << "a window that is not a file dialog was displayed";
            // ADD_FAILURE does not leave the function, so a result is still needed to end the
            // display.
            return VynDlgResultCancel;
        }
        ++displays;
        for (int row = 0; row < dialog->GetFilterCount(); ++row) {
            descriptions.push_back(dialog->GetFilterDescription(row).ConvertToChar());
            patterns.push_back(static_cast<const char*>(dialog->GetFilterPattern(row)));
        }
        // This value becomes the result of DisplayBlocked, which the tests expect to be
        // VynDlgResultOK.
        return VynUser::ChooseFile(dialog, chosenFile);
    }

    int displays = 0;
    // Filled together, so the same index in both belongs to one filter row.
    Texts descriptions, patterns;
};

// An application with a host window for the dialogs, and message catalogs looked
// for only in an empty folder of the test's own, so the default texts show.
class StdFileTest : public testing::Test {
protected:
    void SetUp() override {
        VynMsgCatalog::ClearCache();
        VynSetModalDriver(&user);
    }
    void TearDown() override {
        // The driver is a bare pointer to a member of this fixture, so it is taken back before
        // that member goes.
        VynSetModalDriver(nullptr);
        delete host; // with the dialogs made on it
        // Runs while the application still exists, since members are destroyed only after
        // TearDown.
        VynCommand::RunDelayedDestructions();
        VynMsgCatalog::ClearCache();
    }

    // The order of these members matters. The folder must exist before its path goes into the
    // environment, and the environment must be set before the application and the host are made.
    // Destruction runs backwards, so the variables are restored before the folder goes.
    TemporaryFolder folder;
    ScopedEnvironment catalogPath{"VYN_MSGCATALOG_PATH", folder.Path().c_str()};
    ScopedEnvironment language{"LC_ALL", "C"};
    VynInteractiveApplication application{"StdFileTest"};
    // Deleted in TearDown and not by a member destructor, because it has to go before the delayed
    // destructions are run.
    VynDlgDialog* host = new VynDlgDialog(&application, "host", 0);
    ChoosingUser user;
};

enum class Constructor { Plain, Filtered, WithAllFiles };

// One constructor call with its outcome: "rows" is what the user is offered, in order, and
// "extensionsKept" is what the dialog's own list holds once duplicates and special entries are
// out.
struct ConstructorCase {
    const char* name;
    Constructor constructor;
    std::uint64_t style;
    std::uint64_t extraStyle; // the third constructor only
    Texts extensions;
    std::uint64_t expectedStyle;
    Texts rows;
    Texts extensionsKept;
};

class StdFileConstructorTest : public StdFileTest, public testing::WithParamInterface<ConstructorCase> {
protected:
    // The caller does not delete the result: the dialog is made on the host and goes with it in
    // TearDown.
    VynDlgStdFile* Make(const ConstructorCase& row) {
        const VynListValVynUnicodeString extensions = listOf(row.extensions);
        switch (row.constructor) {
        case Constructor::Plain:
            return new VynDlgStdFile(host, "stdFile", row.style);
        case Constructor::Filtered:
            return new VynDlgStdFile(host, "stdFile", row.style, extensions);
        case Constructor::WithAllFiles:
            return new VynDlgStdFile(host, "stdFile", row.style, row.extraStyle, extensions);
        }
        // Reached only for a value outside the enumeration, which the caller's ASSERT_NE then
        // reports.
        return nullptr;
    }
};

TEST_P(StdFileConstructorTest, StyleAndTheFilterRowsTheUserIsOffered) {
    const ConstructorCase& row = GetParam();
    VynDlgStdFile* dialog = Make(row);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetStyle(), row.expectedStyle);
    ASSERT_NE(dialog->GetFileLetter(), nullptr);
    EXPECT_EQ(dialog->GetFileLetter()->_standardDialog, 1);

    EXPECT_EQ(dialog->DisplayBlocked(), VynDlgResultOK);
    EXPECT_EQ(user.displays, 1);
    EXPECT_EQ(user.descriptions, row.rows);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(user.patterns.size(), user.descriptions.size());
    // The pattern is repeated in the text, as in "prt (*.prt)" for the pattern "*.prt".
    for (std::size_t i = 0; i < user.patterns.size(); ++i)
        EXPECT_TRUE(user.descriptions[i].ends_with(" (" + user.patterns[i] + ")")) << user.descriptions[i];
    VynUnicodeString file;
    dialog->GetFileName(file);
    EXPECT_STREQ(file.ConvertToChar(), chosenFile);

    // The lists inside must agree with what was displayed, both in number and in order.
    EXPECT_EQ(Peer::FilterCount(*dialog), static_cast<int>(row.rows.size()));
    EXPECT_EQ(textsOf(Peer::Descriptions(*dialog)), row.rows);
    EXPECT_EQ(textsOf(Peer::Patterns(*dialog)), user.patterns);
    EXPECT_EQ(textsOf(Peer::Extensions(*dialog)), row.extensionsKept);
}

// "prt" stands twice on purpose: the second one must add neither a row nor a kept extension.
const Texts prtWrl = {"prt", "prt", "wrl"};
// The special rows come before the plain row of each extension. "prt" brings the three ProE rows.
// The Standard Files row comes with "wrl", as it is absent in the catalog test, which passes "prt"
// alone.
const Texts prtWrlRows = {"ProE Parts (*.prt)",   "ProE Parts (*.prt*)",
                          "ProE Parts (*.prt.*)", "Standard Files (*.igs;*.wrl;*.stp;*.step)",
                          "prt (*.prt)",          "wrl (*.wrl)"};
const Texts allFilesPrtWrlRows = {"All Files (*.*)",
                                  "ProE Parts (*.prt)",
                                  "ProE Parts (*.prt*)",
                                  "ProE Parts (*.prt.*)",
                                  "Standard Files (*.igs;*.wrl;*.stp;*.step)",
                                  "prt (*.prt)",
                                  "wrl (*.wrl)"};
// The only bits the third constructor takes from its extra style: 0x2000000 | 0x4 adds just
// 0x2000000, and the complement of this mask adds nothing.
constexpr std::uint64_t bothExtraBits = 0x1000000 | 0x2000000;

// The plain constructor adds 0x10000000, so 0x5 becomes 0x10000005, and the filtered one adds
// 0x800000, so 0x1 becomes 0x800001. The third adds neither: 0x1 with both extra bits gives
// 0x3000001. An empty list gives no rows at all, not even All Files. "VynRaster" gives two rows of
// its own and is not kept as an extension.
INSTANTIATE_TEST_SUITE_P(
    Constructors, StdFileConstructorTest,
    testing::Values(
        ConstructorCase{"PlainGainsItsBitAndNoFilters", Constructor::Plain, 0x5, 0, {}, 0x10000005, {}, {}},
        ConstructorCase{
            "PlainWithItsBitAlreadySet", Constructor::Plain, 0x10000000, 0, {}, 0x10000000, {}, {}},
        ConstructorCase{"FilteredWithoutAllFiles",
                        Constructor::Filtered,
                        0x1,
                        0,
                        prtWrl,
                        0x800001,
                        prtWrlRows,
                        {"prt", "wrl"}},
        ConstructorCase{"FilteredEmpty", Constructor::Filtered, 0, 0, {}, 0x800000, {}, {}},
        ConstructorCase{"FilteredDropsLaterDuplicatesFirst",
                        Constructor::Filtered,
                        0,
                        0,
                        {"pdf", "txt", "pdf"},
                        0x800000,
                        {"pdf (*.pdf)", "txt (*.txt)"},
                        {"pdf", "txt"}},
        ConstructorCase{"FilteredRasterLeavesTheList",
                        Constructor::Filtered,
                        0,
                        0,
                        {"VynRaster", "txt"},
                        0x800000,
                        {"Orvane Kelm Files (*.VynRaster)", "All Bitmap Files (*.*)", "txt (*.txt)"},
                        {"txt"}},
        ConstructorCase{"AllFilesFirstWithBothExtraBits",
                        Constructor::WithAllFiles,
                        0x1,
                        bothExtraBits,
                        prtWrl,
                        0x3000001,
                        allFilesPrtWrlRows,
                        {"prt", "wrl"}},
        ConstructorCase{"ExtraStyleWithoutItsBitsAddsNothing",
                        Constructor::WithAllFiles,
                        0x1,
                        ~bothExtraBits,
                        prtWrl,
                        0x1,
                        allFilesPrtWrlRows,
                        {"prt", "wrl"}},
        ConstructorCase{"ExtraStyleWithOneBit",
                        Constructor::WithAllFiles,
                        0,
                        0x2000000 | 0x4,
                        {"txt"},
                        0x2000000,
                        {"All Files (*.*)", "txt (*.txt)"},
                        {"txt"}},
        ConstructorCase{"AllFilesEmptyInstallsNoRowAtAll",
                        Constructor::WithAllFiles,
                        0,
                        bothExtraBits,
                        {},
                        bothExtraBits,
                        {},
                        {}}),
    NamedRows::RowName());

TEST_F(StdFileTest, TheCatalogTextNamesTheRow) {
    // Written after SetUp cleared the cache and before the dialog asks for its texts, so the
    // catalog is found.
    folder.WriteFile("VynFmuMessage.VynNls", "AllFiles = \"Everything\";\nprt = \"Part\";\n");
    VynDlgStdFile dialog(host, "stdFile", 0, 0, listOf({"prt"}));
    EXPECT_EQ(dialog.DisplayBlocked(), VynDlgResultOK);
    // The catalog renames the All Files row and the plain "prt" row, while the ProE rows keep
    // their texts although "prt" has an entry.
    EXPECT_EQ(user.descriptions, (Texts{"Everything (*.*)", "ProE Parts (*.prt)", "ProE Parts (*.prt*)",
                                        "ProE Parts (*.prt.*)", "Part (*.prt)"}));
}

TEST_F(StdFileTest, CopiesAndAssignmentsKeepListsOfTheirOwn) {
    auto* source = new VynDlgStdFile(host, "source", 0x1, bothExtraBits, listOf(prtWrl));
    VynDlgStdFile copy(*source);
    VynDlgStdFile assigned(host, "assigned", 0);
    // The target starts with 0x10000000 from the plain constructor. Assignment has to replace that
    // style and not merge it, so 0x3000001 is expected below.
    assigned = *source;
    delete source; // the copies share its letter and widgets, not its lists

    // Checked only once the source is gone, so that a list still shared with it would show.
    for (const VynDlgStdFile* dialog : {&copy, &assigned}) {
        EXPECT_EQ(dialog->GetStyle(), 0x3000001u);
        EXPECT_EQ(Peer::FilterCount(*dialog), 7);
        EXPECT_EQ(textsOf(Peer::Descriptions(*dialog)), allFilesPrtWrlRows);
        EXPECT_EQ(Peer::Patterns(*dialog).Size(), 7);
        EXPECT_EQ(textsOf(Peer::Extensions(*dialog)), (Texts{"prt", "wrl"}));
        EXPECT_EQ(dialog->GetFilterCount(), 7);
    }
}

TEST_F(StdFileTest, OneFileSelectNotificationForEveryDialogThatOutlivesThem) {
    auto* first = new VynDlgStdFile(host, "first", 0);
    VynDlgFileSelectNotification* shared = Peer::FileSelect();
    ASSERT_NE(shared, nullptr);
    // Another constructor for each dialog, as all three must reuse the notification and not make
    // their own.
    auto* second = new VynDlgStdFile(host, "second", 0, listOf({"txt"}));
    VynDlgStdFile third(host, "third", 0, 0, listOf({"txt"}));
    EXPECT_EQ(Peer::FileSelect(), shared);
    delete first;
    delete second;
    EXPECT_EQ(Peer::FileSelect(), shared);
    // Reads through the pointer after two deletions, while the third dialog still relies on the
    // object.
    EXPECT_STREQ(shared->IsA(), "VynDlgFileSelectNotification");
}

TEST(StdFileIdentityTest, RegistersOnceUnderItsNameBelowTheToolkitFileDialog) {
    // Made without a parent, so no application or host is needed.
    const VynDlgStdFile dialog(nullptr, "stdFile", 0);
    ExpectExportedIdentity<VynDlgStdFile, VynDlgFile>(dialog, "VynDlgStdFile", "VynNull", "VynDlgDialog");
}

} // namespace
