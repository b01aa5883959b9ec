#include "VynDlgServices.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "VynFileSystem.h"
#include "VynMsgCatalog.h"

namespace {
constexpr std::uint32_t stateOn = 0x40000;
constexpr std::uint32_t stateOff = 0x80000;

std::uint32_t currentState = stateOff; // until an application sets it
int firstColumnWidths[4] = {12, 4, 6, 8};
int secondColumnWidths[2] = {12, 6};

const VynUnicodeString dot(".");

bool isDotOrDotDot(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// A trailing '/' makes the system resolve a link in the last component, so the
// path is cut before it (the root excepted) to name a link itself.
std::string withoutTrailingSlashes(const char* path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return trimmed;
}

int removeContents(VynDirectory* directory);

// Deletes one entry of `parent`; a directory with its contents first. The entry's
// kind comes from the listing when it says, else from a status read that does not
// follow links, so a link is always deleted as a link.
int removeEntry(VynDirectory* parent, const VynDirectoryEntry& entry) {
    VynFileKind kind = entry.kind;
    if (kind == VynFileKindUnknown) {
        struct stat status;
        if (VynFileStatAt(parent, entry.name, &status) != 0) return -1;
        kind = S_ISDIR(status.st_mode) ? VynFileKindDirectory : VynFileKindOther;
    }
    if (kind != VynFileKindDirectory) return VynDeleteFileAt(parent, entry.name);
    VynDirectory* child = nullptr;
    if (VynOpenDirectoryAt(parent, entry.name, &child) != 0) return -1;
    int result = removeContents(child);
    VynCloseDirectory(child);
    return result == 0 ? VynDeleteDirectoryAt(parent, entry.name) : -1;
}

// Deletes every entry of `directory` in listing order. The listing is read whole
// first, as deleting while reading makes the system rework it. A read error ends
// the listing without a failure of its own: deleting the directory afterwards
// then fails.
int removeContents(VynDirectory* directory) {
    std::vector<std::pair<std::string, VynFileKind>> entries;
    VynDirectoryEntry entry;
    int end = 0;
    while (VynReadDirectory(directory, &entry, &end) == 0 && !end) {
        if (!isDotOrDotDot(entry.name)) entries.emplace_back(entry.name, entry.kind);
    }
    for (const auto& [name, kind] : entries) {
        if (removeEntry(directory, {name.c_str(), kind}) != 0) return -1;
    }
    return 0;
}
} // namespace

VynDlgServices& VynDlgServices::operator=(const VynDlgServices&) { return *this; }

VynDlgServices& VynDlgServices::operator=(VynDlgServices&&) { return *this; }

int VynDlgServices::FindLastPosition(const VynUnicodeString& text, const VynUnicodeString& pattern) {
    int position = 0;
    while (position < text.GetLengthInChar()) {
        int found = text.FindPosition(pattern, position);
        if (found < 0) break;
        position = found + 1;
    }
    return position;
}

VynUnicodeString VynDlgServices::GetExtensionFromFilter(const VynUnicodeString& filter) {
    if (filter == "*.*" || filter.FindPosition(";", 0) >= 0) return filter;
    if (filter.FindPosition("*.", 0) == 0) return filter.SubString(2, filter.GetLengthInChar() - 2);
    return filter;
}

VynUnicodeString VynDlgServices::GetFileExtensionName(const VynUnicodeString& fileName) {
    int length = fileName.GetLengthInChar();
    if (length < 2) return VynUnicodeString();
    int lastDot = fileName.SearchSubString(dot, 0, 2);
    if (lastDot < 0) return VynUnicodeString();
    VynUnicodeString extension = fileName.SubString(lastDot + 1, length - lastDot - 1);
    int version = 0;
    if (extension.ConvertToNum(&version, "%d")) {
        // A version suffix: the extension is what lies between the dot before it and it.
        int earlierDot = fileName.SearchSubString(dot, length - lastDot + 1, 2);
        if (earlierDot >= 0) extension = fileName.SubString(earlierDot + 1, lastDot - earlierDot - 1);
    }
    return extension;
}

VynUnicodeString VynDlgServices::GetExtensionDescription(const VynUnicodeString& extension) {
    VynUnicodeString description = VynMsgCatalog::BuildMessage(
        "VynFmuMessage", VynString(extension.ConvertToChar()), nullptr, 0, VynUnicodeString(), nullptr);
    return description.IsEmpty() ? extension : description;
}

VynUnicodeString VynDlgServices::GetDlgCurrentDirectory() {
    return VynUnicodeString(VynGetUserDocumentsDirectory());
}

std::uint32_t VynDlgServices::GetDlgCurrentState() { return currentState; }

void VynDlgServices::SetDlgCurrentState(std::uint32_t state) {
    if (state != stateOn && state != stateOff) return;
    currentState = state;
}

void VynDlgServices::GetColumnWidths(int* const first, int* const second) {
    if (first) std::copy(std::begin(firstColumnWidths), std::end(firstColumnWidths), first);
    if (second) std::copy(std::begin(secondColumnWidths), std::end(secondColumnWidths), second);
}

void VynDlgServices::SetColumnWidths(int* const first, int* const second) {
    if (first) std::copy(first, first + std::size(firstColumnWidths), firstColumnWidths);
    if (second) std::copy(second, second + std::size(secondColumnWidths), secondColumnWidths);
}

VynLibStatus VynDlgServices::RemoveDirectoryW(const char* path) {
    if (!path) return VynLibStatusFailure;
    const std::string top = withoutTrailingSlashes(path);
    VynDirectory* directory = nullptr;
    if (VynOpenDirectoryAt(nullptr, top.c_str(), &directory) != 0) return VynLibStatusFailure;
    int result = removeContents(directory);
    VynCloseDirectory(directory);
    if (result != 0 || VynDeleteDirectory(top.c_str()) != 0) return VynLibStatusFailure;
    return VynLibStatusSuccess;
}
