// The extension and filter rules on arbitrary names and lists, each against a
// plain reading of its rule.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "VynDlgServices.h"
#include "VynFuzz.h"

namespace {

using Units = std::u16string;
// Covers the letters of the prefixes and extensions tested below, with dots, semicolons, digits,
// signs and a blank for the number rule.
constexpr std::u16string_view alphabet = u"*.;prtVynPelavynXwrlquarnhpglRaster0123456789 -+";

Units units(const VynUnicodeString& text) { return Units(text.View()); }

// Only a single "*." pattern is stripped: "*.prt" gives "prt" and "*." gives an empty text, while
// "*.*", "*.a;*.b" and "prt" come back unchanged.
Units extensionFromFilter(const Units& filter) {
    if (filter == u"*.*" || filter.find(u';') != Units::npos || !filter.starts_with(u"*.")) return filter;
    return filter.substr(2);
}

// A C formatted read of "%d": blanks, a sign, at least one digit, within int.
bool readsAsNumber(const Units& text) {
    std::size_t i = text.find_first_not_of(u" \t\n\v\f\r");
    if (i == Units::npos) return false;
    const bool negative = text[i] == u'-';
    if (text[i] == u'-' || text[i] == u'+') ++i;
    long long value = 0;
    std::size_t digits = 0;
    // Stops at the first non-digit, so "12ab" still reads as 12. The bound is one above INT_MAX
    // because INT_MIN has that magnitude; the return line then refuses 2147483648 without a minus.
    // Leaving early also keeps a long run of digits from overflowing value.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
        if ((value = value * 10 + (text[i] - u'0')) > 1LL + INT_MAX) return false;
    return digits > 0 && (negative ? -value >= INT_MIN : value <= INT_MAX);
}

Units fileExtensionName(const Units& name) {
    if (name.size() < 2) return {};
    const std::size_t dot = name.rfind(u'.');
    if (dot == Units::npos) return {};
    const Units after = name.substr(dot + 1);
    if (!readsAsNumber(after) || dot < 2) return after;
    // A numeric ending counts as a version, and the extension is sought before it: in
    // "part.prt.12" the last dot is at 8 and the earlier one at 4, which gives "prt". The search
    // leaves out the unit just before the last dot, so "a..12" finds no earlier dot and gives
    // "12". The test for dot < 2 above keeps dot - 1 from wrapping.
    const std::size_t earlier = name.substr(0, dot - 1).rfind(u'.');
    return earlier == Units::npos ? after : name.substr(earlier + 1, dot - earlier - 1);
}

struct Row {
    Units description, pattern;
};

// The pattern is repeated in the description: "ProE Parts" with "*.prt" shows as "ProE Parts
// (*.prt)".
void addRow(std::vector<Row>& rows, const Units& text, const Units& pattern) {
    rows.push_back({text + u" (" + pattern + u")", pattern});
}

// The filter rows of the rule, with a catalog that knows none of the keys.
std::vector<Row> defaultFilters(std::vector<Units> extensions, bool withAllFiles) {
    // Rows are compared by position, so the order of the steps below is part of the rule. The
    // extensions come in by value because later steps erase from them.
    std::vector<Row> rows;
    const auto has = [&](const Units& value) {
        return std::find(extensions.begin(), extensions.end(), value) != extensions.end();
    };
    if (withAllFiles) addRow(rows, u"All Files", u"*.*");
    Units first, second;
    // Builds one pattern for a whole group: "Vyna" and then "vynb" give "*.Vyna;*.vynb".
    const auto join = [](Units& group, const Units& extension) {
        group += (group.empty() ? u"*." : u";*.") + extension;
    };
    // Repeated extensions are still in the list here, so they appear repeatedly in a group's
    // pattern. Grouped extensions also get their own rows at the end.
    for (const Units& extension : extensions) {
        if (extension.starts_with(u"Vyn") || extension.starts_with(u"vyn"))
            join(first, extension);
        else if (extension.starts_with(u"Pela"))
            join(second, extension);
    }
    if (!first.empty()) addRow(rows, u"Orvane Kelm Files", first);
    if (has(u"quarn")) addRow(rows, u"Orvane Drast Files", u"*.quarn;*.plait");
    if (!second.empty()) addRow(rows, u"Orvane Pela Files", second);
    if (has(u"prt"))
        for (const Units pattern : {u"*.prt", u"*.prt*", u"*.prt.*"})
            addRow(rows, u"ProE Parts", pattern);
    if (has(u"wrl")) addRow(rows, u"Standard Files", u"*.igs;*.wrl;*.stp;*.step");
    if (has(u"hpgl")) addRow(rows, u"Vector Files", u"*.cgm;*.gl;*.hpgl;*.svg;*.ps");
    // Must follow the grouping, since this name also starts with "Vyn" and belongs in the first
    // group. Only its first occurrence is erased, which spares it a row of its own below; a second
    // one would still get a row.
    if (has(u"VynRaster")) {
        addRow(rows, u"All Bitmap Files", u"*.*");
        extensions.erase(std::find(extensions.begin(), extensions.end(), Units(u"VynRaster")));
    }
    // Each step drops at most one equal neighbour: a, a gives one row, a, a, a gives two, and a,
    // b, a keeps three.
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (i + 1 < extensions.size() && extensions[i + 1] == extensions[i])
            extensions.erase(extensions.begin() + i + 1);
        addRow(rows, extensions[i], u"*." + extensions[i]);
    }
    return rows;
}

void checkFilters(FuzzedDataProvider& data) {
    VynListValVynUnicodeString extensions = VynFuzzList(data, alphabet);
    const bool withAllFiles = data.ConsumeBool();
    // Copied before the call, so the expected rows rest on the list as drawn, whatever the call
    // does with its argument.
    std::vector<Units> given;
    for (int position = 1; position <= extensions.Size(); ++position)
        given.push_back(units(extensions[position]));
    VynListValVynUnicodeString descriptions, patterns;
    // A row already present shows that the call appends and does not clear the lists.
    descriptions.Append("earlier row");
    patterns.Append("*.old");
    const int count = VynDlgServices::ComputeDefaultFilters(extensions, descriptions, patterns, withAllFiles);
    const std::vector<Row> expected = defaultFilters(given, withAllFiles);
    VYN_FUZZ_ASSERT(count == descriptions.Size() && count == patterns.Size());
    // The returned count is the full length of the lists, with the earlier row included, not the
    // number of rows added.
    VYN_FUZZ_ASSERT(count == static_cast<int>(expected.size()) + 1);
    VYN_FUZZ_ASSERT(descriptions[1] == "earlier row" && patterns[1] == "*.old");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Positions start at 1 and the earlier row takes the first, so expected[0] is found at
        // position 2.
        VYN_FUZZ_ASSERT(units(descriptions[static_cast<int>(i) + 2]) == expected[i].description);
        VYN_FUZZ_ASSERT(units(patterns[static_cast<int>(i) + 2]) == expected[i].pattern);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // One rule is tested per run; the value 2 falls to the default branch.
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const Units filter = VynFuzzUnits(data, 24, alphabet);
        VYN_FUZZ_ASSERT(units(VynDlgServices::GetExtensionFromFilter(VynUnicodeString(filter))) ==
                        extensionFromFilter(filter));
        break;
    }
    case 1: {
        const Units name = VynFuzzUnits(data, 24, alphabet);
        VYN_FUZZ_ASSERT(units(VynDlgServices::GetFileExtensionName(VynUnicodeString(name))) ==
                        fileExtensionName(name));
        break;
    }
    default:
        checkFilters(data);
    }
    return 0;
}
