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
// size. Last the engine itself over every text of the search fuzz target's
// corpus with every pattern of it, each repeated to a large size, in turns with
// the same anchors: the worst pair's ratio, downward and upward.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string_view>

#include "BenchSupport.h"
#include "VynTextSearch.h"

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

// The UTF-8 copy of `units`, lowered when asked.
std::string Utf8(std::u16string_view units, bool lowered = false) {
    VynUnicodeString converted(units);
    if (lowered) converted.ToLower();
    return converted.ConvertToChar();
}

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

// The search fuzz target's corpus: each input read as the target draws its case
// from it (FuzzedDataProvider takes integers and booleans from the input's end,
// a byte at a time), keeping the text, the pattern and whether case counts.
struct CorpusCase {
    std::u16string text, pattern;
    bool ignoreCase = false;
};

class CaseReader {
public:
    explicit CaseReader(std::string_view bytes) : _bytes(bytes) {}

    // A number in [low, high], as ConsumeIntegralInRange gives it.
    long Integer(long low, long high) {
        const std::uint64_t range = static_cast<std::uint64_t>(high - low);
        std::uint64_t result = 0;
        for (int offset = 0; offset < 64 && (range >> offset) > 0 && !_bytes.empty(); offset += 8) {
            result = (result << 8) | static_cast<unsigned char>(_bytes.back());
            _bytes.remove_suffix(1);
        }
        return low + static_cast<long>(result % (range + 1));
    }
    bool Bool() { return Integer(0, 255) & 1; }
    // Up to `maxUnits` units, mostly of the target's alphabet.
    std::u16string Units(long maxUnits) {
        static constexpr std::u16string_view alphabet = u"aAbB \r\n.-\u00c9\u00e9\t";
        std::u16string units;
        const std::size_t length = static_cast<std::size_t>(Integer(0, maxUnits));
        while (units.size() < length && !_bytes.empty()) {
            const long pick = Integer(0, 255);
            units +=
                pick < 240 ? alphabet[pick % alphabet.size()] : static_cast<char16_t>(Integer(0, 0xFFFF));
        }
        return units;
    }

private:
    std::string_view _bytes;
};

// The draws before the text: layout, lines, range only, the typed range, the
// action, the page, upward, case, whole words.
CorpusCase DrawCase(std::string_view input) {
    CaseReader reader(input);
    const bool extended = reader.Bool(), lines = reader.Bool();
    if (extended && lines) reader.Bool();
    reader.Integer(-2, 12), reader.Integer(-2, 12);
    if (reader.Integer(0, 2) == 0) reader.Integer(0, 1);
    reader.Bool();
    CorpusCase drawn;
    drawn.ignoreCase = reader.Bool();
    reader.Bool();
    drawn.text = reader.Units(60);
    drawn.pattern = reader.Units(4);
    return drawn;
}

// The corpus beside the sources, found from this file's path.
std::vector<CorpusCase> SearchCorpus() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(__FILE__).parent_path().parent_path() / "fuzz/corpus/search_fuzz";
    std::vector<CorpusCase> cases;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        cases.push_back(DrawCase(std::string{std::istreambuf_iterator<char>(file), {}}));
    }
    return cases;
}

// A case's text repeated to a large size, with its UTF-8 copies as typed and
// lowered: the engine ignoring case finds what a search in lowered copies finds.
struct CorpusText {
    explicit CorpusText(std::u16string_view units) {
        const std::size_t characters = bench::LargeTextCharacters() / 10;
        text.reserve(characters + units.size());
        while (text.size() < characters)
            text += units;
        utf8 = Utf8(text, false);
        lowered = Utf8(text, true);
    }
    std::u16string text;
    std::string utf8, lowered;
};

// A case's pattern with its option, the needle of its anchor.
struct CorpusPattern {
    explicit CorpusPattern(const CorpusCase& drawn)
        : search(drawn.pattern, drawn.ignoreCase), needle(Utf8(drawn.pattern, drawn.ignoreCase)),
          ignoreCase(drawn.ignoreCase) {}
    VynTextSearch search;
    std::string needle;
    bool ignoreCase;
};

// Every text of the corpus with every pattern of it (a case may hold no pattern),
// each once.
struct CorpusPair {
    const CorpusText* text;
    const CorpusPattern* pattern;
    std::string_view utf8; // the copy the anchor searches
    std::size_t rarest;
};

