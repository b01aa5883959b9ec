#pragma once
#include <sys/stat.h>

#include "VynString.h"
#include "VynUnicodeString.h"

// File-system calls over POSIX. Paths are 8-bit (UTF-8) texts. Every call returns 0
// on success and non-zero on failure (errno then tells why); none throws. A null
// argument is a failure.

/// An open directory. The handle-relative calls (the ...At forms) work below it, so
/// a walk that holds handles cannot be redirected by a directory on its way being
/// swapped for a symbolic link.
struct VynDirectory;

/// What a directory entry is, as far as the directory listing tells without a status
/// read; Unknown when the file system does not say.
enum VynFileKind { VynFileKindUnknown, VynFileKindDirectory, VynFileKindSymbolicLink, VynFileKindOther };

/// One entry of a directory, as VynReadDirectory and VynListDirectory give it.
struct VynDirectoryEntry {
    const char* name = nullptr; ///< valid until the next read from the same handle or its close
    /// What the entry is, as far as the listing tells.
    VynFileKind kind = VynFileKindUnknown;
};

/// Opens the directory at `path`, following symbolic links, into *directory.
int VynOpenDirectory(const char* path, VynDirectory** directory);
/// Opens the directory `name` below `parent` (null: relative to the working directory,
/// so `name` may be any path) without following a symbolic link in its last component.
int VynOpenDirectoryAt(VynDirectory* parent, const char* name, VynDirectory** directory);
/// Reads the next entry, "." and ".." included. At the end *end becomes 1 and *entry
/// is left unchanged; otherwise *end is 0.
int VynReadDirectory(VynDirectory* directory, VynDirectoryEntry* entry, int* end);
/// Closes the handle and frees it; a null handle is a failure and nothing else.
int VynCloseDirectory(VynDirectory* directory);
/// Reads the directory at `path`, following symbolic links, and calls
/// `visit`(entry, context) for each entry but "." and ".." until it returns 0. One
/// open and its reads, into a buffer on the stack: no allocation and no status
/// read, for the many small directories a folder tree looks into. The directory's
/// access time is left as it is where the system allows. Faults injected for
/// opening a directory apply.
int VynListDirectory(const char* path, int (*visit)(const VynDirectoryEntry& entry, void* context),
                     void* context);

/// Reads the status of `path` (a file-system text, VynUnicodeString::FromFileSystem):
/// of the link itself when `noFollow` is non-zero, of what it points to otherwise.
int VynFileStat64(const VynUnicodeString& path, struct stat* status, int noFollow);
/// Reads the status of `name` below `parent`, never following a symbolic link.
int VynFileStatAt(VynDirectory* parent, const char* name, struct stat* status);

int VynDeleteFile(const char* path);      ///< a file or a symbolic link, never what it points to
int VynDeleteDirectory(const char* path); ///< an empty directory
int VynDeleteFileAt(VynDirectory* parent, const char* name); ///< VynDeleteFile of `name` below `parent`
int VynDeleteDirectoryAt(VynDirectory* parent,
                         const char* name); ///< VynDeleteDirectory of `name` below `parent`

/// The current user's documents folder: the XDG documents directory configured in
/// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else $HOME/Documents;
/// the first of these that is an existing directory, without a trailing '/'. Empty
/// when there is none.
VynString VynGetUserDocumentsDirectory();

/// Tests only: makes every later call of `operation` on an entry whose last path
/// component is `name` fail with EIO, so that a failure can be produced where file
/// permissions do not stop anything (as for root). Faults stay until cleared.
enum VynFileOperation {
    VynFileOperationOpenDirectory,   ///< opening a directory to read it
    VynFileOperationDeleteFile,      ///< deleting a file or a link
    VynFileOperationDeleteDirectory, ///< deleting a directory
};
/// Makes `operation` fail on `name` from now on.
void VynFileSystemInjectFault(VynFileOperation operation, const char* name);
/// Ends every fault made to happen.
void VynFileSystemClearFaults();
