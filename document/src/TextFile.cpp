#include "TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <unistd.h>

#include "VynTextSearch.h"

namespace {

constexpr std::string_view byteOrderMarkBytes = "\xEF\xBB\xBF";
constexpr std::size_t writeChunk = 1 << 20;
// The editor counts positions in int.
constexpr off_t maxUnits = std::numeric_limits<int>::max();
constexpr char tooLarge[] = "is too large for the editor (2 GB at most)";

bool fail(std::string& error, const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
}

// The file a path names, through symbolic links, so that saving replaces the file
// and not the link.
std::string target(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The whole of a regular file. It is opened without waiting, so that a FIFO with
// no writer is refused like a device, not waited for.
bool readRegularFile(const std::string& path, std::string& bytes, struct stat& status, std::string& error) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return fail(error, path, std::strerror(errno));
    bool whole = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxUnits;
    if (whole) bytes.reserve(static_cast<std::size_t>(status.st_size) + 1); // + 1: the end is seen at once
    char buffer[65536];
    for (ssize_t count = 0; whole && (count = read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (count > 0) bytes.append(buffer, static_cast<std::size_t>(count));
        whole = count > 0 || errno == EINTR;
    }
    const int readError = errno;
    close(descriptor);
    if (S_ISDIR(status.st_mode)) return fail(error, path, "is a folder, not a file");
    if (!S_ISREG(status.st_mode)) return fail(error, path, "is not a regular file");
    if (status.st_size > maxUnits) return fail(error, path, tooLarge);
    return whole || fail(error, path, std::strerror(readError));
}

// The length of the valid UTF-8 sequence at `at`, 0 when it is not one.
std::size_t sequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (!length || lead > 0xF4 || at + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    const unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second >= 0xA0) return 0; // a surrogate
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second >= 0x90) return 0; // past U+10FFFF
    return length;
}

// Stores the valid sequence of `length` bytes at `at` as UTF-16 at `to`.
char16_t* putCodePoint(std::string_view bytes, std::size_t at, std::size_t length, char16_t* to) {
    static constexpr unsigned char leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(bytes[at]) & leadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    if (code < 0x10000) {
        *to++ = static_cast<char16_t>(code);
    } else {
        *to++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        *to++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    return to;
}

// `bytes` as UTF-16 in `text`, every break made "\r\n" and each line handed to
// `breaks` with its own break; the offset of the first byte that is not UTF-8, or
// npos. `text` is sized once: a byte gives at most one unit, a break alone two.
std::size_t decode(std::string_view bytes, const BreakCounts& counts, LineBreaks& breaks,
                   std::u16string& text) {
    text.resize(bytes.size() + counts.lf + counts.cr);
    char16_t* const begin = text.data();
    char16_t* to = begin;
    char16_t* lineStart = begin;
    for (std::size_t at = 0; at < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        if (lead >= 0x80) {
            const std::size_t length = sequenceLength(bytes, at);
            if (!length) return at;
            to = putCodePoint(bytes, at, length, to);
            at += length;
        } else if (lead == '\r' || lead == '\n') {
            const std::size_t length = lead == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
            breaks.Add({lineStart, to}, bytes.substr(at, length));
            *to++ = u'\r';
            *to++ = u'\n';
            lineStart = to;
            at += length;
        } else {
            *to++ = lead;
            ++at;
        }
    }
    breaks.Add({lineStart, to}, "");
    text.resize(static_cast<std::size_t>(to - begin));
    return std::string_view::npos;
}

// UTF-8 written in pieces of about `writeChunk` bytes, so that saving holds no
// second copy of the text.
class ChunkedWriter {
public:
    explicit ChunkedWriter(int descriptor) : _descriptor(descriptor) { _bytes.reserve(writeChunk + 8); }

    void Put(std::string_view bytes) {
        _bytes.append(bytes);
        if (_bytes.size() >= writeChunk) Flush();
    }
    // Lone surrogates become U+FFFD.
    void PutUnits(std::u16string_view units) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            char32_t code = units[i];
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] < 0xE000)
                code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
            else if (code >= 0xD800 && code < 0xE000)
                code = 0xFFFD;
            PutCodePoint(code);
            if (_bytes.size() >= writeChunk) Flush();
        }
    }
    bool Flush() {
        _written = _written && WriteAll(_descriptor, _bytes);
        _bytes.clear();
        return _written;
    }

