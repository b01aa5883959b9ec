// What the benchmarks share: their sizes, the texts they search, and the find
// dialog on an editor holding such a text, worked through user actions.
#pragma once
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VynApplication.h"
#include "VynCommand.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace bench {

// VYN_BENCH_QUICK set: small sizes, for a quick look.
inline bool Quick() { return std::getenv("VYN_BENCH_QUICK") != nullptr; }
inline std::size_t Scaled(std::size_t full, std::size_t quick) { return Quick() ? quick : full; }

inline std::size_t LargeTextCharacters() { return Scaled(100'000'000, 4'000'000); }
inline int ManyLines() { return static_cast<int>(Scaled(1'000'000, 100'000)); }

// Prints medians as Google Benchmark's JSON prints its aggregates, so that the
// table reads plain programs as it reads benchmarks; `unit` is "s" or "bytes".
// `context` goes into the JSON's context (names and texts without quotes).
inline void PrintMedians(const std::vector<std::pair<const char*, double>>& medians, const char* unit,
                         const std::vector<std::pair<const char*, std::string>>& context = {}) {
    std::printf("{\"context\": {");
    for (std::size_t i = 0; i < context.size(); ++i)
        std::printf("%s\"%s\": \"%s\"", i ? ", " : "", context[i].first, context[i].second.c_str());
    std::printf("}, \"benchmarks\": [");
    const char* separator = "";
    for (const auto& [name, value] : medians) {
        std::printf("%s{\"run_name\": \"%s\", \"run_type\": \"aggregate\", \"aggregate_name\": \"median\", "
                    "\"real_time\": %.9g, \"time_unit\": \"%s\"}",
                    separator, name, value, unit);
        separator = ", ";
    }
    std::printf("]}\n");
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

template <class Work> double SecondsOf(Work&& work) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `operation` in every iteration and `anchor` after one operation in
// `every`, on the same data, so that a loaded machine slows both alike; `follow`,
// untimed, keeps the anchor's data in step after the others. The benchmark's
// (manual) time is the operation's, its counter "anchor" the anchor's median in
// seconds, and its counter "ratio" the median of the pairs' ratios, which is what
// a row of the table holds against its limit.
template <class Operation, class Anchor, class Follow>
void PairedEvery(benchmark::State& state, int every, Operation&& operation, Anchor&& anchor,
                 Follow&& follow) {
    std::vector<double> anchorSeconds, ratios;
    int operations = 0;
    for (auto _ : state) {
        const double operationTime = SecondsOf(operation);
        state.SetIterationTime(operationTime);
        if (operations++ % every) {
            follow();
            continue;
        }
        const double anchorTime = SecondsOf(anchor);
        anchorSeconds.push_back(anchorTime);
        ratios.push_back(anchorTime > 0 ? operationTime / anchorTime : 0);
    }
    state.counters["anchor"] = Median(anchorSeconds);
    state.counters["ratio"] = Median(ratios);
}

// The operation and its anchor in turns within every iteration.
template <class Operation, class Anchor>
void Paired(benchmark::State& state, Operation&& operation, Anchor&& anchor) {
    PairedEvery(state, 1, operation, anchor, [] {});
}

// Paired for an operation that costs microseconds against its anchor's
// milliseconds: the anchor is timed after one operation in `nowAndThenEvery` (odd,
// so that both ways of an operation that alternates are timed). Such a row runs
// `nowAndThenIterations` times, a few dozen anchors, so that it stays short.
constexpr int nowAndThenEvery = 63;
constexpr benchmark::IterationCount nowAndThenIterations = 33 * nowAndThenEvery;
template <class Operation, class Anchor, class Follow>
void PairedNowAndThen(benchmark::State& state, Operation&& operation, Anchor&& anchor, Follow&& follow) {
    PairedEvery(state, nowAndThenEvery, operation, anchor, follow);
}

// Lines of 80 characters with their break, of words in both cases drawn without
// the letters n and h, so that "needle", "thread" and "pin" only appear where a
// benchmark puts them.
inline std::u16string WordText(std::size_t characters) {
    static constexpr char16_t letters[] = u"abcdefgijklmoqrstuvwxyzABCDEFGIJKLMOQRSTUVWXYZ";
    std::u16string text;
    text.reserve(characters);
    std::uint32_t seed = 12345;
    while (text.size() < characters) {
        for (int column = 0; column < 78; ++column) {
            seed = seed * 1664525 + 1013904223;
            const std::uint32_t draw = seed >> 24;
            text += draw % 7 == 0 ? u' ' : letters[draw % (std::size(letters) - 1)];
        }
        text += u"\r\n";
    }
    text.resize(characters);
    return text;
}

// `count` lines "record <n> holds one word to change".
inline std::u16string NumberedLines(int count) {
    std::u16string lines;
    for (int line = 0; line < count; ++line) {
        if (line) lines += u"\r\n";
        const std::string number = std::to_string(line);
        lines += u"record " + std::u16string(number.begin(), number.end()) + u" holds one word to change";
    }
    return lines;
}

// Writes `word` into `text` at `position` as a whole word: a space on each side
// where there is no break. The word itself must not cover a break.
inline void PutWord(std::u16string& text, std::size_t position, std::u16string_view word) {
    auto bound = [&text](std::size_t at) {
        if (text[at] != u'\r' && text[at] != u'\n') text[at] = u' ';
    };
    text.replace(position, word.size(), word);
    if (position > 0) bound(position - 1);
    if (position + word.size() < text.size()) bound(position + word.size());
}

constexpr std::uint64_t fullEditor = 0x40000000 | 0x80000; // multi-line, line-oriented

// The application, a host window with its editor and the find dialog built on it
// in the extended layout.
struct FindDialog {
    explicit FindDialog(std::u16string text, int firstPage = 0) {
        setenv("VynDlgFindAndReplaceNew", "1", 1);
        host->SetVisibility(VynDlgShow);
        editor->SetText(VynUnicodeString(std::move(text)), 0);
        dialog = new VynDlgFindAndReplace(editor, "find", firstPage == 1 ? 0x1000000 : 0);
        dialog->Build();
    }
    ~FindDialog() {
        delete host; // the editor and the dialog on it with it
        VynCommand::RunDelayedDestructions();
    }
    FindDialog(const FindDialog&) = delete;
    FindDialog& operator=(const FindDialog&) = delete;
    template <class Widget> Widget* Find(const char* path) { return VynDlgFind<Widget>(dialog, path); }

    static VynInteractiveApplication& Application() {
        static VynInteractiveApplication* application = new VynInteractiveApplication("bench");
        return *application;
    }
    VynDlgDialog* host = new VynDlgDialog(&Application(), "host", 0);
    VynDlgEditor* editor = new VynDlgEditor(host, "editor", fullEditor);
    VynDlgFindAndReplace* dialog = nullptr;
};

// The selection of `editor` is [start, end), or the benchmark reports an error.
inline void ExpectSelection(benchmark::State& state, VynDlgEditor* editor, int start, int end) {
    int selectionStart = 0, selectionEnd = 0;
    editor->GetSelection(selectionStart, selectionEnd);
    if (selectionStart != start || selectionEnd != end) state.SkipWithError("unexpected selection");
}

} // namespace bench

namespace bench {

constexpr int stateOn = 0x40000;

inline void SetCheck(VynDlgCheckButton* check, bool on) {
    if ((check->GetState() == stateOn) != on) VynUser::Toggle(check);
}

// The Find page's options, set as the user sets them.
inline void SetFindOptions(FindDialog& dialog, bool up, bool matchCase, bool wholeWord) {
    VynUser::SelectTab(dialog.Find<VynDlgTabContainer>("container"), 0);
    VynUser::Check(dialog.Find<VynDlgRadioButton>(up ? "up" : "down"));
    SetCheck(dialog.Find<VynDlgCheckButton>("pageFind/matchCase"), matchCase);
    SetCheck(dialog.Find<VynDlgCheckButton>("pageFind/matchWord"), wholeWord);
}

} // namespace bench
