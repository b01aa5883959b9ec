// Alt letters of windows with tab pages: a button that every page has keeps its
// letter on each of them, and no two widgets of a page share one.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgInteraction.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"

namespace {

using NamedRows::PrintTo;

struct LayoutRow {
    const char* name;
    const char* extended; // the environment variable that chooses the layout
};

const LayoutRow kLayouts[] = {{"Classic", nullptr}, {"Extended", "1"}};

class PageMnemonics : public ::testing::TestWithParam<LayoutRow> {
protected:
    ~PageMnemonics() override {
        delete _host;
        VynCommand::RunDelayedDestructions();
    }

    VynInteractiveApplication _application{"MnemonicsTest"};
    VynDlgDialog* _host = new VynDlgDialog(&_application, "host", 0);
};

// Page by page: each face's letter, which a face shown on several pages keeps.
TEST_P(PageMnemonics, SharedButtonsKeepTheirLetterAndAPageHasNoTwin) {
    ScopedEnvironment layout("VynDlgFindAndReplaceNew", GetParam().extended);
    auto* editor = new VynDlgEditor(_host, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
    auto* dialog = new VynDlgFindAndReplace(editor, "findAndReplace", 0);
    dialog->SetVisibility(VynDlgShow);
    auto* tabs = VynDlgFind<VynDlgTabContainer>(dialog, "container");
    ASSERT_TRUE(tabs);
    std::map<std::u16string, char16_t> letterOfFace;
    for (int page = 0; page < tabs->GetPageCount(); ++page) {
        ASSERT_TRUE(VynUser::SelectTab(tabs, page));
        std::set<char16_t> onThisPage;
        for (const VynDlgInteractive& item : VynDlgInteractives(*dialog, VynDlgLayout(*dialog))) {
            if (!item.label) continue;
            const std::u16string face = VynDlgFaceText(*item.label);
            const std::string shown = VynUnicodeString(std::u16string_view(face)).ConvertToChar();
            ASSERT_TRUE(item.mnemonic) << shown << " on page " << page;
            EXPECT_TRUE(onThisPage.insert(item.mnemonic).second) << shown << " on page " << page;
            const auto [known, first] = letterOfFace.emplace(face, item.mnemonic);
            EXPECT_EQ(known->second, item.mnemonic) << shown << " on page " << page;
        }
    }
    EXPECT_EQ(letterOfFace[u"Cancel"], u'c');
}

// The OK and Cancel a front end adds take the letters the window's widgets left.
TEST(AddedMnemonics, OKAndCancelTakeTheirFirstFreeLetters) {
    VynInteractiveApplication application{"MnemonicsTest"};
    auto* window = new VynDlgDialog(&application, "window", 0);
    auto* options = new VynDlgPushButton(window, "options", 0);
    options->SetTitle("Options");
    options->SetGridConstraints(0, 0, 1, 1, 0);
    auto* close = new VynDlgPushButton(window, "close", 0);
    close->SetTitle("Close");
    close->SetGridConstraints(0, 1, 1, 1, 0);
    window->SetVisibility(VynDlgShow);
    const std::vector<VynDlgInteractive> items = VynDlgInteractives(*window, VynDlgLayout(*window));
    const std::vector<VynDlgMnemonic> added = VynDlgAddedMnemonics(items, {u"[ OK ]", u"[ Cancel ]", u"[ ]"});
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].letter, u'k'); // o: Options
    EXPECT_EQ(added[0].index, 3);
    EXPECT_EQ(added[1].letter, u'a'); // c: Close
    EXPECT_EQ(added[2].letter, 0);
    delete window;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PageMnemonics, ::testing::ValuesIn(kLayouts), NamedRows::RowName());

} // namespace
