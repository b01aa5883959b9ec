// Replace all in range mode on 10 lines of a text of many lines, at its top, its
// middle and its end, pressed as the user presses it: to a longer word and back,
// against one memmove of the text after the lines and the lines' own replacement
// loop (the floor for one contiguous buffer), and to a word of the same length and
// back, against the lines' own loop alone.
#include <cstring>

#include "BenchSupport.h"

namespace {

using bench::FindDialog;

constexpr int rangeLines = 10;

struct Words {
    std::u16string_view there, other; // pressed one way, then the other
};
constexpr Words longer{u"change", u"changed"}, sameLength{u"change", u"CHANGE"};

// The lines' own loop: each occurrence of `what` in `lines` replaced by `with`.
void replaceIn(std::u16string& lines, std::u16string_view what, std::u16string_view with) {
    for (std::size_t at = lines.find(what); at != std::u16string::npos;
         at = lines.find(what, at + with.size()))
        lines.replace(at, what.size(), with);
}

void press(FindDialog& dialog, std::u16string_view what, std::u16string_view with) {
    VynUser::Type(dialog.Find<VynDlgEditor>("findReplace"), VynUnicodeString(what));
    VynUser::Type(dialog.Find<VynDlgEditor>("replaceReplace"), VynUnicodeString(with));
    VynUser::Press(dialog.Find<VynDlgPushButton>("replaceAll"));
}

// `first` is the range's first line (from 0); the anchor moves the text after the
// range once per press when the length changes.
void ReplaceAllInRange(benchmark::State& state, int first, Words words) {
    const std::u16string text = bench::NumberedLines(bench::ManyLines());
    FindDialog dialog(text, 1);
    bench::SetCheck(dialog.Find<VynDlgCheckButton>("pageReplace/matchCase"), true);
    VynUser::Check(dialog.Find<VynDlgRadioButton>("currentReplace"));
    VynUser::Type(dialog.Find<VynDlgEditor>("fromReplace"),
                  VynUnicodeString(std::to_string(first + 1).c_str()));
    VynUser::Type(dialog.Find<VynDlgEditor>("toReplace"),
                  VynUnicodeString(std::to_string(first + rangeLines).c_str()));
    const std::size_t start = dialog.editor->GetLineStart(first);
    const std::size_t end = dialog.editor->GetLineStart(first + rangeLines - 1) +
                            dialog.editor->GetLineLength(first + rangeLines - 1);
    std::u16string lines = text.substr(start, end - start), tail = text.substr(end),
                   moved(tail.size() + 16, u' ');
    const bool lengthChanges = words.there.size() != words.other.size();
    bool there = true;
    // The anchor's lines follow the presses it does not time.
    const auto what = [&] { return there ? words.there : words.other; };
    const auto with = [&] { return there ? words.other : words.there; };
    bench::PairedNowAndThen(
        state, [&] { press(dialog, what(), with()); },
        [&] {
            replaceIn(lines, what(), with());
            if (lengthChanges) std::memmove(moved.data() + (there ? 8 : 0), tail.data(), tail.size() * 2);
            there = !there;
        },
        [&] {
            replaceIn(lines, what(), with());
            there = !there;
        });
    if (dialog.editor->GetText().View() != text.substr(0, start) + lines + tail)
        state.SkipWithError("not the lines replaced");
}

const int registered = [] {
    const int lines = bench::ManyLines();
    const std::pair<const char*, int> places[] = {
        {"top", 0}, {"middle", lines / 2}, {"end", lines - rangeLines}};
    for (const auto& [place, first] : places) {
        for (const auto& [kind, words] : {std::pair{"longer", longer}, std::pair{"equal", sameLength}}) {
            const std::string name = std::string("replace.range.") + place + "." + kind;
            benchmark::RegisterBenchmark(name.c_str(), ReplaceAllInRange, first, words)
                ->UseManualTime()
                ->Iterations(bench::nowAndThenIterations);
        }
    }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
