/*
 * Converts between UTF-8, UTF-16 and single code points, one character at a time. The decoders
 * take a position by reference and move it past what they consumed, so a caller loops until it
 * reaches the end and must not call them there. The UTF-8 decoder reports bad bytes as
 * VynIllFormed, while the UTF-16 decoder passes a lone surrogate through unchanged; such a value
 * is replaced only when it is written as UTF-8.
 */
#include "VynUtf.h"

bool VynIsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

bool VynIsSurrogatePairAt(std::u16string_view units, std::size_t at) {
    return at + 1 < units.size() && units[at] >= 0xD800 && units[at] <= 0xDBFF && units[at + 1] >= 0xDC00 &&
           units[at + 1] <= 0xDFFF;
}

char32_t VynValidCodePoint(char32_t codePoint) {
    return codePoint > 0x10FFFF || VynIsSurrogate(codePoint) ? VynReplacementCharacter : codePoint;
}

// A byte outside the allowed range stays unread, so the next call starts on it: E2 41 gives
// VynIllFormed, then 41.
char32_t VynDecodeUtf8(std::string_view bytes, std::size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at++]);
    if (lead < 0x80) return lead;
    int continuations = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return VynIllFormed;
    }
    for (; continuations > 0; --continuations) {
        if (at >= bytes.size()) return VynIllFormed;
        const unsigned char next = static_cast<unsigned char>(bytes[at]);
        if (next < low || next > high) return VynIllFormed;
        codePoint = (codePoint << 6) | (next & 0x3F);
        // Only the byte right after the lead has a narrowed range; later ones take the full 80 to
        // BF.
        low = 0x80;
        high = 0xBF;
        ++at;
    }
    return codePoint;
}

char32_t VynDecodeUtf16(std::u16string_view units, std::size_t& at) {
    if (!VynIsSurrogatePairAt(units, at)) return units[at++];
    const char32_t high = units[at], low = units[at + 1];
    at += 2;
    // In hex, D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600.
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Needs room for two units at `to` and returns the position after the last one written. Nothing is
// validated here: a surrogate is stored as it is, and the value must not exceed 10FFFF.
char16_t* VynPutUtf16(char32_t codePoint, char16_t* to) {
    if (codePoint < 0x10000) {
        *to++ = static_cast<char16_t>(codePoint);
        return to;
    }
    codePoint -= 0x10000;
    *to++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
    *to++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    return to;
}

void VynAppendUtf16(char32_t codePoint, std::u16string& out) {
    char16_t units[2];
    out.append(units, VynPutUtf16(codePoint, units));
}

void VynAppendUtf8(char32_t codePoint, std::string& out) {
    codePoint = VynValidCodePoint(codePoint);
    auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::string VynUtf8FromUtf16(std::u16string_view units) {
    std::string utf8;
    // A lower bound: each unit yields at least one byte, and the string grows for text beyond
    // ASCII.
    utf8.reserve(units.size());
    for (std::size_t at = 0; at < units.size();)
        VynAppendUtf8(VynDecodeUtf16(units, at), utf8);
    return utf8;
}
