// Every gallery window as a screen reader reads it, over a private accessibility
// bus: each widget a person can focus has a name of its own, the one its label or
// its face gives it, never the name of a GTK type.
#include <gmock/gmock.h>

#include <algorithm>

#include "support/Accessibility.h"
#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class AccessibilityDesktop : public DesktopFixture {};

std::string describe(const std::vector<AccessibleNode>& tree) {
    std::string text;
    for (const AccessibleNode& node : tree)
        text += std::string(2 * static_cast<std::size_t>(node.depth), ' ') + node.role + " \"" + node.name +
                "\"" + (node.focusable ? " focusable" : "") + (node.focused ? " focused" : "") +
                (node.selected ? " selected" : "") + (node.expandable ? " expandable" : "") +
                (node.expanded ? " expanded" : "") + "\n";
    return text;
}

const AccessibleNode* findNode(const std::vector<AccessibleNode>& tree, const std::string& role,
                               const std::string& name) {
    for (const AccessibleNode& node : tree)
        if (node.role == role && node.name == name) return &node;
    return nullptr;
}

// The tree once `has` holds for it (screen readers get a window a little after it
// is drawn).
template <class Check> std::vector<AccessibleNode> treeOnce(const AccessibilityBus& bus, Check has) {
    std::vector<AccessibleNode> tree;
    for (int attempt = 0; attempt < 50 && !has(tree); ++attempt)
        tree = bus.Tree();
    return tree;
}

// The tree once it holds the window titled `title`.
std::vector<AccessibleNode> treeWithWindow(const AccessibilityBus& bus, const std::string& title) {
    return treeOnce(bus, [&](const std::vector<AccessibleNode>& tree) {
        return findNode(tree, "frame", title) || findNode(tree, "window", title);
    });
}

struct WindowCase {
    const char* title;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> named; // role and name read
};

TEST_F(AccessibilityDesktop, EveryFocusableWidgetIsReadByItsOwnName) {
    const WindowCase cases[] = {
        {"Log in", {"login"}, {{"text box", "User name:"}, {"text box", "Password:"}, {"button", "OK"}}},
        {"Options", {"options"}, {{"spin button", "Tab width:"}, {"combo box", "Theme:"}}},
        {"Directories", {"path-editor"}, {{"button", "Add a directory"}, {"list item", "/usr/lib"}}},
        {"Calendar",
         {"calendar", "2024-02-29"},
         {{"button", "Previous"},
          {"button", "Sunday 28 January 2024"},
          {"button", "Thursday 29 February 2024"},
          {"button", "Friday 1 March 2024"},
          {"label", "February"}}}, // the month chosen, inside its combo box
        {"Choose a folder", {"folder", "/"}, {}},
    };
    for (const WindowCase& row : cases) {
        SCOPED_TRACE(row.title);
        DesktopGallery gallery;
        AccessibilityBus bus;
        gallery.UseSessionBus(bus.SessionAddress());
        gallery.Start(row.arguments);
        ASSERT_TRUE(gallery.WaitForWindow(row.title)) << gallery.Dump() << gallery.Error();
        const std::vector<AccessibleNode> tree = treeWithWindow(bus, row.title);
        ASSERT_TRUE(findNode(tree, "window", row.title)) << describe(tree);
        // GTK presents only the widgets it shows; what a button holds (the choice a
        // drop-down shows) is read as the button.
        std::vector<const AccessibleNode*> ancestors;
        for (const AccessibleNode& node : tree) {
            ancestors.resize(std::min(ancestors.size(), static_cast<std::size_t>(node.depth)));
            const bool inButton =
                std::any_of(ancestors.begin(), ancestors.end(),
                            [](const AccessibleNode* above) { return above->role == "button"; });
            ancestors.push_back(&node);
            if (node.focusable && !inButton) {
                EXPECT_FALSE(node.name.empty()) << node.role << " in\n" << describe(tree);
                EXPECT_THAT(node.name, ::testing::Not(::testing::StartsWith("Gtk"))) << describe(tree);
            }
        }
        for (const auto& [role, name] : row.named)
            EXPECT_TRUE(findNode(tree, role, name)) << role << " \"" << name << "\" in\n" << describe(tree);
    }
}

// Taskbars group the program's windows by its X class, and a screen reader keeps
// its settings for the application by name: both are the application's.
TEST_F(AccessibilityDesktop, TheProgramIsKnownByTheApplicationsName) {
    DesktopGallery gallery;
    AccessibilityBus bus;
    gallery.UseSessionBus(bus.SessionAddress());
    gallery.Start({"login"});
    ASSERT_TRUE(gallery.WaitForWindow("Log in")) << gallery.Dump() << gallery.Error();
    EXPECT_EQ(gallery.WindowClass(), "vyndlg,vyndlg");
    const std::vector<AccessibleNode> tree = treeWithWindow(bus, "Log in");
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front().role, "application");
    EXPECT_EQ(tree.front().name, "vyndlg");
}

struct OpeningCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string keys;                         // sent once the first window is up
    const char* title;                        // of the window that opens, as read
    const char* focus;                        // the widget its focus starts on
    std::pair<const char*, const char*> read; // the focused node's role and name ("": any)
};

