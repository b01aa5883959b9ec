/*
 * Joins directory names into one ':'-separated path and splits such a path again. Both directions
 * refuse empty pieces with -1, and both build their result in a local first, so a refused call
 * leaves the caller's output unchanged. An empty list and an empty path correspond to each other.
 */
#include "VynConcatenatedPath.h"

namespace {
const VynUnicodeString separator(":");

bool canJoin(const VynUnicodeString& directory) {
    return !directory.IsEmpty() && directory.FindPosition(separator, 0) < 0;
}
} // namespace

long VynSysCreateConcatenatedPath(const VynListValVynUnicodeString& directories, VynUnicodeString& path) {
    VynUnicodeString joined;
    for (int position = 1; position <= directories.Size(); ++position) {
        if (!canJoin(directories[position])) return -1;
        if (position > 1) joined.Append(separator);
        joined.Append(directories[position]);
    }
    path = joined;
    return 0;
}

long VynSysDecomposeConcatenatedPath(const VynUnicodeString& path, VynListValVynUnicodeString& directories) {
    VynListValVynUnicodeString pieces;
    int length = path.GetLengthInChar();
    for (int start = 0; start < length;) {
        int end = path.FindPosition(separator, start);
        if (end < 0) end = length;
        // "a::b" fails with start and end both 2; "a:b:" fails because its last ':' is at length -
        // 1.
        if (end == start || end == length - 1) return -1; // an empty piece, or a trailing ':'
        pieces.Append(path.SubString(start, end - start));
        start = end + 1;
    }
    directories = pieces;
    return 0;
}
