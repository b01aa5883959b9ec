#include "SafeSave.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char scratchTag[] = ".vyndlg-";
constexpr std::size_t scratchSuffixLength = 6; // mkstemp's XXXXXX

// "folder/" (empty for the working folder) and the name in it.
struct Place {
    std::string folder, name;

    explicit Place(const std::string& path) {
        const std::size_t slash = path.find_last_of('/');
        folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    const char* Folder() const { return folder.empty() ? "." : folder.c_str(); }
    std::string ScratchPrefix() const { return "." + name + scratchTag; }
    std::string ScratchPattern() const {
        return folder + ScratchPrefix() + std::string(scratchSuffixLength, 'X');
    }
};

bool failed(std::string& why, const std::string& what) {
    why = what + ": " + std::strerror(errno);
    return false;
}

bool syncFolder(const Place& place) {
    const int folder = open(place.Folder(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = fsync(folder) == 0;
    close(folder);
    return synced;
}

// Every extended attribute of `path` (access lists among them) set on `descriptor`;
// true as well where the file system has none.
bool copyAttributes(const std::string& path, int descriptor) {
    const ssize_t size = listxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::string names(static_cast<std::size_t>(size), '\0');
    if (listxattr(path.c_str(), names.data(), names.size()) != size) return false;
    for (const char* name = names.c_str(); name < names.c_str() + names.size();
         name += std::strlen(name) + 1) {
        const ssize_t length = getxattr(path.c_str(), name, nullptr, 0);
        if (length < 0) return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        if (getxattr(path.c_str(), name, value.data(), value.size()) != length ||
            fsetxattr(descriptor, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// The owner first: changing it clears the set-user and set-group bits of the mode.
bool keepMetadata(const std::string& path, const struct stat& old, int descriptor) {
    return fchown(descriptor, old.st_uid, old.st_gid) == 0 && copyAttributes(path, descriptor) &&
           fchmod(descriptor, old.st_mode & 07777) == 0;
}

// Closes `descriptor`: true when `done` and the close went well; errno is the first
// failure's.
bool closed(int descriptor, bool done) {
    const int error = errno;
    const bool closedWell = close(descriptor) == 0;
    if (!done) errno = error;
    return done && closedWell;
}

bool writtenAndSynced(int descriptor, const ContentWriter& write, FileStamp& stamp) {
    struct stat status {};
    if (!write(descriptor) || fsync(descriptor) != 0 || fstat(descriptor, &status) != 0) return false;
    stamp = FileStamp::Of(status);
    return true;
}

enum class Renamed { saved, failed, keepsNotMetadata };

Renamed saveByRename(const std::string& path, const struct stat* old, const ContentWriter& write,
                     FileStamp& stamp, std::string& why) {
    const Place place(path);
    std::string scratch = place.ScratchPattern();
    const int descriptor = mkstemp(scratch.data());
    if (descriptor < 0) return failed(why, "cannot save"), Renamed::failed;
    if (old && !keepMetadata(path, *old, descriptor)) {
        close(descriptor);
        unlink(scratch.c_str());
        return Renamed::keepsNotMetadata;
    }
    if (!closed(descriptor, writtenAndSynced(descriptor, write, stamp)) ||
        rename(scratch.c_str(), path.c_str()) != 0) {
        failed(why, "cannot save");
        unlink(scratch.c_str());
        return Renamed::failed;
    }
    syncFolder(place);
    return Renamed::saved;
}

bool copyContent(int from, int to) {
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t count = pread(from, buffer, sizeof buffer, at);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return count == 0;
        if (!WriteAll(to, {buffer, static_cast<std::size_t>(count)})) return false;
        at += count;
    }
}

// The backup copy, synced with its name, before the file itself is touched.
bool makeBackup(int file, const Place& place, std::string& backup, std::string& why) {
    backup = place.ScratchPattern();
    const int copy = mkstemp(backup.data());
    if (copy >= 0 && closed(copy, copyContent(file, copy) && fsync(copy) == 0) && syncFolder(place))
        return true;
    failed(why, "cannot save (no backup copy could be made)");
    if (copy >= 0) unlink(backup.c_str());
    return false;
}

bool rewrite(int file, const ContentWriter& write, FileStamp& stamp) {
    const auto fromTheStart = [&](int descriptor) {
        if (lseek(descriptor, 0, SEEK_SET) != 0 || !write(descriptor)) return false;
        const off_t end = lseek(descriptor, 0, SEEK_CUR);
        return end >= 0 && ftruncate(descriptor, end) == 0;
    };
    return writtenAndSynced(file, fromTheStart, stamp);
}

bool saveInPlace(const std::string& path, const ContentWriter& write, FileStamp& stamp, std::string& why) {
    const Place place(path);
    const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return failed(why, "cannot save");
    std::string backup;
    const bool backedUp = makeBackup(file, place, backup, why);
    const bool saved = closed(file, backedUp && rewrite(file, write, stamp));
    if (backedUp && !saved) failed(why, "cannot save; the earlier text is kept in " + backup);
    if (saved) {
        unlink(backup.c_str());
        syncFolder(place);
    }
    return saved;
}

bool saveEitherWay(const std::string& path, const ContentWriter& write, FileStamp& stamp, std::string& why) {
    struct stat old {};
    if (stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT) return failed(why, "cannot save");
        return saveByRename(path, nullptr, write, stamp, why) == Renamed::saved;
    }
    if (old.st_nlink <= 1) {
        const Renamed renamed = saveByRename(path, &old, write, stamp, why);
        if (renamed != Renamed::keepsNotMetadata) return renamed == Renamed::saved;
    }
    return saveInPlace(path, write, stamp, why);
}

} // namespace

FileStamp FileStamp::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

bool SafeSave(const std::string& path, const ContentWriter& write, FileStamp& stamp, std::string& why) {
    FileStamp saved; // the stamp changes only when the save went through
    if (!saveEitherWay(path, write, saved, why)) return false;
    stamp = saved;
    return true;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::vector<std::string> InterruptedSaves(const std::string& path) {
    const Place place(path);
    const std::string prefix = place.ScratchPrefix();
    std::vector<std::string> names;
    DIR* folder = opendir(place.Folder());
    if (!folder) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + scratchSuffixLength && name.starts_with(prefix))
            names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

bool ModeLetsWrite(const std::string& path, const struct stat& status) {
    if (geteuid() == 0) return status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool MayChangeMode(const struct stat& status) { return geteuid() == 0 || geteuid() == status.st_uid; }
