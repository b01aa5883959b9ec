// Folders whose names are not UTF-8: each is shown, chosen and reached by its own
// bytes, never by those of a look-alike beside it.
#include <filesystem>

#include "support/FolderTreeFixture.h"

namespace {

using Names = std::vector<std::string>;

const std::string badBytes = "bad\xFF\xFE";
const std::string latin1 = "lat\xE9n";
const std::string lookAlike = "lat\xEF\xBF\xBDn"; // U+FFFD in UTF-8, where latin1 has its byte

class NonUtf8NamesTest : public FolderTreeTest {
protected:
    NonUtf8NamesTest() { MakeFolders({badBytes + "/", latin1 + "/inner/", lookAlike + "/"}); }

    void SetDirectory(const std::string& relative) {
        Tree()->SetDirectory(VynUnicodeString::FromFileSystem(Path(relative)));
    }
    std::u16string Shown(const std::string& relative) { return Control()->ShownRows()[Row(relative)].text; }
};

TEST_F(NonUtf8NamesTest, EachFolderIsShownAsItsNameAndChosenByItsOwnBytes) {
    MakeTree();
    EXPECT_EQ(ChildNames(""), (Names{badBytes, latin1, lookAlike}));
    EXPECT_EQ(Shown(badBytes), u"bad\uFFFD\uFFFD");
    EXPECT_EQ(Shown(latin1), u"lat\uFFFDn");
    EXPECT_EQ(Shown(lookAlike), u"lat\uFFFDn");
    for (const std::string& name : {lookAlike, latin1, badBytes}) {
        ASSERT_EQ(PressItem(name), 1) << name;
        EXPECT_EQ(Directory(), Path(name));
        EXPECT_EQ(_listener.Directories().back(), Path(name)) << "what the application reads";
    }
    PressButton(latin1);
    PressItem(latin1 + "/inner");
    EXPECT_EQ(Directory(), Path(latin1 + "/inner"));
}

TEST_F(NonUtf8NamesTest, SetDirectoryReachesEachFolderByItsExactPath) {
    MakeTree();
    for (const std::string& name : {latin1 + "/inner", lookAlike, badBytes, latin1}) {
        SetDirectory(name);
        EXPECT_EQ(Selected(), name);
        EXPECT_EQ(Directory(), Path(name));
    }
}

} // namespace
