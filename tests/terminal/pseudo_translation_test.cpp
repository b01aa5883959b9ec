// The texts the front ends add are translated with the library's own: with every
// text of the resource files and catalogs marked, the drawings show them marked.
#include <gtest/gtest.h>

#include "common/PseudoTranslation.h"
#include "support/GalleryTerminal.h"

namespace {

class PseudoTranslated : public ::testing::Test {
private:
    PseudoTranslation _translation;
};

struct Drawn {
    const char* name;
    std::vector<std::string> marked;  // texts the front end adds, as translated
    std::vector<std::string> english; // as they would be shown untranslated
};

TEST_F(PseudoTranslated, TheButtonsAndTextsTheFrontEndAddsAreTranslated) {
    const Drawn drawings[] = {
        {"open",
         {"- [[Open]] -", "[ [[OK]] ]", "[ [[Cancel]] ]", "| [[Files of type:]]", "| [[Name:]]",
          "| [[Enter opens a folder, Backspace goes up]]"},
         {"[ OK ]", "[ Cancel ]", "| Files of type:", "| Enter opens a folder"}},
        {"calendar", {"[ [[OK]] ]", "[ [[Cancel]] ]"}, {"[ OK ]", "[ Cancel ]"}},
    };
    for (const Drawn& drawn : drawings) {
        SCOPED_TRACE(drawn.name);
        const GalleryRun run = RunGallery({"render", drawn.name});
        ASSERT_EQ(run.code, 0) << run.error;
        for (const std::string& text : drawn.marked)
            EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
        for (const std::string& text : drawn.english)
            EXPECT_EQ(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    }
}

// The line of the screen holding `text`, the marked texts taken out: what is left
// unmarked of it.
std::string UnmarkedOfLine(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) return "(no line holds " + text + ")";
    const std::size_t start = screen.rfind('\n', at) + 1; // npos + 1 is 0
    const std::string line = screen.substr(start, screen.find('\n', at) - start);
    std::string unmarked;
    for (std::size_t from = 0; from < line.size();) {
        const std::size_t mark = line.find("[[", from);
        unmarked += line.substr(from, mark - from);
        if (mark == std::string::npos) break;
        const std::size_t end = line.find("]]", mark);
        from = end == std::string::npos ? line.size() : end + 2;
    }
    return unmarked;
}

TEST_F(PseudoTranslated, TheKeyHintLineTheHelpAndTheTooSmallMessageAreTranslated) {
    GalleryTerminal terminal;
    terminal.Start({"calendar"}, 200, 30); // room for the longer line
    ASSERT_TRUE(terminal.WaitFor("[[Tab]] [[next]]")) << terminal.Screen();
    EXPECT_EQ(UnmarkedOfLine(terminal.Screen(), "[[Tab]] [[next]]").find_first_not_of(' '), std::string::npos)
        << terminal.Screen();
    terminal.Keys({"F1"});
    ASSERT_TRUE(terminal.WaitFor("[[Keys]]")) << terminal.Screen();
    EXPECT_TRUE(terminal.WaitFor("[[Tab, Shift-Tab")) << terminal.Screen();
    terminal.Keys({"Enter"});
    terminal.Resize(30, 8);
    EXPECT_TRUE(terminal.WaitFor("[[The terminal is too small")) << terminal.Screen();
}

} // namespace
