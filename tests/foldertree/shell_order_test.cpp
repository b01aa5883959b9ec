#include <filesystem>

#include "support/FolderTreeFixture.h"

namespace {

using Names = std::vector<std::string>;

// The tree keeps the shell's order, whatever it is: a re-synchronisation leaves
// the children that stay where they are and puts each new one after the last
// child it met, also when the shell's order is not the order the children are in.
class ShellOrderTest : public FolderTreeTest {
protected:
    ~ShellOrderTest() override { VynShellSetReverseOrder(false); }
};

TEST_F(ShellOrderTest, AReSynchronisationInAnotherOrderKeepsTheChildrenThatStayWhereTheyAre) {
    const struct {
        const char* folder;
        bool filledReversed, resynchronisedReversed;
        Names filled, resynchronised;
    } rows[] = {
        {"a", false, false, {"one", "six", "two"}, {"aaa", "one", "three", "two", "zz"}},
        {"b", true, false, {"two", "six", "one"}, {"aaa", "two", "zz", "one", "three"}},
        {"c", false, true, {"one", "six", "two"}, {"zz", "one", "aaa", "two", "three"}},
        {"d", true, true, {"two", "six", "one"}, {"zz", "two", "three", "one", "aaa"}},
    };
    for (const auto& row : rows)
        for (const char* child : {"one", "six", "two"})
            MakeFolders({std::string(row.folder) + "/" + child + "/"});
    MakeTree();
    for (const auto& row : rows) {
        const std::string folder = row.folder;
        VynShellSetReverseOrder(row.filledReversed);
        PressButton(folder);
        EXPECT_EQ(ChildNames(folder), row.filled) << folder;
        PressButton(folder);
        std::filesystem::remove(_folder / folder / "six");
        MakeFolders({folder + "/aaa/", folder + "/three/", folder + "/zz/"});
        VynShellSetReverseOrder(row.resynchronisedReversed);
        PressItem(folder);
        EXPECT_EQ(ChildNames(folder), row.resynchronised) << folder;
    }
}

} // namespace
