#include "VynDlgServices.h"
#include "VynMsgCatalog.h"

namespace {
// Appends filter rows: the pattern, and the catalog text (or the default text when
// the catalog has none) followed by the pattern in parentheses.
class FilterRows {
public:
    FilterRows(VynListValVynUnicodeString& descriptions, VynListValVynUnicodeString& patterns)
        : _descriptions(descriptions), _patterns(patterns) {}

    void Add(const VynString& key, const VynUnicodeString& defaultText, const VynUnicodeString& pattern) {
        VynUnicodeString text =
            VynMsgCatalog::BuildMessage("VynFmuMessage", key, nullptr, 0, VynUnicodeString(), nullptr);
        if (text.IsEmpty()) text = defaultText;
        _patterns.Append(pattern);
        _descriptions.Append(text + " (" + pattern + ")");
    }

private:
    // The caller's own lists, held by reference: this object must not outlive them.
    VynListValVynUnicodeString& _descriptions;
    VynListValVynUnicodeString& _patterns;
};

// A grouped row made when the extension list holds its switch extension.
struct SwitchedRow {
    const char* extension;
    const char* key;
    const char* defaultText;
    const char* pattern;
};

// One "prt" in the list makes all three rows; equal texts are told apart by the pattern in
// parentheses, as in "ProE Parts (*.prt)" and "ProE Parts (*.prt.*)".
const SwitchedRow proEPartRows[] = {
    {"prt", "ProEParts", "ProE Parts", "*.prt"},
    {"prt", "ProEParts", "ProE Parts", "*.prt*"},
    {"prt", "ProEParts", "ProE Parts", "*.prt.*"},
};
const SwitchedRow exchangeRows[] = {
    {"wrl", "StandardFiles", "Standard Files", "*.igs;*.wrl;*.stp;*.step"},
    {"hpgl", "VectorFiles", "Vector Files", "*.cgm;*.gl;*.hpgl;*.svg;*.ps"},
    {"VynRaster", "BitmapFiles", "All Bitmap Files", "*.*"},
};
const SwitchedRow drastRow = {"quarn", "DrastFiles", "Orvane Drast Files", "*.quarn;*.plait"};

// Locate counts positions from 1, so 0 means that the value is absent.
bool contains(const VynListValVynUnicodeString& list, const char* value) {
    return list.Locate(value, 1) != 0;
}

void addSwitched(FilterRows& rows, const VynListValVynUnicodeString& extensions, const SwitchedRow& row) {
    if (contains(extensions, row.extension)) rows.Add(row.key, row.defaultText, row.pattern);
}

// FindPosition counts from 0 and is negative when nothing is found, so the result must be compared
// with 0 and not used as a truth value.
bool beginsWith(const VynUnicodeString& text, const char* prefix) {
    return text.FindPosition(prefix, 0) == 0;
}

// The entries "igs" and "stp" give "*.igs;*.stp"; an empty list gives an empty pattern, which
// addGroupRow avoids by testing the size first.
VynUnicodeString joinedPattern(const VynListValVynUnicodeString& extensions) {
    VynUnicodeString pattern;
    for (int position = 1; position <= extensions.Size(); ++position) {
        if (position > 1) pattern.Append(";");
        pattern.Append(VynUnicodeString("*.") + extensions[position]);
    }
    return pattern;
}

void addGroupRow(FilterRows& rows, const VynListValVynUnicodeString& group, const char* key,
                 const char* defaultText) {
    if (group.Size() > 0) rows.Add(key, defaultText, joinedPattern(group));
}

// One row per extension in list order; an entry equal to the one before it is
// dropped from the list first (only the next neighbour is compared).
void addExtensionRows(FilterRows& rows, VynListValVynUnicodeString& extensions) {
    for (int position = 1; position <= extensions.Size(); ++position) {
        if (position < extensions.Size() &&
            extensions[position + 1].Compare(extensions[position]) == VynStringEqual)
            extensions.RemovePosition(position + 1);
        const VynUnicodeString& extension = extensions[position];
        rows.Add(VynString(extension.ConvertToChar()), extension, VynUnicodeString("*.") + extension);
    }
}
} // namespace

int VynDlgServices::ComputeDefaultFilters(VynListValVynUnicodeString& extensions,
                                          VynListValVynUnicodeString& descriptions,
                                          VynListValVynUnicodeString& patterns, int withAllFiles) {
    FilterRows rows(descriptions, patterns);
    if (withAllFiles) rows.Add("AllFiles", "All Files", "*.*");

    // Grouping copies an extension and leaves it in the list, so it appears in its group's row and
    // again in a row of its own.
    VynListValVynUnicodeString kelmGroup, pelaGroup;
    for (int position = 1; position <= extensions.Size(); ++position) {
        const VynUnicodeString& extension = extensions[position];
        if (beginsWith(extension, "Vyn") || beginsWith(extension, "vyn"))
            kelmGroup.Append(extension);
        else if (beginsWith(extension, "Pela"))
            pelaGroup.Append(extension);
    }
    addGroupRow(rows, kelmGroup, "KelmFiles", "Orvane Kelm Files");
    addSwitched(rows, extensions, drastRow);
    addGroupRow(rows, pelaGroup, "PelaFiles", "Orvane Pela Files");
    for (const SwitchedRow& row : proEPartRows)
        addSwitched(rows, extensions, row);
    for (const SwitchedRow& row : exchangeRows)
        addSwitched(rows, extensions, row);
    // Removed only now: exchangeRows needs the entry as its switch, while addExtensionRows would
    // otherwise make a "*.VynRaster" row from it.
    extensions.RemoveValue("VynRaster");

    addExtensionRows(rows, extensions);
    // The total size of the list, which includes rows it held before the call.
    return descriptions.Size();
}
