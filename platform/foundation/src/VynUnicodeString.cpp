/*
 * Holds a text as UTF-16 units in a buffer that several strings may share, and converts it from
 * and to UTF-8, wchar_t and file-system bytes. An edit either gets a buffer of its own through
 * Mutable, works in place when this string is the sole holder, or builds a new text and hands it
 * to Assign. The UTF-8 form is cached beside the units, so an edit has to clear utf8Ready. Secrecy
 * belongs to the buffer: the editing methods call KeepSecret before they take in a secret's units,
 * and Assign carries the state over to the new buffer.
 */
#include "VynUnicodeString.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "VynCaseMapping.h"
#include "VynSecretMemory.h"
#include "VynTextSearch.h"
#include "VynUtf.h"

namespace {

constexpr char32_t kEscapeBase = 0xDC00; // + a byte of a file-system name

// Bytes below 0x80 are ASCII and decode by themselves, so only 0x80 to 0xFF need an escape: 0xE9
// becomes U+DCE9. These values are low surrogates, which well-formed UTF-8 cannot encode, so an
// escape is not mistaken for a decoded character.
bool IsEscapedByte(char32_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

// The code point, or U+FFFD for a lone surrogate that is not an escaped byte.
char32_t KeepingEscapes(char32_t codePoint) {
    return VynIsSurrogate(codePoint) && !IsEscapedByte(codePoint) ? VynReplacementCharacter : codePoint;
}

std::u16string Utf16FromUtf8(std::string_view in) {
    std::u16string out;
    // The byte count is enough room: sequences of one to three bytes give one unit, and four bytes
    // give two.
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();)
        VynAppendUtf16(VynValidCodePoint(VynDecodeUtf8(in, i)), out);
    return out;
}

// As Utf16FromUtf8, but an ill-formed sequence gives up its first byte only, as an
// escape, and the bytes after it are read again.
std::u16string Utf16FromFileSystem(std::string_view in) {
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        // Decoding moves a copy of the position, so that a failure can step on by one byte instead
        // of by what the decoder took. The bytes E2 82 41 give U+DCE2, then U+DC82, then 'A'.
        std::size_t next = i;
        const char32_t codePoint = VynDecodeUtf8(in, next);
        if (codePoint == VynIllFormed) {
            out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(in[i++])));
        } else {
            VynAppendUtf16(codePoint, out);
            i = next;
        }
    }
    return out;
}

// Appends pieces to `out` while the text they come from is given up as it is
// consumed: the whole pages of `source` behind what was appended go back to the
// system a few megabytes at a time (they read as zeros after), so that the result
// and its source are not both resident. `source` must be the caller's own, and
// never be read again behind what was appended.
class ConsumingAppend {
public:
    ConsumingAppend(std::u16string& out, std::u16string_view source)
        : _out(out), _source(source), _released(PageAbove(source.data())) {}

    void operator()(std::u16string_view piece) {
        // Long pieces are appended in batches, so that source pages can go back between two of
        // them and not only after the whole piece.
        for (std::size_t at = 0; at < piece.size(); at += batch) {
            const std::u16string_view part = piece.substr(at, batch);
            _out.append(part);
            // Pieces of the replacement text come through here too; they lie outside the source
            // and must not move the release mark.
            if (InSource(part.data())) Release(part.data() + part.size());
        }
    }

private:
    static constexpr std::size_t batch = std::size_t{1} << 20; // units

    static std::uintptr_t Page() {
        static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        return page;
    }
    // Rounds up to a page boundary: with pages of 4096 bytes, 5000 becomes 8192. The page the
    // source begins in may hold other heap data, so it is never given up.
    static std::uintptr_t PageAbove(const char16_t* at) {
        return (reinterpret_cast<std::uintptr_t>(at) + Page() - 1) / Page() * Page();
    }

    bool InSource(const char16_t* unit) const {
        const auto at = reinterpret_cast<std::uintptr_t>(unit),
                   begin = reinterpret_cast<std::uintptr_t>(_source.data());
        // The first test keeps the unsigned subtraction from wrapping for addresses before the
        // source.
        return at >= begin && at - begin < _source.size() * sizeof(char16_t);
    }

