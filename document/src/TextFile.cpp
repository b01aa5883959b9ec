#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#include "VynTextSearch.h"
#include "VynUtf.h"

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

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The file a path names, through symbolic links, so that saving replaces the file
// and not the link. A link whose target is gone names that target, which saving
// then makes through the link, as the link says.
std::string target(const std::string& path) {
    constexpr int maxLinks = 40; // as the system follows them
    std::string current = path;
    for (int link = 0; link < maxLinks; ++link) {
        char resolved[PATH_MAX];
        if (realpath(current.c_str(), resolved)) return resolved;
        const ssize_t length = readlink(current.c_str(), resolved, sizeof resolved);
        if (length < 0 || length == sizeof resolved) return current;
        const std::string to(resolved, static_cast<std::size_t>(length));
        current = to.starts_with('/') ? to : folderOf(current) + to;
    }
    return current;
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

// Lines written as the editor keeps them: every break made "\r\n", each line
// handed to `breaks` with its own break. `text` is sized once, for `units` at most.
class LineSink {
public:
    // Room for the edits to come is kept too, and the text is sized as it is
    // written: untouched, room takes no memory, and the first key then edits the
    // text where it is.
    LineSink(std::u16string& text, std::size_t units, LineBreaks& breaks)
        : _text(text), _breaks(breaks), _units(units) {
        text.reserve(units + units / 8);
        _to = _lineStart = _end = text.data();
    }
    char16_t*& Cursor() { return Room(2), _to; } // for a character of one or two units
    void Unit(char16_t unit) {
        Room(1);
        *_to++ = unit;
    }
    void Break(std::string_view lineBreak) {
        Room(2);
        _breaks.Add({_lineStart, _to}, lineBreak);
        *_to++ = u'\r';
        *_to++ = u'\n';
        _lineStart = _to;
    }
    void End() {
        _breaks.Add({_lineStart, _to}, "");
        _text.resize(static_cast<std::size_t>(_to - _text.data()));
    }

private:
    static constexpr std::size_t step = std::size_t{1} << 21; // units sized at a time
    // The capacity is reserved: sizing moves nothing.
    void Room(std::size_t units) {
        if (static_cast<std::size_t>(_end - _to) >= units) return;
        _text.resize(std::min(_units, _text.size() + step));
        _end = _text.data() + _text.size();
    }

    std::u16string& _text;
    LineBreaks& _breaks;
    std::size_t _units; // at most
    char16_t* _to;
    char16_t* _lineStart;
    char16_t* _end;
};

// The break of one or two units at `at` of a text whose unit `at` is '\r' or '\n'.
template <class Text> std::size_t breakLength(const Text& text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Gives the pages of the file's bytes that decoding has read back to the system, a
// few megabytes at a time, so that the bytes and the text made of them are not
// both resident. They read as zeros after: decoding never reads them again.
class ReadPages {
public:
    explicit ReadPages(std::string_view bytes)
        : _start(address(bytes.data())), _released(pageAbove(_start)) {}
    void ReadUpTo(std::size_t at) {
        if (at < _next) return;
        _next = at + step;
        const std::uintptr_t below = (_start + at) / page() * page();
        if (below <= _released) return;
        madvise(reinterpret_cast<void*>(_released), below - _released, MADV_DONTNEED);
        _released = below;
    }

private:
    static constexpr std::size_t step = std::size_t{4} << 20;
    static std::uintptr_t address(const char* at) { return reinterpret_cast<std::uintptr_t>(at); }
    static std::uintptr_t page() {
        static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        return size;
    }
    static std::uintptr_t pageAbove(std::uintptr_t at) { return (at + page() - 1) / page() * page(); }

    std::uintptr_t _start, _released;
    std::size_t _next = step;
};

// `bytes` as UTF-16 in `text`; the offset of the first byte that is not UTF-8, or
// npos. A byte gives at most one unit, a break alone two. The bytes are given up
// as they are read: `bytes` must be the caller's own, not read again.
std::size_t decodeUtf8(std::string_view bytes, const BreakCounts& counts, LineBreaks& breaks,
                       std::u16string& text) {
    LineSink sink(text, bytes.size() + counts.lf + counts.cr, breaks);
    ReadPages pages(bytes);
    for (std::size_t at = 0; at < bytes.size(); pages.ReadUpTo(at)) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        if (lead >= 0x80) {
            const std::size_t start = at;
            const char32_t codePoint = VynDecodeUtf8(bytes, at);
            if (codePoint == VynIllFormed) return start;
            sink.Cursor() = VynPutUtf16(codePoint, sink.Cursor());
        } else if (lead == '\r' || lead == '\n') {
            const std::size_t length = breakLength(bytes, at);
            sink.Break(bytes.substr(at, length));
            at += length;
        } else {
            sink.Unit(lead);
            ++at;
        }
    }
    sink.End();
    return std::string_view::npos;
}

// The units of UTF-16 `bytes` (an even count) in the given byte order.
std::u16string unitsOf(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[2 * i + at]); };
        units[i] = static_cast<char16_t>(bigEndian ? byte(0) << 8 | byte(1) : byte(1) << 8 | byte(0));
    }
    return units;
}

