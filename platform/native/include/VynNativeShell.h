#pragma once
#include "VynMetaClass.h"
#include "VynNativeWindow.h"
#include "VynShellDesktopRoot.h"

// The shell namespace over the POSIX file system. Its Desktop is a folder of the
// file system ("/" unless the application sets another); every folder below it is
// named by an item ID list.
//
// An item ID list is a run of items, each a 16-bit byte count (which counts the
// count field itself) followed by the bytes of one path component's name, padded
// with zero bytes to an even count; an item with count 0 ends the list. A list
// names a folder by the components of its path below the Desktop; the Desktop's
// own list is empty. Every list the shell hands out comes from the shell
// allocator (SHGetMalloc) and goes back to it.
//
// Names and paths in wide characters keep every byte of the file system's: a
// byte that is no part of UTF-8 is the code point U+DC00 + the byte, as
// VynUnicodeString::FromFileSystem makes it, so a name never turns into another.

struct SHITEMID {
    USHORT cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

using IID = _GUID;
using REFIID = const IID&;
extern const IID IID_IShellFolder;

// Reference-counted shell objects: the last Release frees them.
class IUnknown {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IMalloc : public IUnknown {
public:
    virtual void* Alloc(std::size_t size) = 0; // not zero-filled; null on failure
    virtual void Free(void* block) = 0;        // null, or a block this allocator did not give, is ignored

protected:
    ~IMalloc() = default;
};

class IEnumIDList : public IUnknown {
public:
    // Up to `count` next items, each a one-item list; S_OK when `count` came,
    // S_FALSE at the end.
    virtual HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) = 0;
    // The next item as a one-item list that the enumerator keeps until it is
    // released, so that a long enumeration makes no list per item; S_FALSE at the end.
    virtual HRESULT NextView(LPCITEMIDLIST* item) = 0;

protected:
    ~IEnumIDList() = default;
};

// Attributes.
constexpr ULONG SFGAO_CANRENAME = 0x00000010;
constexpr ULONG SFGAO_SHARE = 0x00020000;
constexpr ULONG SFGAO_DISPLAYATTRMASK = 0x000FC000;
constexpr ULONG SFGAO_FOLDER = 0x20000000;
constexpr ULONG SFGAO_HASSUBFOLDER = 0x80000000;

// What an enumeration yields.
constexpr DWORD SHCONTF_FOLDERS = 0x20;
constexpr DWORD SHCONTF_NONFOLDERS = 0x40;
constexpr DWORD SHCONTF_INCLUDEHIDDEN = 0x80; // names starting with '.'

// A folder of the namespace.
class IShellFolder : public IUnknown {
public:
    // The list of the components of `name`, a path (absolute, below this folder, or
    // relative to it) whose every component exists; "." is skipped. A path that
    // leaves the folder, holds "..", or names nothing fails.
    virtual HRESULT ParseDisplayName(HWND window, void* bindContext, LPWSTR name, ULONG* eaten,
                                     LPITEMIDLIST* list, ULONG* attributes) = 0;
    // The entries of the folder in name order (bytes compared; reversed after
    // VynShellSetReverseOrder), as `flags` asks; links count as what they point to.
    // Fails when the folder cannot be read.
    virtual HRESULT EnumObjects(HWND window, DWORD flags, IEnumIDList** enumerator) = 0;
    // The folder that `list` names below this one.
    virtual HRESULT BindToObject(LPCITEMIDLIST list, void* bindContext, REFIID iid, void** folder) = 0;
    // The low 16 bits of the result hold the sign of the comparison of the names.
    virtual HRESULT CompareIDs(LPARAM how, LPCITEMIDLIST first, LPCITEMIDLIST second) = 0;
    // *attributes keeps the asked-for attributes that every listed item has.
    virtual HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* lists, ULONG* attributes) = 0;

protected:
    ~IShellFolder() = default;
};

constexpr int CSIDL_DESKTOP = 0;

constexpr UINT SHGFI_SMALLICON = 0x0001;
constexpr UINT SHGFI_OPENICON = 0x0002;
constexpr UINT SHGFI_PIDL = 0x0008; // the path argument is an absolute item ID list
constexpr UINT SHGFI_DISPLAYNAME = 0x0200;
constexpr UINT SHGFI_SYSICONINDEX = 0x4000;

struct SHFILEINFOW {
    void* hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    WCHAR
    szDisplayName[MAX_PATH]; // written by SHGetFileInfoW only: left unset, so that a query costs no fill
};

HRESULT SHGetMalloc(IMalloc** allocator);
HRESULT SHGetDesktopFolder(IShellFolder** folder);
HRESULT SHGetSpecialFolderLocation(HWND window, int folder, LPITEMIDLIST* list);
// The display name (a folder's name; the Desktop's path) with SHGFI_DISPLAYNAME,
// non-zero on success; the system image list, with the icon index in iIcon, with
// SHGFI_SYSICONINDEX.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);
// Writes the path of an absolute list into `path` (MAX_PATH wide characters);
// FALSE, and nothing written, when the path would not fit.
BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path);
void CoTaskMemFree(void* block); // a block of the shell allocator

// Set-up and observation, for applications and tests.
void VynShellSetShared(const char* path, bool shared); // a folder the shell reports as shared
// Enumerations in reverse name order, as a shell with an order of its own: what
// is shown must follow the shell's order whatever it is.
void VynShellSetReverseOrder(bool reverse);
struct VynShellCounts {
    long blocks = 0;      // of the shell allocator
    long folders = 0;     // folder objects
    long enumerators = 0; // enumerator objects
    long allocatorReferences = 0;
};
VynShellCounts VynShellGetCounts();
