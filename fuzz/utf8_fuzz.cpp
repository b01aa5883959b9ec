// UTF-8 to VynUnicodeString and back, and UTF-16 units to UTF-8 and back: the
// result is always well-formed, and well-formed input comes back unchanged. Bytes
// taken as a file-system name come back exactly; shown, they are on one line.
#include <algorithm>
#include <string>

#include "VynFuzz.h"

namespace {

void fromBytes(const std::string& bytes) {
    const VynUnicodeString text(bytes.c_str());
    const std::string out = text.ConvertToChar();
    VYN_FUZZ_ASSERT(VynIsUtf8(out));
    VYN_FUZZ_ASSERT(static_cast<int>(out.size()) == text.GetLengthInByte());
    if (VynIsUtf8(bytes)) VYN_FUZZ_ASSERT(out == bytes);
    VYN_FUZZ_ASSERT(VynUnicodeString(out.c_str()) == text);
}

// A file-system name comes back byte for byte, through its wide form too, and
// its display form holds no lone surrogate.
void fromName(const std::string& bytes) {
    const VynUnicodeString name = VynUnicodeString::FromFileSystem(bytes);
    VYN_FUZZ_ASSERT(name.ConvertToFileSystem() == bytes);
    VynUnicodeString wide;
    VYN_FUZZ_ASSERT(wide.BuildFromWChar(name.ConvertToWChar().c_str()) == name);
    const VynUnicodeString shown = name.ForDisplay();
    const std::u16string_view units = name.View();
    const auto breaks = std::count_if(units.begin(), units.end(),
                                      [](char16_t unit) { return unit == u'\n' || unit == u'\r'; });
    VYN_FUZZ_ASSERT(shown.GetLengthInChar() ==
                    name.GetLengthInChar() + breaks); // each shown as two characters
    VYN_FUZZ_ASSERT(VynUnicodeString(shown.ConvertToChar()) == shown);
    if (VynIsUtf8(bytes)) VYN_FUZZ_ASSERT(name == VynUnicodeString(bytes.c_str()));
}

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Lone surrogates become U+FFFD; pairs and every other unit stay.
std::u16string mended(std::u16string_view units) {
    std::u16string result;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool pair = i + 1 < units.size() && units[i] >= 0xD800 && units[i] <= 0xDBFF &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (pair) {
            result += units.substr(i++, 2);
        } else {
            result += isSurrogate(units[i]) ? u'\uFFFD' : units[i];
        }
    }
    return result;
}

void fromUnits(const std::u16string& units) {
    const VynUnicodeString text{std::u16string_view(units)};
    VYN_FUZZ_ASSERT(text.GetLengthInChar() == static_cast<int>(units.size()));
    const std::string out = text.ConvertToChar();
    VYN_FUZZ_ASSERT(VynIsUtf8(out));
    VYN_FUZZ_ASSERT(VynUnicodeString(out.c_str()).View() == mended(units));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const bool asUnits = data.ConsumeBool();
    std::string rest = data.ConsumeRemainingBytesAsString();
    if (asUnits) {
        std::u16string units(rest.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(rest[2 * i]) |
                                             static_cast<unsigned char>(rest[2 * i + 1]) << 8);
        std::erase(units, u'\0'); // the 8-bit form ends at the first zero
        fromUnits(units);
    } else {
        const std::string bytes = rest.substr(0, rest.find('\0'));
        fromBytes(bytes);
        fromName(bytes);
    }
    return 0;
}