// A window is shown, then focused on its first field or list (as in the terminal),
// and the screen reader reads it with its title.
TEST_F(AccessibilityDesktop, AWindowOpensWithItsTitleAndTheFocusOnItsFirstField) {
    const OpeningCase cases[] = {
        // the user name (both fields have its name)
        {"login", {"login"}, "", "Log in", "VynDlgPassword", {"text box", "User name:"}},
        {"options",
         {"options"},
         "",
         "Options",
         "editorPage/IconAndOptionsFrame/OptionsFrame/lineNumbers",
         {"checkbox", "Show line numbers"}},
        {"path editor", {"path-editor", "/usr/lib"}, "", "Directories", "global/PathList", {"list", ""}},
        {"find dialog",
         {"find-replace", "notes.txt"},
         "ctrl+f",
         "Find",
         "container/pageFind/globalFrame/findFrame/whatFrame/findFind",
         {"text box", "Find what:"}},
        // keeps the work
        {"quit question", {"find-replace", "notes.txt"}, "x ctrl+q", "Quit", "cancel", {"button", "Cancel"}},
    };
    for (const OpeningCase& row : cases) {
        SCOPED_TRACE(row.what);
        DesktopGallery gallery;
        AccessibilityBus bus;
        gallery.Folder().WriteFile("notes.txt", "one\n");
        gallery.UseSessionBus(bus.SessionAddress());
        gallery.Start(row.arguments);
        ASSERT_TRUE(gallery.WaitForWindow([](const ShownWindow&) { return true; })) << gallery.Dump();
        if (!row.keys.empty()) {
            gallery.Keys(row.keys);
            ASSERT_TRUE(gallery.WaitUntil([](const std::vector<ShownWindow>& shown) {
                return shown.size() == 2;
            })) << gallery.Dump();
        }
        const auto focusRead = [&](const AccessibleNode& node) {
            return node.focused && node.role == row.read.first &&
                   (!*row.read.second || node.name == row.read.second);
        };
        const std::vector<AccessibleNode> tree = treeOnce(bus, [&](const std::vector<AccessibleNode>& read) {
            return findNode(read, "window", row.title) && std::any_of(read.begin(), read.end(), focusRead);
        });
        EXPECT_TRUE(findNode(tree, "window", row.title)) << describe(tree);
        EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), focusRead)) << describe(tree);
        EXPECT_EQ(gallery.Windows().back().focus, row.focus) << gallery.Dump();
    }
}

// A folder tree's row is read by its folder, open or closed, and the selected one
// is in sight as the window opens, far down the tree as it is; opening it by the
// keys is read too.
TEST_F(AccessibilityDesktop, TheFolderTreesRowsAreReadByTheirFoldersOpenOrClosed) {
    DesktopGallery gallery;
    AccessibilityBus bus;
    // Below /var/tmp the folders on the way are few: the tree shows few rows besides
    // the test's, and they are read in a few seconds. The selected one is still far
    // below the first screenful.
    const TemporaryFolder folders(std::filesystem::path("/var/tmp"));
    for (const char* folder : {"projects/alpha/notes.txt", "projects/beta/deep/notes.txt"})
        folders.WriteFile(folder);
    gallery.UseSessionBus(bus.SessionAddress());
    gallery.Start({"folder", (folders / "projects/beta").string()});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    const auto hasRow = [](const std::string& name) {
        return [name](const std::vector<AccessibleNode>& tree) { return findNode(tree, "list item", name); };
    };
    std::vector<AccessibleNode> tree = treeOnce(bus, hasRow("beta"));
    const AccessibleNode* list = findNode(tree, "list", "Choose a folder");
    const AccessibleNode* parent = findNode(tree, "list item", "projects");
    const AccessibleNode* selected = findNode(tree, "list item", "beta");
    const AccessibleNode* leaf = findNode(tree, "list item", "alpha");
    ASSERT_TRUE(list && parent && selected && leaf) << describe(tree);
    EXPECT_TRUE(parent->expandable && parent->expanded) << describe(tree);
    EXPECT_TRUE(selected->expandable && !selected->expanded && selected->selected) << describe(tree);
    EXPECT_FALSE(leaf->expandable || leaf->selected) << describe(tree);
    const AccessibleBox view = bus.Extents(*list), row = bus.Extents(*selected);
    EXPECT_GT(row.height, 0);
    EXPECT_GE(row.y, view.y);
    EXPECT_LE(row.y + row.height, view.y + view.height);

    gallery.Keys("plus");
    tree = treeOnce(bus, hasRow("deep"));
    selected = findNode(tree, "list item", "beta");
    ASSERT_TRUE(selected && findNode(tree, "list item", "deep")) << describe(tree);
    EXPECT_TRUE(selected->expanded) << describe(tree);
}

// The document's text is named after its file and read with the file's own line
// breaks, characters past ASCII (two bytes, three, a pair of UTF-16 units) whole.
TEST_F(AccessibilityDesktop, TheDocumentIsReadByItsNameWithTheFilesBreaks) {
    const struct {
        const char *file, *read;
    } cases[] = {
        {"one\ntwo\n", "one\\ntwo\\n"},
        {"\xC3\xAEle \xE2\x82\xAC\n\xF0\x9F\x98\x80 two", "\xC3\xAEle \xE2\x82\xAC\\n\xF0\x9F\x98\x80 two"},
    };
    for (const auto& [file, read] : cases) {
        DesktopGallery gallery;
        AccessibilityBus bus;
        gallery.Folder().WriteFile("notes.txt", file);
        gallery.UseSessionBus(bus.SessionAddress());
        gallery.Start({"find-replace", "notes.txt"});
        ASSERT_TRUE(gallery.WaitForWindow("notes.txt  Ln 1, Col 1")) << gallery.Dump() << gallery.Error();
        const std::vector<AccessibleNode> tree = treeWithWindow(bus, "notes.txt  Ln 1, Col 1");
        const AccessibleNode* text = findNode(tree, "text box", "notes.txt");
        ASSERT_NE(text, nullptr) << describe(tree);
        EXPECT_EQ(bus.Text(*text), read);
    }
}

} // namespace
