// The gallery's editor on a large document: keys typed in its middle and then
// undone, the program's peak resident size beside the file's size; and a Replace
// all of 160,000 words undone, what the undo took at its peak beyond what the
// program held before it, beside the size of those words and beside that of the
// text. A plain program: it prints its medians as the benchmarks do.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGallery.h"

namespace {

constexpr int keys = 40, rounds = 3;
constexpr char ctrlR[] = "\x12", ctrlS[] = "\x13", ctrlZ[] = "\x1a";
const std::string word = "fox", replacement = "wolf";

std::size_t Bytes() { return bench::Scaled(100'000'000, 4'000'000); }
int Words() { return static_cast<int>(bench::Scaled(160'000, 6'000)); }

// The document's lines, `Words()` of them spread evenly holding the word, the
// others "cat" in its place.
void WriteWords(const bench::DocumentFile& document) {
    std::ofstream out(document.Path(), std::ios::binary);
    const long lines = document.Lines(), words = Words();
    for (long line = 0; line < lines; ++line) {
        const bool holds = (line + 1) * words / lines != line * words / lines;
        out << "the quick brown " << (holds ? word : "cat") << " jumps over the lazy dog, again and again\n";
    }
}

// The occurrences of `what` in the file at `path`.
int Count(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

double PeakOfTyping(const bench::DocumentFile& document) {
    bench::Gallery gallery(document.Path());
    gallery.GoToMiddle(document.Lines());
    gallery.CpuFor("x", keys);
    gallery.CpuFor(ctrlZ, keys);
    return gallery.PeakBytes();
}

// Replace all through the replace page (past Find Next to the replacement, then
// past Replace and Match case to Replace All), saved and counted, then undone: the
// peak beyond the resident size before the undo. -1 when a count is wrong.
double PeakOfUndo(const bench::DocumentFile& document) {
    bench::Gallery gallery(document.Path());
    const std::vector<std::string> keys = {ctrlR, word, "\t", "\t",   replacement, "\t",
                                           "\t",  "\t", "\r", "\x1b", ctrlS};
    for (const std::string& key : keys)
        gallery.CpuFor(key, 1);
    if (const int replaced = Count(document.Path(), replacement); replaced != Words()) {
        std::fprintf(stderr, "%d replaced, not %d\n", replaced, Words());
        return -1;
    }
    const double before = gallery.ResidentBytes();
    gallery.ResetPeak();
    gallery.CpuFor(ctrlZ, 1);
    const double peak = gallery.PeakBytes() - before;
    gallery.CpuFor(ctrlS, 1);
    return Count(document.Path(), replacement) == 0 && Count(document.Path(), word) == Words() ? peak : -1;
}

} // namespace

int main() {
    const bench::DocumentFile large(Bytes()), words(Bytes());
    WriteWords(words);
    std::vector<double> typingPeaks, undoPeaks;
    for (int round = 0; round < rounds; ++round) {
        typingPeaks.push_back(PeakOfTyping(large));
        undoPeaks.push_back(PeakOfUndo(words));
    }
    if (std::any_of(undoPeaks.begin(), undoPeaks.end(), [](double peak) { return peak < 0; })) {
        std::fprintf(stderr, "Replace all or its undo did not change the words\n");
        return 1;
    }
    // The words the undo takes out and puts back, and the text, in UTF-16.
    const double wordBytes = 2.0 * Words() * static_cast<double>(word.size() + replacement.size());
    bench::PrintMedians({{"document.memory.peak", bench::Median(typingPeaks)},
                         {"document.memory.file", static_cast<double>(Bytes())},
                         {"document.undo.peak", bench::Median(undoPeaks)},
                         {"document.undo.words", wordBytes},
                         {"document.undo.text", 2.0 * static_cast<double>(Bytes())}},
                        "bytes");
    return 0;
}
