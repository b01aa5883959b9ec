#pragma once
#include "VynListValVynUnicodeString.h"
#include "VynUnicodeString.h"

// A concatenated path is an ordered list of directories in one text, joined by ':'
// as in a POSIX search path.

/// Joins `directories` in list order into `path`. No directories give an empty path.
/// Returns 0, or -1 with `path` unchanged when a directory is empty or contains ':'.
long VynSysCreateConcatenatedPath(const VynListValVynUnicodeString& directories, VynUnicodeString& path);

/// Replaces the contents of `directories` with the directories of `path` in order; an
/// empty path gives none. Returns 0, or -1 with `directories` unchanged when the path
/// holds an empty directory (a leading, trailing or doubled ':').
long VynSysDecomposeConcatenatedPath(const VynUnicodeString& path, VynListValVynUnicodeString& directories);
