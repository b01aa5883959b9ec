#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "VynCaseMapping.h"

// Finds a pattern in UTF-16 text, as typed or ignoring case. Ignoring case compares
// every unit through the simple lowercase mapping (VynCaseMapping.h) while
// comparing, which gives the positions that a search in lowered copies of the text
// and the pattern gives, without making the copies. A text is always read through
// the view it is given: the unit before the view is no context for lowering.
//
// The scan looks for the pattern's first and last units several units at a time
// and compares the rest only where both match; a pattern whose candidates keep
// failing late turns the rest of the scan into a Knuth-Morris-Pratt pass, so the
// cost stays linear in the text whatever its content. Nothing is allocated while
// searching.
class VynTextSearch {
public:
    static constexpr std::size_t npos = std::u16string_view::npos;

    VynTextSearch(std::u16string_view pattern, bool ignoreCase);

    std::size_t Length() const { return _pattern.size(); }
    // The start of the first occurrence that starts at or after `from`; npos when
    // there is none. An empty pattern is never found.
    std::size_t Forward(std::u16string_view text, std::size_t from) const;
    // The start of the last occurrence that lies wholly in text[0, end); npos when
    // there is none.
    std::size_t Backward(std::u16string_view text, std::size_t end) const;
    // Whether `text` is the pattern (ignoring case when asked).
    bool Matches(std::u16string_view text) const;
    // Appends `text` to `out` with every occurrence replaced, left to right and not
    // overlapping: the search resumes after each occurrence, so replaced text is
    // never searched again. Returns the number replaced.
    int AppendReplaced(std::u16string& out, std::u16string_view text, std::u16string_view replacement) const;

private:
    static constexpr int probeCapacity = 4;
    struct Probe {
        std::size_t offset = 0;          // in the pattern
        char16_t units[probeCapacity]{}; // the text units that match there
        int count = 0;
    };

    char16_t UnitAt(std::u16string_view text, std::size_t i) const {
        return _ignoreCase ? _lower.At(text, i) : text[i];
    }
    bool MatchesAt(std::u16string_view text, std::size_t start) const;
    Probe MakeProbe(std::size_t offset) const;
    std::size_t ForwardLinear(std::u16string_view text, std::size_t from) const;
    std::size_t BackwardLinear(std::u16string_view text, std::size_t lastStart) const;
    template <int Units> std::size_t ForwardScan(std::u16string_view text, std::size_t from) const;
    template <int Units> std::size_t BackwardScan(std::u16string_view text, std::size_t lastStart) const;

    std::u16string _pattern; // lowered when ignoring case
    bool _ignoreCase;
    const VynLowerCaseTables& _lower;
    Probe _first, _last;                     // the scan's two probes; count 0 when the scan cannot probe
    std::vector<std::size_t> _border;        // longest proper border of each pattern prefix
    std::vector<std::size_t> _reverseBorder; // the same for the reversed pattern
};

// The position of the first "\r" or "\n" at or after `from`, or
// VynTextSearch::npos; scanned several units at a time.
std::size_t VynFindLineBreak(std::u16string_view text, std::size_t from);
