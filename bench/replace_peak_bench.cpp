// The peak resident size of Replace all over a text of 100 million characters in
// the editor, each case in a process of its own, against the size of one UTF-16
// copy of the text: with a shorter replacement, and with a longer one that makes
// the text 1.4 times longer against one copy of that longer text, case on (the
// whole text at once) and off (line by line).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchSupport.h"

namespace {

// Large enough in a quick run too for the program's own few megabytes not to count.
std::size_t Characters() { return bench::Scaled(100'000'000, 30'000'000); }

struct ReplaceCase {
    const char* name;
    std::u16string_view replacement;
    bool matchCase;
};

constexpr std::u16string_view needle = u"needle";
constexpr std::size_t needleSpacing = 1000;
// Each "needle" grows by 400 characters: the text by 40 %.
const std::u16string longer = u"thimble" + std::u16string(needle.size() + 400 - 7, u'm');
constexpr double longerGrowth = 1.4;

// "needle" as a word every needleSpacing characters.
void ReplaceAll(const ReplaceCase& replace) {
    std::u16string text = bench::WordText(Characters());
    for (std::size_t at = needleSpacing / 2; at + needle.size() < text.size(); at += needleSpacing)
        bench::PutWord(text, at, needle);
    bench::FindDialog dialog(std::move(text), 1); // the Replace page
    VynUser::Type(dialog.Find<VynDlgEditor>("findReplace"), VynUnicodeString(needle));
    VynUser::Type(dialog.Find<VynDlgEditor>("replaceReplace"), VynUnicodeString(replace.replacement));
    bench::SetCheck(dialog.Find<VynDlgCheckButton>("pageReplace/matchCase"), replace.matchCase);
    VynUser::Press(dialog.Find<VynDlgPushButton>("replaceAll"));
    if (dialog.editor->GetText().FindPosition(VynUnicodeString(needle), 0) != -1) std::_Exit(1);
}

// The peak of a child process that runs the case; 0 when it failed.
double PeakOf(const ReplaceCase& replace) {
    const pid_t child = fork();
    if (child == 0) {
        ReplaceAll(replace);
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status))
        return 0;
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

} // namespace

int main() {
    const ReplaceCase cases[] = {{"replace.peak.shorter.case", u"pin", true},
                                 {"replace.peak.longer.case", longer, true},
                                 {"replace.peak.longer.nocase", longer, false}};
    const double copy = static_cast<double>(Characters()) * 2;
    bench::PrintMedians({{cases[0].name, PeakOf(cases[0])},
                         {cases[1].name, PeakOf(cases[1])},
                         {cases[2].name, PeakOf(cases[2])},
                         {"replace.peak.copy", copy},
                         {"replace.peak.copy.longer", copy * longerGrowth}},
                        "bytes");
}
