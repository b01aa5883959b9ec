/*
 * Saves the state of one sample dialog to a byte stream, restores it into a second dialog built
 * the same way, and compares the two through a single text made of the widgets' values. The stream
 * is read back in the order it was written, so both dialogs need the same widget tree and the same
 * no-save marks. The remaining tests feed the restore cut, altered or hand-made streams and look
 * at where it stops and what the widgets hold then.
 */
#include <algorithm>

#include "VynMarshal.h"
#include "support/ToolkitFixture.h"

namespace {

// What the user set on a sample dialog, read back as one comparable text.
std::string valuesOf(VynDialog* dialog) {
    auto text = [dialog](const char* path) {
        return std::string(VynDlgFind<VynDlgEditor>(dialog, path)->GetText().ConvertToChar());
    };
    auto on = [dialog](const char* path) {
        // VynDlgFind gives null when the name exists but the class differs, so "bold" falls
        // through to the check button.
        auto* radio = VynDlgFind<VynDlgRadioButton>(dialog, path);
        if (radio) return radio->GetState() == VynDlgStateOn ? "1" : "0";
        return VynDlgFind<VynDlgCheckButton>(dialog, path)->GetState() == VynDlgStateOn ? "1" : "0";
    };
    // The -1 stays when no line is selected, as on a fresh dialog.
    int line = -1;
    VynDlgFind<VynDlgSelectorList>(dialog, "items")->GetSelect(&line, 1);
    // The five digits stand for first, second, bold, alone and other: 10010 on a fresh dialog,
    // 01110 after actOn. std::to_string prints the spinner's value with six decimals, so 7 reads
    // "7.000000".
    return text("text") + "|" + text("secret") + "|" + text("count") + "|" + on("first") + on("second") +
           on("bold") + on("alone") + on("other") + "|" + std::to_string(line) + "|" +
           std::to_string(VynDlgFind<VynDlgCombo>(dialog, "unit")->GetSelect()) + "|" +
           std::to_string(VynDlgFind<VynDlgSpinner>(dialog, "size")->GetCurrentValue()) + "|" +
           std::to_string(VynDlgFind<VynDlgTabContainer>(dialog, "tabs")->GetSelectedPage());
}

// Moves the widgets that valuesOf reads off their starting values, except the radios in "others",
// so that a restore that did nothing would show.
void actOn(VynDialog* dialog) {
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "text"), "two\nlines");
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "secret"), "hunter2");
    VynUser::Type(VynDlgFind<VynDlgEditor>(dialog, "count"), "12");
    VynUser::Check(VynDlgFind<VynDlgRadioButton>(dialog, "second"));
    VynUser::Toggle(VynDlgFind<VynDlgCheckButton>(dialog, "bold"));
    VynUser::SelectLine(VynDlgFind<VynDlgSelectorList>(dialog, "items"), 2);
    VynUser::SelectEntry(VynDlgFind<VynDlgCombo>(dialog, "unit"), 1);
    VynUser::SetValue(VynDlgFind<VynDlgSpinner>(dialog, "size"), 7);
    VynUser::SelectTab(VynDlgFind<VynDlgTabContainer>(dialog, "tabs"), 1);
}

// The result is 0 on success; the tests take anything else as a failure.
int save(VynDlgDialog* dialog, VynMarshal& marshal) {
    return dialog->GetDialogLetter()->SaveState(nullptr, marshal);
}
int restore(VynDlgDialog* dialog, VynMarshal& marshal) {
    return dialog->GetDialogLetter()->RestoreState(nullptr, marshal);
}

class StateTest : public ToolkitTest {
protected:
    // The state of the sample dialog after the user worked it.
    VynMarshal SavedState() {
        // No-save marks must be set on Sample() before this call, because it saves at once.
        actOn(Sample());
        VynMarshal marshal;
        // ASSERT would return without a value, which a function returning the stream cannot do.
        EXPECT_EQ(save(Sample(), marshal), 0);
        return marshal;
    }
};

} // namespace

TEST_F(StateTest, RestoreGivesBackWhatWasSavedButThePassword) {
    VynMarshal marshal = SavedState();
    VynDlgDialog* fresh = MakeSample();
    const std::string untouched = valuesOf(fresh);
    ASSERT_EQ(restore(fresh, marshal), 0);
    // The password's place between the bars is empty, and the typed "\n" comes back as "\r\n".
    EXPECT_EQ(valuesOf(fresh), "two\r\nlines||12|01110|2|1|7.000000|1");
    EXPECT_NE(valuesOf(fresh), untouched);

    const std::vector<std::uint8_t>& bytes = marshal.Bytes();
    const std::string password = "hunter2";
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), password.begin(), password.end()), bytes.end());
}

