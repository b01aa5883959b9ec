// A message longer than the terminal is wide is wrapped inside its box, at blanks
// where it has them, and stays readable whole at 80 x 24 and after the terminal
// narrows: the not-found message of a long search, the refusal of a save, the
// question before one.
#include <algorithm>
#include <chrono>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/GalleryTerminal.h"
#include "support/ScreenCells.h"

namespace {

using NamedRows::PrintTo;
constexpr int nobody = 65534;
// Longer than any line of the box: it is cut where a line is full.
const std::string longWord(90, 'w');
const std::string longName = "minutes-of-the-committee-meeting-on-the-long-term-storage-plan.txt";

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The message lines of the box titled `title` on `screen`: what stands inside its
// sides, above its rule. Empty when no whole box is there (a terminal that was
// just resized still shows the old one, cut).
std::vector<std::string> messageLines(const std::string& screen, const std::string& title) {
    const std::vector<ScreenRow> rows = ScreenCells(screen);
    const std::string top = "\u250C\u2500 " + title + " ";
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string row = CellsText(rows[y], 0, rows[y].size());
        const std::size_t left = row.find(top);
        if (left == std::string::npos) continue;
        const std::size_t x = CellsOf(row.substr(0, left)).size();
        std::size_t right = x + 1;
        while (right < rows[y].size() && rows[y][right] != "\u2510")
            ++right;
        std::vector<std::string> lines;
        std::size_t below = y + 1;
        for (; below < rows.size() && rows[below].size() > right && rows[below][x] == "\u2502"; ++below)
            lines.push_back(trimmed(CellsText(rows[below], x + 2, right - 1)));
        const bool whole = right < rows[y].size() && below < rows.size() && rows[below].size() > x &&
                           rows[below][x] == "\u251C";
        return whole ? lines : std::vector<std::string>{};
    }
    return {};
}

std::string withoutBlanks(const std::string& text) {
    std::string kept;
    for (char ch : text)
        if (ch != ' ') kept += ch;
    return kept;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The lines hold the whole message in order, broken only at its blanks but for
// the word too long for any line; none is blank.
void ExpectReadable(const std::vector<std::string>& lines, const std::string& message, int width) {
    ASSERT_FALSE(lines.empty());
    std::string all;
    std::vector<std::string> shownWords;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(static_cast<int>(CellsOf(line).size()), width - 4) << line;
        all += line;
        for (const std::string& word : wordsOf(line))
            shownWords.push_back(word);
    }
    EXPECT_EQ(withoutBlanks(all), withoutBlanks(message));
    for (const std::string& word : wordsOf(message)) {
        if (static_cast<int>(word.size()) <= width - 4) {
            EXPECT_NE(std::find(shownWords.begin(), shownWords.end(), word), shownWords.end()) << word;
        }
    }
}

// Waits (a few seconds at most) for the box to be drawn again within `width` columns.
bool WaitForBoxWithin(const GalleryTerminal& terminal, const std::string& title, int width) {
    for (int tries = 0; tries < 100; ++tries) {
        const std::vector<std::string> lines = messageLines(terminal.ShownScreen(), title);
        if (!lines.empty() && std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return static_cast<int>(CellsOf(line).size()) <= width - 4;
            }))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct MessageRow {
    const char* name;
    const char* title;
    std::string message;
    void (*show)(GalleryTerminal& terminal, const std::string& message);
};

void searchInVain(GalleryTerminal& terminal, const std::string& message) {
    terminal.Folder().WriteFile("notes.txt", "a fox\n");
    terminal.Start({"find-replace", "notes.txt"}, 80, 24);
    ASSERT_TRUE(terminal.WaitFor("^S Save")) << terminal.Screen();
    terminal.Keys({"C-f"});
    ASSERT_TRUE(terminal.WaitFor("Find what:")) << terminal.Screen();
    const std::string quote = "Cannot find \"";
    terminal.Type(message.substr(quote.size(), message.size() - quote.size() - 1));
    terminal.Keys({"Tab", "Enter"}); // Find Next
}

// A read-only file of another user is refused without a question.
void saveRefused(GalleryTerminal& terminal, const std::string&) {
    terminal.Folder().WriteFile(longName, "a fox\n");
    chmod((terminal.Folder() / longName).c_str(), 0444);
    chmod(terminal.Folder().Path().c_str(), 0777);
    terminal.StartAs(nobody, nobody, {"find-replace", longName});
    ASSERT_TRUE(terminal.WaitFor("^S Save")) << terminal.Screen();
    terminal.Resize(80, 24);
    terminal.Keys({"C-s"});
}

// Saving the user's own read-only file asks first.
void saveAsked(GalleryTerminal& terminal, const std::string&) {
    terminal.Folder().WriteFile(longName, "a fox\n");
    chmod((terminal.Folder() / longName).c_str(), 0444);
    terminal.Start({"find-replace", longName}, 80, 24);
    ASSERT_TRUE(terminal.WaitFor("^S Save")) << terminal.Screen();
    terminal.Keys({"C-s"});
}

const MessageRow kMessages[] = {
    {"NotFound", "Find",
     "Cannot find \"a rather long phrase that is found nowhere in this small file of one line, then " +
         longWord + " and a short end\"",
     searchInVain},
    {"SaveRefused", "Save", longName + ": is read-only: it cannot be saved", saveRefused},
    {"SaveQuestion", "Save", longName + " is read-only. Save it anyway?", saveAsked},
};

class MessageWrap : public ::testing::TestWithParam<MessageRow> {};

TEST_P(MessageWrap, TheWholeMessageIsReadAtEightyColumnsAndAfterTheTerminalNarrows) {
    GalleryTerminal terminal;
    GetParam().show(terminal, GetParam().message);
    ASSERT_TRUE(WaitForBoxWithin(terminal, GetParam().title, 80)) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("too small"), std::string::npos) << terminal.Screen();
    ExpectReadable(messageLines(terminal.ShownScreen(), GetParam().title), GetParam().message, 80);

    terminal.Resize(70, 24); // the windows below still fit
    ASSERT_TRUE(WaitForBoxWithin(terminal, GetParam().title, 70)) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("too small"), std::string::npos) << terminal.Screen();
    ExpectReadable(messageLines(terminal.ShownScreen(), GetParam().title), GetParam().message, 70);

    terminal.Keys({"Enter"});
    ASSERT_TRUE(terminal.WaitFor("^S Save")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("[ OK ]"), std::string::npos) << terminal.Screen();
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageWrap, ::testing::ValuesIn(kMessages), NamedRows::RowName());

} // namespace
