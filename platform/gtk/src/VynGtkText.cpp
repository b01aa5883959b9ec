#include "VynGtkText.h"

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

} // namespace

std::string VynGtkBufferText(std::u16string_view text) {
    std::string utf8 = VynUtf8FromUtf16(text);
    std::erase(utf8, '\r');
    return utf8;
}

void VynGtkLoadBuffer(GtkTextBuffer* buffer, std::u16string_view text) {
    gtk_text_buffer_begin_irreversible_action(buffer);
    gtk_text_buffer_set_text(buffer, "", 0);
    GtkTextIter end;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t to = pieceEnd(text, from);
        const std::string piece = VynGtkBufferText(text.substr(from, to - from));
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_buffer_insert(buffer, &end, piece.data(), static_cast<int>(piece.size()));
        from = to;
    }
    gtk_text_buffer_end_irreversible_action(buffer);
}