TEST_F(StateTest, WidgetsMarkedNoSaveStateAreSkippedWithTheirChildren) {
    VynDlgDialog* fresh = MakeSample();
    // Both dialogs need the marks: if only one skipped these widgets, the restore would read their
    // values into the wrong places. The mark on "choices" also covers first, second and bold,
    // which therefore stay at 100.
    for (VynDlgDialog* dialog : {Sample(), fresh}) {
        VynDlgFind<VynDlgFrame>(dialog, "choices")->GetLetterObject()->SetNoSaveState(1);
        VynDlgFind<VynDlgEditor>(dialog, "text")->GetLetterObject()->SetNoSaveState(1);
    }
    VynMarshal marshal = SavedState();
    ASSERT_EQ(restore(fresh, marshal), 0);
    EXPECT_EQ(valuesOf(fresh), "||12|10010|2|1|7.000000|1"); // the rest stays in step
    EXPECT_EQ(marshal.Failed(), 0);
}

// The save itself still reports success, which SavedState checks.
TEST_F(StateTest, DialogMarkedNoSaveStateSavesNothing) {
    Sample()->GetDialogLetter()->SetNoSaveState(1);
    EXPECT_TRUE(SavedState().Bytes().empty());
}

// Every cut of the stream stops the restore with a failure, without reading past
// the end; what was read before the cut keeps its value.
TEST_F(StateTest, ShortStreamStopsCleanly) {
    const std::vector<std::uint8_t> bytes = SavedState().Bytes();
    const std::size_t afterTheButtons = 5 * 2; // the five buttons come first, one short each
    // Length 0, the empty stream, must fail too; the full length is left out because it would
    // succeed.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        VynMarshal cut(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        VynDlgDialog* fresh = MakeSample();
        EXPECT_NE(restore(fresh, cut), 0) << "cut at " << length;
        // Ten bytes restore the five buttons to 01110, while the widgets after them keep their
        // starting values.
        if (length == afterTheButtons) {
            EXPECT_EQ(valuesOf(fresh), "|||01110|-1|-1|0.000000|0");
        }
        // One dialog per cut would pile up until the end of the test. The fixture's watch sees
        // that this one is gone and does not delete it again.
        delete fresh;
    }
}

TEST_F(StateTest, CorruptStreamStopsCleanly) {
    const std::vector<std::uint8_t> bytes = SavedState().Bytes();
    for (std::size_t position = 0; position < bytes.size(); ++position) {
        // A replacement may equal the byte it replaces or form another valid value, so the
        // restore's result is not checked.
        for (std::uint8_t garbage : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> corrupt = bytes;
            corrupt[position] = garbage;
            VynMarshal marshal(corrupt);
            VynDlgDialog* fresh = MakeSample();
            restore(fresh, marshal); // succeeds or fails, but never strays
            delete fresh;
        }
    }
}

TEST_F(StateTest, InvalidValueStopsTheRestoreAtThatWidget) {
    // The stream opens with the radio "first", whose value must be 0 or 1.
    VynMarshal marshal;
    marshal << short{7};
    // These bytes leave the next widgets something to read, so the failure comes from the 7 and
    // not from the end of the stream.
    marshal.Write("ignored", 7);
    VynDlgDialog* fresh = MakeSample();
    const std::string untouched = valuesOf(fresh);
    EXPECT_NE(restore(fresh, marshal), 0);
    EXPECT_EQ(valuesOf(fresh), untouched);
}

TEST_F(StateTest, RestoredRadiosStayExclusive) {
    VynMarshal marshal; // "first" and "second" both on, then the stream ends
    // Turning "second" on turns "first" off again; the restore then fails for want of the value of
    // "bold", after both radios were set.
    marshal << short{1} << short{1};
    VynDlgDialog* fresh = MakeSample();
    EXPECT_NE(restore(fresh, marshal), 0);
    EXPECT_EQ(VynDlgFind<VynDlgRadioButton>(fresh, "first")->GetState(), VynDlgStateOff);
    EXPECT_EQ(VynDlgFind<VynDlgRadioButton>(fresh, "second")->GetState(), VynDlgStateOn);
}
