/*
 * Finds panel dialogs and their widgets for the login tests, answers them as a user would, and
 * checks that a test leaves nothing behind. The constructor notes the live block count and the
 * destructor compares against it. The lookups give null when nothing matches.
 */
#include "LoginFixture.h"

int PressOK(VynDlgWindow& window) {
    return VynUser::Press(dynamic_cast<VynDlgDialog&>(window).GetOKButton());
}

int PressCancel(VynDlgWindow& window) {
    return VynUser::Press(dynamic_cast<VynDlgDialog&>(window).GetCancelButton());
}

// `_application` is declared before `_blocksAtStart`, so its own blocks are already counted here.
LoginTest::LoginTest() : _blocksAtStart(VynLiveBlockCount()) {}

LoginTest::~LoginTest() {
    // Must come first, or a dialog merely waiting for its destruction would count as left alive.
    VynCommand::RunDelayedDestructions();
    EXPECT_TRUE(PanelDialogs().empty()) << "a panel dialog outlived every panel";
    EXPECT_EQ(VynLiveBlockCount(), _blocksAtStart) << "foundation blocks left alive";
}

std::vector<VynDlgDialog*> LoginTest::PanelDialogs() {
    std::vector<VynDlgDialog*> dialogs;
    for (VynCommand* command : _application.GetChildren())
        if (auto* document = dynamic_cast<VynDlgDocument*>(command))
            if (auto* dialog = VynDlgFind<VynDlgDialog>(document, panelDialogName)) dialogs.push_back(dialog);
    return dialogs;
}

VynDlgDialog* LoginTest::PanelDialog() {
    const std::vector<VynDlgDialog*> dialogs = PanelDialogs();
    return dialogs.empty() ? nullptr : dialogs.back();
}

std::string Cell(const VynDialog* widget) {
    const VynDlgGridConstraints& grid = widget->GetGridConstraints();
    if (!grid.IsSet()) return "-";
    return std::to_string(grid.row) + "," + std::to_string(grid.column) + "," +
           std::to_string(grid.columnSpan);
}

VynDlgEditor* LineEditor(VynDialog& dialog, int line) {
    // Plain and masked editors share this name.
    const std::vector<VynDlgEditor*> editors = All<VynDlgEditor>(&dialog, "VynDlgPassword");
    return line >= 0 && line < static_cast<int>(editors.size()) ? editors[line] : nullptr;
}
