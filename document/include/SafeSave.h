#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

// What a file was when it was read or saved: a change by another program since
// shows in one of these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileStamp Of(const struct stat& status);
    bool operator==(const FileStamp& other) const;
};

// Writes the whole new content to `descriptor`, from where it stands; false on an
// error, with errno set.
using ContentWriter = std::function<bool(int descriptor)>;

// Gives the file `path` (a resolved path, not a link) the content `write` makes,
// so that a save cut short leaves a whole copy, old or new, and the file keeps its
// owner, group, mode and extended attributes. A file with one name gets a new file
// beside it, renamed over it; a file with several names, or one whose owner or
// attributes a new file could not take, is written in place after a backup copy
// beside it, removed once the new content is on disk. The folder is synced, so the
// new name is durable too. On success `stamp` is the saved file's; on failure
// `why` says what went wrong.
bool SafeSave(const std::string& path, const ContentWriter& write, FileStamp& stamp, std::string& why);

// Writes all of `bytes` to `descriptor`, through interruptions; false on an error.
bool WriteAll(int descriptor, std::string_view bytes);

// The names, in the folder of `path`, of what saves of it left when they were cut
// short (a new content not yet renamed, or a backup copy).
std::vector<std::string> InterruptedSaves(const std::string& path);

// The file's mode (its access list included) lets the user write it; for the
// administrator, whom no mode stops, that it lets anyone write it.
bool ModeLetsWrite(const std::string& path, const struct stat& status);
// The user could change the file's mode: its owner, or the administrator.
bool MayChangeMode(const struct stat& status);
