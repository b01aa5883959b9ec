#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "VynTextSearch.h"
#include "support/ToolkitFixture.h"

namespace {

// The editor's text as its lines and units read it, without asking for the whole.
std::u16string readByLines(const VynDlgEditor& editor) {
    std::u16string text;
    for (int line = 0; line < editor.GetLineCount(); ++line) {
        if (line > 0) text += u"\r\n";
        VynUnicodeString units;
        editor.GetLine(units, line);
        text += units.View();
        EXPECT_EQ(editor.GetLineStart(line) + editor.GetLineLength(line), static_cast<int>(text.size()));
    }
    return text;
}

std::u16string breakyUnits(std::mt19937& random, int maxLength) {
    static constexpr char16_t units[] = {u'a', u'b', u'\r', u'\n', u'é'};
    std::u16string text(std::uniform_int_distribution<int>(0, maxLength)(random), u'a');
    for (char16_t& unit : text)
        unit = units[random() % 5];
    return text;
}

// The text with "\n" or "\r" alone made "\r\n", as the editor keeps it.
std::u16string withCrLf(const std::u16string& text) {
    std::u16string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        lines += text[i] == u'\r' || text[i] == u'\n' ? u"\r\n" : std::u16string(1, text[i]);
    }
    return lines;
}

// `lines` lines of a sentence, each with its break.
std::u16string sentences(int lines) {
    std::u16string text;
    for (int line = 0; line < lines; ++line)
        text += u"the quick brown fox jumps over the lazy dog\r\n";
    return text;
}

} // namespace

// Edits near one another and far apart, with and without breaks, read back only by
// lines and units between them (the gap and the lines' shift stay open), agree with
// the same edits made on a plain string; undone from the journal, the text comes back.
TEST_F(ToolkitTest, EditsReadByLinesAndUnitsAgreeWithAPlainText) {
    auto& editor = *Find<VynDlgEditor>("text");
    std::mt19937 random(3);
    for (int round = 0; round < 40; ++round) {
        std::u16string model = withCrLf(breakyUnits(random, 200));
        editor.SetText(VynUnicodeString(std::u16string_view(model)), 0);
        const unsigned revision = editor.GetRevision();
        std::vector<std::u16string> before;
        int caret = static_cast<int>(model.size()) / 2;
        for (int key = 0; key < 60; ++key) {
            const int size = static_cast<int>(model.size());
            caret = random() % 8 ? std::clamp(caret + static_cast<int>(random() % 7) - 3, 0, size)
                                 : static_cast<int>(random() % (size + 1));
            const int end = std::min(size, caret + static_cast<int>(random() % 3));
            const std::u16string inserted =
                random() % 4 ? std::u16string(random() % 3, u'x') : breakyUnits(random, 3);
            before.push_back(model);
            model = withCrLf(model.substr(0, caret) + inserted + model.substr(end));
            editor.ReplaceText(caret, end, VynUnicodeString(std::u16string_view(inserted)), 0);
            ASSERT_EQ(editor.GetTextLength(), static_cast<int>(model.size())) << round << " " << key;
            ASSERT_EQ(readByLines(editor), model) << round << " " << key;
            const int from = static_cast<int>(random() % (model.size() + 1));
            const int length = static_cast<int>(random() % 9);
            ASSERT_EQ(editor.GetUnits(from, length), std::u16string_view(model).substr(from, length));
            const long breaksBefore = std::count(model.begin(), model.begin() + from, u'\n');
            ASSERT_EQ(editor.GetLineIndex(from), model.empty() ? -1 : breaksBefore);
        }
        ASSERT_EQ(std::u16string(editor.GetText().View()), model) << round;
        std::vector<const VynDlgEditorChange*> changes;
        ASSERT_TRUE(editor.GetChangesSince(revision, changes));
        std::vector<VynDlgEditorChange> undo;
        for (const VynDlgEditorChange* change : changes)
            undo.push_back(*change);
        for (auto change = undo.rbegin(); change != undo.rend(); ++change) {
            editor.ReplaceRanges(change->Inverse(), change->removed.View(), 0);
            ASSERT_EQ(readByLines(editor), before.back()) << round;
            before.pop_back();
        }
    }
}

