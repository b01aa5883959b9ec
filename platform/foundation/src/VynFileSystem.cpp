/*
 * Wraps POSIX directory reading, stat and deletion behind calls that return 0 or -1. Directories
 * can be walked through a VynDirectory handle, which also serves as the parent for the calls
 * ending in At, or listed in one go through a callback. Opening and deleting first consult a
 * process-wide list of injected faults, so tests can make them fail by name. A handle has to be
 * closed with VynCloseDirectory, which also frees it.
 */
#include "VynFileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

struct VynDirectory {
    DIR* stream;
};

namespace {
std::vector<std::pair<VynFileOperation, std::string>>& faults() {
    static std::vector<std::pair<VynFileOperation, std::string>> instance;
    return instance;
}

// A path ending in '/' gives an empty name.
const char* lastComponent(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// True, with errno set, when a test asked `operation` on `path` to fail.
bool injectedFault(VynFileOperation operation, const char* path) {
    if (faults().empty()) return false;
    const char* name = lastComponent(path);
    for (const auto& [faultOperation, faultName] : faults()) {
        if (faultOperation == operation && faultName == name) {
            errno = EIO;
            return true;
        }
    }
    return false;
}

int toStatus(int result) { return result == 0 ? 0 : -1; }

// Without a parent, relative names start from the working directory.
int parentDescriptor(VynDirectory* parent) { return parent ? dirfd(parent->stream) : AT_FDCWD; }

VynFileKind kindOf(unsigned char type) {
    switch (type) {
    // Some file systems don't report a type here, so the caller has to stat the entry to learn it.
    case DT_UNKNOWN:
        return VynFileKindUnknown;
    case DT_DIR:
        return VynFileKindDirectory;
    case DT_LNK:
        return VynFileKindSymbolicLink;
    default:
        return VynFileKindOther;
    }
}

// Makes a handle of an open directory stream, which it owns from then on.
int wrap(DIR* stream, VynDirectory** directory) {
    // Accepts a null stream so that callers can pass an open result straight in; errno is still
    // that of the failed open.
    if (!stream) return -1;
    VynDirectory* handle = new (std::nothrow) VynDirectory{stream};
    if (!handle) {
        closedir(stream);
        errno = ENOMEM;
        return -1;
    }
    *directory = handle;
    return 0;
}

// Makes a handle of an open directory descriptor, which it owns from then on.
int adopt(int descriptor, VynDirectory** directory) {
    if (descriptor < 0) return -1;
    DIR* stream = fdopendir(descriptor);
    if (!stream) {
        // close may overwrite errno, and the caller should see why fdopendir failed. The null
        // stream then makes wrap return -1.
        int error = errno;
        close(descriptor);
        errno = error;
    }
    return wrap(stream, directory);
}
// Opens a directory to read its entries, leaving its access time as it is where
// the caller may ask for that (it owns the directory, or is privileged): a look
// into a folder is no use of it.
int openToList(const char* path) {
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const int descriptor = open(path, flags | O_NOATIME);
    // Only EPERM, the refusal of O_NOATIME, leads to a second try; other errors would just repeat.
    return descriptor >= 0 || errno != EPERM ? descriptor : open(path, flags);
}
} // namespace

int VynOpenDirectory(const char* path, VynDirectory** directory) {
    if (!path || !directory || injectedFault(VynFileOperationOpenDirectory, path)) return -1;
    // opendir opens close-on-exec by itself, without the descriptor checks of fdopendir.
    return wrap(opendir(path), directory);
}

int VynOpenDirectoryAt(VynDirectory* parent, const char* name, VynDirectory** directory) {
    if (!name || !directory || injectedFault(VynFileOperationOpenDirectory, name)) return -1;
    // O_NOFOLLOW makes a symbolic link in the last component fail to open, so a walk down a tree
    // doesn't enter linked directories.
    int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    return adopt(openat(parentDescriptor(parent), name, flags), directory);
}

int VynReadDirectory(VynDirectory* directory, VynDirectoryEntry* entry, int* end) {
    if (!directory || !entry || !end) return -1;
    // readdir returns null both at the end and on error, and sets errno only on error, so it must
    // be zero beforehand.
    errno = 0;
    const dirent* next = readdir(directory->stream);
    if (!next) {
        if (errno != 0) return -1;
        *end = 1;
        return 0;
    }
    *end = 0;
    entry->name = next->d_name;
    entry->kind = kindOf(next->d_type);
    return 0;
}

// Calls `visit` for each entry except "." and "..", which VynReadDirectory does report. A zero
// from `visit` stops the listing, and that still counts as success.
int VynListDirectory(const char* path, int (*visit)(const VynDirectoryEntry& entry, void* context),
                     void* context) {
    if (!path || !visit || injectedFault(VynFileOperationOpenDirectory, path)) return -1;
    const int descriptor = openToList(path);
    if (descriptor < 0) return -1;
    // The kernel packs records of varying length into this buffer, hence the alignment of dirent64
    // and the steps by d_reclen.
    alignas(dirent64) char buffer[32768];
    ssize_t filled = 0;
    bool going = true;
    while (going && (filled = getdents64(descriptor, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; going && offset < filled;) {
            const auto* next = reinterpret_cast<const dirent64*>(buffer + offset);
            // Advances before the name is tested, so that skipping "." or ".." can't loop on the
            // same record.
            offset += next->d_reclen;
            const std::string_view name = next->d_name;
            if (name == "." || name == "..") continue;
            going = visit(VynDirectoryEntry{next->d_name, kindOf(next->d_type)}, context) != 0;
        }
    }
    // Keeps the error of a failed getdents64 from being replaced by close. After an early stop
    // `filled` is still positive, which gives 0 below.
    const int error = errno;
    close(descriptor);
    errno = error;
    return filled < 0 ? -1 : 0;
}

int VynCloseDirectory(VynDirectory* directory) {
    if (!directory) return -1;
    int result = closedir(directory->stream);
    // The handle is freed even when closedir fails, so it must not be used or closed again after
    // either result.
    delete directory;
    return toStatus(result);
}

int VynFileStat64(const VynUnicodeString& path, struct stat* status, int noFollow) {
    if (!status) return -1;
    const std::string bytes = path.ConvertToFileSystem();
    // With `noFollow` a symbolic link is described itself; otherwise its target is.
    return toStatus(noFollow ? lstat(bytes.c_str(), status) : stat(bytes.c_str(), status));
}

int VynFileStatAt(VynDirectory* parent, const char* name, struct stat* status) {
    if (!name || !status) return -1;
    return toStatus(fstatat(parentDescriptor(parent), name, status, AT_SYMLINK_NOFOLLOW));
}

// With a null parent the name may be a whole path; faults are still matched on its last component.
int VynDeleteFile(const char* path) { return VynDeleteFileAt(nullptr, path); }

int VynDeleteDirectory(const char* path) { return VynDeleteDirectoryAt(nullptr, path); }

int VynDeleteFileAt(VynDirectory* parent, const char* name) {
    if (!name || injectedFault(VynFileOperationDeleteFile, name)) return -1;
    return toStatus(unlinkat(parentDescriptor(parent), name, 0));
}

int VynDeleteDirectoryAt(VynDirectory* parent, const char* name) {
    if (!name || injectedFault(VynFileOperationDeleteDirectory, name)) return -1;
    // AT_REMOVEDIR makes unlinkat act as rmdir, which fails unless the directory is empty; without
    // it directories are refused.
    return toStatus(unlinkat(parentDescriptor(parent), name, AT_REMOVEDIR));
}

// A fault isn't used up when it strikes: it goes on failing matching calls until
// VynFileSystemClearFaults.
void VynFileSystemInjectFault(VynFileOperation operation, const char* name) {
    if (name) faults().emplace_back(operation, name);
}

void VynFileSystemClearFaults() { faults().clear(); }
