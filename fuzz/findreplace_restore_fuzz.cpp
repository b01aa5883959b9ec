// Saved state of a built find-and-replace dialog restored from arbitrary bytes: a
// first block that reads whole becomes the editor's text, anything else leaves the
// text as it was, and the dialog works on afterwards.
#include <vector>

#include "VynFuzz.h"
#include "VynFuzzDriver.h"
#include "VynMarshal.h"
#include "support/FindReplaceFixture.h"

namespace {

constexpr const char* textBefore = "one two\r\none";

// The text the first block of `stream` gives, or none when it cannot be read whole.
std::optional<std::u16string> firstBlockText(const std::vector<std::uint8_t>& stream) {
    if (stream.size() < 4) return std::nullopt;
    const std::uint32_t length =
        stream[0] | stream[1] << 8 | stream[2] << 16 | std::uint32_t{stream[3]} << 24;
    if (length > stream.size() - 4) return std::nullopt;
    const std::string bytes(stream.begin() + 4, stream.begin() + 4 + length);
    return VynFuzzEditorForm(VynFuzzUnitsOf(VynUnicodeString(VynString(bytes))));
}

// The dialog still saves and restores its state and still searches.
void checkWorking(FindReplaceFixture& fixture) {
    l_VynDlgFindAndReplace* letter = fixture.Letter();
    VYN_FUZZ_ASSERT(letter);
    const std::u16string text = VynFuzzUnitsOf(fixture.Editor()->GetText());
    VynMarshal saved;
    VYN_FUZZ_ASSERT(letter->SaveState(nullptr, saved) == 0);
    fixture.Editor()->SetText("changed", 0);
    VYN_FUZZ_ASSERT(letter->RestoreState(nullptr, saved) == 0);
    VYN_FUZZ_ASSERT(VynFuzzUnitsOf(fixture.Editor()->GetText()) == text);
    VynUser::SelectTab(fixture.Find<VynDlgTabContainer>("container"), 0);
    VynUser::Type(fixture.Find<VynDlgEditor>("pageFind/findFind"), "one");
    fixture.Editor()->SetSelection(0, 0);
    VynUser::Press(fixture.Find<VynDlgPushButton>("pageFind/next"));
    int start = 0, end = 0;
    fixture.Editor()->GetSelection(start, end);
    // Match case is off: the first "one" in any case is selected.
    const std::size_t first =
        VynFuzzUnitsOf(VynUnicodeString(std::u16string_view(text)).ToLower()).find(u"one");
    VYN_FUZZ_ASSERT(first == std::u16string::npos ? start == 0 && end == 0
                                                  : start == int(first) && end == start + 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static VynFuzzOkDriver driver; // the not-found message, when the restored text lacks the word
    FuzzedDataProvider data(bytes, size);
    FindReplaceFixture fixture;
    fixture.UseExtendedLayout(data.ConsumeBool());
    fixture.MakeEditor(data.ConsumeBool() ? kFullEditor : kMultiLine, textBefore);
    fixture.OpenDialog(data.ConsumeBool() ? kFirstReplace : kFirstFind);
    const std::vector<std::uint8_t> stream = data.ConsumeRemainingBytes<std::uint8_t>();

    VynMarshal marshal(stream);
    const int result = fixture.Letter()->RestoreState(nullptr, marshal);
    const std::optional<std::u16string> expected = firstBlockText(stream);
    VYN_FUZZ_ASSERT(VynFuzzUnitsOf(fixture.Editor()->GetText()) ==
                    expected.value_or(VynFuzzUnitsOf(textBefore)));
    VYN_FUZZ_ASSERT(expected || result != 0);
    checkWorking(fixture);
    fixture.RunLoop();
    return 0;
}