    void Release(const char16_t* consumed) {
        // Rounds down, as the page that holds the next unread unit is still needed: 10000 becomes
        // 8192 with pages of 4096 bytes.
        const std::uintptr_t below = reinterpret_cast<std::uintptr_t>(consumed) / Page() * Page();
        // Waits until a batch, 2 MiB, has gathered, which keeps the system calls few. It also
        // returns while the consumed end still lies below the first whole page.
        if (below < _released + batch * sizeof(char16_t)) return;
        madvise(reinterpret_cast<void*>(_released), below - _released, MADV_DONTNEED);
        _released = below;
    }

    std::u16string& _out;
    std::u16string_view _source;
    std::uintptr_t _released; // the pages from the source's first whole one to here are given up
};

// The space and the five controls from tab to carriage return, as isspace has them in the C
// locale.
bool IsBlank(char16_t unit) { return unit == ' ' || (unit >= '\t' && unit <= '\r'); }
bool IsDigit(char16_t unit) { return unit >= '0' && unit <= '9'; }

} // namespace

// The units of a text and its UTF-8 form, made on demand: ordinary strings, or for
// a secret, secret storage (VynSecretMemory.h).
struct VynUnicodeString::Buffer {
    explicit Buffer(std::u16string text) : units(std::move(text)) {}
    explicit Buffer(VynSecretUnits<char16_t> text) : secretUnits(std::move(text)), secret(true) {}

    std::u16string_view View() const { return secret ? secretUnits.View() : std::u16string_view(units); }

    std::string_view Utf8() const {
        // A flag and not an empty string marks a missing cache, since an empty text has an empty
        // UTF-8 form.
        if (!utf8Ready) {
            std::string bytes;
            const std::u16string_view text = View();
            for (std::size_t i = 0; i < text.size();)
                VynAppendUtf8(VynDecodeUtf16(text, i), bytes);
            if (secret) {
                secretUtf8 = VynSecretUnits<char>(bytes);
                VynWipe(bytes);
            } else {
                utf8 = std::move(bytes);
            }
            utf8Ready = true;
        }
        return secret ? secretUtf8.View() : utf8;
    }
    const char* Utf8CString() const {
        // Called for its effect: it fills the cache whose C string is returned next.
        Utf8();
        return secret ? secretUtf8.CString() : utf8.c_str();
    }

    // Ordinary units are edited in place; a secret's go to new storage, the old wiped.
    void Splice(std::size_t start, std::size_t length, std::u16string_view with) {
        // The UTF-8 form is only marked stale here and made again on the next request. The callers
        // pass a start within the text, because std::u16string::replace throws when it lies past
        // the end.
        utf8Ready = false;
        if (secret)
            secretUnits.Replace(start, length, with);
        else
            units.replace(start, length, with);
    }
    char16_t* MutableUnits() {
        // Cleared when the pointer is handed out, not when units are written: a call to Utf8
        // between the two would cache the text from before the writes.
        utf8Ready = false;
        return secret ? secretUnits.Data() : units.data();
    }

    std::u16string units;
    VynSecretUnits<char16_t> secretUnits;
    mutable std::string utf8;
    mutable VynSecretUnits<char> secretUtf8;
    mutable bool utf8Ready = false;
    // Constant for the life of a buffer, so making a text secret takes a new buffer and strings
    // sharing the old one are not affected.
    const bool secret = false;
};

VynUnicodeString::VynUnicodeString() = default;
VynUnicodeString::VynUnicodeString(const char* utf8) { Assign(Utf16FromUtf8(utf8 ? utf8 : "")); }
VynUnicodeString::VynUnicodeString(const VynString& utf8) { Assign(Utf16FromUtf8(utf8.Std())); }
VynUnicodeString::VynUnicodeString(std::u16string_view units) { Assign(std::u16string(units)); }
VynUnicodeString::VynUnicodeString(std::u16string&& units) { Assign(std::move(units)); }
VynUnicodeString::VynUnicodeString(const char16_t* units)
    : VynUnicodeString(units ? std::u16string_view(units) : std::u16string_view()) {}

// Gives this string a buffer nobody else holds: an empty one if it has none, a copy of the same
// kind if it is shared, else the present one. Other holders keep the old text. A reference or view
// taken before the call may point to the buffer left behind.
VynUnicodeString::Buffer& VynUnicodeString::Mutable() {
    if (!_buffer)
        _buffer = std::make_shared<Buffer>(std::u16string());
    else if (_buffer.use_count() > 1 && _buffer->secret)
        _buffer = std::make_shared<Buffer>(_buffer->secretUnits);
    else if (_buffer.use_count() > 1)
        _buffer = std::make_shared<Buffer>(_buffer->units);
    _buffer->utf8Ready = false;
    return *_buffer;
}

