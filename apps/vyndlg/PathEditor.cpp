// vyndlg path-editor [PATH]: the directory list editor on a concatenated path.
#include "Gallery.h"
#include "VynConcatenatedPath.h"
#include "VynDlgDirectoryConcatenation.h"

namespace {

const char samplePath[] = "/usr/local/lib:/usr/lib:/opt/tools/lib";

Outcome editPath(Gallery& gallery, const std::string& path) {
    VynDlgDialog host(&gallery.Application(), "host", 0);
    auto* editor = new VynDlgDirectoryConcatenation(&host, "pathEditor", 0);
    editor->SetTitle("Directories");
    editor->SetConcatenatedPath(VynUnicodeString::FromFileSystem(path));
    // Drawn directly from the editor, before any blocking display, so this branch takes nothing
    // from Printed().
    if (!gallery.Interactive()) return Drawn(gallery.Drawing(*editor) + "\n");
    if (editor->DisplayBlocked() != VynDlgResultOK) return Cancelled();
    VynUnicodeString edited;
    // Read only after OK, so a cancelled edit prints nothing. The path is converted back to the
    // file system's form, the reverse of what was done on the way in.
    editor->GetConcatenatedPath(edited);
    return {exitOK, edited.ConvertToFileSystem() + "\n", ""};
}

// The editor leaves its list empty for a path it cannot split: that is told instead.
Outcome runPathEditor(Gallery& gallery, const std::vector<std::string>& arguments) {
    const std::string path = arguments.empty() ? samplePath : arguments.front();
    VynListValVynUnicodeString directories;
    // Only the sign of the result matters here; the split list itself is not used. For example
    // "/usr/lib::/opt" has an empty directory between its two colons and ends with exitUsage
    // before any window is made.
    if (VynSysDecomposeConcatenatedPath(path.c_str(), directories) < 0)
        return {exitUsage, "",
                "'" + path + "' holds an empty directory (a leading, trailing or doubled ':')"};
    return editPath(gallery, path);
}

} // namespace

const GalleryEntry& PathEditorEntry() {
    // The minimum stays at 0, so the command may run without a path and then edits the same sample
    // the menu passes.
    static const GalleryEntry entry{.name = "path-editor",
                                    .arguments = "[PATH]",
                                    .summary = "the directory list editor on a ':'-joined path",
                                    .maximumArguments = 1,
                                    .run = runPathEditor,
                                    .sample = {samplePath}};
    return entry;
}
