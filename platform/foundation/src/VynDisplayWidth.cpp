#include "VynDisplayWidth.h"

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <locale.h>

#include "VynUtf.h"

namespace {

std::size_t blanks(int count) { return static_cast<std::size_t>(std::max(0, count)); }

// The C library's widths are those of its UTF-8 character type, made once and
// used only for the width calls, so the program's own locale plays no part.
locale_t utf8Characters() {
    static const locale_t characters = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return characters;
}

} // namespace

char32_t VynDisplayNextChar(std::u16string_view text, std::size_t& at) { return VynDecodeUtf16(text, at); }

int VynCharWidth(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return 1;
    const locale_t characters = utf8Characters();
    if (!characters) return 1;
    const locale_t previous = uselocale(characters);
    const int width = wcwidth(static_cast<wchar_t>(ch));
    uselocale(previous);
    return width < 0 ? 1 : width;
}

int VynDisplayAdvance(char32_t ch, int column) {
    return ch == u'\t' ? VynDisplayTabStop - column % VynDisplayTabStop : VynCharWidth(ch);
}

int VynDisplayWidth(std::u16string_view text) {
    int column = 0;
    for (std::size_t at = 0; at < text.size();)
        column += VynDisplayAdvance(VynDisplayNextChar(text, at), column);
    return column;
}

namespace {

// Columns [from, from + columns) of `text`, blanks where a tab or a cut wide
// character is; `padded`, blanks after the text's end up to that width too.
std::u16string cut(std::u16string_view text, int from, int columns, bool padded) {
    from = std::max(0, from);
    const int end = from + std::max(0, columns);
    std::u16string shown;
    int column = 0;
    bool lastShown = false; // whether a combining character has its base in the slice
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t ch = VynDisplayNextChar(text, at);
        const int width = VynDisplayAdvance(ch, column);
        if (width == 0) {
            if (lastShown) shown.append(text.substr(start, at - start));
            continue;
        }
        if (column >= end) break;
        lastShown = column >= from && column + width <= end && ch != u'\t';
        if (lastShown && VynIsSurrogate(ch))
            shown += u'\uFFFD'; // alone: a neighbour in the output must not pair with it
        else if (lastShown)
            shown.append(text.substr(start, at - start));
        else
            shown.append(blanks(std::min(column + width, end) - std::max(column, from)), u' ');
        column += width;
    }
    if (padded) shown.append(blanks(end - std::max(column, from)), u' ');
    return shown;
}

} // namespace

std::u16string VynDisplaySlice(std::u16string_view text, int from, int columns) {
    return cut(text, from, columns, true);
}

std::u16string VynDisplayPrefix(std::u16string_view text, int columns) {
    return cut(text, 0, columns, false);
}

void VynDisplayOverwrite(std::u16string& row, int x, std::u16string_view text) {
    const int rowWidth = VynDisplayWidth(row);
    const int first = std::max(0, x), last = std::min(rowWidth, x + VynDisplayWidth(text));
    if (first >= last) return;
    row = VynDisplaySlice(row, 0, first) + VynDisplaySlice(text, first - x, last - first) +
          VynDisplaySlice(row, last, rowWidth - last);
}
