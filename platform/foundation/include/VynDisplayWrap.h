#pragma once
#include <string>
#include <string_view>
#include <vector>

/// Appends `line` to `lines` in lines of at most `columns` display columns (as
/// VynDisplayWidth counts them): each broken at the last blank that fits, the
/// blanks at the break dropped, and a word longer than a line cut where the line is
/// full. A line always holds one character at least, however narrow `columns`.
void VynDisplayWrap(std::u16string_view line, int columns, std::vector<std::u16string>& lines);