void decodeUtf16(std::u16string_view units, const BreakCounts& counts, LineBreaks& breaks,
                 std::u16string& text) {
    LineSink sink(text, units.size() + counts.lf + counts.cr, breaks);
    for (std::size_t at = 0; at < units.size();) {
        if (units[at] == u'\r' || units[at] == u'\n') {
            const std::size_t length = breakLength(units, at);
            sink.Break(length == 2 ? "\r\n" : units[at] == u'\r' ? "\r" : "\n");
            at += length;
        } else {
            sink.Unit(units[at++]);
        }
    }
    sink.End();
}

// The text written in its encoding, in pieces of about `writeChunk` bytes, so that
// saving holds no second copy of it.
class ChunkedWriter {
public:
    ChunkedWriter(int descriptor, TextEncoding encoding) : _descriptor(descriptor), _encoding(encoding) {
        _bytes.reserve(writeChunk + 8);
    }

    void PutByteOrderMark() { PutUnits(u"\uFEFF"); }
    void PutBreak(std::string_view lineBreak) { // ASCII
        for (const char ch : lineBreak)
            PutUnit(static_cast<char16_t>(ch));
    }
    // In UTF-8, lone surrogates become U+FFFD; UTF-16 keeps every unit as it is.
    void PutUnits(std::u16string_view units) {
        for (std::size_t at = 0; at < units.size();) {
            if (_encoding != TextEncoding::utf8)
                PutUnit(units[at++]);
            else
                PutCodePoint(VynDecodeUtf16(units, at));
        }
    }
    bool Flush() {
        _written = _written && WriteAll(_descriptor, _bytes);
        _bytes.clear();
        return _written;
    }

private:
    void PutUnit(char16_t unit) {
        if (_encoding == TextEncoding::utf8) return PutCodePoint(unit);
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        _bytes += _encoding == TextEncoding::utf16BigEndian ? high : low;
        _bytes += _encoding == TextEncoding::utf16BigEndian ? low : high;
        if (_bytes.size() >= writeChunk) Flush();
    }
    void PutCodePoint(char32_t code) {
        VynAppendUtf8(code, _bytes);
        if (_bytes.size() >= writeChunk) Flush();
    }

    int _descriptor;
    TextEncoding _encoding;
    std::string _bytes;
    bool _written = true;
};

bool writeText(int descriptor, std::u16string_view text, const LineBreaks::Plan& plan, const TextFile& file) {
    ChunkedWriter out(descriptor, file.encoding);
    if (file.byteOrderMark) out.PutByteOrderMark();
    std::size_t start = 0;
    for (std::size_t line = 0, at; (at = VynFindLineBreak(text, start)) != VynTextSearch::npos; ++line) {
        out.PutUnits(text.substr(start, at - start));
        out.PutBreak(plan.After(line));
        start = at + 2;
    }
    out.PutUnits(text.substr(start));
    return out.Flush();
}

// The encoding that the file's first bytes tell, and the length of its mark.
TextEncoding encodingOf(std::string_view bytes, std::size_t& markLength) {
    const TextEncoding encoding = bytes.starts_with("\xFF\xFE")   ? TextEncoding::utf16LittleEndian
                                  : bytes.starts_with("\xFE\xFF") ? TextEncoding::utf16BigEndian
                                                                  : TextEncoding::utf8;
    markLength = encoding != TextEncoding::utf8 ? 2 : bytes.starts_with(byteOrderMarkBytes) ? 3 : 0;
    return encoding;
}

constexpr char binaryFile[] = "is a binary file (it holds NUL bytes), not a text file";

