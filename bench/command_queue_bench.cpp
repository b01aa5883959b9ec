// Delayed destruction against plain new and delete of the same commands: 100,000
// requested, then destroyed by one run of the queue, alternated round by round
// with making and deleting 100,000 commands directly. Then the windows of one
// application destroyed in the order they were made, per window, with 200,000
// siblings against 3,000, alternated round by round; and the same for the child
// widgets of one window.
#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int commands = 100'000;
constexpr int rounds = 15;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double delayed(std::vector<VynCommand*>& made) {
    const Clock::time_point start = Clock::now();
    for (VynCommand*& command : made) {
        command = new VynCommand(nullptr, "queued");
        command->RequestDelayedDestruction();
    }
    VynCommand::RunDelayedDestructions();
    return seconds(start);
}

double direct(std::vector<VynCommand*>& made) {
    const Clock::time_point start = Clock::now();
    for (VynCommand*& command : made)
        command = new VynCommand(nullptr, "queued");
    for (VynCommand* command : made)
        delete command;
    return seconds(start);
}

// Seconds per sibling to destroy `count` siblings made under `parent`, first made
// first destroyed.
template <class Sibling> double destroyedSiblings(VynCommand* parent, int count) {
    std::vector<Sibling*> siblings(count);
    for (Sibling*& sibling : siblings)
        sibling = new Sibling(parent, "sibling", 0);
    const Clock::time_point start = Clock::now();
    for (Sibling* sibling : siblings)
        delete sibling;
    return seconds(start) / count;
}

double destroyedWindows(int count) {
    return destroyedSiblings<VynDlgDialog>(&bench::FindDialog::Application(), count);
}

double destroyedWidgets(int count) {
    VynDlgDialog window(&bench::FindDialog::Application(), "window", 0);
    return destroyedSiblings<VynDialog>(&window, count);
}

} // namespace

int main() {
    std::vector<VynCommand*> made(commands);
    std::vector<double> queue, plain;
    for (int round = 0; round < rounds; ++round) {
        queue.push_back(delayed(made));
        plain.push_back(direct(made));
    }
    std::vector<double> few, many, fewWidgets, manyWidgets;
    for (int round = 0; round < 5; ++round) {
        few.push_back(destroyedWindows(3'000));
        many.push_back(destroyedWindows(200'000));
        fewWidgets.push_back(destroyedWidgets(3'000));
        manyWidgets.push_back(destroyedWidgets(200'000));
    }
    bench::PrintMedians({{"command.delayed", bench::Median(queue)},
                         {"command.direct", bench::Median(plain)},
                         {"command.windows.many", bench::Median(many)},
                         {"command.windows.few", bench::Median(few)},
                         {"widget.children.many", bench::Median(manyWidgets)},
                         {"widget.children.few", bench::Median(fewWidgets)}},
                        "s");
}
