/*
 * Loads a text file after checking that it is plain UTF-8, and saves it back by way of a temporary
 * file. Load takes a byte order mark off the text and notes the line break; Save puts both back
 * from the same fields, so it relies on what a successful Load left there. The read and write
 * helpers report failure through errno, which both methods copy before close can change it. A
 * failure ends in one message that starts with the path.
 */
#include "TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char byteOrderMarkBytes[] = "\xEF\xBB\xBF";

// The length of the valid UTF-8 sequence at `at`, 0 when it is not one.
std::size_t sequenceLength(const std::string& bytes, std::size_t at) {
    // A plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 give 0: continuation bytes, and two leads that could only start overlong
    // forms. Lead 0xE2 gives 3, so E2 82 AC passes as one sequence.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (!length || lead > 0xF4 || at + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Four leads allow only part of the continuation range in their second byte. It exists, since
    // the length is at least 2 here.
    const unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second >= 0xA0) return 0; // a surrogate
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second >= 0x90) return 0; // past U+10FFFF
    return length;
}

// The offset of the first byte that is not valid UTF-8, or npos.
std::size_t invalidUtf8(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, at);
        if (!length) return at;
        at += length;
    }
    return std::string::npos;
}

std::string lineBreakOf(const std::string& bytes) {
    // The first break decides for the whole file: "a\r\nb\n" gives "\r\n", and a lone "\r", even
    // as the last byte, gives "\r".
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string::npos || bytes[at] == '\n') return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

bool readAll(int descriptor, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeAll(int descriptor, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // A write may take fewer bytes than offered, so the next one goes on from `done`.
        const ssize_t count = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// `from` must not be empty, or the search would never advance. With "\r\n" to "\n", "a\r\nb" is
// found at 1, copied as "a" and "\n", and resumed at 3 for "b".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    if (from == to) return text;
    std::string result;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size())
        result.append(text, start, at - start).append(to);
    return result.append(text, start);
}

bool fail(std::string& error, const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
}

// The file a path names, through symbolic links, so that saving replaces the file
// and not the link.
std::string target(const std::string& path) {
    char resolved[PATH_MAX];
    // Resolving fails for a file that does not exist; the path then serves as given.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

bool TextFile::Load(const std::string& path, TextFile& file, std::string& error) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return fail(error, path, std::strerror(errno));
    // A folder can be opened for reading and would fail only at the first read.
    if (S_ISDIR(status.st_mode)) return fail(error, path, "is a folder, not a file");
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return fail(error, path, std::strerror(errno));
    std::string bytes;
    const bool read = readAll(descriptor, bytes);
    const int readError = errno;
    close(descriptor);
    if (!read) return fail(error, path, std::strerror(readError));
    file.path = path;
    file.byteOrderMark = bytes.compare(0, 3, byteOrderMarkBytes) == 0;
    if (file.byteOrderMark) bytes.erase(0, 3);
    if (const std::size_t bad = invalidUtf8(bytes); bad != std::string::npos)
        return fail(error, path, "is not UTF-8 text (invalid byte at offset " + std::to_string(bad) + ")");
    // NUL is valid UTF-8 and passes the check above, but c_str() below carries no length, so the
    // text would end there.
    if (bytes.find('\0') != std::string::npos) return fail(error, path, "holds NUL bytes: not a text file");
    file.lineBreak = lineBreakOf(bytes);
    file.text = VynUnicodeString(bytes.c_str());
    return true;
}

bool TextFile::Save(const VynUnicodeString& editorText, std::string& error) const {
    const std::string destination = target(path);
    const std::size_t slash = destination.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : destination.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    // The temporary file lies in the destination's folder because rename cannot cross file
    // systems. "/a/b.txt" gives "/a/.b.txt.vyndlg-XXXXXX"; mkstemp writes the name it chose over
    // the X's in this string.
    std::string temporary = folder + (slash == std::string::npos ? "/." : ".") + name + ".vyndlg-XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return fail(error, path, std::string("cannot save: ") + std::strerror(errno));
    struct stat status {};
    // mkstemp creates the file for its owner alone, so an existing destination's permissions are
    // copied over.
    if (stat(destination.c_str(), &status) == 0) fchmod(descriptor, status.st_mode & 07777);
    const std::string bytes = (byteOrderMark ? std::string(byteOrderMarkBytes) : std::string()) +
                              replaced(editorText.ConvertToChar(), "\r\n", lineBreak);
    // The data is flushed before the rename, so that the name does not pass to a file whose
    // contents are still unwritten.
    const bool written = writeAll(descriptor, bytes) && fsync(descriptor) == 0;
    const int writeError = errno;
    // close comes first so that it runs even after a failed write; rename runs only when
    // everything before it succeeded. Until then the destination is untouched.
    if (close(descriptor) != 0 || !written || rename(temporary.c_str(), destination.c_str()) != 0) {
        const int saveError = written ? errno : writeError;
        unlink(temporary.c_str());
        return fail(error, path, std::string("cannot save: ") + std::strerror(saveError));
    }
    return true;
}
