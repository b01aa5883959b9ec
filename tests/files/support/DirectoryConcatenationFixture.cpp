/*
 * Plays the user of the directory list editor and gives tests short commands and plain values in
 * place of widgets. FolderChooserUser queues answers for the folder choosers that the editor opens
 * and notes how each one looked. DirectoryConcatenationTest builds the editor on a host dialog,
 * finds its widgets by path and operates them. An answer has to be queued before the action that
 * opens the chooser. The fixture also compares the number of live foundation blocks at its start
 * and end, so blocks left over fail the test.
 */
#include "DirectoryConcatenationFixture.h"

#include "VynDlgStdFile.h"
#include "VynDlgUser.h"
#include "VynMsgCatalog.h"

// The handler runs later, when the chooser is displayed, and holds a pointer to this object, which
// therefore has to stay in place until then.
void FolderChooserUser::Expect(Answer answer) {
    _driver.Expect("FolderSelectionBox", [this, answer = std::move(answer)](VynDlgWindow& window) {
        auto* dialog = dynamic_cast<VynDlgFile*>(&window);
        if (!dialog) {
            ADD_FAILURE() << "the folder chooser is not a file dialog";
            return static_cast<int>(VynDlgResultCancel);
        }
        // Noted before the answer is given, because answering may close the chooser.
        _seen.push_back(
            {window.GetName().Std(), window.GetStyle(), dialog->GetFilterCount(), window.GetParentWidget()});
        // Held by pointer, so that a watch keeps its address when the vector grows.
        _choosers.push_back(std::make_unique<VynCommandWatch>(dialog));
        return answer(*dialog);
    });
}

void FolderChooserUser::ExpectChoice(const std::string& directory) {
    // The directory is captured by value, since the answer runs after this call has returned.
    Expect([directory](VynDlgFile& dialog) { return VynUser::ChooseDirectory(&dialog, directory.c_str()); });
}

void FolderChooserUser::ExpectClose() {
    Expect([](VynDlgFile& dialog) {
        VynUser::Close(&dialog);
        return static_cast<int>(VynDlgResultCancel);
    });
}

void FolderChooserUser::ExpectNoChoice() {
    // Cancels without touching the window, where ExpectClose closes it first.
    Expect([](VynDlgFile&) { return static_cast<int>(VynDlgResultCancel); });
}

// Looks at the choosers seen so far and not just the last, so one kept too long is still found
// later.
bool FolderChooserUser::AnyChooserAlive() const {
    for (const auto& watch : _choosers)
        if (watch->IsAlive()) return true;
    return false;
}

namespace {

// The live blocks once the first folder chooser has made the file dialogs' shared
// notification, which lives until the process ends.
long blocksBesideTheSharedNotification() {
    VynDlgStdFile first(nullptr, "first", 0);
    return VynLiveBlockCount();
}

} // namespace

// The blocks are counted before the host and the editor are made, so whatever these two leave
// behind shows up as a difference at the end.
DirectoryConcatenationTest::DirectoryConcatenationTest()
    : blocksAtStart(blocksBesideTheSharedNotification()) {
    VynMsgCatalog::ClearCache();
    host = new VynDlgDialog(&application, "host", 0);
    editor = new VynDlgDirectoryConcatenation(host, "directories", 0);
}

DirectoryConcatenationTest::~DirectoryConcatenationTest() {
    delete host; // with the editor on it
    // Deletion may be put off until this call, so counting earlier could find blocks that are only
    // waiting to go.
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), blocksAtStart) << "foundation blocks left alive";
    VynMsgCatalog::ClearCache();
}

// This and the other widget getters search from the editor on each call and keep no pointer.
VynDlgSelectorList* DirectoryConcatenationTest::PathList() const {
    return VynDlgFind<VynDlgSelectorList>(editor, "global/PathList");
}
VynDlgCheckButton* DirectoryConcatenationTest::AddButton() const {
    return VynDlgFind<VynDlgCheckButton>(editor, "ButtonsFrame/AddButton");
}
VynDlgPushButton* DirectoryConcatenationTest::UpButton() const {
    return VynDlgFind<VynDlgPushButton>(editor, "ButtonsFrame/UpButton");
}
VynDlgPushButton* DirectoryConcatenationTest::DownButton() const {
    return VynDlgFind<VynDlgPushButton>(editor, "ButtonsFrame/DownButton");
}
VynDlgPushButton* DirectoryConcatenationTest::DeleteButton() const {
    return VynDlgFind<VynDlgPushButton>(editor, "ButtonsFrame/DeleteButton");
}

VynDlgPushButton* DirectoryConcatenationTest::OKButton() const {
    return VynDlgFind<VynDlgPushButton>(editor, "buttonBar/ok");
}
VynDlgPushButton* DirectoryConcatenationTest::CancelButton() const {
    return VynDlgFind<VynDlgPushButton>(editor, "buttonBar/cancel");
}

bool DirectoryConcatenationTest::Add(const std::string& directory) {
    // Queued first, because the toggle opens the chooser and needs its answer before it returns.
    chooser.ExpectChoice(directory);
    return VynUser::Toggle(AddButton()) == 1;
}

void DirectoryConcatenationTest::Add(const Texts& directories) {
    // A fatal assertion returns from this function only, so the remaining directories are skipped
    // but the calling test goes on.
    for (const std::string& directory : directories)
        ASSERT_TRUE(Add(directory)) << directory;
}

bool DirectoryConcatenationTest::Up() const { return VynUser::Press(UpButton()) == 1; }
bool DirectoryConcatenationTest::Down() const { return VynUser::Press(DownButton()) == 1; }
bool DirectoryConcatenationTest::Delete() const { return VynUser::Press(DeleteButton()) == 1; }
bool DirectoryConcatenationTest::Select(int line) const { return VynUser::SelectLine(PathList(), line) == 1; }

Texts DirectoryConcatenationTest::Lines() const {
    Texts lines;
    for (int line = 0; line < PathList()->GetLineCount(); ++line) {
        VynUnicodeString text;
        PathList()->GetLine(text, line);
        lines.push_back(text.ConvertToChar());
    }
    return lines;
}

int DirectoryConcatenationTest::Selected() const {
    int line = -1;
    // There is room for one line, and -1 stands for anything but exactly one selected line.
    return PathList()->GetSelect(&line, 1) == 1 ? line : -1;
}

std::string DirectoryConcatenationTest::Path() const {
    VynUnicodeString path;
    editor->GetConcatenatedPath(path);
    return path.ConvertToChar();
}

std::string DirectoryConcatenationTest::Tooltip() const { return PathList()->GetShortHelp().ConvertToChar(); }

// Each control keeps its place in the text: with only Add and OK usable the result is "Add - - -
// OK", so one comparison checks all five.
std::string DirectoryConcatenationTest::Usable() const {
    std::string usable;
    const auto word = [&usable](bool isUsable, const char* name) {
        if (!usable.empty()) usable += ' ';
        usable += isUsable ? name : "-";
    };
    word(AddButton()->IsUsable(), "Add");
    word(UpButton()->IsUsable(), "Up");
    word(DownButton()->IsUsable(), "Down");
    word(DeleteButton()->IsUsable(), "Delete");
    const bool ok = OKButton()->IsUsable();
    // Checked on each call, so a test that asks for the usable buttons also checks that the button
    // follows the editor's own setting.
    EXPECT_EQ(ok, editor->GetOKSensitivity() == VynDlgEnable)
        << "the OK button and the OK sensitivity differ";
    word(ok, "OK");
    return usable;
}
