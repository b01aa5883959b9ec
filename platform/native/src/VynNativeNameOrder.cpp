#include "VynNativeNameOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

constexpr int keyBytes = 12;

// A name's first 12 bytes as big-endian numbers, zero-padded, and its index: names
// hold no zero byte, so the numbers order names by their starts.
struct Key {
    std::uint64_t high;
    std::uint32_t middle, index;
};

Key keyOf(std::string_view name, std::uint32_t index) {
    Key key{0, 0, index};
    for (std::size_t i = 0; i < keyBytes; ++i) {
        const std::uint8_t byte = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
        if (i < 8)
            key.high = key.high << 8 | byte;
        else
            key.middle = key.middle << 8 | byte;
    }
    return key;
}

std::uint8_t byteOf(const Key& key, int position) {
    return static_cast<std::uint8_t>(position < 8 ? key.high >> (56 - 8 * position)
                                                  : key.middle >> (88 - 8 * position));
}

bool sameStart(const Key& a, const Key& b) { return a.high == b.high && a.middle == b.middle; }

// Least significant byte first, a stable counting pass per byte position where
// the keys differ: no comparison, so no branch that the names' order decides.
void sortByStart(std::vector<Key>& keys) {
    std::array<std::array<std::size_t, 256>, keyBytes> counts{};
    for (const Key& key : keys)
        for (int position = 0; position < keyBytes; ++position)
            ++counts[position][byteOf(key, position)];
    std::vector<Key> spare(keys.size());
    for (int position = keyBytes - 1; position >= 0; --position) {
        std::array<std::size_t, 256>& count = counts[position];
        if (std::find(count.begin(), count.end(), keys.size()) != count.end()) continue; // one byte for all
        for (std::size_t next = 0; std::size_t & slot : count)
            next += std::exchange(slot, next);
        for (const Key& key : keys)
            spare[count[byteOf(key, position)]++] = key;
        keys.swap(spare);
    }
}

} // namespace

std::vector<std::string_view> VynSortedNames(const std::vector<std::string_view>& names) {
    std::vector<Key> keys;
    keys.reserve(names.size());
    for (std::uint32_t index = 0; index < names.size(); ++index)
        keys.push_back(keyOf(names[index], index));
    sortByStart(keys);
    // Names with the same start are rare: those runs are ordered whole.
    for (auto run = keys.begin(); run != keys.end();) {
        const auto end = std::find_if(run, keys.end(), [&](const Key& key) { return !sameStart(key, *run); });
        std::sort(run, end, [&](const Key& a, const Key& b) { return names[a.index] < names[b.index]; });
        run = end;
    }
    std::vector<std::string_view> sorted;
    sorted.reserve(names.size());
    for (const Key& key : keys)
        sorted.push_back(names[key.index]);
    return sorted;
}
