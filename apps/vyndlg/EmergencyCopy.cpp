#include "EmergencyCopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "TextFile.h"

namespace {

constexpr int lastNumber = 100000; // names tried past PATH.save

std::string candidate(const std::string& path, int number) {
    return path + ".save" + (number ? "." + std::to_string(number) : "");
}

// The bytes that saving would write: UTF-8, each "\r\n" of the editor made the
// line's own break.
std::string savedBytes(const TextFile& file, const VynUnicodeString& editorText) {
    const std::string_view utf8 = editorText.ConvertToChar();
    const LineBreaks::Plan plan = file.breaks.PlanFor(editorText.View());
    std::string bytes = file.byteOrderMark ? "\xEF\xBB\xBF" : "";
    bytes.reserve(bytes.size() + utf8.size());
    std::size_t start = 0;
    for (std::size_t line = 0, end; (end = utf8.find("\r\n", start)) != std::string_view::npos;
         start = end + 2, ++line)
        bytes.append(utf8.substr(start, end - start)).append(plan.After(line));
    return bytes.append(utf8.substr(start));
}

} // namespace

std::string WriteEmergencyCopy(const std::string& path, std::string_view bytes, std::string& error) {
    for (int number = 0; number <= lastNumber; ++number) {
        const std::string name = candidate(path, number);
        const int copy = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (copy < 0 && errno == EEXIST) continue;
        if (copy < 0) {
            error = "cannot create " + name + ": " + std::strerror(errno);
            return "";
        }
        const bool written = WriteAll(copy, bytes) && fsync(copy) == 0;
        const int writeError = errno;
        if (close(copy) == 0 && written) return name;
        unlink(name.c_str()); // a part of the text is no copy of it
        error = "cannot write " + name + ": " + std::strerror(written ? errno : writeError);
        return "";
    }
    error = "no free name for an emergency copy of " + path;
    return "";
}

std::string WriteEmergencyCopy(const TextFile& file, const VynUnicodeString& editorText, std::string& error) {
    return WriteEmergencyCopy(file.path, savedBytes(file, editorText), error);
}
