#include "VynTextSearch.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "VynProbeSteps.h"

namespace {

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Verifying candidates may cost this many units beyond one per unit scanned before
// the scan turns linear.
std::size_t verifyAllowance(std::size_t patternLength) { return 64 * patternLength + 256; }

// How often a (lowered) unit turns up in ordinary text, roughly: the space and the
// letters of English prose by their frequency, then the breaks; a high surrogate
// is shared by a whole script, other units are rare.
int commonness(char16_t unit) {
    static constexpr std::u16string_view byFrequency = u" etaoinshrdlcumwfgypb\r\nvkjxqz";
    const std::size_t rank = byFrequency.find(unit);
    if (rank != std::u16string_view::npos) return 100 - static_cast<int>(rank);
    if (isHighSurrogate(unit)) return 90;
    return unit < 0x80 ? 10 : 20;
}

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
__m128i load(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

constexpr int blockUnits = 8;

struct PlainLanes {
    using Vector = __m128i;
    static constexpr std::size_t units = blockUnits;
    static Vector Broadcast(char16_t unit) { return _mm_set1_epi16(static_cast<short>(unit)); }
    static Vector Load(const char16_t* at) { return load(at); }
    static Vector Equal(Vector a, Vector b) { return _mm_cmpeq_epi16(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    static Vector Zero() { return _mm_setzero_si128(); }
    static bool None(Vector a) { return _mm_movemask_epi8(a) == 0; }
    static void Prefetch(const char16_t* at) { _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0); }
    static std::uint64_t Starts(Vector a, Vector b) {
        return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
    }
};

template <int Units> using PlainSteps = vyn_search::ProbeSteps<PlainLanes, Units>;

// Hands `use` the steps for as many units as the probes accept.
template <template <int> class Steps, class Use>
std::size_t useSteps(int units, const vyn_search::ProbeOrder& order, Use&& use) {
    if (units == 1) return use(Steps<1>(order));
    if (units == 2) return use(Steps<2>(order));
    return use(Steps<vyn_search::probeCapacity>(order));
}
#else
// Without vectors the scan goes unit by unit.
struct UnitSteps {
    static constexpr std::size_t stepUnits = 1;
    std::uint64_t Forward(const char16_t*, std::size_t&, std::size_t) { return 0; }
    std::uint64_t Backward(const char16_t*, std::size_t&) { return 0; }
};
#endif

#ifdef VYN_TEXT_SEARCH_WIDE
// Plain steps where candidates are dense or a few steps apart, and the wide scan
// of VynTextSearchWide.cpp over the stretches without any, each call taking on
// where the last left the probes: a call for every step of a dense text would
// cost more than it saves. A wide step is two plain ones: the one the scan
// reaches second is kept for the next call.
template <int Units> class MixedSteps {
public:
    using Plain = PlainSteps<Units>;
    static constexpr std::size_t stepUnits = Plain::stepUnits;
    explicit MixedSteps(const vyn_search::ProbeOrder& order) : _plain(order), _order(order) {}
    std::uint64_t Forward(const char16_t* text, std::size_t& at, std::size_t lastStart) {
        if (at == _keptAt && _kept) return std::exchange(_kept, 0);
        for (int step = 0; step < plainRun; ++step, at += stepUnits) {
            if (at > lastStart || lastStart - at < stepUnits - 1) return 0;
            if (const std::uint64_t candidates = _plain.Candidates(text + at)) return candidates;
        }
        const std::uint64_t wide = vyn_search::WideForward(Units, _order, text, at, lastStart);
        return Split(wide & lowSteps, wide >> stepUnits, at, at + stepUnits);
    }
    std::uint64_t Backward(const char16_t* text, std::size_t& end) {
        if (end == _keptAt && _kept) return std::exchange(_kept, 0);
        for (int step = 0; step < plainRun; ++step, end -= stepUnits) {
            if (end < stepUnits) return 0;
            if (const std::uint64_t candidates = _plain.Candidates(text + end - stepUnits)) return candidates;
        }
        const std::uint64_t wide = vyn_search::WideBackward(Units, _order, text, end);
        return Split(wide >> stepUnits, wide & lowSteps, end, end - stepUnits);
    }

private:
    static_assert(2 * stepUnits == 64, "a wide step is two plain ones");
    static constexpr std::uint64_t lowSteps = (std::uint64_t{1} << stepUnits) - 1;
    // Plain steps without candidates before the wide scan takes over: candidates
    // a step or two apart, as on a periodic text, stay with the plain steps.
    static constexpr int plainRun = 4;

    // The candidates of the step reached first, at `at`; those of the other one
    // are kept for the call that reaches `second`, or are the ones given, with
    // `at` moved there, when the first has none.
    std::uint64_t Split(std::uint64_t first, std::uint64_t other, std::size_t& at, std::size_t second) {
        if (!first) {
            at = other ? second : at;
            return other;
        }
        _kept = other;
        _keptAt = second;
        return first;
    }

    Plain _plain;
    vyn_search::ProbeOrder _order;
    std::uint64_t _kept = 0;
    std::size_t _keptAt = 0;
};
#endif

} // namespace

VynTextSearch::VynTextSearch(std::u16string_view pattern, bool ignoreCase, Scan scan)
    : _pattern(pattern), _ignoreCase(ignoreCase), _wide(scan == Scan::Widest && HasWideScan()),
      _lower(VynLowerCase()) {
    static_assert(probeCapacity == vyn_search::probeCapacity);
    if (_ignoreCase) {
        for (std::size_t i = 0; i < pattern.size(); ++i)
            _pattern[i] = _lower.At(pattern, i);
    }
    const std::size_t length = _pattern.size();
    _border = borders(length, [this](std::size_t i) { return _pattern[i]; });
    _reverseBorder = borders(length, [this, length](std::size_t i) { return _pattern[length - 1 - i]; });
    ChooseProbes();
}

// The rarest unit of the pattern, then the rarest other unit not next to it (the
// farthest from it among equals): neighbours go together in words, and a periodic
// pattern is probed where its periods differ. A probe is made only where it would
// win, so choosing costs about one pass over the pattern.
void VynTextSearch::ChooseProbes() {
    auto consider = [this](std::size_t offset, Probe& best) {
        if (best.count && commonness(_pattern[offset]) >= commonness(_pattern[best.offset])) return;
        const Probe probe = MakeProbe(offset);
        if (probe.count) best = probe;
    };
    for (std::size_t offset = 0; offset < _pattern.size(); ++offset)
        consider(offset, _rare);
    if (_rare.count == 0) return;
    const std::size_t rare = _rare.offset;
    Probe neighbour, sameUnit;
    // From both ends inward, so that the farther of two equals comes first.
    for (std::size_t low = 0, high = _pattern.size(); low < high;) {
        const std::size_t offset = rare - low > high - 1 - rare ? low++ : --high;
        if (offset == rare) continue;
        const bool next = offset + 1 == rare || offset == rare + 1;
        consider(offset, _pattern[offset] == _pattern[rare] ? sameUnit : next ? neighbour : _other);
    }
    for (const Probe* fallback : {&neighbour, &sameUnit, &_rare})
        if (_other.count == 0) _other = *fallback;
}

VynTextSearch::Probe VynTextSearch::MakeProbe(std::size_t offset) const {
    Probe probe;
    probe.offset = offset;
    probe.units[0] = _pattern[offset];
    probe.count = _ignoreCase ? UnitsLoweringTo(offset, probe.units) : 1;
    if (probe.count > probeCapacity) probe.count = 0;
    for (int k = std::max(probe.count, 1); k < probeCapacity; ++k)
        probe.units[k] = probe.units[0];
    return probe;
}

// The text units that lower to the pattern's unit at `offset` where the text
// matches the pattern before it; more than probeCapacity, or 0, when they cannot
// all be listed. Only a low surrogate's lowering depends on the unit before it,
// which the pattern fixes unless the low surrogate comes first.
int VynTextSearch::UnitsLoweringTo(std::size_t offset, char16_t* units) const {
    const char16_t unit = _pattern[offset];
    if (!isSurrogate(unit)) return VynUnitsLoweringTo(unit, units, probeCapacity);
    if (isHighSurrogate(unit)) return 1; // lowers to itself only
    if (offset == 0) return 0;
    const char16_t high = _pattern[offset - 1];
    const char16_t* lowUnits = isHighSurrogate(high) ? _lower.supplementary[high - 0xD800] : nullptr;
    if (!lowUnits) return 1; // kept as it is
    int count = 0;
    for (char16_t low = 0xDC00; isLowSurrogate(low); ++low) {
        if (lowUnits[low - 0xDC00] != unit) continue;
        if (count < probeCapacity) units[count] = low;
        ++count;
    }
    return count;
}

inline std::size_t VynTextSearch::MatchedUnits(std::u16string_view text, std::size_t start) const {
    std::size_t j = 0;
#ifdef __SSE2__
    // Several units at a time; ignoring case, while the text is ASCII, which lowers
    // as A to Z do.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80)), zero = _mm_setzero_si128();
    const __m128i beforeA = _mm_set1_epi16('A' - 1), afterZ = _mm_set1_epi16('Z' + 1);
    for (; j + blockUnits <= _pattern.size(); j += blockUnits) {
        __m128i block = load(text.data() + start + j);
        if (_ignoreCase) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(block, nonAscii), zero)) != 0xFFFF) break;
            const __m128i capital =
                _mm_and_si128(_mm_cmpgt_epi16(block, beforeA), _mm_cmplt_epi16(block, afterZ));
            block = _mm_add_epi16(block, _mm_and_si128(capital, _mm_set1_epi16(0x20)));
        }
        const unsigned equal =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, load(_pattern.data() + j))));
        if (equal != 0xFFFF) return j + (__builtin_ctz(~equal) >> 1);
    }
