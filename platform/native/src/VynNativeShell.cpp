/*
 * Turns item ID lists into file-system paths and back, and reads folders through those paths. A
 * wide path is split into components, checked on disk and packed into one block from the shell
 * allocator; a folder object given such a list appends its names to its own stored path before
 * touching the disk. Enumerations read and sort a whole folder first, then hand out lists from
 * memory. The Desktop root, the sort direction, the shared folders and the object counts are
 * file-wide state used without a lock, so calls must not overlap between threads.
 */
#include "VynNativeShell.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "VynFileSystem.h"
#include "VynNativeNameOrder.h"
#include "VynNativeTree.h"
#include "VynUnicodeString.h"

const IID IID_IShellFolder = {0x000214E6, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

VynShellCounts counts;
// Ends in a slash only when it is "/" itself; appendComponent and componentsBelow build on that.
std::string desktopRoot = "/";
bool reverseOrder = false;

// Allocated once and not destroyed, so it still works while other static objects are being torn
// down. An entry counts only if it is spelled exactly like the path that pathOf builds.
std::set<std::string>& sharedFolders() {
    static auto* const folders = new std::set<std::string>;
    return *folders;
}

// --- The allocator -----------------------------------------------------------

class ShellMalloc final : public IMalloc {
public:
    ULONG AddRef() override { return ++counts.allocatorReferences; }
    // Stops at 0, so a surplus Release does not wrap the count. The count is for observation only:
    // the allocator itself stays.
    ULONG Release() override { return counts.allocatorReferences > 0 ? --counts.allocatorReferences : 0; }
    void* Alloc(std::size_t size) override {
        // A size of 0 asks for one byte, because malloc(0) may return null and null must mean
        // failure here.
        void* block = std::malloc(size ? size : 1);
        if (!block) return nullptr;
        if (_spareNodes.empty()) {
            _blocks.insert(block);
        } else {
            // An extracted node lets its key be changed, so the old node takes the new block's
            // address and goes back into the set.
            _spareNodes.back().value() = block;
            _blocks.insert(std::move(_spareNodes.back()));
            _spareNodes.pop_back();
        }
        counts.blocks = static_cast<long>(_blocks.size());
        return block;
    }
    void Free(void* block) override {
        // Extracting gives an empty node for null, a foreign pointer or a block already freed, so
        // only a block on record reaches free.
        Blocks::node_type node = _blocks.extract(block);
        if (node.empty()) return;
        std::free(block);
        // The kept node still holds the freed address; Alloc overwrites it before the node is used
        // again. Above the limit the node is simply destroyed.
        if (_spareNodes.size() < maxSpareNodes) _spareNodes.push_back(std::move(node));
        counts.blocks = static_cast<long>(_blocks.size());
    }

private:
    // Nodes of freed blocks are kept for the next blocks: a list handed out and
    // freed at once, as enumerations do, costs no allocation of a node.
    using Blocks = std::unordered_set<void*>;
    static constexpr std::size_t maxSpareNodes = 64;
    Blocks _blocks;
    std::vector<Blocks::node_type> _spareNodes;
};

ShellMalloc& shellMalloc() {
    static auto* const allocator = new ShellMalloc;
    return *allocator;
}

// --- Item ID lists -----------------------------------------------------------

USHORT countAt(const BYTE* item) {
    USHORT count;
    // Copied rather than read through a cast, so the item's address needs no alignment. The byte
    // order is the machine's own, as in writeItem.
    std::memcpy(&count, item, sizeof count);
    return count;
}

// Needs an item that isEnd has ruled out, or the subtraction would wrap. The padding is cut at the
// first zero byte: "abc" is stored with count 6 as four bytes, "abc" and a zero. The view points
// into the list and lives no longer than it.
std::string_view nameOf(const BYTE* item) {
    std::string_view bytes(reinterpret_cast<const char*>(item + sizeof(USHORT)),
                           countAt(item) - sizeof(USHORT));
    return bytes.substr(0, bytes.find('\0'));
}

// A count of 1 also ends the list, since it could not even cover the count field. Together with 0
// this keeps a walk from standing still.
bool isEnd(const BYTE* item) { return countAt(item) < sizeof(USHORT); }

const BYTE* firstItem(LPCITEMIDLIST list) { return reinterpret_cast<const BYTE*>(list); }

// Calls `visit`(name) for every item of `list`, in order.
template <class Visit> void forEachName(LPCITEMIDLIST list, Visit&& visit) {
    // A null list is treated as empty. The walk trusts the counts it finds, so the list must have
    // its terminator.
    for (const BYTE* item = firstItem(list); list && !isEnd(item); item += countAt(item))
        visit(nameOf(item));
}

std::string_view lastName(LPCITEMIDLIST list) {
    std::string_view last;
    forEachName(list, [&](std::string_view name) { last = name; });
    return last;
}

// The count of the item of `name`: its count field and its bytes, padded with at
// least one zero byte to an even count.
std::size_t itemCount(std::string_view name) { return sizeof(USHORT) + (name.size() + 2) / 2 * 2; }

// Writes the item of `name` at `item`, whose padding bytes are already zero.
void writeItem(BYTE* item, std::string_view name) {
    // The count has to fit 16 bits, which holds for names of up to 65531 bytes.
    const auto count = static_cast<USHORT>(itemCount(name));
    std::memcpy(item, &count, sizeof count);
    std::memcpy(item + sizeof count, name.data(), name.size());
}

// A list of `names` from the shell allocator.
template <class Names = std::initializer_list<std::string_view>> LPITEMIDLIST makeList(const Names& names) {
    // Starts with the terminator's two bytes, so no names at all give a 2-byte list, while "usr"
    // and "lib" give 2 + 6 + 6 = 14.
    std::size_t size = sizeof(USHORT);
    for (std::string_view name : names)
        size += itemCount(name);
    auto* bytes = static_cast<BYTE*>(shellMalloc().Alloc(size));
    if (!bytes) return nullptr;
    // Alloc does not clear the block; this supplies the padding after the names and the final zero
    // count, which the loop below does not write.
    std::memset(bytes, 0, size);
    for (BYTE* item = bytes; std::string_view name : names) {
        writeItem(item, name);
        item += itemCount(name);
    }
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// --- Paths -------------------------------------------------------------------

void appendComponent(std::string& path, std::string_view name) {
    // The root already ends in a slash: "/" and "usr" give "/usr", while "/home" and "a" give
    // "/home/a".
    if (path != "/") path.push_back('/');
    path.append(name);
}

std::string childPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    appendComponent(path, name);
    return path;
}

// A null or empty list gives `folder` itself.
std::string pathOf(const std::string& folder, LPCITEMIDLIST list) {
    std::string path = folder;
    forEachName(list, [&](std::string_view name) { appendComponent(path, name); });
    return path;
}

bool statOf(const std::string& path, struct stat& status) {
    return VynFileStat64(VynUnicodeString::FromFileSystem(path), &status, 0) == 0;
}

bool isFolder(const std::string& path) {
    struct stat status;
    return statOf(path, status) && S_ISDIR(status.st_mode);
}

// The kind reported by the directory read settles most of the work: only an entry that is neither
// a plain directory nor of the "other" kind costs a status read.
bool entryIsFolder(const std::string& folder, const VynDirectoryEntry& entry) {
    if (entry.kind == VynFileKindDirectory) return true;
    if (entry.kind == VynFileKindOther) return false;
    return isFolder(childPath(folder, entry.name));
}

// Calls `visit`(name, is a folder) for the entries of `folder` until it returns
// false; false when the folder cannot be read.
template <class Visit> bool readFolder(const std::string& folder, Visit&& visit) {
    // The callback takes a single context pointer, so the folder and the visitor travel together
    // in this struct.
    struct Reading {
        const std::string& folder;
        Visit& visit;
    } reading{folder, visit};
    const auto visitEntry = [](const VynDirectoryEntry& entry, void* context) {
        Reading& on = *static_cast<Reading*>(context);
        return on.visit(std::string_view(entry.name), entryIsFolder(on.folder, entry)) ? 1 : 0;
    };
    // An early stop by the visitor has to count as success here, because attributesOf takes false
    // to mean that the folder could not be opened.
    return VynListDirectory(folder.c_str(), visitEntry, &reading) == 0;
}

// The attributes of the entry at `path` into `attributes`; false when there is
// none. The entry is opened as a folder at once and read up to its first
// sub-folder; only when it cannot be opened does a status read tell a file, a
// folder that cannot be read and nothing apart.
bool attributesOf(const std::string& path, ULONG& attributes) {
    bool subFolder = false;
    // The visitor looks at no name or flag, so a sub-folder counts even if an enumeration would
    // leave it out as hidden.
    const bool opened = readFolder(path, [&](std::string_view, bool folder) {
        subFolder = folder;
        return !folder;
    });
    struct stat status;
    // `status` is filled only when the folder did not open, which is why the test below checks
    // `opened` before reading it.
    if (!opened && !statOf(path, status)) return false;
    if (!opened && !S_ISDIR(status.st_mode)) {
        attributes = SFGAO_CANRENAME;
        return true;
    }
    // A folder that exists but could not be read also arrives here, and then reports no
    // sub-folder.
    attributes = SFGAO_FOLDER | SFGAO_CANRENAME;
    if (subFolder) attributes |= SFGAO_HASSUBFOLDER;
    if (sharedFolders().contains(path)) attributes |= SFGAO_SHARE;
    return true;
}

// The components of `path` below `folder`; false when it leaves the folder or
// holds "..".
bool componentsBelow(const std::string& folder, const std::string& path,
                     std::vector<std::string>& components) {
    std::string rest = path;
    if (!path.empty() && path[0] == '/') {
        // The closing slash keeps "/home/ab" from passing as something below "/home/a"; the root
        // needs no second one.
        const std::string prefix = folder == "/" ? "/" : folder + "/";
        if (path != folder && path.compare(0, prefix.size(), prefix) != 0) return false;
        // Below "/home/a", the path "/home/a/b/c" leaves "b/c". The folder itself is handled apart
        // because it is shorter than the prefix, and substr would throw.
        rest = path == folder ? "" : path.substr(prefix.size());
    }
    // The last component ends at the size of `rest`, which moves `start` past it and ends the
    // loop. Empty parts are dropped: "a//./b" gives "a" and "b".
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
    // The object starts with one reference that belongs to its creator, so a new object is handed
    // out without AddRef. `live` is the field of `counts` for this kind of object.
    explicit RefCounted(long& live) : _live(live) { ++_live; }
    // Virtual because Release deletes through this class, while the derived objects own strings
    // and vectors.
    virtual ~RefCounted() { --_live; }
    ULONG AddRef() override { return ++_references; }
    ULONG Release() override {
        // Kept in a local, since the members are gone after the delete.
        const ULONG left = --_references;
        if (left == 0) delete this;
        return left;
    }

private:
    long& _live;
    ULONG _references = 1;
};

// Hands out the names read in the order of enumerations (bytes compared), each
// laid out, one after the other in one block, as a one-item list with its
// terminator, so that NextView hands one out without making a list.
class ShellEnumerator final : public RefCounted<IEnumIDList> {
public:
    // `names` holds the names end to end, each with its zero byte. The views into it are needed
    // only during construction, as writeItem copies the bytes; `count` merely reserves room.
    ShellEnumerator(const std::vector<char>& names, std::size_t count) : RefCounted(counts.enumerators) {
        std::vector<std::string_view> read;
        read.reserve(count);
        for (std::size_t start = 0; start < names.size(); start += read.back().size() + 1)
            read.emplace_back(names.data() + start);
        std::vector<std::string_view> sorted = VynSortedNames(read);
        if (reverseOrder) std::reverse(sorted.begin(), sorted.end());
        // For "ab" and "c" this is (6 + 2) + (4 + 2) = 14 bytes, with the lists starting at 0 and
        // 8.
        std::size_t size = 0;
        for (std::string_view name : sorted)
            size += itemCount(name) + sizeof(USHORT);
        _lists.resize(size); // zero-filled: the padding and the terminators are there
        _starts.reserve(count);
        for (std::size_t start = 0; std::string_view name : sorted) {
            _starts.push_back(start);
            writeItem(&_lists[start], name);
            start += itemCount(name) + sizeof(USHORT);
        }
    }

    HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override {
        ULONG made = 0;
        // The room left is tested before NextView, so no item is consumed beyond `count`. With
        // three names and a count of 2, the first call returns S_OK with 2 and the second S_FALSE
        // with 1.
        for (LPCITEMIDLIST view = nullptr; items && made < count && NextView(&view) == S_OK; ++made) {
            items[made] = makeList({nameOf(firstItem(view))});
            if (!items[made]) break;
        }
        if (fetched) *fetched = made;
        return made == count ? S_OK : S_FALSE;
    }

    HRESULT NextView(LPCITEMIDLIST* item) override {
        if (!item) return E_INVALIDARG;
        if (_next == _starts.size()) return S_FALSE;
        *item = reinterpret_cast<LPCITEMIDLIST>(&_lists[_starts[_next++]]);
        return S_OK;
    }

private:
    // Not resized after construction, since the pointers from NextView lead into it.
    std::vector<BYTE> _lists;
    std::vector<std::size_t> _starts; // of each list in _lists
    // Shared by Next and NextView, so mixed calls continue one run; it only moves forward.
    std::size_t _next = 0;
};

class ShellFolder final : public RefCounted<IShellFolder> {
public:
    explicit ShellFolder(std::string path) : RefCounted(counts.folders), _path(std::move(path)) {}

    HRESULT ParseDisplayName(HWND, void*, LPWSTR name, ULONG* eaten, LPITEMIDLIST* list, ULONG*) override {
        if (!name || !list) return E_INVALIDARG;
        *list = nullptr;
        // All or nothing: the list is made only after every component has been found, so `eaten`
        // is the full length of the name. A name for this folder itself gives an empty list
        // without a status read.
        std::vector<std::string> components;
        if (!componentsBelow(_path, VynUnicodeString().BuildFromWChar(name).ConvertToFileSystem(),
                             components))
            return E_INVALIDARG;
        std::string path = _path;
        struct stat status;
        // The path grows by one component per step and is checked each time: from "/home/a", "b/c"
        // checks "/home/a/b" and then "/home/a/b/c".
        for (const std::string& component : components)
            if (!statOf(path = childPath(path, component), status)) return E_FAIL;
        *list = makeList(components);
        if (eaten) *eaten = static_cast<ULONG>(std::wcslen(name));
        return *list ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT EnumObjects(HWND, DWORD flags, IEnumIDList** enumerator) override {
        if (!enumerator) return E_INVALIDARG;
        *enumerator = nullptr;
        std::vector<char> block;
        std::size_t count = 0;
        const bool read = readFolder(_path, [&](std::string_view name, bool folder) {
            const bool wanted = (flags & (folder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)) &&
                                (name[0] != '.' || (flags & SHCONTF_INCLUDEHIDDEN));
            if (wanted) {
                // Relies on the zero byte that follows the entry's name just past the view;
                // ShellEnumerator finds the next name by it.
                block.insert(block.end(), name.data(), name.data() + name.size() + 1); // with its zero byte
                ++count;
            }
            // True for unwanted entries too, as false would end the reading.
            return true;
        });
        // The folder has been read in full by now, so the enumerator is a snapshot that later
        // changes on disk do not touch.
        if (!read) return E_FAIL;
        *enumerator = new ShellEnumerator(block, count);
        return S_OK;
    }

    HRESULT BindToObject(LPCITEMIDLIST list, void*, REFIID iid, void** folder) override {
        if (!folder) return E_INVALIDARG;
        *folder = nullptr;
        if (std::memcmp(&iid, &IID_IShellFolder, sizeof iid) != 0) return E_NOINTERFACE;
        if (!list) return E_INVALIDARG;
        // An empty list binds to this folder again as a new object. The result owns its full path
        // and does not depend on this object staying alive.
        std::string path = pathOf(_path, list);
        if (!isFolder(path)) return E_FAIL;
        *folder = static_cast<IShellFolder*>(new ShellFolder(std::move(path)));
        return S_OK;
    }

    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST first, LPCITEMIDLIST second) override {
        if (!first || !second) return E_INVALIDARG;
        const BYTE *a = firstItem(first), *b = firstItem(second);
        int order = 0;
        // Stops at the first pair of names that differ. Bytes are compared as unsigned, and the
        // reversed enumeration order plays no part.
        for (; !order && !isEnd(a) && !isEnd(b); a += countAt(a), b += countAt(b))
            order = nameOf(a).compare(nameOf(b));
        // When one list runs out first it sorts before the longer one: "usr" comes before "usr",
        // "lib".
        if (!order) order = isEnd(a) == isEnd(b) ? 0 : isEnd(a) ? -1 : 1;
        const short sign = order < 0 ? -1 : order > 0 ? 1 : 0;
        // Going through 16 bits turns -1 into 0xFFFF, that is 65535, which still passes SUCCEEDED;
        // a plain -1 would read as a failure.
        return static_cast<HRESULT>(static_cast<USHORT>(sign));
    }

    HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* lists, ULONG* attributes) override {
        if (!lists || !attributes) return E_INVALIDARG;
        for (UINT i = 0; i < count; ++i) {
            if (!lists[i]) return E_INVALIDARG;
            ULONG found = 0;
            // Each item narrows the mask: asking for folder and share (0x20020000) over one shared
            // and one unshared folder leaves 0x20000000. A failure part-way leaves the mask as
            // narrowed so far.
            if (!attributesOf(pathOf(_path, lists[i]), found)) return E_FAIL;
            *attributes &= found;
        }
        return S_OK;
    }

private:
    std::string _path;
};

