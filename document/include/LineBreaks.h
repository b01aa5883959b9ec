#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

/// @file
/// The line breaks of a file as it was read, so that saving gives each line its own
/// break back.

/// How many breaks of each kind a file's bytes hold.
struct BreakCounts {
    /// @{
    /// The LFs and the CRs alone, not in a pair, and the CR LF pairs.
    std::size_t lf = 0, crLf = 0, cr = 0;
    /// @}
    static BreakCounts Of(std::string_view bytes);    ///< of UTF-8 (or any ASCII-compatible) bytes
    static BreakCounts Of(std::u16string_view units); ///< of UTF-16 text
};

/// The line breaks of a file as it was read, so that saving gives each line its own
/// break back. Where the breaks are all alike, nothing is kept per line. Where they
/// are mixed, the saved lines are matched with those read from both ends: the
/// lines the user did not split or join keep their break (those whose words were
/// replaced too, when the unmatched lines are as many as were read), and the others
/// take the file's most common break (LF before CR LF before CR on a tie; LF for a
/// file without breaks).
class LineBreaks {
public:
    explicit LineBreaks(const BreakCounts& counts = {}); ///< those of the file's bytes
    /// The lines as read, in order: each one's text and the break after it ("\n",
    /// "\r\n", "\r", or empty for the last line). Kept only where the breaks are mixed.
    void Add(std::u16string_view line, std::string_view lineBreak);

    /// What saving `lines` (breaks "\r\n", as the editor has them) writes after each.
    class Plan {
    public:
        /// The break to write after the line `line` (from 0), for every line but the last.
        std::string_view After(std::size_t line) const;
        /// The breaks of the file once `lines` are saved: where the next save starts.
        LineBreaks Saved(std::u16string_view lines) const;

    private:
        friend class LineBreaks;
        const LineBreaks* _breaks = nullptr;
        std::size_t _headEnd = 0;  // lines matched from the start
        std::size_t _tailFrom = 0; // the first line matched from the end
        std::size_t _readCount = 0, _savedCount = 0;
    };
    /// The plan for saving `lines`, the editor's text; it refers to this object,
    /// which must outlive it.
    Plan PlanFor(std::u16string_view lines) const;

private:
    enum Kind : std::uint8_t { lf, crLf, cr, none };
    struct Line {
        std::uint64_t hash;
        Kind kind;
    };
    static Kind KindOf(std::string_view lineBreak);
    static std::string_view Text(Kind kind);
    std::string_view MostCommon() const;

    std::size_t _counts[3]; // by kind
    bool _mixed;
    std::vector<Line> _lines; // only when mixed
};