// A key costs what it changes: typing and erasing at the caret in the middle of a
// large text moves a few units each, not the text after the caret.
TEST_F(ToolkitTest, AKeyInALargeTextMovesAFewUnits) {
    auto& editor = *Find<VynDlgEditor>("text");
    editor.SetText(VynUnicodeString(sentences(100'000)), 0);
    const int middle = editor.GetLineStart(editor.GetLineCount() / 2);
    editor.ReplaceText(middle, middle, "x", 0); // the first key opens the gap
    const long opened = editor.GetUnitsMoved();
    constexpr int keys = 2000;
    int caret = middle + 1;
    for (int key = 0; key < keys; ++key) {
        if (key % 3 == 2) { // Backspace
            editor.ReplaceText(caret - 1, caret, "", 0);
            --caret;
        } else {
            editor.ReplaceText(caret, caret, "y", 0);
            ++caret;
        }
        VynUnicodeString line;
        editor.GetLine(line, editor.GetLineIndex(caret)); // as a view draws it
    }
    EXPECT_LE(editor.GetUnitsMoved() - opened, 4L * keys);
    EXPECT_EQ(editor.GetLineStart(editor.GetLineCount() - 1),
              editor.GetTextLength()); // the empty line after the last break
}

// Enter and Backspace over a break in the middle of a large text cost the line
// they add or remove: neither the text nor the line index after the caret moves.
// A paste of more lines than the index has room for grows it once; lines and
// positions then still read as in the text.
TEST_F(ToolkitTest, ABreakInALargeTextMovesAFewLineStarts) {
    auto& editor = *Find<VynDlgEditor>("text");
    constexpr int lines = 200'000;
    editor.SetText(VynUnicodeString(sentences(lines)), 0);
    const int middle = editor.GetLineStart(lines / 2);
    editor.ReplaceText(middle, middle, "\n", 0); // the first break opens both gaps
    const long units = editor.GetUnitsMoved(), starts = editor.GetLineStartsMoved();
    constexpr int keys = 3000;
    int caret = middle + 2;
    for (int key = 0; key < keys; ++key) {
        if (key % 3 == 2) { // Backspace over the break before the caret
            editor.ReplaceText(caret - 2, caret, "", 0);
            caret -= 2;
        } else { // Enter
            editor.ReplaceText(caret, caret, "\n", 0);
            caret += 2;
        }
        ASSERT_EQ(editor.GetLineStart(editor.GetLineIndex(caret)), caret) << key;
    }
    EXPECT_LE(editor.GetUnitsMoved() - units, 4L * keys);
    EXPECT_LE(editor.GetLineStartsMoved() - starts, 2L * keys);
    EXPECT_EQ(editor.GetLineCount(), lines + 2 + keys / 3);

    std::u16string pasted;
    for (int i = 0; i < 10'000; ++i)
        pasted += u"pasted\n";
    editor.ReplaceText(caret, caret, VynUnicodeString(std::move(pasted)), 0);
    const std::u16string model(editor.GetText().View());
    std::vector<int> expected{0};
    for (std::size_t at = model.find(u'\n'); at != std::u16string::npos; at = model.find(u'\n', at + 1))
        expected.push_back(static_cast<int>(at) + 1);
    ASSERT_EQ(editor.GetLineCount(), static_cast<int>(expected.size()));
    for (int index = 1; index < editor.GetLineCount(); ++index) {
        ASSERT_EQ(editor.GetLineStart(index), expected[index]) << index;
        ASSERT_EQ(editor.GetLineIndex(expected[index]), index);
        ASSERT_EQ(editor.GetLineIndex(expected[index] - 1), index - 1); // its break
    }
}

namespace {

// `text` with every occurrence of `what` in [start, end) replaced by `with`, left
// to right, the search going on after each.
std::u16string replacedIn(const std::u16string& text, int start, int end, std::u16string_view what,
                          std::u16string_view with) {
    const std::u16string region = text.substr(start, end - start);
    std::u16string replaced;
    std::size_t copied = 0;
    for (std::size_t at = region.find(what); at != std::u16string::npos; at = region.find(what, copied)) {
        replaced.append(region, copied, at - copied).append(with);
        copied = at + what.size();
    }
    return text.substr(0, start) + replaced + region.substr(copied) + text.substr(end);
}

// The position after the break that ends line `index` - 1 of `text`.
int lineStartIn(const std::u16string& text, int index) {
    std::size_t start = 0;
    for (int line = 0; line < index; ++line)
        start = text.find(u"\r\n", start) + 2;
    return static_cast<int>(start);
}

// The journal's last change, kept apart from the editor.
VynDlgEditorChange lastChange(const VynDlgEditor& editor) {
    std::vector<const VynDlgEditorChange*> changes;
    EXPECT_TRUE(editor.GetChangesSince(editor.GetRevision() - 1, changes));
    return changes.empty() ? VynDlgEditorChange() : *changes.back();
}

} // namespace

// Replace all over a range, the gap before it, after it or inside an occurrence,
// gives what a plain string gives, replacements shorter, as long and longer, and
// lines and units read as in the text. Undone from the journal with the gap
// anywhere, inside a replacement too, the text comes back.
TEST_F(ToolkitTest, ReplaceAllAroundTheGapAgreesWithAPlainText) {
    auto& editor = *Find<VynDlgEditor>("text");
    std::mt19937 random(9);
    const std::u16string_view replacements[] = {u"", u"x", u"yz", u"xyz"};
    const VynTextSearch search(u"ab", false);
    auto anywhere = [&](std::size_t size) { return static_cast<int>(random() % (size + 1)); };
    for (int round = 0; round < 400; ++round) {
        std::u16string model = withCrLf(breakyUnits(random, 120));
        editor.SetText(VynUnicodeString(std::u16string_view(model)), 0);
        const int caret = anywhere(model.size());
        editor.ReplaceText(caret, caret, "a", 0); // the gap after it, before a "b" maybe
        model = withCrLf(model.substr(0, caret) + u"a" + model.substr(caret));
        int from = anywhere(model.size()), to = anywhere(model.size());
        if (from > to) std::swap(from, to);
        const std::u16string_view with = replacements[random() % 4];
        const std::u16string before = model;
        model = replacedIn(model, from, to, u"ab", with);
        editor.ReplaceAll(search, VynUnicodeString(with), from, to, 0);
        ASSERT_EQ(readByLines(editor), model) << round;
        const int at = anywhere(model.size());
        ASSERT_EQ(editor.GetUnits(at, 3), std::u16string_view(model).substr(at, 3)) << round;

        const VynDlgEditorChange replaced = lastChange(editor);
        int gap = anywhere(model.size());
        if (gap > 0 && model[gap - 1] == u'\r') --gap; // not inside a break
        editor.ReplaceText(gap, gap, "a", 0);          // the gap moved there, the text as it was
        editor.ReplaceText(gap, gap + 1, "", 0);
        ASSERT_EQ(readByLines(editor), model) << round;
        editor.ReplaceRanges(replaced.Inverse(), replaced.removed.View(), 0);
        ASSERT_EQ(readByLines(editor), before) << round;
        ASSERT_EQ(std::u16string(editor.GetText().View()), before) << round;
    }
}

// Replace all over a few lines near the last edit of a large text costs those lines
// and their distance from it, not the text after them, whether the replacement is
// as long, longer or shorter; undoing the three costs as little.
TEST_F(ToolkitTest, ReplaceAllOverAFewLinesOfALargeTextMovesAFewUnits) {
    auto& editor = *Find<VynDlgEditor>("text");
    constexpr int lines = 100'000, first = lines / 2 + 10, count = 10;
    std::u16string model = sentences(lines);
    editor.SetText(VynUnicodeString(std::u16string_view(model)), 0);
    const int middle = editor.GetLineStart(lines / 2);
    editor.ReplaceText(middle, middle, "x", 0); // a key there opens the gap
    model.insert(middle, u"x");
    const long opened = editor.GetUnitsMoved();
    std::vector<VynDlgEditorChange> changes;
    const std::u16string original = model;
    const std::pair<std::u16string_view, std::u16string_view> replacements[] = {
        {u"fox", u"cat"}, {u"cat", u"wolf"}, {u"wolf", u"ox"}};
    for (const auto& [what, with] : replacements) {
        const int from = editor.GetLineStart(first), to = editor.GetLineStart(first + count) - 2;
        ASSERT_EQ(editor.ReplaceAll(VynTextSearch(what, false), VynUnicodeString(with), from, to, 0), count);
        model = replacedIn(model, from, to, what, with);
        changes.push_back(lastChange(editor));
        for (const int index : {first + 1, first + count, lines - 1})
            ASSERT_EQ(editor.GetLineStart(index), lineStartIn(model, index)) << index;
    }
    const long range = editor.GetLineStart(first + count) - middle;
    EXPECT_LE(editor.GetUnitsMoved() - opened, 6 * range);
    const long replaced = editor.GetUnitsMoved();
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        editor.ReplaceRanges(change->Inverse(), change->removed.View(), 0);
    EXPECT_LE(editor.GetUnitsMoved() - replaced, 6 * range);
    EXPECT_EQ(std::u16string(editor.GetText().View()), original);
}
