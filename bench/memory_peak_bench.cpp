// The peak resident size of a program that loads a text of 100 million characters into the editor,
// builds the find dialog on it, finds, replaces one occurrence and goes to a line,
// against the size of one UTF-16 copy of the text.
#include <sys/resource.h>

#include "BenchSupport.h"

namespace {

constexpr std::u16string_view needle = u"needle";

// Large enough in a quick run too for the program's own few megabytes not to count.
std::size_t Characters() { return bench::Scaled(100'000'000, 30'000'000); }

void Work() {
    const std::size_t characters = Characters(), middle = characters / 2;
    std::u16string text = bench::WordText(characters);
    bench::PutWord(text, middle + 1000, needle);
    bench::PutWord(text, middle + 3000, needle);
    bench::FindDialog dialog(std::move(text), 1); // the Replace page
    VynUser::Select(dialog.editor, static_cast<int>(middle), static_cast<int>(middle));
    VynUser::Type(dialog.Find<VynDlgEditor>("findReplace"), VynUnicodeString(needle));
    VynUser::Type(dialog.Find<VynDlgEditor>("replaceReplace"), "pin");
    VynUser::Press(dialog.Find<VynDlgPushButton>("pageReplace/next"));
    VynUser::Press(dialog.Find<VynDlgPushButton>("replaceOne"));
    VynUser::SelectTab(dialog.Find<VynDlgTabContainer>("container"), 2);
    VynUser::Type(dialog.Find<VynDlgEditor>("line"), "100000");
    VynUser::Press(dialog.Find<VynDlgPushButton>("go"));
}

} // namespace

int main() {
    Work();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bench::PrintMedians({{"memory.peak", static_cast<double>(usage.ru_maxrss) * 1024},
                         {"memory.copy", static_cast<double>(Characters()) * 2}},
                        "bytes");
}
