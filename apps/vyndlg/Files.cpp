// vyndlg open EXT... and vyndlg filters EXT...: the standard file dialog and its
// filter rows.
#include "Gallery.h"
#include "SampleFolder.h"
#include "VynDlgServices.h"
#include "VynDlgStdFile.h"

namespace {

const std::vector<std::string> sampleExtensions = {"txt", "csv"};
constexpr std::uint64_t allFilesFirst = 0; // the extra style of the constructor with that row

// Keeps the order of the extensions; an empty vector gives an empty list.
VynListValVynUnicodeString extensionList(const std::vector<std::string>& extensions) {
    VynListValVynUnicodeString list;
    for (const std::string& extension : extensions)
        list.Append(extension.c_str());
    return list;
}

Outcome runOpen(Gallery& gallery, const std::vector<std::string>& extensions) {
    VynDlgStdFile dialog(nullptr, "open", 0, allFilesFirst, extensionList(extensions));
    if (!gallery.Interactive()) return Drawn(gallery.Drawing(dialog) + "\n");
    if (dialog.DisplayBlocked() != VynDlgResultOK) return Cancelled();
    VynUnicodeString file, directory;
    dialog.GetFileName(file);
    dialog.GetDirectory(directory);
    return {exitOK, (file.IsEmpty() ? directory : file).ConvertToFileSystem() + "\n", ""};
}

// The dialog in the sample folder, which it names as the gallery does rather than
// by the temporary path it lies at.
std::string renderOpen(Gallery& gallery) {
    SampleFolder samples;
    if (!samples.Made()) return "";
    VynDlgStdFile dialog(nullptr, "open", 0, allFilesFirst, extensionList(sampleExtensions));
    dialog.SetStartDirectory(SampleFolder::Name());
    return gallery.Drawing(dialog) + "\n";
}

} // namespace

const GalleryEntry& OpenEntry() {
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // sample is a copy of sampleExtensions, the same list that renderOpen draws with.
    static const GalleryEntry entry{.name = "open",
                                    .arguments = "EXT...",
                                    .summary =
                                        "the standard file dialog with the filters of those extensions",
                                    .minimumArguments = 1,
                                    .maximumArguments = -1,
                                    .run = runOpen,
                                    .sample = sampleExtensions,
                                    .render = renderOpen};
    return entry;
}

Outcome RunFilters(const std::vector<std::string>& extensions) {
    VynListValVynUnicodeString list = extensionList(extensions), descriptions, patterns;
    // Fills both lists side by side and returns the number of rows. Rows are read from index 1 up
    // to and including that number: with 2 rows, indexes 1 and 2.
    const int rows = VynDlgServices::ComputeDefaultFilters(list, descriptions, patterns, 1);
    std::string text;
    for (int row = 1; row <= rows; ++row)
        text += std::string(descriptions[row].ConvertToChar()) + "\t" + patterns[row].ConvertToChar() + "\n";
    return {exitOK, text, ""};
}
