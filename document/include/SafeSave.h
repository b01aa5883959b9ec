#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

/// @file
/// Saving a file so that a save cut short never loses it, and finding what such a
/// save left behind.

/// What a file was when it was read or saved: a change by another program since
/// shows in one of these.
struct FileStamp {
    dev_t device = 0;    ///< the file system it is on
    ino_t inode = 0;     ///< the file itself on that file system: a file renamed over it has another
    off_t size = 0;      ///< its size in bytes
    timespec modified{}; ///< when its content last changed, to the nanosecond

    static FileStamp Of(const struct stat& status); ///< the stamp of the file `status` describes
    /// Every field the same: the same file, not changed since as far as its
    /// status tells.
    bool operator==(const FileStamp& other) const;
};

/// Writes the whole new content to `descriptor`, from where it stands; false on an
/// error, with errno set.
using ContentWriter = std::function<bool(int descriptor)>;

/// Gives the file `path` (a resolved path, not a link) the content `write` makes,
/// so that a save cut short leaves a whole copy, old or new, and the file keeps its
/// owner, group, mode and extended attributes (its access list exactly: none that
/// the folder's default list would add). A file with one name gets a new file
/// beside it, renamed over it; a file with several names, or one whose owner or
/// attributes a new file could not take, is written in place after a backup copy
/// beside it, removed once the new content is on disk. When that write fails, the
/// backup is written back and removed, and `why` says whether the file could be
/// put back as it was. A file that does not exist (any more) is made with the mode
/// of a new file, 0666 less the umask. The folder is synced, so the new name is
/// durable too. On success `stamp` is the saved file's; on failure `why` says what
/// went wrong.
bool SafeSave(const std::string& path, const ContentWriter& write, FileStamp& stamp, std::string& why);

/// Writes all of `bytes` to `descriptor`, through interruptions; false on an error.
bool WriteAll(int descriptor, std::string_view bytes);

/// What a save of a file left beside it when it was cut short, by name in the
/// file's folder: a new content not yet renamed over the file (which is then
/// untouched), or a backup, a whole copy of the file as it was before a save in
/// place (which may then have left the file itself damaged).
struct InterruptedSave {
    std::string name;    ///< the leftover's file name, in the folder of the file saved
    bool backup = false; ///< a backup; else a new content never renamed over the file
};
/// The leftovers of SafeSave beside the file `path` (a resolved path), sorted by
/// name; none where the folder cannot be read.
std::vector<InterruptedSave> InterruptedSaves(const std::string& path);
/// Writes the backup `backupName` (one of InterruptedSaves) back over the file
/// `path`, in place so that all its names see it, then removes the backup.
bool RestoreBackup(const std::string& path, const std::string& backupName, std::string& why);

/// Writes the content `write` makes to a new file beside `path`, made exclusively
/// with mode 0600: `path`.save, or the first of `path`.save.1, .save.2... that does
/// not exist yet. `written` is then its name; on failure `why` says what went wrong.
bool WriteEmergencyCopy(const std::string& path, const ContentWriter& write, std::string& written,
                        std::string& why);

/// The file's mode (its access list included) lets the user write it; for the
/// administrator, whom no mode stops, that it lets anyone write it.
bool ModeLetsWrite(const std::string& path, const struct stat& status);
/// The user could change the file's mode: its owner, or the administrator.
bool MayChangeMode(const struct stat& status);