#endif
    while (j < _pattern.size() && UnitAt(text, start + j) == _pattern[j])
        ++j;
    return j;
}

inline bool VynTextSearch::OccursAt(std::u16string_view text, std::size_t start,
                                    std::size_t& compared) const {
    const std::size_t matched = MatchedUnits(text, start);
    compared += std::min(matched + 1, _pattern.size());
    return matched == _pattern.size();
}

bool VynTextSearch::Matches(std::u16string_view text) const {
    return !_pattern.empty() && text.size() == _pattern.size() && MatchedUnits(text, 0) == _pattern.size();
}

int VynTextSearch::AppendReplaced(std::u16string& out, std::u16string_view text,
                                  std::u16string_view replacement) const {
    return PutReplaced(text, replacement, [&out](std::u16string_view piece) { out.append(piece); });
}

int VynTextSearch::Count(std::u16string_view text) const {
    int count = 0;
    Forward(text, 0, [&count](std::size_t) { return ++count, false; });
    return count;
}

int VynTextSearch::ReplaceInPlace(std::u16string& units, std::size_t from, std::size_t to,
                                  std::u16string_view replacement) const {
    const std::size_t length = _pattern.size(), size = units.size();
    // A longer replacement first moves the text from `from` on to the end of the
    // room it needs, so that writing from `from` never overtakes reading.
    std::size_t room = 0;
    if (replacement.size() > length) {
        const std::size_t count =
            static_cast<std::size_t>(Count(std::u16string_view(units).substr(from, to - from)));
        if (count == 0) return 0;
        room = count * (replacement.size() - length);
        if (size + room > units.capacity()) return -1;
        units.resize(size + room);
        std::copy_backward(units.begin() + from, units.begin() + size, units.end());
    }
    char16_t* const data = units.data();
    const std::u16string_view region(data + from + room, to - from);
    std::size_t written = from, copied = 0;
    // Forward copies: the source is never behind. Units already in place (all of
    // them when the lengths are equal) are not touched, so that such a replacement
    // costs what the range holds, not what follows it.
    auto put = [&](const char16_t* source, std::size_t count) {
        if (source != data + written) std::copy(source, source + count, data + written);
        written += count;
    };
    int replaced = 0;
    Forward(region, 0, [&](std::size_t found) {
        put(region.data() + copied, found - copied);
        put(replacement.data(), replacement.size());
        copied = found + length;
        ++replaced;
        return false;
    });
    put(region.data() + copied, size + room - (from + room + copied));
    units.resize(written);
    return replaced;
}

