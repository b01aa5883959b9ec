#pragma once
#include <cstddef>
#include <string_view>

/// The Unicode simple lowercase mapping, one UTF-16 unit for one unit, so lowering
/// keeps every character at its position. Mappings that would change a character's
/// length in UTF-16 are left out: those characters stay as they are. A character
/// beyond the basic plane is lowered only when its lowered form shares its high
/// surrogate (as every such mapping of today's Unicode does), so lowering it means
/// lowering its low surrogate in the context of the high one before it.
///
/// The tables come from ICU, filled once on first use; a lookup is an array read.
struct VynLowerCaseTables {
    const char16_t* basic;                ///< 0x10000 entries; surrogates map to themselves
    const char16_t* const* supplementary; ///< by high surrogate - 0xD800: 0x400 low units, or null

    /// The lowered form of text[i], in the context of the unit before it.
    char16_t At(std::u16string_view text, std::size_t i) const {
        const char16_t unit = text[i];
        if (unit < 0xDC00 || unit > 0xDFFF || i == 0) return basic[unit];
        const char16_t high = text[i - 1];
        if (high < 0xD800 || high > 0xDBFF || !supplementary[high - 0xD800]) return unit;
        return supplementary[high - 0xD800][unit - 0xDC00];
    }
};

/// The tables, made once on first use.
const VynLowerCaseTables& VynLowerCase();

/// The units of the basic plane, surrogates excepted, whose lowered form is
/// `lowered`, in increasing order: at most `capacity` of them are written to `out`;
/// their number is returned, which may exceed `capacity`.
int VynUnitsLoweringTo(char16_t lowered, char16_t* out, int capacity);
