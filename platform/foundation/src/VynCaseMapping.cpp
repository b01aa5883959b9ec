/*
 * Builds lower-case tables for UTF-16 from ICU's single-character mappings, once, on first use,
 * and answers the reverse question of which units lower to a given one. The constructor fills a
 * flat table for single units, a sorted list of reverse pairs, and blocks of low surrogates for
 * those high surrogates that need one. VynLowerCase hands out a view of pointers into these
 * tables.
 */
#include "VynCaseMapping.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unicode/uchar.h>
#include <utility>
#include <vector>

namespace {

constexpr char32_t highSurrogates = 0x400;
constexpr char32_t lowSurrogates = 0x400;

bool isSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

struct Tables {
    Tables() {
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            const char32_t lowered = isSurrogate(unit) ? unit : static_cast<char32_t>(u_tolower(unit));
            // A result that doesn't fit one unit leaves the unit as it is.
            basic[unit] = static_cast<char16_t>(lowered < 0x10000 && !isSurrogate(lowered) ? lowered : unit);
            if (basic[unit] != unit) raised.emplace_back(basic[unit], static_cast<char16_t>(unit));
        }
        // The binary search in VynUnitsLoweringTo needs this order; equal lowered values are then
        // in ascending unit order.
        std::sort(raised.begin(), raised.end());
        for (char32_t point = 0x10000; point <= 0x10FFFF; ++point)
            AddSupplementary(point, static_cast<char32_t>(u_tolower(point)));
        for (std::size_t high = 0; high < highSurrogates; ++high)
            supplementaryTables[high] = lowBlocks[high] ? lowBlocks[high]->data() : nullptr;
    }

    // Keeps a mapping that leaves the high surrogate as it is.
    void AddSupplementary(char32_t point, char32_t lowered) {
        // U+10400 lowers to U+10428: both give 1 after the shift, so in block 1 entry 0x000
        // becomes 0xDC28.
        if (lowered == point || lowered < 0x10000 || (lowered - 0x10000) >> 10 != (point - 0x10000) >> 10)
            return;
        auto& block = lowBlocks[(point - 0x10000) >> 10];
        if (!block) {
            block = std::make_unique<std::array<char16_t, lowSurrogates>>();
            for (char32_t low = 0; low < lowSurrogates; ++low)
                (*block)[low] = static_cast<char16_t>(0xDC00 + low);
        }
        (*block)[(point - 0x10000) & 0x3FF] = static_cast<char16_t>(0xDC00 + ((lowered - 0x10000) & 0x3FF));
    }

    std::array<char16_t, 0x10000> basic;
    std::vector<std::pair<char16_t, char16_t>> raised; // (lowered, unit) for every unit that changes
    std::array<std::unique_ptr<std::array<char16_t, lowSurrogates>>, highSurrogates> lowBlocks;
    std::array<const char16_t*, highSurrogates> supplementaryTables;
    VynLowerCaseTables view{basic.data(), supplementaryTables.data()};
};

const Tables& tables() {
    static const Tables filled;
    return filled;
}

} // namespace

const VynLowerCaseTables& VynLowerCase() { return tables().view; }

// Returns the full count even when it exceeds `capacity`, so a larger result tells the caller the
// output was cut short. For 'k' the units are 0x4B, 0x6B and 0x212A, in that order.
int VynUnitsLoweringTo(char16_t lowered, char16_t* out, int capacity) {
    const Tables& all = tables();
    int count = 0;
    auto emit = [&](char16_t unit) {
        if (count < capacity) out[count] = unit;
        ++count;
    };
    const auto [first, last] =
        std::equal_range(all.raised.begin(), all.raised.end(), std::pair(lowered, u'\0'),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    // `lowered` belongs in the result too if it maps to itself; the loop slips it in at its
    // ascending place.
    bool selfDone = all.basic[lowered] != lowered || isSurrogate(lowered);
    for (auto it = first; it != last; ++it) {
        if (!selfDone && lowered < it->second) {
            emit(lowered);
            selfDone = true;
        }
        emit(it->second);
    }
    if (!selfDone) emit(lowered);
    return count;
}
