// The gallery's editor on a large document, keys typed in its middle and then
// undone: the program's peak resident size beside the file's size. A plain
// program: it prints its medians as the benchmarks do.
#include <vector>

#include "BenchSupport.h"
#include "DocumentGallery.h"

namespace {

constexpr int keys = 40, rounds = 3;
constexpr char ctrlZ[] = "\x1a";

} // namespace

int main() {
    const std::size_t bytes = bench::Scaled(100'000'000, 4'000'000);
    const bench::DocumentFile large(bytes);
    std::vector<double> peaks;
    for (int round = 0; round < rounds; ++round) {
        bench::Gallery gallery(large.Path());
        gallery.GoToMiddle(large.Lines());
        gallery.CpuFor("x", keys);
        gallery.CpuFor(ctrlZ, keys);
        peaks.push_back(gallery.PeakBytes());
    }
    bench::PrintMedians({{"document.memory.peak", bench::Median(peaks)},
                         {"document.memory.file", static_cast<double>(bytes)}},
                        "bytes");
    return 0;
}
