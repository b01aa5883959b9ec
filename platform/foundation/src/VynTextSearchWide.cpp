// The text search's probing scan with 256-bit vectors: this file alone is
// compiled for AVX2 (VYN_TEXT_SEARCH_WIDE), and VynTextSearch calls it only on a
// processor that has it.
#include "VynProbeSteps.h"

#ifdef VYN_TEXT_SEARCH_WIDE
#include <immintrin.h>

namespace vyn_search {
namespace {

struct WideLanes {
    using Vector = __m256i;
    static constexpr std::size_t units = 16;
    static Vector Broadcast(char16_t unit) { return _mm256_set1_epi16(static_cast<short>(unit)); }
    static Vector Load(const char16_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi16(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector Zero() { return _mm256_setzero_si256(); }
    static bool None(Vector a) { return _mm256_testz_si256(a, a); }
    static void Prefetch(const char16_t* at) { _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0); }
    // Packing works within each half of the vectors: the halves' order is set
    // right before taking a bit a lane.
    static std::uint64_t Starts(Vector a, Vector b) {
        const Vector packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xD8);
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(packed));
    }
};

template <int Units>
std::uint64_t Forward(ProbeOrder& order, const char16_t* text, std::size_t& at, std::size_t lastStart) {
    ProbeSteps<WideLanes, Units> steps(order);
    const std::uint64_t candidates = steps.Forward(text, at, lastStart);
    steps.Save(order);
    return candidates;
}

template <int Units> std::uint64_t Backward(ProbeOrder& order, const char16_t* text, std::size_t& end) {
    ProbeSteps<WideLanes, Units> steps(order);
    const std::uint64_t candidates = steps.Backward(text, end);
    steps.Save(order);
    return candidates;
}

} // namespace

std::uint64_t WideForward(int units, ProbeOrder& order, const char16_t* text, std::size_t& at,
                          std::size_t lastStart) {
    if (units == 1) return Forward<1>(order, text, at, lastStart);
    if (units == 2) return Forward<2>(order, text, at, lastStart);
    return Forward<probeCapacity>(order, text, at, lastStart);
}

std::uint64_t WideBackward(int units, ProbeOrder& order, const char16_t* text, std::size_t& end) {
    if (units == 1) return Backward<1>(order, text, end);
    if (units == 2) return Backward<2>(order, text, end);
    return Backward<probeCapacity>(order, text, end);
}

} // namespace vyn_search
#endif
