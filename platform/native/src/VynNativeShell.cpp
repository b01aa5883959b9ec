#include "VynNativeShell.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "VynFileSystem.h"
#include "VynNativeTree.h"
#include "VynUnicodeString.h"

const IID IID_IShellFolder = {0x000214E6, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

VynShellCounts counts;
std::string desktopRoot = "/";

std::set<std::string>& sharedFolders() {
    static auto* const folders = new std::set<std::string>;
    return *folders;
}

// --- The allocator -----------------------------------------------------------

class ShellMalloc final : public IMalloc {
public:
    ULONG AddRef() override { return ++counts.allocatorReferences; }
    ULONG Release() override { return counts.allocatorReferences > 0 ? --counts.allocatorReferences : 0; }
    void* Alloc(std::size_t size) override {
        void* block = std::malloc(size ? size : 1);
        if (block) _blocks.insert(block);
        counts.blocks = static_cast<long>(_blocks.size());
        return block;
    }
    void Free(void* block) override {
        if (!_blocks.erase(block)) return;
        std::free(block);
        counts.blocks = static_cast<long>(_blocks.size());
    }

private:
    std::unordered_set<void*> _blocks;
};

ShellMalloc& shellMalloc() {
    static auto* const allocator = new ShellMalloc;
    return *allocator;
}

// --- Item ID lists -----------------------------------------------------------

USHORT countAt(const BYTE* item) {
    USHORT count;
    std::memcpy(&count, item, sizeof count);
    return count;
}

std::string_view nameOf(const BYTE* item) {
    std::string_view bytes(reinterpret_cast<const char*>(item + sizeof(USHORT)),
                           countAt(item) - sizeof(USHORT));
    return bytes.substr(0, bytes.find('\0'));
}

std::vector<std::string_view> namesOf(LPCITEMIDLIST list) {
    std::vector<std::string_view> names;
    for (auto* item = reinterpret_cast<const BYTE*>(list); list && countAt(item) >= sizeof(USHORT);
         item += countAt(item))
        names.push_back(nameOf(item));
    return names;
}

// A list of `names` from the shell allocator, each item padded to an even count.
LPITEMIDLIST makeList(const std::vector<std::string>& names) {
    std::size_t size = sizeof(USHORT);
    for (const std::string& name : names)
        size += sizeof(USHORT) + (name.size() + 2) / 2 * 2;
    auto* bytes = static_cast<BYTE*>(shellMalloc().Alloc(size));
    if (!bytes) return nullptr;
    std::memset(bytes, 0, size);
    BYTE* item = bytes;
    for (const std::string& name : names) {
        const auto count = static_cast<USHORT>(sizeof(USHORT) + (name.size() + 2) / 2 * 2);
        std::memcpy(item, &count, sizeof count);
        std::memcpy(item + sizeof count, name.data(), name.size());
        item += count;
    }
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// --- Paths -------------------------------------------------------------------

std::string childPath(const std::string& folder, std::string_view name) {
    return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

std::string pathOf(std::string folder, LPCITEMIDLIST list) {
    for (std::string_view name : namesOf(list))
        folder = childPath(folder, name);
    return folder;
}

bool statOf(const std::string& path, struct stat& status) {
    return VynFileStat64(VynUnicodeString(path.c_str()), &status, 0) == 0;
}

bool isFolder(const std::string& path) {
    struct stat status;
    return statOf(path, status) && S_ISDIR(status.st_mode);
}

bool entryIsFolder(const std::string& folder, const VynDirectoryEntry& entry) {
    if (entry.kind == VynFileKindDirectory) return true;
    if (entry.kind == VynFileKindOther) return false;
    return isFolder(childPath(folder, entry.name));
}

// Calls `visit`(name, is a folder) for the entries of `folder` until it returns
// false; false when the folder cannot be read.
template <class Visit> bool readFolder(const std::string& folder, Visit&& visit) {
    VynDirectory* directory = nullptr;
    if (VynOpenDirectory(folder.c_str(), &directory) != 0) return false;
    VynDirectoryEntry entry;
    for (int end = 0; VynReadDirectory(directory, &entry, &end) == 0 && !end;) {
        const std::string_view name(entry.name);
        if (name == "." || name == "..") continue;
        if (!visit(name, entryIsFolder(folder, entry))) break;
    }
    VynCloseDirectory(directory);
    return true;
}

bool hasSubFolder(const std::string& folder) {
    bool found = false;
    readFolder(folder, [&](std::string_view, bool folderEntry) {
        found = folderEntry;
        return !found;
    });
    return found;
}

ULONG attributesOf(const std::string& path) {
    if (!isFolder(path)) return SFGAO_CANRENAME;
    ULONG attributes = SFGAO_FOLDER | SFGAO_CANRENAME;
    if (hasSubFolder(path)) attributes |= SFGAO_HASSUBFOLDER;
    if (sharedFolders().contains(path)) attributes |= SFGAO_SHARE;
    return attributes;
}

// The components of `path` below `folder`; false when it leaves the folder or
// holds "..".
bool componentsBelow(const std::string& folder, const std::string& path,
                     std::vector<std::string>& components) {
    std::string rest = path;
    if (!path.empty() && path[0] == '/') {
        const std::string prefix = folder == "/" ? "/" : folder + "/";
        if (path != folder && path.compare(0, prefix.size(), prefix) != 0) return false;
        rest = path == folder ? "" : path.substr(prefix.size());
    }
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t slash = std::min(rest.find('/', start), rest.size());
        const std::string name = rest.substr(start, slash - start);
        start = slash + 1;
        if (name == "..") return false;
        if (!name.empty() && name != ".") components.push_back(name);
    }
    return true;
}

// --- Enumerators and folders -------------------------------------------------

template <class Counted> class RefCounted : public Counted {
public:
    explicit RefCounted(long& live) : _live(live) { ++_live; }
    virtual ~RefCounted() { --_live; }
    ULONG AddRef() override { return ++_references; }
    ULONG Release() override {
        const ULONG left = --_references;
        if (left == 0) delete this;
        return left;
    }

private:
    long& _live;
    ULONG _references = 1;
};

class ShellEnumerator final : public RefCounted<IEnumIDList> {
public:
    explicit ShellEnumerator(std::vector<std::string> names)
        : RefCounted(counts.enumerators), _names(std::move(names)) {}

    HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override {
        ULONG made = 0;
        for (; items && made < count && _next < _names.size(); ++made, ++_next) {
            items[made] = makeList({_names[_next]});
            if (!items[made]) break;
        }
        if (fetched) *fetched = made;
        return made == count ? S_OK : S_FALSE;
    }

private:
    std::vector<std::string> _names;
    std::size_t _next = 0;
};

class ShellFolder final : public RefCounted<IShellFolder> {
public:
    explicit ShellFolder(std::string path) : RefCounted(counts.folders), _path(std::move(path)) {}

    HRESULT ParseDisplayName(HWND, void*, LPWSTR name, ULONG* eaten, LPITEMIDLIST* list, ULONG*) override {
        if (!name || !list) return E_INVALIDARG;
        *list = nullptr;
        std::vector<std::string> components;
        if (!componentsBelow(_path, VynUnicodeString().BuildFromWChar(name).ConvertToChar(), components))
            return E_INVALIDARG;
        std::string path = _path;
        struct stat status;
        for (const std::string& component : components)
            if (!statOf(path = childPath(path, component), status)) return E_FAIL;
        *list = makeList(components);
        if (eaten) *eaten = static_cast<ULONG>(std::wcslen(name));
        return *list ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT EnumObjects(HWND, DWORD flags, IEnumIDList** enumerator) override {
        if (!enumerator) return E_INVALIDARG;
        *enumerator = nullptr;
        std::vector<std::string> names;
        const bool read = readFolder(_path, [&](std::string_view name, bool folder) {
            const bool wanted = (flags & (folder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) &&
                                (name[0] != '.' || (flags & SHCONTF_INCLUDEHIDDEN));
            if (wanted) names.emplace_back(name);
            return true;
        });
        if (!read) return E_FAIL;
        std::sort(names.begin(), names.end());
        *enumerator = new ShellEnumerator(std::move(names));
        return S_OK;
    }

    HRESULT BindToObject(LPCITEMIDLIST list, void*, REFIID iid, void** folder) override {
        if (!folder) return E_INVALIDARG;
        *folder = nullptr;
        if (std::memcmp(&iid, &IID_IShellFolder, sizeof iid) != 0) return E_NOINTERFACE;
        if (!list) return E_INVALIDARG;
        std::string path = pathOf(_path, list);
        if (!isFolder(path)) return E_FAIL;
        *folder = static_cast<IShellFolder*>(new ShellFolder(std::move(path)));
        return S_OK;
    }

    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST first, LPCITEMIDLIST second) override {
        if (!first || !second) return E_INVALIDARG;
        const auto a = namesOf(first), b = namesOf(second);
        const auto order = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
        const short sign = order < 0 ? -1 : order > 0 ? 1 : 0;
        return static_cast<HRESULT>(static_cast<USHORT>(sign));
    }

    HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* lists, ULONG* attributes) override {
        if (!lists || !attributes) return E_INVALIDARG;
        for (UINT i = 0; i < count; ++i) {
            if (!lists[i]) return E_INVALIDARG;
            const std::string path = pathOf(_path, lists[i]);
            struct stat status;
            if (!statOf(path, status)) return E_FAIL;
            *attributes &= attributesOf(path);
        }
        return S_OK;
    }

private:
    std::string _path;
};

void copyText(const std::string& text, WCHAR* out, std::size_t room) {
    const std::wstring wide = VynUnicodeString(text.c_str()).ConvertToWChar();
    const std::size_t count = std::min(wide.size(), room - 1);
    std::wmemcpy(out, wide.data(), count);
    out[count] = L'\0';
}

} // namespace

HRESULT SHGetMalloc(IMalloc** allocator) {
    if (!allocator) return E_INVALIDARG;
    shellMalloc().AddRef();
    *allocator = &shellMalloc();
    return S_OK;
}

HRESULT SHGetDesktopFolder(IShellFolder** folder) {
    if (!folder) return E_INVALIDARG;
    *folder = new ShellFolder(desktopRoot);
    return S_OK;
}

HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list) {
    if (!list) return E_INVALIDARG;
    *list = folder == CSIDL_DESKTOP ? makeList({}) : nullptr;
    return *list ? S_OK : E_FAIL;
}

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT size, UINT flags) {
    if (!path || !info || size < sizeof(SHFILEINFOW)) return 0;
    const auto names =
        flags & SHGFI_PIDL ? namesOf(reinterpret_cast<LPCITEMIDLIST>(path)) : std::vector<std::string_view>{};
    const bool desktop = (flags & SHGFI_PIDL) && names.empty();
    if (flags & SHGFI_SYSICONINDEX) {
        info->iIcon = desktop ? 2 : (flags & SHGFI_OPENICON) ? 1 : 0;
        return reinterpret_cast<DWORD_PTR>(VynNativeSystemImageList());
    }
    if (!(flags & SHGFI_DISPLAYNAME) || !(flags & SHGFI_PIDL)) return 0;
    copyText(desktop ? desktopRoot : std::string(names.back()), info->szDisplayName, MAX_PATH);
    return 1;
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path) {
    if (!list || !path) return FALSE;
    const std::wstring wide = VynUnicodeString(pathOf(desktopRoot, list).c_str()).ConvertToWChar();
    if (wide.size() >= static_cast<std::size_t>(MAX_PATH)) return FALSE;
    std::wmemcpy(path, wide.c_str(), wide.size() + 1);
    return TRUE;
}

void CoTaskMemFree(void* block) { shellMalloc().Free(block); }

void VynShellSetDesktopRoot(const char* path) {
    desktopRoot = path && *path ? path : "/";
    while (desktopRoot.size() > 1 && desktopRoot.back() == '/')
        desktopRoot.pop_back();
}

const char* VynShellGetDesktopRoot() { return desktopRoot.c_str(); }

void VynShellSetShared(const char* path, bool shared) {
    if (!path) return;
    if (shared)
        sharedFolders().insert(path);
    else
        sharedFolders().erase(path);
}

VynShellCounts VynShellGetCounts() { return counts; }