// The content after the mark decoded into `units`, `breaks` filled; false with the
// reason in `why`.
bool decodeContent(std::string& bytes, std::size_t markLength, TextFile& file, std::u16string& units,
                   std::string& why) {
    const std::string_view content = std::string_view(bytes).substr(markLength);
    if (file.encoding == TextEncoding::utf8) {
        if (content.find('\0') != std::string_view::npos) return why = binaryFile, false;
        const BreakCounts counts = BreakCounts::Of(content);
        if (content.size() + counts.lf + counts.cr > static_cast<std::size_t>(maxUnits))
            return why = tooLarge, false;
        file.breaks = LineBreaks(counts);
        const std::size_t bad = decodeUtf8(content, counts, file.breaks, units);
        if (bad == std::string_view::npos) return true;
        return why = "is not UTF-8 text (invalid byte at offset " + std::to_string(bad + markLength) + ")",
               false;
    }
    if (content.size() % 2) return why = "is not UTF-16 text (it ends inside a character)", false;
    const std::u16string read = unitsOf(content, file.encoding == TextEncoding::utf16BigEndian);
    std::string().swap(bytes); // the file's bytes go before the text is made
    if (read.find(u'\0') != std::u16string::npos) return why = binaryFile, false;
    const BreakCounts counts = BreakCounts::Of(read);
    if (read.size() + counts.lf + counts.cr > static_cast<std::size_t>(maxUnits))
        return why = tooLarge, false;
    file.breaks = LineBreaks(counts);
    decodeUtf16(read, counts, file.breaks, units);
    return true;
}

bool loadWhole(const std::string& path, TextFile& file, VynUnicodeString& text, std::string& error) {
    std::string bytes;
    struct stat status {};
    if (!readRegularFile(path, bytes, status, error)) return false;
    TextFile read;
    read.path = path;
    std::size_t markLength = 0;
    read.encoding = encodingOf(bytes, markLength);
    read.byteOrderMark = markLength > 0;
    read.stamp = FileStamp::Of(status);
    std::u16string units;
    std::string why;
    if (!decodeContent(bytes, markLength, read, units, why)) return fail(error, path, why);
    file = std::move(read);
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
    const std::string name = ShownName(path);
    struct stat status {};
    const std::string destination = target(path);
    const bool exists = stat(destination.c_str(), &status) == 0;
    if (!exists)
        questions.push_back(name + " was removed by another program since it was opened. Save it again?");
    else if (FileStamp::Of(status) != stamp)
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
    const auto write = [&](int descriptor) { return writeText(descriptor, units, plan, *this); };
    std::string why;
    if (!SafeSave(destination, write, stamp, why)) return fail(error, path, why);
    LineBreaks saved = plan.Saved(units);
    breaks = std::move(saved);
    return true;
}

bool TextFile::WriteEmergencyCopy(const VynUnicodeString& editorText, std::string& written,
                                  std::string& error) const {
    const std::u16string_view units = editorText.View();
    const LineBreaks::Plan plan = breaks.PlanFor(units);
    const auto write = [&](int descriptor) { return writeText(descriptor, units, plan, *this); };
    std::string why;
    return ::WriteEmergencyCopy(path, write, written, why) || fail(error, path, why);
}

std::vector<InterruptedSave> TextFile::InterruptedSaves() const { return ::InterruptedSaves(target(path)); }

std::string TextFile::InterruptedSaveMessage(const InterruptedSave& leftover) const {
    const std::string name = ShownName(path);
    if (!leftover.backup)
        return "A save of " + name + " was cut short and left\n" + ShownName(leftover.name) +
               " beside it. It is kept: look at it,\nthen delete it yourself.";
    return "A save of " + name + " was cut short while it rewrote the file:\n" + name +
           " itself may be damaged. " + ShownName(leftover.name) +
           "\nbeside it is a whole copy of the original.";
}

std::string TextFile::RestoreQuestion(const InterruptedSave& leftover) const {
    return "Restore " + ShownName(path) + " from " + ShownName(leftover.name) + "?";
}

bool TextFile::Restore(const InterruptedSave& leftover, std::string& error) const {
    std::string why;
    return RestoreBackup(target(path), leftover.name, why) || fail(error, path, why);
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string ShownName(const std::string& path) {
    return VynUnicodeString::FromFileSystem(BaseName(path)).ForDisplay().ConvertToChar();
}
