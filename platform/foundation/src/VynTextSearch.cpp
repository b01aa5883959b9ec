#include "VynTextSearch.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Verifying candidates may cost this many units beyond one per unit scanned before
// the scan turns linear.
std::size_t verifyAllowance(std::size_t patternLength) { return 64 * patternLength + 256; }

template <class PatternUnit> std::vector<std::size_t> borders(std::size_t length, PatternUnit unit) {
    std::vector<std::size_t> border(length, 0);
    for (std::size_t i = 1, matched = 0; i < length; ++i) {
        while (matched > 0 && unit(matched) != unit(i))
            matched = border[matched - 1];
        if (unit(matched) == unit(i)) ++matched;
        border[i] = matched;
    }
    return border;
}

#ifdef __SSE2__
// Lanes of `block` equal to one of the first `Units` of `units`.
template <int Units> __m128i hits(__m128i block, const __m128i* units) {
    __m128i any = _mm_cmpeq_epi16(block, units[0]);
    for (int k = 1; k < Units; ++k)
        any = _mm_or_si128(any, _mm_cmpeq_epi16(block, units[k]));
    return any;
}

__m128i load(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

constexpr int blockUnits = 8;

// The units of the two probes, each in every lane.
template <int Units> class ProbeLanes {
public:
    ProbeLanes(const char16_t* firstUnits, std::size_t firstOffset, const char16_t* lastUnits,
               std::size_t lastOffset)
        : _firstOffset(firstOffset), _lastOffset(lastOffset) {
        for (int k = 0; k < Units; ++k) {
            _first[k] = _mm_set1_epi16(static_cast<short>(firstUnits[k]));
            _last[k] = _mm_set1_epi16(static_cast<short>(lastUnits[k]));
        }
    }

    // Bit 2k set when the occurrence that would start at at[k] passes both probes,
    // for the blockUnits starts from `at`.
    unsigned Candidates(const char16_t* at) const {
        const __m128i both = _mm_and_si128(hits<Units>(load(at + _firstOffset), _first),
                                           hits<Units>(load(at + _lastOffset), _last));
        return static_cast<unsigned>(_mm_movemask_epi8(both)) & 0x5555;
    }

private:
    std::size_t _firstOffset, _lastOffset;
    __m128i _first[Units], _last[Units];
};
#endif

} // namespace

VynTextSearch::VynTextSearch(std::u16string_view pattern, bool ignoreCase)
    : _pattern(pattern), _ignoreCase(ignoreCase), _lower(VynLowerCase()) {
    if (_ignoreCase) {
        for (std::size_t i = 0; i < pattern.size(); ++i)
            _pattern[i] = _lower.At(pattern, i);
    }
    const std::size_t length = _pattern.size();
    _border = borders(length, [this](std::size_t i) { return _pattern[i]; });
    _reverseBorder = borders(length, [this, length](std::size_t i) { return _pattern[length - 1 - i]; });
    // Lowering a surrogate depends on its neighbour, which a probe does not see.
    std::size_t first = 0, last = length;
    while (_ignoreCase && first < length && isSurrogate(_pattern[first]))
        ++first;
    while (_ignoreCase && last > first && isSurrogate(_pattern[last - 1]))
        --last;
    if (first < last) {
        _first = MakeProbe(first);
        _last = MakeProbe(last - 1);
    }
}

VynTextSearch::Probe VynTextSearch::MakeProbe(std::size_t offset) const {
    Probe probe;
    probe.offset = offset;
    probe.units[0] = _pattern[offset];
    probe.count = _ignoreCase ? VynUnitsLoweringTo(_pattern[offset], probe.units, probeCapacity) : 1;
    if (probe.count > probeCapacity) probe.count = 0;
    for (int k = std::max(probe.count, 1); k < probeCapacity; ++k)
        probe.units[k] = probe.units[0];
    return probe;
}

bool VynTextSearch::MatchesAt(std::u16string_view text, std::size_t start) const {
    if (!_ignoreCase) return text.substr(start, _pattern.size()) == _pattern;
    for (std::size_t j = 0; j < _pattern.size(); ++j)
        if (_lower.At(text, start + j) != _pattern[j]) return false;
    return true;
}

bool VynTextSearch::Matches(std::u16string_view text) const {
    return !_pattern.empty() && text.size() == _pattern.size() && MatchesAt(text, 0);
}

int VynTextSearch::AppendReplaced(std::u16string& out, std::u16string_view text,
                                  std::u16string_view replacement) const {
    int count = 0;
    std::size_t copied = 0;
    for (std::size_t found = Forward(text, 0); found != npos; found = Forward(text, copied), ++count) {
        out.append(text.substr(copied, found - copied)).append(replacement);
        copied = found + _pattern.size();
    }
    out.append(text.substr(copied));
    return count;
}

std::size_t VynTextSearch::Forward(std::u16string_view text, std::size_t from) const {
    const std::size_t length = _pattern.size();
    if (length == 0 || from > text.size() || text.size() - from < length) return npos;
    const int units = std::max(_first.count, _last.count);
    if (_first.count == 0 || _last.count == 0) return ForwardLinear(text, from);
    if (units == 1) return ForwardScan<1>(text, from);
    if (units == 2) return ForwardScan<2>(text, from);
    return ForwardScan<probeCapacity>(text, from);
}