namespace {
constexpr auto acceptAll = [](std::size_t) { return true; };

// The bits of a step's candidates for its starts from the `first`th on.
std::uint64_t startsFrom(std::size_t first) { return first < 64 ? ~std::uint64_t{0} << first : 0; }
} // namespace

std::size_t VynTextSearch::Forward(std::u16string_view text, std::size_t from) const {
    return Forward(text, from, acceptAll);
}

std::size_t VynTextSearch::Backward(std::u16string_view text, std::size_t end) const {
    return Backward(text, end, acceptAll);
}

std::size_t VynTextSearch::Forward(std::u16string_view text, std::size_t from, Accept accept) const {
    const std::size_t length = _pattern.size();
    if (length == 0 || from > text.size() || text.size() - from < length) return npos;
    if (_rare.count == 0) return ForwardLinear(text, from, accept);
    return WithSteps([&](auto steps) { return ForwardScan(steps, text, from, accept); });
}

std::size_t VynTextSearch::Backward(std::u16string_view text, std::size_t end, Accept accept) const {
    const std::size_t length = _pattern.size();
    text = text.substr(0, std::min(end, text.size()));
    if (length == 0 || text.size() < length) return npos;
    const std::size_t lastStart = text.size() - length;
    if (_rare.count == 0) return BackwardLinear(text, lastStart, accept);
    return WithSteps([&](auto steps) { return BackwardScan(steps, text, lastStart, accept); });
}

