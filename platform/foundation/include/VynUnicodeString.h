#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "VynString.h"

class VynTextSearch;

/// What VynUnicodeString::Compare gives: it tells equal texts, not an order.
enum : int { VynStringDifferent = 0, VynStringEqual = 1 };

/// A text of UTF-16 code units; one unit is one character for positions and
/// lengths, which count from 0. Copies share their buffer until one of them is
/// changed, so handing out a whole editor text costs nothing.
///
/// Every operation tolerates bad arguments: an out-of-range position or a negative
/// length gives an empty result, never undefined behaviour.
class VynUnicodeString {
public:
    /// An empty text.
    VynUnicodeString();
    VynUnicodeString(const char* utf8); ///< invalid UTF-8 becomes U+FFFD
    /// The text of the UTF-8 `utf8`; invalid UTF-8 becomes U+FFFD.
    VynUnicodeString(const VynString& utf8);
    /// A copy of the UTF-16 `units`.
    VynUnicodeString(std::u16string_view units);
    VynUnicodeString(std::u16string&& units); ///< takes the units over without a copy
    VynUnicodeString(const char16_t* units);  ///< null gives an empty text
    /// @{
    /// Copies share the buffer until one of them changes.
    VynUnicodeString(const VynUnicodeString&) = default;
    VynUnicodeString(VynUnicodeString&&) noexcept = default;
    VynUnicodeString& operator=(const VynUnicodeString&) = default;
    VynUnicodeString& operator=(VynUnicodeString&&) noexcept = default;
    /// @}
    ~VynUnicodeString() = default;

    /// The length in characters (UTF-16 units).
    int GetLengthInChar() const;
    int GetLengthInByte() const; ///< length of the UTF-8 form, without a terminator
    /// Non-zero for an empty text.
    int IsEmpty() const;
    char16_t GetChar(int position) const; ///< 0 outside the text
    std::u16string_view View() const;     ///< valid while the string is unchanged

    /// UTF-8 form; the pointer stays valid until the string is changed or destroyed.
    const char* ConvertToChar() const;
    /// The UTF-8 form, as ConvertToChar().
    operator const char*() const { return ConvertToChar(); }
    /// UTF-32; lone surrogates become U+FFFD, but for the escaped bytes of a
    /// file-system name (U+DC80 to U+DCFF), which pass through.
    std::wstring ConvertToWChar() const;

    /// File-system names and paths, whose bytes need not be UTF-8. A byte that is no
    /// part of a well-formed UTF-8 sequence becomes one code point, U+DC00 + the byte
    /// (U+DC80 to U+DCFF), and ConvertToFileSystem turns each such code point back
    /// into its byte: every name round-trips exactly and never comes back as another.
    static VynUnicodeString FromFileSystem(std::string_view bytes);
    std::string ConvertToFileSystem() const; ///< other lone surrogates become U+FFFD
    /// A name as a screen shows it, on one line: each lone surrogate (the escaped
    /// bytes of a file-system name among them) becomes U+FFFD, a line feed and a
    /// carriage return the two characters `\n` and `\r`.
    VynUnicodeString ForDisplay() const;

    /// Mode 1: first occurrence starting at or after `start`. Mode 2: last occurrence
    /// lying wholly in the text without its last `start` characters. -1 when none,
    /// for another mode, and when `start` passes the end (mode 1) or leaves out more
    /// than the whole text (mode 2); a negative `start` counts as 0. An empty pattern
    /// is never found, so search loops always end.
    int SearchSubString(const VynUnicodeString& pattern, int start, int mode) const;
    int FindPosition(const VynUnicodeString& pattern, int start) const; ///< forward, as mode 1
    int Compare(const VynUnicodeString& other) const; ///< VynStringEqual or VynStringDifferent
    /// Reads a decimal number as the C formatted read "%d" does (leading blanks, a
    /// sign, digits; the rest ignored) into *number; non-zero when one was read.
    /// A number outside the range of int, an empty text or another format fails and
    /// leaves *number unchanged.
    int ConvertToNum(int* number, const char* format) const;

    /// The `length` characters from `start`, cut at the end; empty for bad arguments.
    VynUnicodeString SubString(int start, int length) const;
    /// Decimal text of `number`; "%d" is the one format there is.
    VynUnicodeString& BuildFromNum(int number, const char* format = "%d");
    /// UTF-32; invalid code points become U+FFFD, but for the escaped bytes of a
    /// file-system name (U+DC80 to U+DCFF), which pass through.
    VynUnicodeString& BuildFromWChar(const wchar_t* text);
    /// Lowers every character by the Unicode simple lowercase mapping, one unit for
    /// one unit, so every character keeps its position (VynCaseMapping.h).
    VynUnicodeString& ToLower();
    /// Replaces every occurrence of `pattern`, left to right and not overlapping;
    /// returns the number replaced. An empty pattern replaces nothing.
    int ReplaceAll(const VynUnicodeString& pattern, const VynUnicodeString& replacement);
    /// The same for the occurrences that `search` finds in [start, end) (clamped to
    /// the text). A buffer held by this string alone is edited in place when its
    /// capacity allows; otherwise the result is made once, at its size.
    int ReplaceAll(const VynTextSearch& search, const VynUnicodeString& replacement, int start, int end);
    /// Adds `other` at the end.
    VynUnicodeString& Append(const VynUnicodeString& other);
    /// Replaces the `length` characters from `start` (cut at the end) by `with`; bad
    /// arguments change nothing. A buffer held by this string alone is edited in
    /// place when its capacity allows, so an edit costs the move of the text after it.
    VynUnicodeString& Replace(int start, int length, const VynUnicodeString& with);
    /// For secrets: overwrites the text's storage with zeros unless another copy still
    /// shares it (that copy keeps its text), then empties this string.
    void Wipe();
    /// Moves the text into secret storage (VynSecretMemory.h): kept out of core dumps
    /// and swap, wiped when the last copy goes; the ordinary storage it leaves is
    /// wiped unless another copy still shares it. The copies, edits, parts, appends
    /// and UTF-8 form of a secret, and a text a secret is inserted or appended
    /// into, are secret too (ConvertToWChar's copy is not).
    void KeepSecret();
    /// Non-zero when the text is kept in secret storage.
    int IsSecret() const;

    /// @{
    /// The two texts joined (`b` read as UTF-8).
    friend VynUnicodeString operator+(const VynUnicodeString& a, const VynUnicodeString& b);
    friend VynUnicodeString operator+(const VynUnicodeString& a, const char* b);
    /// @}
    /// @{
    /// Whether the two texts hold the same characters (`b` read as UTF-8).
    friend bool operator==(const VynUnicodeString& a, const VynUnicodeString& b);
    friend bool operator==(const VynUnicodeString& a, const char* b);
    friend bool operator!=(const VynUnicodeString& a, const VynUnicodeString& b);

    /// @}
private:
    struct Buffer;
    Buffer& Mutable();                 ///< detaches a shared buffer before a change
    void Assign(std::u16string units); ///< takes a whole new text; no buffer when empty
    std::shared_ptr<Buffer> _buffer;
};
