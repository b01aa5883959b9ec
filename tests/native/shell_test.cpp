/*
 * Checks the shell's folder, enumerator and item list calls against real entries in a temporary
 * folder that stands as the Desktop. Tests mostly parse a path into an item list, pass the list to
 * the call being checked, and turn lists back into paths to compare. The test owns each list it
 * receives and gives it back to the shell's allocator. When a test ends, the fixture releases its
 * interfaces, resets the Desktop root and the injected faults, and expects the counts of blocks,
 * folders, enumerators and allocator references to be zero.
 */
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynFileSystem.h"
#include "VynNativeShell.h"
#include "VynUnicodeString.h"
#include "common/TemporaryFolder.h"

namespace {

using Names = std::vector<std::string>;

// A temporary folder as the Desktop:
//   a/ (a/inner/), b/, .hidden/, notes.txt, link-to-a -> a, dangling -> missing
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        std::filesystem::create_directories(_folder / "a/inner");
        std::filesystem::create_directories(_folder / "b");
        std::filesystem::create_directories(_folder / ".hidden");
        _folder.WriteFile("notes.txt");
        // The target is relative, so it resolves from the folder that holds the link and needs no
        // absolute path.
        std::filesystem::create_directory_symlink("a", _folder / "link-to-a");
        std::filesystem::create_symlink("missing", _folder / "dangling");
        // The two extra slashes are deliberate: paths given back later must come without them.
        VynShellSetDesktopRoot((_folder.Path().string() + "//").c_str());
        SHGetMalloc(&_malloc);
        SHGetDesktopFolder(&_desktop);
    }
    ~ShellTest() override {
        // Both references must be released before the counts are read, since they would be counted
        // themselves.
        _desktop->Release();
        _malloc->Release();
        VynShellSetDesktopRoot(nullptr);
        VynFileSystemClearFaults();
        const VynShellCounts counts = VynShellGetCounts();
        EXPECT_EQ(counts.blocks, 0);
        EXPECT_EQ(counts.folders, 0);
        EXPECT_EQ(counts.enumerators, 0);
        EXPECT_EQ(counts.allocatorReferences, 0);
    }

    // Gives the names of the entries in the order they are enumerated. A failed call yields
    // "<failed>", which no test can mistake for an empty folder.
    Names Enumerate(IShellFolder* folder, DWORD flags) {
        IEnumIDList* enumerator = nullptr;
        if (FAILED(folder->EnumObjects(nullptr, flags, &enumerator))) return {"<failed>"};
        Names names;
        LPITEMIDLIST item = nullptr;
        for (ULONG fetched = 0; enumerator->Next(1, &item, &fetched) == S_OK;) {
            // Path gives an absolute path, so the Desktop's path and one '/' are cut off. With a
            // Desktop of /tmp/x, 6 characters long, /tmp/x/a is cut from position 7 and leaves
            // "a".
            names.push_back(Path(item).substr(_folder.Path().string().size() + 1));
            // The enumerator hands over each item, so it is freed as soon as its name is taken.
            _malloc->Free(item);
        }
        enumerator->Release();
        return names;
    }
    // Gives the item list of a path, or null when parsing fails. The caller frees the list through
    // `_malloc`.
    LPITEMIDLIST Parse(const std::string& path) {
        std::wstring wide = VynUnicodeString::FromFileSystem(path).ConvertToWChar();
        LPITEMIDLIST list = nullptr;
        return SUCCEEDED(_desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &list, nullptr))
                   ? list
                   : nullptr;
    }
    std::string Path(LPCITEMIDLIST list) {
        // SHGetPathFromIDListW takes no buffer length and expects room for MAX_PATH characters.
        // Reading through c_str() then stops at the terminator instead of taking the whole buffer.
        std::wstring path(MAX_PATH, L'\0');
        if (!SHGetPathFromIDListW(list, path.data())) return "<none>";
        return VynUnicodeString().BuildFromWChar(path.c_str()).ConvertToFileSystem();
    }
    std::string Below(const std::string& relative) const { return (_folder / relative).string(); }

    TemporaryFolder _folder;
    IMalloc* _malloc = nullptr;
    IShellFolder* _desktop = nullptr;
};

TEST_F(ShellTest, EnumerationsYieldTheAskedForEntriesInNameOrderLinksAsWhatTheyPointTo) {
    // '.' is byte 0x2E and sorts before the letters. The link to a folder is listed as a folder,
    // while the dangling one below counts as a non-folder.
    EXPECT_EQ(Enumerate(_desktop, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN),
              (Names{".hidden", "a", "b", "link-to-a"}));
    EXPECT_EQ(Enumerate(_desktop, SHCONTF_FOLDERS), (Names{"a", "b", "link-to-a"}));
    EXPECT_EQ(Enumerate(_desktop, SHCONTF_NONFOLDERS), (Names{"dangling", "notes.txt"}));
    // The fault is given by the folder's last name. It stays set until the fixture's destructor
    // clears it.
    VynFileSystemInjectFault(VynFileOperationOpenDirectory, _folder.Path().filename().c_str());
    EXPECT_EQ(Enumerate(_desktop, SHCONTF_FOLDERS), Names{"<failed>"});
}

