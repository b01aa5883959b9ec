// vyndlg open EXT... and vyndlg filters EXT...: the standard file dialog and its
// filter rows.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Gallery.h"
#include "VynDlgServices.h"
#include "VynDlgStdFile.h"

namespace {

const std::vector<std::string> sampleExtensions = {"txt", "csv"};

VynListValVynUnicodeString extensionList(const std::vector<std::string>& extensions) {
    VynListValVynUnicodeString list;
    for (const std::string& extension : extensions)
        list.Append(extension.c_str());
    return list;
}

Outcome runOpen(Gallery& gallery, const std::vector<std::string>& extensions) {
    VynDlgStdFile dialog(nullptr, "open", 0, extensionList(extensions));
    if (!gallery.Interactive()) return {exitOK, VynTerminalRender(dialog) + "\n", ""};
    if (dialog.DisplayBlocked() != VynDlgResultOK) return Cancelled();
    VynUnicodeString file, directory;
    dialog.GetFileName(file);
    dialog.GetDirectory(directory);
    return {exitOK, (file.IsEmpty() ? directory : file).ConvertToFileSystem() + "\n", ""};
}

// A folder of sample files, made for the time the gallery shows it and the working
// directory while it exists.
class SampleFolder {
public:
    SampleFolder() {
        std::string pattern =
            std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vyndlg-XXXXXX";
        if (!getcwd(_previous, sizeof _previous) || !mkdtemp(pattern.data())) return;
        _path = pattern;
        for (const char* name : {"notes.txt", "report.csv", "readme.md"})
            std::ofstream(_path + "/" + name) << "sample\n";
        mkdir((_path + "/letters").c_str(), 0700);
        if (chdir(_path.c_str()) != 0) _path.clear();
    }
    ~SampleFolder() {
        if (_path.empty()) return;
        if (chdir(_previous) == 0) VynDlgServices::RemoveDirectoryW(_path.c_str());
    }
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

private:
    char _previous[4096] = {};
    std::string _path;
};

std::string renderOpen(Gallery&) {
    SampleFolder folder;
    VynDlgStdFile dialog(nullptr, "open", 0, extensionList(sampleExtensions));
    return VynTerminalRender(dialog) + "\n";
}

} // namespace

const GalleryEntry& OpenEntry() {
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
    const int rows = VynDlgServices::ComputeDefaultFilters(list, descriptions, patterns, 1);
    std::string text;
    for (int row = 1; row <= rows; ++row)
        text += std::string(descriptions[row].ConvertToChar()) + "\t" + patterns[row].ConvertToChar() + "\n";
    return {exitOK, text, ""};
}
