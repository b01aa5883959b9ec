// The texts the front ends add are translated with the library's own: with every
// text of the resource files and catalogs marked, the drawings show them marked.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

const std::filesystem::path resources =
    std::filesystem::path(__FILE__).parent_path() / "../../Dialog/resources";

// Every `key = "text";` of the library's resources as `key = "[[text]]";`.
void WritePseudoTranslation(const TemporaryFolder& folder) {
    const std::regex entry(R"(^(\s*[^/\s][^=]*=\s*")(.*)("\s*;\s*)$)");
    for (const auto& file : std::filesystem::directory_iterator(resources)) {
        std::ifstream in(file.path());
        std::ofstream out(folder / file.path().filename());
        for (std::string line; std::getline(in, line);)
            out << std::regex_replace(line, entry, "$1[[$2]]$3") << "\n";
    }
}

class PseudoTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        WritePseudoTranslation(_folder);
        setenv("VYN_RESOURCE_PATH", _folder.Path().c_str(), 1);
        setenv("VYN_MSGCATALOG_PATH", _folder.Path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VYN_RESOURCE_PATH");
        unsetenv("VYN_MSGCATALOG_PATH");
    }

private:
    TemporaryFolder _folder;
};

struct Drawn {
    const char* name;
    std::vector<std::string> marked;  // texts the front end adds, as translated
    std::vector<std::string> english; // as they would be shown untranslated
};

TEST_F(PseudoTranslation, TheButtonsAndTextsTheFrontEndAddsAreTranslated) {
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

} // namespace
