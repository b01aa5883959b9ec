// Texts measured, cut and drawn over one another by their display width: every
// cut is exactly as wide as asked, and drawing over a row keeps its width and
// shows the text where it was drawn.
#include <algorithm>

#include "VynDisplayWidth.h"
#include "VynFuzz.h"

namespace {

// Wide, combining, zero-width, tab, surrogate and control characters among letters.
constexpr std::u16string_view alphabet = u"ab \t\u4E2D\u0301\u200D\U0001F600\xD800\x1B\uFF01";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const int from = data.ConsumeIntegralInRange(-4, 40), columns = data.ConsumeIntegralInRange(-4, 40);
    const int x = data.ConsumeIntegralInRange(-40, 40);
    const std::u16string row = VynFuzzUnits(data, 64, alphabet), text = VynFuzzUnits(data, 64, alphabet);

    const int width = VynDisplayWidth(text);
    VYN_FUZZ_ASSERT(VynDisplayWidth(VynDisplaySlice(text, from, columns)) == std::max(0, columns));
    VYN_FUZZ_ASSERT(VynDisplayWidth(VynDisplayPrefix(text, columns)) ==
                    std::clamp(width, 0, std::max(0, columns)));
    VYN_FUZZ_ASSERT(VynDisplaySlice(text, from, columns).find(u'\t') == std::u16string::npos);

    std::u16string drawn = VynDisplaySlice(row, 0, VynDisplayWidth(row));
    const int rowWidth = VynDisplayWidth(drawn);
    VynDisplayOverwrite(drawn, x, text);
    VYN_FUZZ_ASSERT(VynDisplayWidth(drawn) == rowWidth);
    if (x >= 0 && x + width <= rowWidth)
        VYN_FUZZ_ASSERT(VynDisplaySlice(drawn, x, width) == VynDisplaySlice(text, 0, width));
    return 0;
}