TEST_F(ShellTest, AListHoldsOneEvenCountedItemPerComponentAndEndsWithAZeroCount) {
    LPITEMIDLIST list = Parse(Below("a/inner"));
    ASSERT_NE(list, nullptr);
    // Each count is two bytes, low byte first, and includes itself. "a" with its zero takes 2 + 2
    // = 4, "inner" with its zero 6 + 2 = 8, and a zero count closes the list: 14 bytes in all.
    const BYTE expected[] = {4, 0, 'a', 0, 8, 0, 'i', 'n', 'n', 'e', 'r', 0, 0, 0};
    EXPECT_EQ(std::memcmp(list, expected, sizeof expected), 0);
    EXPECT_EQ(Path(list), Below("a/inner"));
    _malloc->Free(list);

    LPITEMIDLIST desktop = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop), S_OK);
    // The Desktop is the start of every list, so its own list is nothing but the closing zero
    // count.
    EXPECT_EQ(desktop->mkid.cb, 0);
    EXPECT_EQ(Path(desktop), _folder.Path().string()) << "the Desktop's own path, its trailing '/' dropped";
    CoTaskMemFree(desktop);
}

TEST_F(ShellTest, OnlyPathsOfExistingEntriesBelowTheDesktopParse) {
    const struct {
        std::string path;
        const char* parsed; // below the Desktop, or null when it fails
    } rows[] = {{Below("a/./inner/"), "a/inner"},
                {Below("notes.txt"), "notes.txt"},
                {Below("link-to-a/inner"), "link-to-a/inner"},
                {_folder.Path().string(), ""},
                {"a/inner", "a/inner"},
                {Below("a/missing"), nullptr},
                {Below("a/../b"), nullptr},
                {Below("dangling"), nullptr},
                {"/proc", nullptr},
                {_folder.Path().string() + "x", nullptr}};
    // "a/../b" must fail although b exists, and a relative path is taken from the Desktop. The
    // last row begins with the Desktop's path as text without lying below it, so comparing
    // prefixes alone would wrongly accept it.
    for (const auto& row : rows) {
        LPITEMIDLIST list = Parse(row.path);
        EXPECT_EQ(list != nullptr, row.parsed != nullptr) << row.path;
        if (list && row.parsed) {
            EXPECT_EQ(Path(list), *row.parsed ? Below(row.parsed) : _folder.Path().string()) << row.path;
        }
        // Failing rows pass null here, which IMalloc::Free ignores.
        _malloc->Free(list);
    }
}

TEST_F(ShellTest, AttributesTellFoldersWithSubFoldersAndSharedOnes) {
    VynShellSetShared(Below("b").c_str(), true);
    // The link leads to a, which has a subfolder. Since it can't be opened, it must still be told
    // as a folder but without SFGAO_HASSUBFOLDER.
    VynFileSystemInjectFault(VynFileOperationOpenDirectory, "link-to-a");
    const struct {
        const char* name;
        ULONG attributes;
    } rows[] = {{"a", SFGAO_FOLDER | SFGAO_HASSUBFOLDER},
                {"b", SFGAO_FOLDER | SFGAO_SHARE},
                {"link-to-a", SFGAO_FOLDER},
                {"notes.txt", 0}};
    for (const auto& row : rows) {
        LPITEMIDLIST item = Parse(Below(row.name));
        // On entry the mask names the attributes asked for; on return it keeps those that hold.
        ULONG attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_SHARE;
        EXPECT_EQ(_desktop->GetAttributesOf(1, const_cast<LPCITEMIDLIST*>(&item), &attributes), S_OK)
            << row.name;
        EXPECT_EQ(attributes, row.attributes) << row.name;
        _malloc->Free(item);
    }
    // The shared mark is set by path and not through the fixture, so the test takes it back
    // itself.
    VynShellSetShared(Below("b").c_str(), false);
    // Parsed while b still exists, because a missing entry would not parse. The list then outlives
    // the folder it names.
    LPITEMIDLIST gone = Parse(Below("b"));
    std::filesystem::remove(_folder / "b");
    ULONG attributes = SFGAO_FOLDER;
    EXPECT_TRUE(FAILED(_desktop->GetAttributesOf(1, const_cast<LPCITEMIDLIST*>(&gone), &attributes)));
    _malloc->Free(gone);
}

