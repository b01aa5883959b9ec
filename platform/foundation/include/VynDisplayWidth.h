#pragma once
#include <string>
#include <string_view>

// Text as a terminal shows it, in columns: wide characters (East Asian wide and
// full-width ones, most emoji) take two, combining and zero-width ones none, every
// other character one. Controls and unassigned code points take one: they are
// shown as one replacement character. The answers come from the C library's
// UTF-8 tables whatever the process locale; where the C library has none, every
// character takes one column. A surrogate pair is one character of its code
// point's width, a lone surrogate one column (drawn as U+FFFD). A tab goes on to the next multiple
// of `VynDisplayTabStop` columns, counted from the start of the text.

/// The columns between two tab stops.
constexpr int VynDisplayTabStop = 8;

/// The code point that starts at `at` in `text`; `at` moves past it.
char32_t VynDisplayNextChar(std::u16string_view text, std::size_t& at);

/// The columns `ch` takes where it is not a tab: 0, 1 or 2.
int VynCharWidth(char32_t ch);
/// The columns `ch` takes when drawn at `column`: a tab reaches the next stop.
int VynDisplayAdvance(char32_t ch, int column);
/// The columns `text` takes, drawn from column 0.
int VynDisplayWidth(std::u16string_view text);

/// Columns [from, from + columns) of `text` as drawn: tabs expanded to blanks, a
/// wide character cut by either edge drawn as blanks, lone surrogates as U+FFFD,
/// padded with blanks to exactly `columns` columns. Combining characters go with
/// the character they follow.
std::u16string VynDisplaySlice(std::u16string_view text, int from, int columns);

/// VynDisplaySlice from column 0 without the blanks after the end of `text`.
std::u16string VynDisplayPrefix(std::u16string_view text, int columns);

/// Draws `text` over `row` from column `x`: what falls outside the row is clipped,
/// and a wide character of `row` half covered becomes a blank.
void VynDisplayOverwrite(std::u16string& row, int x, std::u16string_view text);