// A secret's storage wipes itself.
void VynUnicodeString::Wipe() {
    // Only the last holder overwrites the units; while another string shares them they are still
    // its text, and this one just lets go.
    if (_buffer && _buffer.use_count() == 1) {
        VynWipe(_buffer->units);
        VynWipe(_buffer->utf8);
    }
    _buffer.reset();
}

void VynUnicodeString::KeepSecret() {
    if (IsSecret()) return;
    VynUnicodeString ordinary;
    // The secret copy is made while the ordinary buffer still exists; the swap then puts the old
    // buffer into the local string, whose Wipe overwrites it if no other string holds it. An empty
    // text gets a buffer too, as the state has nowhere else to live.
    ordinary._buffer = std::make_shared<Buffer>(VynSecretUnits<char16_t>(View()));
    std::swap(_buffer, ordinary._buffer);
    ordinary.Wipe();
}

int VynUnicodeString::IsSecret() const { return _buffer && _buffer->secret; }

void VynUnicodeString::Assign(std::u16string units) {
    // Read first, because the state goes away with the old buffer. A secret that is assigned an
    // empty text thus stays secret, and what is appended later is kept secret as well.
    const bool secret = IsSecret();
    if (units.empty())
        _buffer.reset();
    else
        _buffer = std::make_shared<Buffer>(std::move(units));
    if (secret) KeepSecret();
}

std::u16string_view VynUnicodeString::View() const {
    return _buffer ? _buffer->View() : std::u16string_view();
}

int VynUnicodeString::GetLengthInChar() const { return static_cast<int>(View().size()); }
int VynUnicodeString::GetLengthInByte() const {
    return _buffer ? static_cast<int>(_buffer->Utf8().size()) : 0;
}
int VynUnicodeString::IsEmpty() const { return View().empty(); }

char16_t VynUnicodeString::GetChar(int position) const {
    // 0 stands for a position outside the text, but a text may hold a U+0000 of its own, so the
    // length tells the two apart.
    return position >= 0 && position < GetLengthInChar() ? View()[position] : 0;
}

// The pointer belongs to the buffer's cache: use it before the text is next edited or dropped.
const char* VynUnicodeString::ConvertToChar() const { return _buffer ? _buffer->Utf8CString() : ""; }

std::wstring VynUnicodeString::ConvertToWChar() const {
    const std::u16string_view units = View();
    std::wstring out;
    out.reserve(units.size());
    // Each turn takes one code point, so a surrogate pair becomes a single wchar_t. Escaped bytes
    // pass through, and BuildFromWChar takes them back.
    for (std::size_t i = 0; i < units.size();)
        out.push_back(static_cast<wchar_t>(KeepingEscapes(VynDecodeUtf16(units, i))));
    return out;
}

VynUnicodeString VynUnicodeString::FromFileSystem(std::string_view bytes) {
    return VynUnicodeString(Utf16FromFileSystem(bytes));
}

std::string VynUnicodeString::ConvertToFileSystem() const {
    const std::u16string_view units = View();
    std::string out;
    // Only a starting size: a unit outside ASCII needs two or three bytes, and the string grows
    // for them.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        const char32_t codePoint = VynDecodeUtf16(units, i);
        // Turns U+DCE9 back into the byte 0xE9, which undoes FromFileSystem.
        if (IsEscapedByte(codePoint))
            out.push_back(static_cast<char>(codePoint - kEscapeBase));
        else
            VynAppendUtf8(codePoint, out);
    }
    return out;
}

VynUnicodeString VynUnicodeString::ForDisplay() const {
    const std::u16string_view units = View();
    const auto shownOtherwise = [](char16_t unit) {
        return VynIsSurrogate(unit) || unit == u'\n' || unit == u'\r';
    };
    // A text with nothing to change is returned as it is. Surrogates count as a reason to go on
    // because only decoding tells a pair, which comes out unchanged, from a lone one.
    if (std::none_of(units.begin(), units.end(), shownOtherwise)) return *this;
    std::u16string shown;
    shown.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        const char32_t codePoint = VynValidCodePoint(VynDecodeUtf16(units, i));
        if (codePoint == u'\n' || codePoint == u'\r')
            shown.append(codePoint == u'\n' ? u"\\n" : u"\\r");
        else
            VynAppendUtf16(codePoint, shown);
    }
    return VynUnicodeString(std::move(shown));
}

