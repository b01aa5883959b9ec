#pragma once
#include <string>
#include <string_view>

// The platform's one UTF-8 and UTF-16 codec: strings, text files and the front
// ends convert with it.

constexpr char32_t VynReplacementCharacter = 0xFFFD; ///< U+FFFD, what stands for what cannot be read
constexpr char32_t VynIllFormed =
    0x110000; ///< what the decoders give for an ill-formed sequence: above every code point

/// A unit of U+D800 to U+DFFF, half of a pair.
bool VynIsSurrogate(char32_t unit);
/// A high surrogate at units[at] followed by a low one: two units of one character.
bool VynIsSurrogatePairAt(std::u16string_view units, std::size_t at);
/// The code point, or U+FFFD for what is no Unicode scalar value.
char32_t VynValidCodePoint(char32_t codePoint);

/// Reads one code point at bytes[at] and moves `at` past it. An ill-formed
/// sequence (overlong, a surrogate, past U+10FFFF, cut short) gives VynIllFormed
/// and consumes its longest valid-looking prefix, at least one byte.
char32_t VynDecodeUtf8(std::string_view bytes, std::size_t& at);
/// Reads one code point at units[at] and moves `at` past it, a pair as one; a lone
/// surrogate comes as itself.
char32_t VynDecodeUtf16(std::u16string_view units, std::size_t& at);

/// Writes a code point below 0x110000 as UTF-16 at `to` (a lone surrogate as one
/// unit); returns the end of what it wrote.
char16_t* VynPutUtf16(char32_t codePoint, char16_t* to);
/// Appends the code point as VynPutUtf16 writes it.
void VynAppendUtf16(char32_t codePoint, std::u16string& out);
/// Appends VynValidCodePoint(codePoint) as UTF-8.
void VynAppendUtf8(char32_t codePoint, std::string& out);
/// UTF-16 as UTF-8, each lone surrogate as U+FFFD.
std::string VynUtf8FromUtf16(std::u16string_view units);
