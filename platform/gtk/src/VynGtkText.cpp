#include "VynGtkText.h"

#include <algorithm>
#include <string>

#include "VynGtkBinding.h"
#include "VynUtf.h"

namespace {

constexpr std::size_t pieceUnits = 1 << 20;

// Where the piece starting at `from` ends: after a line break, so that neither a
// "\r\n" nor a surrogate pair is cut, unless the line is longer than a piece.
std::size_t pieceEnd(std::u16string_view text, std::size_t from) {
    if (text.size() - from <= pieceUnits) return text.size();
    const std::size_t limit = from + pieceUnits;
    const std::size_t newline = text.rfind(u'\n', limit - 1);
    if (newline != std::u16string_view::npos && newline >= from) return newline + 1;
    std::size_t end = limit;
    while (end > from + 1 && (text[end - 1] == u'\r' || VynIsSurrogatePairAt(text, end - 1)))
        --end;
    return end;
}

bool copiedAsIs(char16_t unit) { return unit < 0x80 && unit != u'\r'; }

// Appends `text` to `out` as VynGtkBufferText gives it, in one pass: runs of ASCII
// are copied whole, the rest goes through the codec.
void appendBufferText(std::u16string_view text, std::string& out) {
    for (auto at = text.begin(); at != text.end();) {
        const auto run = std::find_if_not(at, text.end(), copiedAsIs);
        const std::size_t size = out.size();
        out.resize(size + static_cast<std::size_t>(run - at));
        std::transform(at, run, out.begin() + static_cast<std::ptrdiff_t>(size),
                       [](char16_t unit) { return static_cast<char>(unit); });
        at = run;
        if (at == text.end()) break;
        if (*at == u'\r') {
            ++at;
            continue;
        }
        std::size_t next = static_cast<std::size_t>(at - text.begin());
        VynAppendUtf8(VynDecodeUtf16(text, next), out);
        at = text.begin() + static_cast<std::ptrdiff_t>(next);
    }
}

} // namespace

std::string VynGtkBufferText(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    appendBufferText(text, utf8);
    return utf8;
}

void VynGtkLoadBuffer(GtkTextBuffer* buffer, std::u16string_view text) {
    gtk_text_buffer_begin_irreversible_action(buffer);
    gtk_text_buffer_set_text(buffer, "", 0);
    std::string piece; // one piece's room, used again by every piece
    GtkTextIter end;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t to = pieceEnd(text, from);
        piece.clear();
        appendBufferText(text.substr(from, to - from), piece);
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_buffer_insert(buffer, &end, piece.data(), static_cast<int>(piece.size()));
        from = to;
    }
    gtk_text_buffer_end_irreversible_action(buffer);
}
