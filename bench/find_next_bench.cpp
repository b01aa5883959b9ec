// Find next over a large editor text, pressed as the user presses it.
//
// Each text holds the pattern only as its first and its last line, so that a press
// from the top or from the bottom scans the whole text, and every press is timed in
// turns with its anchor on the same text: glibc memmem over a UTF-8 copy downward,
// memrchr on the needle's rarest byte + memcmp over it upward, and with whole
// words the same press without them (or, where whole words reject candidates,
// those anchors with the same bound tests). The texts are ordinary prose and the
// worst cases of a probing scan: a periodic pattern on a periodic text, candidates
// on every period of a text that fail after a few units, occurrences glued to each
// other, and a pattern of surrogate pairs only. Then a press whose occurrence lies
// 1,000 characters from the caret, which must cost the same whatever the text's
// size.
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "BenchSupport.h"

namespace {

using bench::FindDialog;

// The first line of the text and its last; `typed` is what the user types.
struct Scan {
    const char* name;
    std::u16string (*body)(std::size_t characters);
    std::u16string_view typed, inText;
    bool caseCounts; // whether the rows with match case on apply
    bool glued;      // whether whole words reject candidates all along the text
};

std::u16string Periodic(std::size_t characters) {
    std::u16string text;
    text.reserve(characters + 80);
    while (text.size() < characters)
        text.append(78, u'a').append(u"\r\n");
    text.resize(characters);
    return text;
}

// "a" `Run` times then "b", over and over: the pattern "a" 40 times then "b" passes
// both probes (its "b" and its first "a") every period and fails after
// 40 % (Run + 1) + 1 characters compared.
constexpr std::u16string_view runsPattern = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab";

template <std::size_t Run> std::u16string RunsOfA(std::size_t characters) {
    std::u16string text;
    text.reserve(characters + Run + 1);
    while (text.size() < characters)
        text.append(Run, u'a').append(u"b");
    text.resize(characters);
    return text;
}

// Common English words, many of them starting as "the" does.
std::u16string Prose(std::size_t characters) {
    static constexpr std::u16string_view words[] = {
        u"then",  u"they", u"there", u"these", u"them",  u"other", u"that", u"this", u"to",   u"of",
        u"and",   u"in",   u"is",    u"was",   u"he",    u"it",    u"with", u"as",   u"for",  u"his",
        u"at",    u"by",   u"on",    u"not",   u"be",    u"from",  u"or",   u"had",  u"have", u"which",
        u"their", u"said", u"thee",  u"theme", u"bathe", u"tithe", u"the.", u"were", u"all",  u"we"};
    std::u16string text;
    text.reserve(characters + 80);
    std::uint32_t seed = 2024;
    std::size_t lineStart = 0;
    while (text.size() < characters) {
        seed = seed * 1664525 + 1013904223;
        const std::u16string_view word = words[(seed >> 16) % std::size(words)];
        if (text.size() - lineStart + word.size() > 78) {
            text.back() = u'\r';
            text += u'\n';
            lineStart = text.size();
        }
        text.append(word).append(u" ");
    }
    text.resize(characters);
    return text;
}

constexpr std::u16string_view gluedPattern =
    u"abababababababababababababababababababababababababababababababab";

std::u16string Glued(std::size_t characters) {
    std::u16string text;
    text.reserve(characters + gluedPattern.size());
    while (text.size() < characters)
        text += gluedPattern;
    return text;
}

// Small Deseret letters in words (every character a surrogate pair).
std::u16string Deseret(std::size_t characters) {
    std::u16string text;
    text.reserve(characters + 80);
    std::uint32_t seed = 7;
    while (text.size() < characters) {
        seed = seed * 1664525 + 1013904223;
        const std::uint32_t draw = seed >> 24;
        if (text.size() % 80 >= 76)
            text += u"\r\n";
        else if (draw % 6 == 0)
            text += u' ';
        else
            text.append({char16_t{0xD801}, static_cast<char16_t>(0xDC28 + draw % 40)});
    }
    text.resize(characters);
    if (text.back() == 0xD801) text.back() = u' ';
    return text;
}

const Scan scans[] = {
    {"prose", Prose, u" the ", u" the ", true, false},
    {"periodic", Periodic, u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaba",
     u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaba", true, false},
    {"runs12", RunsOfA<12>, runsPattern, runsPattern, true, false},
    {"runs38", RunsOfA<38>, runsPattern, runsPattern, true, false},
    {"glued", Glued, gluedPattern, gluedPattern, true, true},
    {"surrogates", Deseret, u"\U00010414\U00010407\U00010409\U00010421\U0001041D\U00010400\U00010413",
     u"\U0001043C\U0001042F\U00010431\U00010449\U00010445\U00010428\U0001043B", false, false},
};

std::string Utf8(std::u16string_view units) { return VynUnicodeString(units).ConvertToChar(); }

// The offset of the needle's byte that is least frequent in `text`.
std::size_t RarestByte(std::string_view text, std::string_view needle) {
    std::size_t counts[256] = {};
    for (const char c : text)
        ++counts[static_cast<unsigned char>(c)];
    std::size_t rarest = 0;
    for (std::size_t i = 1; i < needle.size(); ++i)
        if (counts[static_cast<unsigned char>(needle[i])] <
            counts[static_cast<unsigned char>(needle[rarest])])
            rarest = i;
    return rarest;
}

// A scan's dialog on its text, with the UTF-8 copy the anchors search; made on
// first use and kept for the whole run.
struct ScanText {
    explicit ScanText(const Scan& scan) {
        std::u16string text(scan.inText);
        text.append(u"\r\n")
            .append(scan.body(bench::LargeTextCharacters()))
            .append(u"\r\n")
            .append(scan.inText);
        utf8 = Utf8(text);
        dialog = std::make_unique<FindDialog>(std::move(text));
        needle = Utf8(scan.inText);
        rarest = RarestByte(utf8, needle);
    }
    std::unique_ptr<FindDialog> dialog;
    std::string utf8, needle;
    std::size_t rarest;
};

// Benchmarks get their arguments copied: a scan is named by its index.
ScanText& TextOf(std::size_t index) {
    static std::unique_ptr<ScanText> texts[std::size(scans)];
    const Scan& scan = scans[index];
    std::unique_ptr<ScanText>& text = texts[index];
    if (!text) text = std::make_unique<ScanText>(scan);
    return *text;
}

bool isDelimiter(char c) { return std::strchr(" !@#$%^&*()-_=+[{]}\\|;:\"',<.>/?`~", c) && c != '\0'; }

// The whole-word test of Find next on the UTF-8 copy.
bool BoundsWord(std::string_view text, std::size_t at, std::size_t length) {
    const char before = at > 0 ? text[at - 1] : ' ',
               after = at + length < text.size() ? text[at + length] : ' ';
    return (before == '\n' || isDelimiter(before)) && (after == '\r' || after == '\n' || isDelimiter(after));
}

// The first occurrence from `from` (forward) or the last one that ends at or
// before `end` (backward) that `accept` takes, as Find next passes over rejected
// ones; npos when none.
std::size_t MemmemLoop(std::string_view text, std::string_view needle, std::size_t from,
                       const std::function<bool(std::size_t)>& accept) {
    while (from + needle.size() <= text.size()) {
        const void* found = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (!found) break;
        const std::size_t at = static_cast<const char*>(found) - text.data();
        if (accept(at)) return at;
        from = at + needle.size();
    }
    return std::string_view::npos;
}

// The backward loop probes the needle's byte at `probe` (its rarest in the text,
// as the engine probes its rarest unit) with memrchr and compares the rest there.
std::size_t MemrchrLoop(std::string_view text, std::string_view needle, std::size_t probe, std::size_t end,
                        const std::function<bool(std::size_t)>& accept) {
    const std::size_t after = needle.size() - probe; // the probe and the bytes after it
    while (end >= needle.size()) {
        const void* found = memrchr(text.data() + probe, needle[probe], end - after + 1 - probe);
        if (!found) break;
        const std::size_t at = static_cast<const char*>(found) - text.data() - probe;
        if (std::memcmp(text.data() + at, needle.data(), needle.size()) == 0) {
            if (accept(at)) return at;
            if (at == 0) break;
            end = at - 1;
        } else {
            end = at + needle.size() - 1;
        }
    }
    return std::string_view::npos;
}

void Type(FindDialog& dialog, std::u16string_view what) {
    VynUser::Type(dialog.Find<VynDlgEditor>("pageFind/findFind"), VynUnicodeString(what));
}

// A press of "next" from the top (downward) or the bottom (upward) of the text,
// which finds the pattern's other line.
struct Press {
    bool up, matchCase, wholeWord;
};

void Run(FindDialog& dialog, Press press) {
    bench::SetFindOptions(dialog, press.up, press.matchCase, press.wholeWord);
    const int length = dialog.editor->GetText().GetLengthInChar();
    const int caret = press.up ? length - 1 : 1;
    VynUser::Select(dialog.editor, caret, caret);
    VynUser::Press(dialog.Find<VynDlgPushButton>("pageFind/next"));
}

// The anchor of a press: the same search over the UTF-8 copy.
std::size_t Anchor(const ScanText& text, Press press) {
    const std::string_view utf8 = text.utf8;
    auto any = [](std::size_t) { return true; };
    auto word = [&](std::size_t at) { return BoundsWord(utf8, at, text.needle.size()); };
    const std::function<bool(std::size_t)> accept =
        press.wholeWord ? std::function<bool(std::size_t)>(word) : any;
    return press.up ? MemrchrLoop(utf8, text.needle, text.rarest, utf8.size() - 1, accept)
                    : MemmemLoop(utf8, text.needle, 1, accept);
}

void ExpectFound(benchmark::State& state, const Scan& scan, FindDialog& dialog, Press press) {
    const int length = dialog.editor->GetText().GetLengthInChar(),
              size = static_cast<int>(scan.inText.size());
    const int start = press.up ? 0 : length - size;
    bench::ExpectSelection(state, dialog.editor, start, start + size);
}

// The press against memmem, or memrchr + memcmp upward.
void AgainstMemmem(benchmark::State& state, std::size_t index, Press press) {
    const Scan& scan = scans[index];
    ScanText& text = TextOf(index);
    Type(*text.dialog, scan.typed);
    if (Anchor(text, press) == std::string_view::npos) state.SkipWithError("anchor found nothing");
    bench::Paired(
        state, [&] { Run(*text.dialog, press); }, [&] { benchmark::DoNotOptimize(Anchor(text, press)); });
    ExpectFound(state, scan, *text.dialog, press);
}

// With whole words against the same press without them.
void WholeWordAgainstPlain(benchmark::State& state, std::size_t index, Press press) {
    const Scan& scan = scans[index];
    ScanText& text = TextOf(index);
    Type(*text.dialog, scan.typed);
    Press plain = press;
    plain.wholeWord = false;
    bench::Paired(
        state, [&] { Run(*text.dialog, press); }, [&] { Run(*text.dialog, plain); });
    ExpectFound(state, scan, *text.dialog, press);
}

std::string RowName(const Scan& scan, Press press) {
    return std::string("find.") + scan.name + (press.up ? ".up" : ".down") +
           (press.matchCase ? ".case" : ".nocase") + (press.wholeWord ? ".word" : "");
}

void RegisterScans() {
    for (std::size_t index = 0; index < std::size(scans); ++index) {
        const Scan& scan = scans[index];
        for (const bool up : {false, true}) {
            for (const bool matchCase : {true, false}) {
                if (matchCase && !scan.caseCounts) continue;
                const Press press{up, matchCase, scan.glued};
                benchmark::RegisterBenchmark(RowName(scan, press).c_str(), AgainstMemmem, index, press)
                    ->UseManualTime();
            }
        }
        if (scan.glued) continue;
        const Press word{false, scan.caseCounts, true};
        benchmark::RegisterBenchmark(RowName(scan, word).c_str(), WholeWordAgainstPlain, index, word)
            ->UseManualTime();
    }
}

// Near presses: "needle" 1,000 characters before and after the middle of the text.
constexpr std::u16string_view needle = u"needle";
constexpr int nearDistance = 1000;
int Middle() { return static_cast<int>(bench::LargeTextCharacters() / 2); }

FindDialog& NearDialog() {
    static FindDialog* dialog = [] {
        std::u16string text = bench::WordText(bench::LargeTextCharacters());
        bench::PutWord(text, Middle() + nearDistance, needle);
        bench::PutWord(text, Middle() - nearDistance - needle.size(), needle);
        return new FindDialog(std::move(text));
    }();
    return *dialog;
}

void Near(benchmark::State& state, bool up, bool matchCase) {
    FindDialog& dialog = NearDialog();
    bench::SetFindOptions(dialog, up, matchCase, false);
    Type(dialog, needle);
    auto* next = dialog.Find<VynDlgPushButton>("pageFind/next");
    for (auto _ : state) {
        VynUser::Select(dialog.editor, Middle(), Middle());
        VynUser::Press(next);
    }
    const int expected =
        up ? Middle() - nearDistance - static_cast<int>(needle.size()) : Middle() + nearDistance;
    bench::ExpectSelection(state, dialog.editor, expected, expected + static_cast<int>(needle.size()));
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterScans();
    RegisterBenchmark("find.near.down.case", Near, false, true);
    RegisterBenchmark("find.near.down.nocase", Near, false, false);
    RegisterBenchmark("find.near.up.case", Near, true, true);
    RegisterBenchmark("find.near.up.nocase", Near, true, false);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