private:
    void PutCodePoint(char32_t code) {
        if (code < 0x80) {
            _bytes += static_cast<char>(code);
            return;
        }
        const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        static constexpr unsigned char leads[] = {0, 0xC0, 0xE0, 0xF0};
        _bytes += static_cast<char>(leads[continuations] | (code >> (6 * continuations)));
        for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
            _bytes += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
    }

    int _descriptor;
    std::string _bytes;
    bool _written = true;
};

bool writeText(int descriptor, std::u16string_view text, const LineBreaks::Plan& plan, bool byteOrderMark) {
    ChunkedWriter out(descriptor);
    if (byteOrderMark) out.Put(byteOrderMarkBytes);
    std::size_t start = 0;
    for (std::size_t line = 0, at; (at = VynFindLineBreak(text, start)) != VynTextSearch::npos; ++line) {
        out.PutUnits(text.substr(start, at - start));
        out.Put(plan.After(line));
        start = at + 2;
    }
    out.PutUnits(text.substr(start));
    return out.Flush();
}

bool loadWhole(const std::string& path, TextFile& file, VynUnicodeString& text, std::string& error) {
    std::string bytes;
    struct stat status {};
    if (!readRegularFile(path, bytes, status, error)) return false;
    std::string_view content = bytes;
    const bool byteOrderMark = content.starts_with(byteOrderMarkBytes);
    if (byteOrderMark) content.remove_prefix(byteOrderMarkBytes.size());
    if (content.find('\0') != std::string_view::npos)
        return fail(error, path, "holds NUL bytes: not a text file");
    const BreakCounts counts = BreakCounts::Of(content);
    if (content.size() + counts.lf + counts.cr > static_cast<std::size_t>(maxUnits))
        return fail(error, path, tooLarge);
    LineBreaks breaks(counts);
    std::u16string units;
    if (const std::size_t bad = decode(content, counts, breaks, units); bad != std::string_view::npos)
        return fail(error, path, "is not UTF-8 text (invalid byte at offset " + std::to_string(bad) + ")");
    file = TextFile{path, byteOrderMark, std::move(breaks), FileStamp::Of(status)};
    text = VynUnicodeString(std::move(units));
    return true;
}

} // namespace

bool TextFile::Load(const std::string& path, TextFile& file, VynUnicodeString& text, std::string& error) {
    try {
        return loadWhole(path, file, text, error);
    } catch (const std::bad_alloc&) {
        return fail(error, path, "is too large for the memory left");
    }
}

std::vector<std::string> TextFile::Questions() const {
    std::vector<std::string> questions;
    const std::string name = BaseName(path);
    struct stat status {};
    const std::string destination = target(path);
    const bool exists = stat(destination.c_str(), &status) == 0;
    if (!exists || FileStamp::Of(status) != stamp)
        questions.push_back(name +
                            " was changed by another program since it was opened. Save over that change?");
    if (exists && !ModeLetsWrite(destination, status) && MayChangeMode(status))
        questions.push_back(name + " is read-only. Save it anyway?");
    return questions;
}

bool TextFile::Save(const VynUnicodeString& editorText, std::string& error) {
    const std::string destination = target(path);
    struct stat status {};
    if (stat(destination.c_str(), &status) == 0 && !ModeLetsWrite(destination, status) &&
        !MayChangeMode(status))
        return fail(error, path, "is read-only: it cannot be saved");
    const std::u16string_view units = editorText.View();
    const LineBreaks::Plan plan = breaks.PlanFor(units);
    const auto write = [&](int descriptor) { return writeText(descriptor, units, plan, byteOrderMark); };
    std::string why;
    if (!SafeSave(destination, write, stamp, why)) return fail(error, path, why);
    LineBreaks saved = plan.Saved(units);
    breaks = std::move(saved);
    return true;
}

std::vector<std::string> TextFile::InterruptedSaves() const { return ::InterruptedSaves(target(path)); }

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
