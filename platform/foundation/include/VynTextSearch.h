#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "VynCaseMapping.h"

/// Finds a pattern in UTF-16 text, as typed or ignoring case. Ignoring case compares
/// every unit through the simple lowercase mapping (VynCaseMapping.h) while
/// comparing, which gives the positions that a search in lowered copies of the text
/// and the pattern gives, without making the copies. A text is always read through
/// the view it is given: the unit before the view is no context for lowering.
///
/// The scan looks for two of the pattern's units, those least frequent in ordinary
/// text, several units at a time, and compares the rest only where both match;
/// it looks first for the one that failed last, so that the one this text holds
/// less often soon comes first. The
/// units it may compare beyond one per unit scanned are bounded over a whole call,
/// occurrences the caller rejects included; past that bound the rest of the call is
/// a Knuth-Morris-Pratt pass, so a call costs time linear in the text it covers
/// whatever its content. A candidate is charged the units compared until the first
/// that differs, so that candidates that fail early, as on a periodic text, never
/// exhaust the bound. The tables are made once, by the constructor:
/// nothing is allocated while searching.
class VynTextSearch {
public:
    /// What a search gives when it finds nothing.
    static constexpr std::size_t npos = std::u16string_view::npos;

    /// Tells whether an occurrence found at a position is the one sought. It refers
    /// to the callable it is made from, which must outlive it.
    class Accept {
    public:
        /// @{
        /// Refers to `test`, a callable taking the position of an occurrence and
        /// giving true to accept it.
        template <class Test>
        Accept(const Test& test)
            : _test(&test),
              _call([](const void* t, std::size_t at) { return (*static_cast<const Test*>(t))(at); }) {}
        /// @}
        /// Whether the occurrence at `at` is accepted.
        bool operator()(std::size_t at) const { return _call(_test, at); }

    private:
        const void* _test;
        bool (*_call)(const void*, std::size_t);
    };

    /// The vectors the scan works with: the widest this processor has (256 bits
    /// where it has AVX2), or the 128-bit ones every x86-64 processor has. Both
    /// give the same results.
    enum class Scan { Widest, Plain };
    /// Whether this processor has vectors wider than the plain scan's.
    static bool HasWideScan();

    /// The search for `pattern`, its case ignored (simple case folding) when
    /// `ignoreCase`; the pattern is copied.
    VynTextSearch(std::u16string_view pattern, bool ignoreCase, Scan scan = Scan::Widest);

    /// The pattern's length in UTF-16 units.
    std::size_t Length() const { return _pattern.size(); }
    /// The start of the first occurrence that starts at or after `from`; npos when
    /// there is none. An empty pattern is never found.
    std::size_t Forward(std::u16string_view text, std::size_t from) const;
    /// The same, passing over the occurrences that `accept` rejects: the search goes
    /// on after a rejected occurrence, never inside it.
    std::size_t Forward(std::u16string_view text, std::size_t from, Accept accept) const;
    /// The start of the last occurrence that lies wholly in text[0, end); npos when
    /// there is none.
    std::size_t Backward(std::u16string_view text, std::size_t end) const;
    /// The same, passing over the occurrences that `accept` rejects: the search goes
    /// on with the occurrences that end before a rejected one starts.
    std::size_t Backward(std::u16string_view text, std::size_t end, Accept accept) const;
    /// Whether `text` is the pattern (ignoring case when asked).
    bool Matches(std::u16string_view text) const;
    /// Appends `text` to `out` with every occurrence replaced, left to right and not
    /// overlapping: the search resumes after each occurrence, so replaced text is
    /// never searched again. Returns the number replaced.
    int AppendReplaced(std::u16string& out, std::u16string_view text, std::u16string_view replacement) const;
    /// Hands what AppendReplaced appends to `put` (a callable taking a
    /// std::u16string_view), piece by piece: the unchanged runs of `text` in order,
    /// `replacement` between them. A run is handed over once the search has read
    /// past it, never to read it again.
    template <class Put>
    int PutReplaced(std::u16string_view text, std::u16string_view replacement, Put&& put) const {
        int count = 0;
        std::size_t copied = 0;
        Forward(text, 0, [&](std::size_t found) {
            put(text.substr(copied, found - copied));
            put(replacement);
            copied = found + _pattern.size();
            ++count;
            return false;
        });
        put(text.substr(copied));
        return count;
    }
    /// The number of occurrences that AppendReplaced replaces.
    int Count(std::u16string_view text) const;
    /// Does to units[from, to) in place what AppendReplaced does, when the result
    /// fits in the capacity of `units`: nothing is allocated, and the text is read
    /// only ahead of what is written. Returns the number replaced, or -1 with
    /// `units` untouched when the result does not fit. `replacement` must not lie
    /// in `units`.
    int ReplaceInPlace(std::u16string& units, std::size_t from, std::size_t to,
                       std::u16string_view replacement) const;

private:
    static constexpr int probeCapacity = 4;
    struct Probe {
        std::size_t offset = 0;          ///< in the pattern
        char16_t units[probeCapacity]{}; ///< the text units that match there
        int count = 0;                   ///< 0 when the offset cannot be probed
    };

    char16_t UnitAt(std::u16string_view text, std::size_t i) const {
        return _ignoreCase ? _lower.At(text, i) : text[i];
    }
    /// The number of the pattern's first units that the text matches from `start`.
    std::size_t MatchedUnits(std::u16string_view text, std::size_t start) const;
    /// Whether the pattern occurs at `start`, adding the units compared to `compared`.
    bool OccursAt(std::u16string_view text, std::size_t start, std::size_t& compared) const;
    Probe MakeProbe(std::size_t offset) const;
    int UnitsLoweringTo(std::size_t offset, char16_t* units) const;
    void ChooseProbes();
    std::size_t ForwardLinear(std::u16string_view text, std::size_t from, Accept accept) const;
    std::size_t BackwardLinear(std::u16string_view text, std::size_t lastStart, Accept accept) const;
    template <class Use> std::size_t WithSteps(Use&& use) const;
    template <class Steps>
    std::size_t ForwardScan(Steps steps, std::u16string_view text, std::size_t from, Accept accept) const;
    template <class Steps>
    std::size_t BackwardScan(Steps steps, std::u16string_view text, std::size_t lastStart,
                             Accept accept) const;

    std::u16string _pattern; ///< lowered when ignoring case
    bool _ignoreCase;
    bool _wide; ///< whether the scan uses the wide vectors
    const VynLowerCaseTables& _lower;
    Probe _rare, _other;                     ///< the scan's two probes; count 0 when the scan cannot probe
    std::vector<std::size_t> _border;        ///< longest proper border of each pattern prefix
    std::vector<std::size_t> _reverseBorder; ///< the same for the reversed pattern
};

/// The position of the first "\r" or "\n" at or after `from`, or
/// VynTextSearch::npos; scanned several units at a time.
std::size_t VynFindLineBreak(std::u16string_view text, std::size_t from);
/// The same, passing over the positions that `accept` rejects: one scan for all
/// the breaks of a text.
std::size_t VynFindLineBreak(std::u16string_view text, std::size_t from, VynTextSearch::Accept accept);
