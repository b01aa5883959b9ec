#include "VynDisplayWrap.h"

#include <utility>

#include "VynDisplayWidth.h"

namespace {

bool isBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

// The units of `line` that its first `columns` display columns hold (a character
// at least, so that a line too narrow for it still moves on), and where the last
// blank among them or right after them stands (npos for none).
std::pair<std::size_t, std::size_t> fittingUnits(std::u16string_view line, int columns) {
    std::size_t fits = 0, blank = std::u16string_view::npos;
    for (int column = 0; fits < line.size();) {
        std::size_t next = fits;
        const char32_t ch = VynDisplayNextChar(line, next);
        column += VynDisplayAdvance(ch, column);
        if (column > columns && fits > 0) break;
        if (isBlank(line[fits])) blank = fits;
        fits = next;
    }
    if (fits < line.size() && isBlank(line[fits])) blank = fits;
    return {fits, blank};
}

std::u16string_view withoutLeadingBlanks(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::u16string_view withoutTrailingBlanks(std::u16string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void VynDisplayWrap(std::u16string_view line, int columns, std::vector<std::u16string>& lines) {
    while (VynDisplayWidth(line) > columns) {
        const auto [fits, blank] = fittingUnits(line, columns);
        const std::u16string_view words =
            withoutTrailingBlanks(line.substr(0, blank == std::u16string_view::npos ? 0 : blank));
        const std::size_t end = words.empty() ? fits : blank;
        lines.emplace_back(words.empty() ? line.substr(0, fits) : words);
        line = withoutLeadingBlanks(line.substr(end));
        if (line.empty()) return;
    }
    lines.emplace_back(line);
}
