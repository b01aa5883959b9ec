#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgFile.h"
#include "common/ScopedEnvironment.h"
#include "common/ScriptedDriver.h"
#include "common/StringLists.h"
#include "common/TemporaryFolder.h"

// The user of the folder choosers that the editor displays, on top of a scripted
// driver that may expect other windows too: each chooser expected is answered in
// turn by a directory chosen, the close box, leaving without a choice, or any
// other act, and what the user saw of it is noted.
class FolderChooserUser {
public:
    using Answer = std::function<int(VynDlgFile&)>;
    explicit FolderChooserUser(ScriptedDriver& driver) : _driver(driver) {}

    void Expect(Answer answer);
    void ExpectChoice(const std::string& directory);
    void ExpectClose();
    void ExpectNoChoice();

    struct Seen {
        std::string name;
        std::uint64_t style;
        int filterCount;
        VynDialog* parent;
    };
    const std::vector<Seen>& Displays() const { return _seen; }
    // Whether a chooser displayed so far still exists.
    bool AnyChooserAlive() const;

private:
    ScriptedDriver& _driver;
    std::vector<Seen> _seen;
    std::vector<std::unique_ptr<VynCommandWatch>> _choosers;
};

// An application with a host window holding one directory list editor, message
// catalogs read from the library's own resources only, a scripted modal driver
// and the folder chooser's user on it. Every test ends with no foundation block left alive. Its helpers are
// public so that rows of cases can act through them.
class DirectoryConcatenationTest : public testing::Test {
public:
    DirectoryConcatenationTest();
    ~DirectoryConcatenationTest() override;

    VynDlgSelectorList* PathList() const;
    VynDlgCheckButton* AddButton() const;
    VynDlgPushButton* UpButton() const;
    VynDlgPushButton* DownButton() const;
    VynDlgPushButton* DeleteButton() const;
    VynDlgPushButton* OKButton() const;
    VynDlgPushButton* CancelButton() const;

    // The user adds `directory` through the folder chooser; whether Add could be
    // pressed.
    bool Add(const std::string& directory);
    void Add(const Texts& directories);
    bool Up() const;
    bool Down() const;
    bool Delete() const;
    bool Select(int line) const;
    void SetPath(const char* path) const { editor->SetConcatenatedPath(path); }

    Texts Lines() const;
    int Selected() const; // the first selected line, -1 without one
    std::string Path() const;
    std::string Tooltip() const;
    // "Add Up Down Delete OK" with '-' in place of each that is not usable; the OK
    // button must agree with the dialog's OK sensitivity.
    std::string Usable() const;

    TemporaryFolder folder;
    ScopedEnvironment catalogPath{"VYN_MSGCATALOG_PATH", folder.Path().c_str()};
    ScopedEnvironment language{"LC_ALL", "C"};
    long blocksAtStart;
    VynInteractiveApplication application{"DirectoryConcatenationTest"};
    VynDlgDialog* host;
    VynDlgDirectoryConcatenation* editor;
    ScriptedDriver driver;
    FolderChooserUser chooser{driver};
};