std::size_t VynTextSearch::Backward(std::u16string_view text, std::size_t end) const {
    const std::size_t length = _pattern.size();
    text = text.substr(0, std::min(end, text.size()));
    if (length == 0 || text.size() < length) return npos;
    const std::size_t lastStart = text.size() - length;
    const int units = std::max(_first.count, _last.count);
    if (_first.count == 0 || _last.count == 0) return BackwardLinear(text, lastStart);
    if (units == 1) return BackwardScan<1>(text, lastStart);
    if (units == 2) return BackwardScan<2>(text, lastStart);
    return BackwardScan<probeCapacity>(text, lastStart);
}

template <int Units>
std::size_t VynTextSearch::ForwardScan(std::u16string_view text, std::size_t from) const {
    const std::size_t length = _pattern.size(), lastStart = text.size() - length;
    std::size_t i = from, verified = 0;
#ifdef __SSE2__
    const ProbeLanes<Units> lanes(_first.units, _first.offset, _last.units, _last.offset);
    for (; i <= lastStart && lastStart - i >= blockUnits - 1; i += blockUnits) {
        for (unsigned mask = lanes.Candidates(text.data() + i); mask; mask &= mask - 1) {
            const std::size_t start = i + (__builtin_ctz(mask) >> 1);
            if (MatchesAt(text, start)) return start;
            verified += length;
        }
        if (verified > i - from + verifyAllowance(length)) return ForwardLinear(text, i + blockUnits);
    }
#endif
    for (; i <= lastStart; ++i) {
        if (UnitAt(text, i + _first.offset) != _pattern[_first.offset] ||
            UnitAt(text, i + _last.offset) != _pattern[_last.offset])
            continue;
        if (MatchesAt(text, i)) return i;
        verified += length;
        if (verified > i - from + verifyAllowance(length)) return ForwardLinear(text, i + 1);
    }
    return npos;
}

template <int Units>
std::size_t VynTextSearch::BackwardScan(std::u16string_view text, std::size_t lastStart) const {
    const std::size_t length = _pattern.size();
    std::size_t i = lastStart + 1, verified = 0; // the starts below i are left to check
#ifdef __SSE2__
    const ProbeLanes<Units> lanes(_first.units, _first.offset, _last.units, _last.offset);
    for (; i >= blockUnits; i -= blockUnits) {
        const std::size_t base = i - blockUnits;
        for (unsigned mask = lanes.Candidates(text.data() + base); mask;) {
            const int bit = 31 - __builtin_clz(mask);
            const std::size_t start = base + (bit >> 1);
            if (MatchesAt(text, start)) return start;
            verified += length;
            mask &= ~(1u << bit);
        }
        if (base == 0) return npos;
        if (verified > lastStart + 1 - base + verifyAllowance(length)) return BackwardLinear(text, base - 1);
    }
#endif
    for (; i > 0; --i) {
        const std::size_t start = i - 1;
        if (UnitAt(text, start + _first.offset) != _pattern[_first.offset] ||
            UnitAt(text, start + _last.offset) != _pattern[_last.offset])
            continue;
        if (MatchesAt(text, start)) return start;
        verified += length;
        if (start > 0 && verified > lastStart + 1 - start + verifyAllowance(length))
            return BackwardLinear(text, start - 1);
    }
    return npos;
}

// Knuth-Morris-Pratt from `from` on.
std::size_t VynTextSearch::ForwardLinear(std::u16string_view text, std::size_t from) const {
    const std::size_t length = _pattern.size();
    for (std::size_t i = from, matched = 0; i < text.size(); ++i) {
        const char16_t unit = UnitAt(text, i);
        while (matched > 0 && _pattern[matched] != unit)
            matched = _border[matched - 1];
        if (_pattern[matched] == unit && ++matched == length) return i + 1 - length;
    }
    return npos;
}

// Knuth-Morris-Pratt of the reversed pattern over the text read backwards, from the
// last unit of an occurrence that starts at `lastStart`.
std::size_t VynTextSearch::BackwardLinear(std::u16string_view text, std::size_t lastStart) const {
    const std::size_t length = _pattern.size();
    auto reversed = [this, length](std::size_t j) { return _pattern[length - 1 - j]; };
    for (std::size_t i = lastStart + length, matched = 0; i > 0; --i) {
        const char16_t unit = UnitAt(text, i - 1);
        while (matched > 0 && reversed(matched) != unit)
            matched = _reverseBorder[matched - 1];
        if (reversed(matched) == unit && ++matched == length) return i - 1;
    }
    return npos;
}

std::size_t VynFindLineBreak(std::u16string_view text, std::size_t from) {
    std::size_t i = from;
#ifdef __SSE2__
    const __m128i carriageReturn = _mm_set1_epi16(u'\r'), lineFeed = _mm_set1_epi16(u'\n');
    for (; i < text.size() && text.size() - i >= blockUnits; i += blockUnits) {
        const __m128i block = load(text.data() + i);
        const unsigned mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(block, carriageReturn), _mm_cmpeq_epi16(block, lineFeed)));
        if (mask) return i + (__builtin_ctz(mask) >> 1);
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') return i;
    return VynTextSearch::npos;
}
