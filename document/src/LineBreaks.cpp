/*
 * Keeps the kind of break that ended each line of a file with mixed breaks, and picks the break to
 * write after each line of the edited text. The counts come first: they decide whether the file is
 * mixed, and only then does Add store a hash and a kind per line. PlanFor matches unchanged lines
 * from both ends of the text, After answers from that match, and Saved builds the record for the
 * next save. A Plan points at the LineBreaks it came from, which must stay alive and unchanged
 * while the plan is used.
 */
#include "LineBreaks.h"

#include <algorithm>
#include <cstring>

#include "VynTextSearch.h"

namespace {

std::uint64_t hashOf(std::u16string_view line) {
    std::uint64_t hash = 0xcbf29ce484222325u; // 64-bit FNV-1a
    for (const char16_t unit : line)
        hash = (hash ^ unit) * 0x100000001b3u;
    return hash;
}

// The saved lines of the editor's text, by index from either end.
std::vector<std::u16string_view> linesOf(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = VynFindLineBreak(text, start)) != VynTextSearch::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    // What follows the last break is a line too, even when empty, so the result has at least one
    // line.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// Only the CRs are looked at one by one; the counts are scanned several bytes at a time.
BreakCounts BreakCounts::Of(std::string_view bytes) {
    BreakCounts counts;
    // An empty view may hold a null pointer, which memchr must not be given.
    if (bytes.empty()) return counts;
    const char* const end = bytes.data() + bytes.size();
    for (const char* cr = bytes.data(); (cr = static_cast<const char*>(std::memchr(cr, '\r', end - cr)));
         ++cr)
        counts.crLf += cr + 1 < end && cr[1] == '\n';
    // Each CR LF pair holds one LF and one CR, so both totals drop by the pairs: "a\r\nb\n" has
    // two LFs and one pair, which leaves one lone LF.
    counts.lf = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) - counts.crLf;
    counts.cr = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')) - counts.crLf;
    return counts;
}

BreakCounts BreakCounts::Of(std::u16string_view units) {
    BreakCounts counts;
    for (std::size_t at = 0; at < units.size(); ++at) {
        if (units[at] == u'\r' && at + 1 < units.size() && units[at + 1] == u'\n')
            ++counts.crLf, ++at;
        else if (units[at] == u'\r')
            ++counts.cr;
        else if (units[at] == u'\n')
            ++counts.lf;
    }
    return counts;
}

LineBreaks::LineBreaks(const BreakCounts& counts)
    : _counts{counts.lf, counts.crLf, counts.cr},
      _mixed((counts.lf > 0) + (counts.crLf > 0) + (counts.cr > 0) > 1) {}

void LineBreaks::Add(std::u16string_view line, std::string_view lineBreak) {
    if (!_mixed) return;
    _lines.push_back({hashOf(line), KindOf(lineBreak)});
}

LineBreaks::Kind LineBreaks::KindOf(std::string_view lineBreak) {
    return lineBreak == "\n" ? lf : lineBreak == "\r\n" ? crLf : lineBreak == "\r" ? cr : none;
}

// The table follows the values of Kind, as does _counts, whose index MostCommon casts to a Kind.
std::string_view LineBreaks::Text(Kind kind) {
    static constexpr std::string_view texts[] = {"\n", "\r\n", "\r", ""};
    return texts[kind];
}

// Ties go to the first of LF, CR LF, CR; a file without breaks gets LF.
std::string_view LineBreaks::MostCommon() const {
    return Text(static_cast<Kind>(std::max_element(std::begin(_counts), std::end(_counts)) - _counts));
}

LineBreaks::Plan LineBreaks::PlanFor(std::u16string_view text) const {
    Plan plan;
    plan._breaks = this;
    if (!_mixed) return plan;
    const std::vector<std::u16string_view> lines = linesOf(text);
    plan._readCount = _lines.size();
    plan._savedCount = lines.size();
    const std::size_t both = std::min(plan._readCount, plan._savedCount);
    std::size_t& head = plan._headEnd;
    while (head < both && hashOf(lines[head]) == _lines[head].hash)
        ++head;
    std::size_t tail = 0;
    // Counting head and tail together keeps a line from being matched from both ends. With 5 lines
    // read and one inserted at index 2, head is 2, tail is 3 and _tailFrom is 3.
    while (head + tail < both &&
           hashOf(lines[lines.size() - 1 - tail]) == _lines[_lines.size() - 1 - tail].hash)
        ++tail;
    plan._tailFrom = plan._savedCount - tail;
    return plan;
}

std::string_view LineBreaks::Plan::After(std::size_t line) const {
    const LineBreaks& read = *_breaks;
    if (!read._mixed) return read.MostCommon();
    const bool inTail = line >= _tailFrom;
    // Between head and tail, lines pair by index only when the counts are equal, so a line edited
    // in place keeps its break.
    if (!inTail && line >= _headEnd && _readCount != _savedCount) return read.MostCommon();
    const Kind kind = read._lines[inTail ? line + _readCount - _savedCount : line].kind;
    return kind == none ? read.MostCommon() : Text(kind); // the last line read, no longer last
}

LineBreaks LineBreaks::Plan::Saved(std::u16string_view text) const {
    if (!_breaks->_mixed) return *_breaks;
    const std::vector<std::u16string_view> lines = linesOf(text);
    std::size_t counts[3] = {};
    for (std::size_t line = 0; line + 1 < lines.size(); ++line)
        ++counts[KindOf(After(line))];
    // The counts must be complete before Add is called, since they set _mixed; if one kind is
    // left, Add stores nothing.
    LineBreaks saved({counts[lf], counts[crLf], counts[cr]});
    for (std::size_t line = 0; line < lines.size(); ++line)
        saved.Add(lines[line], line + 1 < lines.size() ? After(line) : "");
    return saved;
}