TEST_F(ShellTest, FoldersBindCompareAndNameTheirItems) {
    LPITEMIDLIST a = Parse(Below("a")), b = Parse(Below("b")), file = Parse(Below("notes.txt"));
    // The order is in the low 16 bits as a signed number: 0xFFFF must be cast to short to read as
    // -1.
    EXPECT_EQ(_desktop->CompareIDs(0, a, a) & 0xFFFF, 0);
    EXPECT_EQ(static_cast<short>(_desktop->CompareIDs(0, a, b) & 0xFFFF), -1);
    EXPECT_EQ(static_cast<short>(_desktop->CompareIDs(0, b, a) & 0xFFFF), 1);

    void* bound = nullptr;
    ASSERT_EQ(_desktop->BindToObject(a, nullptr, IID_IShellFolder, &bound), S_OK);
    auto* folderA = static_cast<IShellFolder*>(bound);
    // Each one-item list is resolved from the Desktop, not from a, so Path gives the Desktop's
    // path plus "/inner" and Enumerate's cut still leaves the bare name.
    EXPECT_EQ(Enumerate(folderA, SHCONTF_FOLDERS), Names{"inner"})
        << "enumerated names come as one-item lists";
    folderA->Release();
    EXPECT_TRUE(FAILED(_desktop->BindToObject(file, nullptr, IID_IShellFolder, &bound)));
    const IID other = {1, 2, 3, {}};
    EXPECT_EQ(_desktop->BindToObject(a, nullptr, other, &bound), E_NOINTERFACE);

    LPITEMIDLIST desktop = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop);
    // With SHGFI_PIDL the first argument is an item list passed as a string pointer. An entry is
    // named by its last component, the Desktop by its full path.
    for (const auto& [list, name] : {std::pair{a, std::string("a")}, {desktop, _folder.Path().string()}}) {
        SHFILEINFOW info;
        EXPECT_NE(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list), 0, &info, sizeof info,
                                 SHGFI_PIDL | SHGFI_DISPLAYNAME),
                  0u);
        EXPECT_EQ(VynUnicodeString().BuildFromWChar(info.szDisplayName).ConvertToChar(), name);
    }
    for (LPITEMIDLIST list : {a, b, file, desktop})
        _malloc->Free(list);
    int stranger = 0;
    _malloc->Free(&stranger); // not one of its blocks: ignored
}

// Enumerations order names by their bytes, whatever they hold: names that share
// long starts, differ in their last byte only, or hold bytes above 0x7F.
TEST_F(ShellTest, EnumerationsOrderManyNamesByTheirBytes) {
    const std::string start = "a start that names share, up to all of it";
    // A fixed seed gives the same names in every run, so a failure can be repeated.
    std::mt19937 random(7);
    // std::string compares characters as unsigned bytes, so the set is itself the expected order.
    // It starts with the folders made by the fixture; notes.txt is no folder and stays out.
    std::set<std::string> names = {".hidden", "a", "b", "link-to-a"};
    for (int i = 0; i < 400; ++i) {
        // `start` has 41 characters, so the shared part grows from 0 to 41 and begins again at i =
        // 42. Up to three random bytes follow.
        std::string name = start.substr(0, i % (start.size() + 1));
        for (std::size_t tail = random() % 4; tail > 0; --tail) {
            // The range is 1 to 255, because a file name can't hold a zero byte; '/' is skipped
            // for the same reason.
            const char byte = static_cast<char>(1 + random() % 255);
            if (byte != '/') name.push_back(byte);
        }
        // "." and ".." already mean folders, and a name drawn twice is made only once, so set and
        // disk stay equal.
        if (!name.empty() && name != "." && name != ".." && names.insert(name).second)
            std::filesystem::create_directory(_folder / name);
    }
    EXPECT_EQ(Enumerate(_desktop, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN),
              Names(names.begin(), names.end()));
}

// Names whose bytes are not UTF-8, one beside a look-alike that is: each parses
// into its own bytes, gives back its own path and keeps them in its display name.
TEST_F(ShellTest, NamesThatAreNotUtf8KeepTheirBytesThroughParsePathAndDisplayName) {
    // The third name holds U+FFFD in valid UTF-8, the character that commonly replaces a bad byte.
    // Replacing \xE9 in the second name would make the two equal.
    const std::string names[] = {"bad\xFF\xFE", "lat\xE9n", "lat\xEF\xBF\xBDn"};
    for (const std::string& name : names)
        std::filesystem::create_directory(_folder / name);
    EXPECT_EQ(Enumerate(_desktop, SHCONTF_FOLDERS),
              (Names{"a", "b", names[0], names[1], names[2], "link-to-a"}));
    for (const std::string& name : names) {
        LPITEMIDLIST list = Parse(Below(name));
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(list->mkid.abID)), name);
        EXPECT_EQ(Path(list), Below(name));
        SHFILEINFOW info;
        ASSERT_NE(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list), 0, &info, sizeof info,
                                 SHGFI_PIDL | SHGFI_DISPLAYNAME),
                  0u);
        EXPECT_EQ(VynUnicodeString().BuildFromWChar(info.szDisplayName).ConvertToFileSystem(), name);
        _malloc->Free(list);
    }
}

} // namespace
