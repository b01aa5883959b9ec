/*
 * Builds UTF-16 texts and lists from raw fuzzer bytes, and supplies checks that targets compare
 * results with. The generators share one provider, so each call uses up input that later calls no
 * longer see. The UTF-8 check peels one well-formed sequence at a time off the front.
 */
#include "VynFuzz.h"

void VynFuzzFail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz assertion failed: %s\n", file, line, condition);
    std::abort();
}

std::u16string VynFuzzUnits(FuzzedDataProvider& data, std::size_t maxUnits, std::u16string_view alphabet) {
    std::u16string units;
    const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    // Input may run out before `length` is reached, so the text can be shorter; otherwise a
    // drained provider would pad it with repeated units.
    while (units.size() < length && data.remaining_bytes() > 0) {
        const std::uint8_t pick = data.ConsumeIntegral<std::uint8_t>();
        // Picks 0 to 239 index the alphabet: with 7 units, pick 20 gives index 6. The other 16
        // values, or an empty alphabet (which would divide by zero), take a raw unit.
        if (pick < 240 && !alphabet.empty())
            units += alphabet[pick % alphabet.size()];
        else
            units += data.ConsumeIntegral<char16_t>();
    }
    return units;
}

VynListValVynUnicodeString VynFuzzList(FuzzedDataProvider& data, std::u16string_view alphabet) {
    VynListValVynUnicodeString list;
    const int count = data.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i)
        list.Append(VynUnicodeString(VynFuzzUnits(data, 10, alphabet)));
    return list;
}

namespace {
// The length of the well-formed sequence that starts `bytes`, 0 when there is none.
std::size_t sequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Needs a non-empty view, which the loop in VynIsUtf8 guarantees.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    const unsigned char second = byte(1);
    // The second byte settles what the lead cannot: ED A0 80 would be U+D800, F4 90 80 80 would be
    // U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}
} // namespace

bool VynIsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::u16string VynFuzzUnitsOf(const VynUnicodeString& text) { return std::u16string(text.View()); }

std::u16string VynFuzzEditorForm(std::u16string_view text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            result += text[i];
            continue;
        }
        // Skips the '\n' of a pair so it counts once: "\r\r\n" gives two breaks, not three.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        result += u"\r\n";
    }
    return result;
}