const std::vector<CorpusPair>& CorpusPairs() {
    static std::vector<std::unique_ptr<CorpusText>> texts;
    static std::vector<std::unique_ptr<CorpusPattern>> patterns;
    static const std::vector<CorpusPair> pairs = [] {
        std::set<std::u16string> textsSeen;
        std::set<std::pair<std::u16string, bool>> patternsSeen;
        for (const CorpusCase& drawn : SearchCorpus()) {
            if (!drawn.text.empty() && textsSeen.insert(drawn.text).second)
                texts.push_back(std::make_unique<CorpusText>(drawn.text));
            if (!drawn.pattern.empty() && patternsSeen.insert({drawn.pattern, drawn.ignoreCase}).second)
                patterns.push_back(std::make_unique<CorpusPattern>(drawn));
        }
        std::vector<CorpusPair> made;
        for (const auto& text : texts) {
            for (const auto& pattern : patterns) {
                const std::string_view utf8 = pattern->ignoreCase ? text->lowered : text->utf8;
                made.push_back({text.get(), pattern.get(), utf8, RarestByte(utf8, pattern->needle)});
            }
        }
        return made;
    }();
    return pairs;
}

// Every occurrence passed over in one search, downward from the start or upward
// from the end, as Find next passes over rejected candidates; gives their number.
std::size_t EngineOccurrences(const CorpusPair& pair, bool up) {
    std::size_t count = 0;
    auto reject = [&count](std::size_t) { return ++count, false; };
    const std::u16string& text = pair.text->text;
    const VynTextSearch& search = pair.pattern->search;
    up ? search.Backward(text, text.size(), reject) : search.Forward(text, 0, reject);
    return count;
}

std::size_t AnchorOccurrences(const CorpusPair& pair, bool up) {
    std::size_t count = 0;
    const std::function<bool(std::size_t)> reject = [&count](std::size_t) { return ++count, false; };
    const std::string& needle = pair.pattern->needle;
    up ? MemrchrLoop(pair.utf8, needle, pair.rarest, pair.utf8.size() - 1, reject)
       : MemmemLoop(pair.utf8, needle, 0, reject);
    return count;
}

// Every pair in turns with its anchor, a few times within each iteration: the
// counter "ratio" is the worst pair's median of its ratios, "worst" that pair's
// index (texts in the corpus folder's order, each with every pattern).
void Corpus(benchmark::State& state, bool up) {
    constexpr int turns = 3;
    const std::vector<CorpusPair>& pairs = CorpusPairs();
    if (pairs.empty()) state.SkipWithError("no text with a pattern in the corpus");
    std::vector<std::vector<double>> ratios(pairs.size());
    std::vector<double> anchorSeconds;
    for (auto _ : state) {
        double engineTotal = 0, anchorTotal = 0;
        for (std::size_t index = 0; index < pairs.size(); ++index) {
            for (int turn = 0; turn < turns; ++turn) {
                const double engine =
                    bench::SecondsOf([&] { benchmark::DoNotOptimize(EngineOccurrences(pairs[index], up)); });
                const double anchor =
                    bench::SecondsOf([&] { benchmark::DoNotOptimize(AnchorOccurrences(pairs[index], up)); });
                ratios[index].push_back(anchor > 0 ? engine / anchor : 0);
                engineTotal += engine, anchorTotal += anchor;
            }
        }
        state.SetIterationTime(engineTotal);
        anchorSeconds.push_back(anchorTotal);
    }
    double worst = 0;
    for (std::size_t index = 0; index < ratios.size(); ++index) {
        if (const double ratio = bench::Median(ratios[index]); ratio > worst) {
            worst = ratio;
            state.counters["worst"] = static_cast<double>(index);
        }
    }
    state.counters["ratio"] = worst;
    state.counters["anchor"] = bench::Median(anchorSeconds);
}

const int registered = [] {
    using benchmark::RegisterBenchmark;
    RegisterScans();
    RegisterBenchmark("find.near.down.case", Near, false, true);
    RegisterBenchmark("find.near.down.nocase", Near, false, false);
    RegisterBenchmark("find.near.up.case", Near, true, true);
    RegisterBenchmark("find.near.up.nocase", Near, true, false);
    RegisterBenchmark("find.corpus.down", Corpus, false)->UseManualTime();
    RegisterBenchmark("find.corpus.up", Corpus, true)->UseManualTime();
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
