// The first letters of a name typed in a tree: which row they select, and when a
// pause starts a new name.
#include <gtest/gtest.h>

#include "VynDlgInteraction.h"
#include "VynDlgTreeView.h"
#include "common/NamedRows.h"

namespace {

using NamedRows::PrintTo;

// The rows of a tree, `selected` the selected one (-1 for none).
std::vector<VynDlgTreeRow> rows(std::initializer_list<const char16_t*> texts, int selected) {
    std::vector<VynDlgTreeRow> shown;
    for (const char16_t* text : texts)
        shown.push_back({0, VynDlgTreeRow::NoButton, static_cast<int>(shown.size()) == selected, text});
    return shown;
}

struct TypeAheadRow {
    const char* name;
    int selected;
    std::u16string typed;
    int row;
};

// Rows: Alpha, beta, Bravo, beta (a second folder of that name, deeper).
const TypeAheadRow kTypeAheadRows[] = {
    {"FromNoSelectionTheFirstThatStartsSo", -1, u"b", 1},
    {"WhateverTheCase", -1, u"BR", 2},
    {"ALetterLooksPastTheSelectedRow", 1, u"b", 2},
    {"AndGoesRoundFromTheTop", 3, u"a", 0},
    {"ToTheSelectedRowWhenNoOtherStartsSo", 0, u"a", 0},
    {"ALongerRunMayStillNameTheSelectedRow", 1, u"be", 1},
    {"ALongerRunLooksOnWhenItNoLongerDoes", 1, u"br", 2},
    {"NoRowStartsSo", 1, u"x", -1},
    {"ARunLongerThanEveryName", -1, u"alphabet", -1},
};

class TypeAhead : public ::testing::TestWithParam<TypeAheadRow> {};

TEST_P(TypeAhead, SelectsTheNextRowThatStartsWithTheLetters) {
    EXPECT_EQ(VynDlgTypeAheadRow(rows({u"Alpha", u"beta", u"Bravo", u"beta"}, GetParam().selected),
                                 GetParam().typed),
              GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Rows, TypeAhead, ::testing::ValuesIn(kTypeAheadRows), NamedRows::RowName());

TEST(TypedRun, AddsUpWithinASecondAndStartsAfreshAfterAPause) {
    using namespace std::chrono_literals;
    VynDlgTypedRun run;
    const VynDlgTypedRun::Clock::time_point start{};
    EXPECT_EQ(run.Add(u'b', start + 10s), u"b");
    EXPECT_EQ(run.Add(u'r', start + 10s + 900ms), u"br");
    EXPECT_EQ(run.Add(u'a', start + 11s + 800ms), u"bra");
    EXPECT_EQ(run.Add(u'x', start + 12s + 900ms), u"x");
}

} // namespace
