// A key typed in the middle of the gallery's editor, on a 1 KB and on a large
// document, alternated in one run: the CPU the program spends per key, for a
// letter and for Enter, which breaks the line there. A plain program: it prints
// its medians as the benchmarks do.
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGallery.h"

namespace {

constexpr int keys = 40, rounds = 5;

double cpuPerKey(const bench::DocumentFile& document, const std::string& key) {
    bench::Gallery gallery(document.Path());
    gallery.GoToMiddle(document.Lines());
    return gallery.CpuFor(key, keys) / keys;
}

} // namespace

int main() {
    const bench::DocumentFile small(1000), large(bench::Scaled(100'000'000, 4'000'000));
    std::vector<double> smallKey, largeKey, smallEnter, largeEnter;
    for (int round = 0; round < rounds; ++round) {
        smallKey.push_back(cpuPerKey(small, "x"));
        largeKey.push_back(cpuPerKey(large, "x"));
        smallEnter.push_back(cpuPerKey(small, "\r"));
        largeEnter.push_back(cpuPerKey(large, "\r"));
    }
    bench::PrintMedians({{"document.key.small", bench::Median(smallKey)},
                         {"document.key.large", bench::Median(largeKey)},
                         {"document.enter.small", bench::Median(smallEnter)},
                         {"document.enter.large", bench::Median(largeEnter)}},
                        "s");
    return 0;
}
