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
constexpr char backupTag[] = "backup-";
constexpr std::size_t scratchSuffixLength = 6; // mkstemp's XXXXXX
constexpr int emergencyCopyTries = 1000;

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
    // The backup's name: the scratch file's, tagged once it holds the whole copy.
    std::string BackupOf(const std::string& scratch) const {
        const std::size_t suffix = scratch.size() - scratchSuffixLength;
        return scratch.substr(0, suffix) + backupTag + scratch.substr(suffix);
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

// The names of the extended attributes of `path` (or of `descriptor` when it is
// not negative), each ended by a NUL; false on an error, empty where the file
// system has none.
bool attributeNames(const std::string& path, int descriptor, std::string& names) {
    const auto list = [&](char* into, std::size_t size) {
        return descriptor < 0 ? listxattr(path.c_str(), into, size) : flistxattr(descriptor, into, size);
    };
    const ssize_t size = list(nullptr, 0);
    names.clear();
    if (size < 0) return errno == ENOTSUP;
    names.resize(static_cast<std::size_t>(size));
    return list(names.data(), names.size()) == size;
}

bool hasName(const std::string& names, const char* name) {
    return ('\0' + names).find('\0' + std::string(name) + '\0') != std::string::npos;
}

template <class Visit> void eachName(const std::string& names, Visit visit) {
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1)
        visit(names.c_str() + at);
}

// Every extended attribute of `path` (access lists among them) set on `descriptor`,
// and none other: what the new file took from its folder (a default access list)
// goes. True as well where the file system has none.
bool copyAttributes(const std::string& path, int descriptor) {
    std::string names, taken;
    if (!attributeNames(path, -1, names) || !attributeNames(path, descriptor, taken)) return false;
    bool copied = true;
    eachName(taken, [&](const char* name) {
        if (!hasName(names, name) && fremovexattr(descriptor, name) != 0) copied = false;
    });
    eachName(names, [&](const char* name) {
        const ssize_t length = copied ? getxattr(path.c_str(), name, nullptr, 0) : -1;
        std::string value(static_cast<std::size_t>(std::max<ssize_t>(length, 0)), '\0');
        copied = length >= 0 && getxattr(path.c_str(), name, value.data(), value.size()) == length &&
                 fsetxattr(descriptor, name, value.data(), value.size(), 0) == 0;
    });
    return copied;
}

// The mode a new file gets: 0666 less the umask, which can only be read by setting it.
mode_t newFileMode() {
    const mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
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
    if (!old && fchmod(descriptor, newFileMode()) != 0) {
        failed(why, "cannot save");
        close(descriptor);
        unlink(scratch.c_str());
        return Renamed::failed;
    }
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

// The backup copy, synced, then given its backup name: a backup found later is a
// whole copy of the file as it was before the save.
bool makeBackup(int file, const Place& place, std::string& backup, std::string& why) {
    std::string scratch = place.ScratchPattern();
    const int copy = mkstemp(scratch.data());
    backup = place.BackupOf(scratch);
    const bool made = copy >= 0 && closed(copy, copyContent(file, copy) && fsync(copy) == 0) &&
                      link(scratch.c_str(), backup.c_str()) == 0;
    if (copy >= 0) unlink(scratch.c_str());
    if (made && syncFolder(place)) return true;
    failed(why, "cannot save (no backup copy could be made)");
    if (made) unlink(backup.c_str());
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

// The backup's content written back over the file, which takes no more room than
// the file had before the save; the backup goes once that is on disk.
bool restoreFrom(const std::string& backup, int file) {
    const int copy = open(backup.c_str(), O_RDONLY | O_CLOEXEC);
    if (copy < 0) return false;
    const auto content = [&](int descriptor) { return copyContent(copy, descriptor); };
    FileStamp ignored;
    const bool restored = closed(copy, rewrite(file, content, ignored));
    return restored && unlink(backup.c_str()) == 0;
}

// A failed rewrite puts the file back as it was; the message says whether it could.
bool saveInPlace(const std::string& path, const ContentWriter& write, FileStamp& stamp, std::string& why) {
    const Place place(path);
    const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return failed(why, "cannot save");
    std::string backup;
    if (!makeBackup(file, place, backup, why)) return closed(file, false);
    if (rewrite(file, write, stamp)) {
        const bool saved = closed(file, true);
        if (saved) unlink(backup.c_str()); // else the backup holds the earlier text
        if (!saved) failed(why, "cannot save; the earlier text is kept in " + backup);
        syncFolder(place);
        return saved;
    }
    failed(why, "cannot save");
    const bool restored = restoreFrom(backup, file);
    close(file);
    why += restored ? "; the file was put back as it was"
                    : "; the file may be damaged: its earlier text is kept in " + backup;
    syncFolder(place);
    return false;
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

std::vector<InterruptedSave> InterruptedSaves(const std::string& path) {
    const Place place(path);
    const std::string prefix = place.ScratchPrefix(), backupPrefix = prefix + backupTag;
    std::vector<InterruptedSave> saves;
    DIR* folder = opendir(place.Folder());
    if (!folder) return saves;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + scratchSuffixLength && name.starts_with(prefix))
            saves.push_back({name, false});
        else if (name.size() == backupPrefix.size() + scratchSuffixLength && name.starts_with(backupPrefix))
            saves.push_back({name, true});
    }
    closedir(folder);
    std::sort(saves.begin(), saves.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return saves;
}

bool RestoreBackup(const std::string& path, const std::string& backupName, std::string& why) {
    const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return failed(why, "cannot restore");
    const bool restored = restoreFrom(Place(path).folder + backupName, file);
    if (!restored) failed(why, "cannot restore " + backupName);
    return closed(file, restored);
}

bool WriteEmergencyCopy(const std::string& path, const ContentWriter& write, std::string& written,
                        std::string& why) {
    for (int number = 0; number < emergencyCopyTries; ++number) {
        const std::string name = path + ".save" + (number ? "." + std::to_string(number) : "");
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) return failed(why, "cannot write " + name);
        FileStamp ignored;
        if (closed(descriptor, writtenAndSynced(descriptor, write, ignored))) {
            written = name;
            return true;
        }
        failed(why, "cannot write " + name);
        unlink(name.c_str());
        return false;
    }
    errno = EEXIST;
    return failed(why, "cannot write " + path + ".save");
}

bool ModeLetsWrite(const std::string& path, const struct stat& status) {
    if (geteuid() == 0) return status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool MayChangeMode(const struct stat& status) { return geteuid() == 0 || geteuid() == status.st_uid; }