// The wide form of a file-system text, whose every byte comes back from it.
std::wstring wideOf(std::string_view bytes) {
    return VynUnicodeString::FromFileSystem(bytes).ConvertToWChar();
}

// `text` into `out` as wide characters, cut to `room` with its terminator. ASCII
// stands for itself; anything else goes through the foundation's file-system
// decoding.
void copyText(std::string_view text, WCHAR* out, std::size_t room) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::wstring wide = ascii ? std::wstring() : wideOf(text);
    // `room` must be at least 1, or the subtraction wraps. MAX_PATH leaves 4095 characters before
    // the terminator.
    const std::size_t count = std::min(ascii ? text.size() : wide.size(), room - 1);
    if (ascii)
        std::copy_n(text.begin(), count, out);
    else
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

// The folder copies the root, so a later VynShellSetDesktopRoot does not move it. The caller owns
// the one reference.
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
    const auto list = reinterpret_cast<LPCITEMIDLIST>(path);
    // The argument is read as a list only when the flag says that it is one; the cast above reads
    // nothing.
    const bool desktop = (flags & SHGFI_PIDL) && isEnd(firstItem(list));
    // Takes precedence: when a display name is asked for as well, none is written.
    if (flags & SHGFI_SYSICONINDEX) {
        info->iIcon = desktop ? 2 : (flags & SHGFI_OPENICON) ? 1 : 0;
        return reinterpret_cast<DWORD_PTR>(VynNativeSystemImageList());
    }
    if (!(flags & SHGFI_DISPLAYNAME) || !(flags & SHGFI_PIDL)) return 0;
    copyText(desktop ? std::string_view(desktopRoot) : lastName(list), info->szDisplayName, MAX_PATH);
    return 1;
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path) {
    if (!list || !path) return FALSE;
    const std::wstring wide = wideOf(pathOf(desktopRoot, list));
    // 4095 characters still fit with their terminator; 4096 do not.
    if (wide.size() >= static_cast<std::size_t>(MAX_PATH)) return FALSE;
    std::wmemcpy(path, wide.c_str(), wide.size() + 1);
    return TRUE;
}

void CoTaskMemFree(void* block) { shellMalloc().Free(block); }

void VynShellSetDesktopRoot(const char* path) {
    desktopRoot = path && *path ? path : "/";
    // appendComponent adds its own slash, so "/srv/data//" becomes "/srv/data"; a lone "/" is
    // kept.
    while (desktopRoot.size() > 1 && desktopRoot.back() == '/')
        desktopRoot.pop_back();
}

// The pointer holds until the root is set again.
const char* VynShellGetDesktopRoot() { return desktopRoot.c_str(); }

// Enumerators already made keep their order, as the flag is read when one is constructed.
void VynShellSetReverseOrder(bool reverse) { reverseOrder = reverse; }

void VynShellSetShared(const char* path, bool shared) {
    if (!path) return;
    if (shared)
        sharedFolders().insert(path);
    else
        sharedFolders().erase(path);
}

VynShellCounts VynShellGetCounts() { return counts; }
