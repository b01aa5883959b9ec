// A key typed in the middle of the gallery's editor, on a 1 KB and on a large
// document, alternated in one run: the CPU the program spends per key. A plain
// program: it prints its medians as the benchmarks do.
#include <vector>

#include "BenchSupport.h"
#include "DocumentGallery.h"

namespace {

constexpr int keys = 40, rounds = 5;

double cpuPerKey(const bench::DocumentFile& document) {
    bench::Gallery gallery(document.Path());
    gallery.GoToMiddle(document.Lines());
    return gallery.CpuFor("x", keys) / keys;
}

} // namespace

int main() {
    const bench::DocumentFile small(1000), large(bench::Scaled(100'000'000, 4'000'000));
    std::vector<double> smallKey, largeKey;
    for (int round = 0; round < rounds; ++round) {
        smallKey.push_back(cpuPerKey(small));
        largeKey.push_back(cpuPerKey(large));
    }
    bench::PrintMedians(
        {{"document.key.small", bench::Median(smallKey)}, {"document.key.large", bench::Median(largeKey)}},
        "s");
    return 0;
}
