// The probing scan of VynTextSearch, a step of starts at a time, written once for
// every width of vector: VynTextSearch.cpp instantiates it with 128-bit lanes,
// VynTextSearchWide.cpp, compiled for AVX2 alone, with 256-bit ones. Nothing here
// may instantiate a template of another header: a function that both files
// instantiated would be compiled for AVX2 in one of them, and the linker may
// keep either.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vyn_search {

constexpr int probeCapacity = 4;

// The offsets in the pattern of the scan's two probes, the text units each
// accepts (a unit repeated to fill) and how many, in the order the scan tries
// them.
struct ProbeOrder {
    std::size_t offset[2];
    char16_t units[2][probeCapacity];
    int count[2];
};

// Reading downward, the memory ahead is asked for this far before it is scanned:
// the processor's own prefetch follows a descending scan less well than an
// ascending one.
constexpr std::size_t prefetchUnits = 256, cacheLineUnits = 32;

// The probes' units in every lane of a vector. `Lanes` gives the vector of
// Lanes::units text units and its operations; Lanes::Starts(a, b) gives bit k
// for lane k of a, then of b, set. A step is four vectors of starts.
//
// Most steps of a text have no candidate and cost one probe's scan: the probes
// change places when the second fails, so that the one the text holds less often
// soon comes first, whatever the guess that chose them.
template <class Lanes, int Units> class ProbeSteps {
public:
    using Vector = typename Lanes::Vector;
    static constexpr int stepBlocks = 4;
    static constexpr std::size_t stepUnits = stepBlocks * Lanes::units;
    static_assert(stepUnits <= 64, "a step's starts are the bits of 64");

    explicit ProbeSteps(const ProbeOrder& order)
        : _offset{order.offset[0], order.offset[1]}, _alone{order.count[0] == 1, order.count[1] == 1} {
        for (int k = 0; k < Units; ++k) {
            _one[k] = Lanes::Broadcast(order.units[0][k]);
            _two[k] = Lanes::Broadcast(order.units[1][k]);
        }
    }

    // The candidates of the first step from `at` on whose starts all lie at or
    // before `lastStart`, with `at` moved to that step; 0 when there is none, with
    // `at` on the first start that no whole step covers.
    std::uint64_t Forward(const char16_t* text, std::size_t& at, std::size_t lastStart) {
        for (; at <= lastStart && lastStart - at >= stepUnits - 1; at += stepUnits)
            if (const std::uint64_t candidates = Candidates(text + at)) return candidates;
        return 0;
    }

    // The same downward: the step of the starts below `end`, then those below it;
    // 0 when there is none, with `end` below a step's size.
    std::uint64_t Backward(const char16_t* text, std::size_t& end) {
        for (; end >= stepUnits; end -= stepUnits) {
            const std::size_t base = end - stepUnits;
            if (base >= prefetchUnits)
                for (std::size_t line = 0; line < stepUnits; line += cacheLineUnits)
                    Lanes::Prefetch(text + base - prefetchUnits + line);
            if (const std::uint64_t candidates = Candidates(text + base)) return candidates;
        }
        return 0;
    }

    // Where the probes stand now, for the next call to take on.
    void Save(ProbeOrder& order) const {
        if (_offset[0] == order.offset[0]) return; // in place, or both alike
        order.offset[0] = _offset[0];
        order.offset[1] = _offset[1];
        for (int k = 0; k < probeCapacity; ++k) {
            const char16_t unit = order.units[0][k];
            order.units[0][k] = order.units[1][k];
            order.units[1][k] = unit;
        }
        const int count = order.count[0];
        order.count[0] = order.count[1];
        order.count[1] = count;
    }

    // Bit k set when the occurrence that would start at at[k] passes both probes.
    // A first probe of one unit, most often, compares it alone.
    std::uint64_t Candidates(const char16_t* at) {
        if constexpr (Units > 1)
            if (_alone[0]) return Candidates<1>(at);
        return Candidates<Units>(at);
    }

private:
    template <int FirstCompared> std::uint64_t Candidates(const char16_t* at) {
        Vector firstHits[stepBlocks], any = Lanes::Zero();
        for (int block = 0; block < stepBlocks; ++block)
            any = Lanes::Or(any, firstHits[block] = Hits<FirstCompared>(
                                     Lanes::Load(at + _offset[0] + block * Lanes::units), _one));
        if (Lanes::None(any)) return 0;
        Vector both[stepBlocks];
        for (int block = 0; block < stepBlocks; ++block)
            both[block] =
                Lanes::And(firstHits[block], Hits(Lanes::Load(at + _offset[1] + block * Lanes::units), _two));
        std::uint64_t candidates = 0;
        for (int pair = 0; pair < stepBlocks / 2; ++pair)
            candidates |= Lanes::Starts(both[2 * pair], both[2 * pair + 1]) << (2 * Lanes::units * pair);
        if (candidates == 0) SwapProbes();
        return candidates;
    }

    template <int Compared = Units> static Vector Hits(Vector block, const Vector* units) {
        Vector any = Lanes::Equal(block, units[0]);
        for (int k = 1; k < Compared; ++k)
            any = Lanes::Or(any, Lanes::Equal(block, units[k]));
        return any;
    }

    void SwapProbes() {
        const std::size_t offset = _offset[0];
        _offset[0] = _offset[1];
        _offset[1] = offset;
        const bool alone = _alone[0];
        _alone[0] = _alone[1];
        _alone[1] = alone;
        for (int k = 0; k < Units; ++k) {
            const Vector units = _one[k];
            _one[k] = _two[k];
            _two[k] = units;
        }
    }

    std::size_t _offset[2];
    bool _alone[2]; ///< whether a probe accepts one unit only
    Vector _one[Units], _two[Units];
};

// The 256-bit scan of VynTextSearchWide.cpp, for `units` (1, 2 or probeCapacity)
// units a probe: ProbeSteps::Forward and ProbeSteps::Backward from `order`, which
// they leave as the probes stand after them.
std::uint64_t WideForward(int units, ProbeOrder& order, const char16_t* text, std::size_t& at,
                          std::size_t lastStart);
std::uint64_t WideBackward(int units, ProbeOrder& order, const char16_t* text, std::size_t& end);

} // namespace vyn_search
