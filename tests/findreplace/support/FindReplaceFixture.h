#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/ScopedEnvironment.h"
#include "l_VynDlgFindAndReplace.h"

// Editor styles the dialog looks at.
constexpr std::uint64_t kMultiLine = 0x40000000; // required: without it nothing is built
constexpr std::uint64_t kLines = 0x80000;        // Go To page and search-range rows
constexpr std::uint64_t kNoReplace = 0x4000000;  // Replace page empty and insensitive
constexpr std::uint64_t kFullEditor = kMultiLine | kLines;

// Caller styles choosing the first page.
constexpr std::uint64_t kFirstFind = 0x800000;
constexpr std::uint64_t kFirstReplace = 0x1000000;
constexpr std::uint64_t kFirstGoto = 0x2000000;

// What every find-and-replace test needs: an application, a host window holding
// the application's editor, and the find dialog made on that editor. Mix it into a
// GoogleTest fixture (see FindReplaceTest); it cleans up after itself, recorder
// and environment included.
//
//   MakeEditor(kFullEditor, "ab\r\ncde\r\nf");
//   Editor()->SetSelection(4, 7);       // what the user selected before opening
//   OpenDialog();                      // made and built, Find page first
//   VynUser::Press(Find<VynDlgPushButton>("pageFind/next"));
class FindReplaceFixture {
public:
    FindReplaceFixture();
    ~FindReplaceFixture();
    FindReplaceFixture(const FindReplaceFixture&) = delete;
    FindReplaceFixture& operator=(const FindReplaceFixture&) = delete;

    // The application's editor, a child of the host window; replaces an earlier one.
    VynDlgEditor* MakeEditor(std::uint64_t style, const char* text);
    // Chooses the layout of dialogs made from now on: extended when `on` (the
    // environment variable "VynDlgFindAndReplaceNew" set), classic otherwise.
    void UseExtendedLayout(bool on);
    // Makes the find dialog on the editor with the caller's `style` and builds it.
    VynDlgFindAndReplace* OpenDialog(std::uint64_t style = 0);
    // One turn of the application loop: idle handlers, then delayed destructions
    // (a closed dialog goes away here).
    void RunLoop() { _application.RunLoopStep(); }

    VynInteractiveApplication& Application() { return _application; }
    VynDlgDialog* Host() { return _host; }
    VynDlgEditor* Editor() { return _editor; }
    VynDlgFindAndReplace* Dialog() { return DialogAlive() ? _dialog : nullptr; }
    l_VynDlgFindAndReplace* Letter();
    // Whether the dialog is still alive (not yet destroyed after its closing).
    bool DialogAlive() const;

    // A widget of the dialog by its name path ("pageFind/next"); null when absent.
    template <class W> W* Find(const char* namePath) {
        return DialogAlive() ? VynDlgFind<W>(_dialog, namePath) : nullptr;
    }
    // The text of an editor of the dialog, or "<none>" when there is no such editor.
    std::string Text(const char* namePath);
    // The integer shown by an integer field of the dialog (-999 when absent).
    int Number(const char* namePath);

private:
    VynInteractiveApplication _application{"FindReplaceTest"};
    VynDlgDialog* _host = nullptr;
    VynDlgEditor* _editor = nullptr;
    VynDlgFindAndReplace* _dialog = nullptr;
    std::unique_ptr<VynCommandWatch> _dialogWatch;
    ScopedEnvironment _layoutVariable{"VynDlgFindAndReplaceNew", nullptr}; // classic layout first

public:
    // Makes the find dialog on the editor with the caller's `style` without building
    // it, as an application does before the dialog is first shown.
    VynDlgFindAndReplace* MakeDialog(std::uint64_t style = 0);
};

class FindReplaceTest : public ::testing::Test, public FindReplaceFixture {};