// Mode 1 finds the first occurrence from `start` on; mode 2 finds the last one that ends at least
// `start` units before the end. For "abc" in "abcabc", mode 2 gives 3 with start 0, and 0 with
// start 1. A negative start counts as 0; an empty pattern or another mode gives -1.
int VynUnicodeString::SearchSubString(const VynUnicodeString& pattern, int start, int mode) const {
    const std::u16string_view text = View();
    const std::size_t skip = static_cast<std::size_t>(std::max(start, 0));
    const VynTextSearch search(pattern.View(), false);
    std::size_t found = VynTextSearch::npos;
    if (mode == 1) found = search.Forward(text, skip);
    // Without the check on `skip` the unsigned subtraction would wrap and search the whole text.
    if (mode == 2 && skip <= text.size()) found = search.Backward(text, text.size() - skip);
    return found == VynTextSearch::npos ? -1 : static_cast<int>(found);
}

int VynUnicodeString::FindPosition(const VynUnicodeString& pattern, int start) const {
    return SearchSubString(pattern, start, 1);
}

// Gives 1 for equal texts and 0 for different ones, not an order as strcmp does.
int VynUnicodeString::Compare(const VynUnicodeString& other) const { return View() == other.View(); }

// Reads blanks, an optional sign and digits, and ignores what follows them: "12ab" gives 12. Only
// the format "%d" is taken, and on failure `*number` is left alone.
int VynUnicodeString::ConvertToNum(int* number, const char* format) const {
    if (!number || !format || std::string_view(format) != "%d") return 0;
    const std::u16string_view text = View();
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t firstDigit = i;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Lets 2147483648 through, which INT_MIN needs, and stops at the first larger value, long
        // before a long long could overflow.
        if (magnitude > -static_cast<long long>(INT_MIN)) return 0;
    }
    const long long value = negative ? -magnitude : magnitude;
    // Refuses a text without digits, and 2147483648 without a minus sign.
    if (i == firstDigit || value > INT_MAX) return 0;
    *number = static_cast<int>(value);
    return 1;
}

VynUnicodeString VynUnicodeString::SubString(int start, int length) const {
    const int size = GetLengthInChar();
    if (start < 0 || start > size || length < 0) return VynUnicodeString();
    // Taking the minimum with what is left avoids adding start and length, which could overflow
    // for a large length.
    VynUnicodeString part(View().substr(start, std::min(length, size - start)));
    if (IsSecret()) part.KeepSecret();
    return part;
}

VynUnicodeString& VynUnicodeString::BuildFromNum(int number, const char*) {
    const std::string digits = std::to_string(number);
    Assign(std::u16string(digits.begin(), digits.end()));
    return *this;
}

VynUnicodeString& VynUnicodeString::BuildFromWChar(const wchar_t* text) {
    std::u16string units;
    for (; text && *text; ++text) {
        const auto codePoint = static_cast<char32_t>(*text);
        // A negative wchar_t turns into a huge unsigned value here, so it is replaced as well.
        VynAppendUtf16(codePoint > 0x10FFFF ? VynReplacementCharacter : KeepingEscapes(codePoint), units);
    }
    Assign(std::move(units));
    return *this;
}

VynUnicodeString& VynUnicodeString::ToLower() {
    if (IsEmpty()) return *this;
    // A high surrogate lowers to itself, so the context read is the same before
    // and after its own lowering.
    const VynLowerCaseTables& lower = VynLowerCase();
    // Detaches before the view is taken, so that the view and the pointer refer to the same units.
    // Each unit lowers to one unit, so the length stays.
    Buffer& buffer = Mutable();
    char16_t* const units = buffer.MutableUnits();
    const std::u16string_view text = buffer.View();
    for (std::size_t i = 0; i < text.size(); ++i)
        units[i] = lower.At(text, i);
    return *this;
}

int VynUnicodeString::ReplaceAll(const VynUnicodeString& pattern, const VynUnicodeString& replacement) {
    return ReplaceAll(VynTextSearch(pattern.View(), false), replacement, 0, GetLengthInChar());
}

