/*
 * Checks a list of texts whose positions run from 1 to Size(). ListOf fills a list through Append,
 * the test changes or queries it, and Contents copies the result into plain strings that can be
 * compared as a whole. Misses are told by return values: Locate and RemoveValue give 0, and an
 * index outside the range gives an empty text. Each test builds its own list, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VynListValVynUnicodeString.h"

namespace {

VynListValVynUnicodeString ListOf(const std::vector<const char*>& values) {
    VynListValVynUnicodeString list;
    for (const char* value : values)
        list.Append(value);
    return list;
}

// Copies each text out, so the result stays valid when the list changes afterwards. The loop
// includes Size() itself because positions start at 1.
std::vector<std::string> Contents(const VynListValVynUnicodeString& list) {
    std::vector<std::string> values;
    for (int position = 1; position <= list.Size(); ++position)
        values.emplace_back(list[position].ConvertToChar());
    return values;
}

using Values = std::vector<std::string>;

TEST(List, PositionsCountFromOne) {
    const VynListValVynUnicodeString list = ListOf({"a", "b", "c"});
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1], "a");
    EXPECT_EQ(list[3], "c");
}

TEST(List, OutOfRangeAccessGivesEmptyScratchValue) {
    VynListValVynUnicodeString list = ListOf({"a", "b"});
    for (int position : {0, 3, -1}) {
        EXPECT_TRUE(list[position].IsEmpty()) << position;
        // This write must land in a scratch text outside the list. The read after it expects an
        // empty text again, so the scratch has to be cleared on each access rather than keep
        // "written".
        list[position] = VynUnicodeString("written");
        EXPECT_TRUE(list[position].IsEmpty()) << position;
        const VynListValVynUnicodeString& constant = list;
        EXPECT_TRUE(constant[position].IsEmpty()) << position;
    }
    EXPECT_EQ(Contents(list), (Values{"a", "b"}));
}

TEST(List, ElementIsWritableInPlace) {
    VynListValVynUnicodeString list = ListOf({"a", "b"});
    list[2].Append("c");
    EXPECT_EQ(Contents(list), (Values{"a", "bc"}));
}

TEST(List, StoredValueIsUnaffectedByLaterChangesOfItsSource) {
    VynUnicodeString source("dir");
    VynListValVynUnicodeString list;
    list.Append(source);
    source.Append("/sub");
    EXPECT_EQ(list[1], "dir");
}

struct LocateRow {
    const char* value;
    int start;
    int expected;
};

TEST(List, LocateFindsFromStartOrGivesZero) {
    const VynListValVynUnicodeString list = ListOf({"x", "y", "x"});
    // A start below 1 acts as 1, and a start past the end finds nothing. With x, y, x, looking for
    // "x" from 2 passes over position 1 and gives 3, while from 4 it gives 0. Case counts, so "X"
    // is absent.
    const LocateRow rows[] = {
        {"x", 1, 1}, {"x", 2, 3}, {"y", 1, 2},  {"y", 3, 0}, {"z", 1, 0},
        {"x", 4, 0}, {"x", 0, 1}, {"x", -7, 1}, {"X", 1, 0},
    };
    for (const LocateRow& row : rows)
        EXPECT_EQ(list.Locate(row.value, row.start), row.expected) << row.value << " from " << row.start;
    EXPECT_EQ(list.Locate("y"), 2);
}

TEST(List, RemoveValueRemovesFirstEqualEntry) {
    VynListValVynUnicodeString list = ListOf({"a", "b", "a"});
    EXPECT_EQ(list.RemoveValue("a"), 1);
    EXPECT_EQ(Contents(list), (Values{"b", "a"}));
    EXPECT_EQ(list.RemoveValue("zzz"), 0);
    EXPECT_EQ(Contents(list), (Values{"b", "a"}));
}

TEST(List, RemovePositionIgnoresOutOfRange) {
    VynListValVynUnicodeString list = ListOf({"a", "b", "c"});
    list.RemovePosition(0);
    list.RemovePosition(4);
    list.RemovePosition(-1);
    EXPECT_EQ(Contents(list), (Values{"a", "b", "c"}));
    list.RemovePosition(2);
    EXPECT_EQ(Contents(list), (Values{"a", "c"}));
    // Later entries move down after a removal: "c" went from position 3 to 2, so the same call now
    // removes it.
    list.RemovePosition(2);
    EXPECT_EQ(Contents(list), (Values{"a"}));
}

TEST(List, RemoveAllEmptiesTheList) {
    VynListValVynUnicodeString list = ListOf({"a", "b"});
    list.RemoveAll();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_TRUE(list[1].IsEmpty());
}

TEST(List, RemoveDuplicatesKeepsFirstOfEqualEntriesInOrder) {
    // The empty text counts as a value like the others and is kept once, and "B" differs from "b".
    // Of the eight entries, five remain.
    VynListValVynUnicodeString list = ListOf({"b", "a", "b", "", "c", "a", "", "B"});
    list.RemoveDuplicates();
    EXPECT_EQ(Contents(list), (Values{"b", "a", "", "c", "B"}));
}

// A quadratic removal would compare about 10^10 pairs here.
TEST(List, RemoveDuplicatesScalesToLargeLists) {
    VynListValVynUnicodeString list;
    // The second round appends the same 100,000 numbers again, so exactly half of the 200,000
    // entries are duplicates.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100'000; ++i)
            list.Append(VynUnicodeString().BuildFromNum(i));
    }
    list.RemoveDuplicates();
    ASSERT_EQ(list.Size(), 100'000);
    EXPECT_EQ(list[1], "0");
    EXPECT_EQ(list[100'000], "99999");
}

} // namespace