bool VynTextSearch::HasWideScan() {
#ifdef VYN_TEXT_SEARCH_WIDE
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

// Hands `use` the probing steps of the widest vectors this search may use, for
// as many units as its probes accept.
template <class Use> std::size_t VynTextSearch::WithSteps(Use&& use) const {
#ifdef __SSE2__
    vyn_search::ProbeOrder order{{_rare.offset, _other.offset}, {}, {_rare.count, _other.count}};
    std::copy_n(_rare.units, probeCapacity, order.units[0]);
    std::copy_n(_other.units, probeCapacity, order.units[1]);
    const int units = std::max(_rare.count, _other.count);
#ifdef VYN_TEXT_SEARCH_WIDE
    if (_wide) return useSteps<MixedSteps>(units, order, use);
#endif
    return useSteps<PlainSteps>(units, order, use);
#else
    return use(UnitSteps{});
#endif
}

// A candidate that passes the probes costs the units compared to verify it; an
// occurrence the caller rejects is skipped whole, so it is paid for by the units
// it covers.
template <class Steps>
std::size_t VynTextSearch::ForwardScan(Steps steps, std::u16string_view text, std::size_t from,
                                       Accept accept) const {
    const std::size_t length = _pattern.size(), lastStart = text.size() - length;
    std::size_t i = from, compared = 0;
    auto overBudget = [&] { return compared > i - from + verifyAllowance(length); };
    while (std::uint64_t mask = steps.Forward(text.data(), i, lastStart)) {
        const std::size_t base = i;
        std::size_t left = base; // the starts before it lie in a rejected occurrence
        while (mask) {
            const std::size_t start = base + __builtin_ctzll(mask);
            mask &= mask - 1;
            if (!OccursAt(text, start, compared)) continue;
            if (accept(start)) return start;
            left = start + length;
            mask &= startsFrom(left - base);
        }
        i = std::max(base + Steps::stepUnits, left);
        if (overBudget()) return ForwardLinear(text, i, accept);
    }
    for (; i <= lastStart; ++i) {
        if (UnitAt(text, i + _rare.offset) != _pattern[_rare.offset] ||
            UnitAt(text, i + _other.offset) != _pattern[_other.offset])
            continue;
        if (OccursAt(text, i, compared)) {
            if (accept(i)) return i;
            i += length - 1;
        }
        if (overBudget()) return ForwardLinear(text, i + 1, accept);
    }
    return npos;
}

template <class Steps>
std::size_t VynTextSearch::BackwardScan(Steps steps, std::u16string_view text, std::size_t lastStart,
                                        Accept accept) const {
    const std::size_t length = _pattern.size();
    std::size_t i = lastStart + 1, compared = 0; // the starts below i are left to check
    auto overBudget = [&] { return compared > lastStart + 1 - i + verifyAllowance(length); };
    // After a rejected occurrence at `start`, the starts left are those of the
    // occurrences in the text before the unit that precedes it.
    auto passOver = [length](std::size_t start) { return start > length ? start - length : 0; };
    while (std::uint64_t mask = steps.Backward(text.data(), i)) {
        const std::size_t base = i - Steps::stepUnits;
        std::size_t left = i; // the starts from it on are passed over
        while (mask) {
            const int bit = 63 - __builtin_clzll(mask);
            const std::size_t start = base + bit;
            mask &= ~(std::uint64_t{1} << bit);
            if (!OccursAt(text, start, compared)) continue;
            if (accept(start)) return start;
            left = passOver(start);
            mask &= left > base ? ~startsFrom(left - base) : 0;
        }
        i = std::min(base, left);
        if (i > 0 && overBudget()) return BackwardLinear(text, i - 1, accept);
    }
    for (; i > 0; --i) {
        const std::size_t start = i - 1;
        if (UnitAt(text, start + _rare.offset) != _pattern[_rare.offset] ||
            UnitAt(text, start + _other.offset) != _pattern[_other.offset])
            continue;
        if (OccursAt(text, start, compared)) {
            if (accept(start)) return start;
            i = passOver(start) + 1;
        }
        if (i > 1 && overBudget()) return BackwardLinear(text, i - 2, accept);
    }
    return npos;
}

// Knuth-Morris-Pratt from `from` on.
std::size_t VynTextSearch::ForwardLinear(std::u16string_view text, std::size_t from, Accept accept) const {
    const std::size_t length = _pattern.size();
    for (std::size_t i = from, matched = 0; i < text.size(); ++i) {
        const char16_t unit = UnitAt(text, i);
        while (matched > 0 && _pattern[matched] != unit)
            matched = _border[matched - 1];
        if (_pattern[matched] != unit || ++matched < length) continue;
        const std::size_t start = i + 1 - length;
        if (accept(start)) return start;
        matched = 0;
    }
    return npos;
}

// Knuth-Morris-Pratt of the reversed pattern over the text read backwards, from the
// last unit of an occurrence that starts at `lastStart`.
std::size_t VynTextSearch::BackwardLinear(std::u16string_view text, std::size_t lastStart,
                                          Accept accept) const {
    const std::size_t length = _pattern.size();
    auto reversed = [this, length](std::size_t j) { return _pattern[length - 1 - j]; };
    for (std::size_t i = lastStart + length, matched = 0; i > 0; --i) {
        const char16_t unit = UnitAt(text, i - 1);
        while (matched > 0 && reversed(matched) != unit)
            matched = _reverseBorder[matched - 1];
        if (reversed(matched) != unit || ++matched < length) continue;
        const std::size_t start = i - 1;
        if (accept(start)) return start;
        if (start == 0) return npos;
        i = start; // on with the unit before the one that precedes the occurrence
        matched = 0;
    }
    return npos;
}

std::size_t VynFindLineBreak(std::u16string_view text, std::size_t from) {
    return VynFindLineBreak(text, from, acceptAll);
}

std::size_t VynFindLineBreak(std::u16string_view text, std::size_t from, VynTextSearch::Accept accept) {
    std::size_t i = from;
#ifdef __SSE2__
    const __m128i carriageReturn = _mm_set1_epi16(u'\r'), lineFeed = _mm_set1_epi16(u'\n');
    auto breaks = [&](std::size_t at) {
        const __m128i block = load(text.data() + at);
        return _mm_or_si128(_mm_cmpeq_epi16(block, carriageReturn), _mm_cmpeq_epi16(block, lineFeed));
    };
    // Bit 2k of `mask` for a break at block[k].
    auto firstTaken = [&](std::size_t block, unsigned mask) {
        for (mask &= 0x5555; mask; mask &= mask - 1)
            if (const std::size_t at = block + (__builtin_ctz(mask) >> 1); accept(at)) return at;
        return VynTextSearch::npos;
    };
    // Four blocks a step, passed over at once where there is no break, as in long lines.
    constexpr std::size_t breakStepUnits = 4 * blockUnits;
    for (; i < text.size() && text.size() - i >= breakStepUnits; i += breakStepUnits) {
        const __m128i any =
            _mm_or_si128(_mm_or_si128(breaks(i), breaks(i + blockUnits)),
                         _mm_or_si128(breaks(i + 2 * blockUnits), breaks(i + 3 * blockUnits)));
        if (!_mm_movemask_epi8(any)) continue;
        for (std::size_t block = i; block < i + breakStepUnits; block += blockUnits)
            if (const std::size_t at = firstTaken(block, _mm_movemask_epi8(breaks(block)));
                at != VynTextSearch::npos)
                return at;
    }
    for (; i < text.size() && text.size() - i >= blockUnits; i += blockUnits)
        if (const std::size_t at = firstTaken(i, _mm_movemask_epi8(breaks(i))); at != VynTextSearch::npos)
            return at;
#endif
    for (; i < text.size(); ++i)
        if ((text[i] == u'\r' || text[i] == u'\n') && accept(i)) return i;
    return VynTextSearch::npos;
}
