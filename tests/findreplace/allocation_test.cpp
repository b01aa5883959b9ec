// What Find next costs in memory: a press whose pattern has not changed makes no
// search tables again (they are kept from the press before), so it allocates far
// less than the pattern's size, whatever the direction and options.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "support/FindReplaceFixture.h"

namespace {
std::atomic<long> allocatedBytes{0};
} // namespace

// Every form of new and delete is replaced, so that they all pair malloc with
// free (which GCC cannot tell).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocatedBytes += static_cast<long>(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    if (void* block = operator new(size, std::nothrow)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

template <class Work> long BytesAllocatedBy(Work&& work) {
    const long before = allocatedBytes;
    work();
    return allocatedBytes - before;
}

const std::string longWord = std::string(1999, 'q') + "z";
constexpr int lineLength = 2002; // with its break

class FindAllocationTest : public FindReplaceTest {
protected:
    void SetUp() override {
        UseExtendedLayout(true);
        std::string text;
        for (int line = 0; line < 8; ++line)
            text += longWord + "\r\n";
        MakeEditor(kFullEditor, text.c_str());
        OpenDialog();
    }
};

TEST_F(FindAllocationTest, PressesWithTheSamePatternMakeNoTablesAgain) {
    auto* next = Find<VynDlgPushButton>("pageFind/next");
    ASSERT_EQ(VynUser::Type(Find<VynDlgEditor>("pageFind/findFind"), longWord.c_str()), 1);
    struct Options {
        bool up, matchCase, wholeWord;
    };
    for (const Options options : {Options{false, false, false}, Options{true, false, true},
                                  Options{false, true, true}, Options{true, true, false}}) {
        VynUser::Check(Find<VynDlgRadioButton>(options.up ? "up" : "down"));
        auto* matchCase = Find<VynDlgCheckButton>("pageFind/matchCase");
        auto* matchWord = Find<VynDlgCheckButton>("pageFind/matchWord");
        if ((matchCase->GetState() == 0x40000) != options.matchCase) VynUser::Toggle(matchCase);
        if ((matchWord->GetState() == 0x40000) != options.wholeWord) VynUser::Toggle(matchWord);
        VynUser::Select(Editor(), 4 * lineLength, 4 * lineLength);
        VynUser::Press(next); // makes the search for these options
        const int first = (options.up ? 3 : 4) * lineLength;
        int start = 0, end = 0;
        Editor()->GetSelection(start, end);
        ASSERT_EQ(start, first);
        EXPECT_LT(BytesAllocatedBy([&] { VynUser::Press(next); }), static_cast<long>(longWord.size()));
        Editor()->GetSelection(start, end);
        EXPECT_EQ(start, options.up ? first - lineLength : first + lineLength);
        EXPECT_EQ(end - start, static_cast<int>(longWord.size()));
    }
}

} // namespace