int VynUnicodeString::ReplaceAll(const VynTextSearch& search, const VynUnicodeString& replacement, int start,
                                 int end) {
    const int size = GetLengthInChar();
    start = std::clamp(start, 0, size);
    // The lower bound is the clamped start, so an end before it gives an empty range.
    end = std::clamp(end, start, size);
    const std::shared_ptr<Buffer> added = replacement._buffer; // alive, and told apart from this text
    const std::u16string_view with = added ? added->View() : std::u16string_view();
    // Comes before the tests below, which depend on the kind of buffer this string has by then;
    // `with` stays valid through `added`.
    if (added && added->secret) KeepSecret();
    // A secret's storage is made anew at each edit; ordinary units are edited in place.
    if (_buffer && _buffer.use_count() == 1 && !_buffer->secret) {
        // Gives -1, with nothing changed, when the longer text would not fit the capacity; the
        // code below then builds a new one.
        const int count = search.ReplaceInPlace(_buffer->units, start, end, with);
        if (count > 0) _buffer->utf8Ready = false;
        if (IsEmpty()) _buffer.reset();
        if (count >= 0) return count;
    }
    const std::u16string_view text = View(), part = text.substr(start, end - start);
    // Counting reads the whole range, so it has to be done before any page of it is given up.
    const int count = search.Count(part);
    if (count == 0) return 0;
    // Adds before it subtracts, so the unsigned value cannot wrap: 10 units with three occurrences
    // of 2 replaced by 5 make 10 + 15 - 6 = 19.
    const std::size_t newSize = text.size() + count * with.size() - count * search.Length();
    // Room for further edits, which the system hands out as untouched pages.
    std::u16string result;
    result.reserve(newSize + newSize / 8);
    // Unshared ordinary units are this string's own, dropped once the result is
    // made: they are given up as they are copied.
    if (_buffer.use_count() == 1 && !_buffer->secret) {
        ConsumingAppend put(result, text);
        put(text.substr(0, start));
        search.PutReplaced(part, with, put);
        put(text.substr(end));
    } else {
        result.append(text.substr(0, start));
        search.AppendReplaced(result, part, with);
        result.append(text.substr(end));
    }
    Assign(std::move(result));
    return count;
}

VynUnicodeString& VynUnicodeString::Replace(int start, int length, const VynUnicodeString& with) {
    const int size = GetLengthInChar();
    if (start < 0 || start > size || length < 0) return *this;
    length = std::min(length, size - start);
    const std::shared_ptr<Buffer> added = with._buffer; // alive through a self-replace
    const std::u16string_view inserted = added ? added->View() : std::u16string_view();
    // The size after the edit decides the way: nothing left goes to Assign, a text that fits or a
    // secret is spliced in the sole holder's buffer, and the rest is built anew.
    const std::size_t newSize = static_cast<std::size_t>(size - length) + inserted.size();
    if (added && added->secret) KeepSecret();
    if (newSize == 0) {
        Assign(std::u16string());
    } else if (_buffer && _buffer.use_count() == 1 && added != _buffer &&
               (_buffer->secret || newSize <= _buffer->units.capacity())) {
        _buffer->Splice(start, length, inserted);
    } else {
        // A new buffer, with room for further edits that the system hands out as
        // untouched pages.
        const std::u16string_view text = View();
        std::u16string edited;
        // An eighth more than needed: 800 units reserve 900, so small insertions that follow can
        // be spliced in place.
        edited.reserve(newSize + newSize / 8);
        edited.append(text.substr(0, start)).append(inserted).append(text.substr(start + length));
        Assign(std::move(edited));
    }
    return *this;
}

VynUnicodeString& VynUnicodeString::Append(const VynUnicodeString& other) {
    // Holding the other buffer keeps it alive, and makes a self-append detach first.
    const std::shared_ptr<Buffer> added = other._buffer;
    if (!added) return *this;
    // Done even when the other text is an empty secret, so this string is secret from here on.
    if (added->secret) KeepSecret();
    const std::size_t end = View().size();
    Mutable().Splice(end, 0, added->View());
    return *this;
}

// The sum is made on a copy of `a`, and Append makes it secret if `b` is.
VynUnicodeString operator+(const VynUnicodeString& a, const VynUnicodeString& b) {
    return VynUnicodeString(a).Append(b);
}
VynUnicodeString operator+(const VynUnicodeString& a, const char* b) { return a + VynUnicodeString(b); }
bool operator==(const VynUnicodeString& a, const VynUnicodeString& b) { return a.View() == b.View(); }
// Decodes `b` into a temporary for each comparison; a null pointer equals an empty text.
bool operator==(const VynUnicodeString& a, const char* b) { return a == VynUnicodeString(b); }
bool operator!=(const VynUnicodeString& a, const VynUnicodeString& b) { return !(a == b); }
