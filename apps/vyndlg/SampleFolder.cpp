/*
 * Makes a temporary folder, enters it and fills a samples folder there; the destructor goes back
 * and removes it all. The constructor sets `_path` only once the folder is both made and entered.
 * An empty `_path` thus tells the destructor that there is nothing to undo.
 */
#include "SampleFolder.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "VynDlgServices.h"

namespace {

// Parents stand before their subfolders, as mkdir makes one level at a time.
const char* const sampleFolders[] = {"letters", "letters/2024", "photos"};
const char* const sampleFiles[] = {"notes.txt", "report.csv", "readme.md", "letters/to-ann.txt",
                                   "photos/harbour.png"};

std::string currentDirectory() {
    char path[4096];
    return getcwd(path, sizeof path) ? path : "";
}

} // namespace

SampleFolder::SampleFolder() : _previous(currentDirectory()) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/vyndlg-XXXXXX";
    if (_previous.empty() || !mkdtemp(pattern.data())) return;
    if (chdir(pattern.c_str()) != 0) {
        rmdir(pattern.c_str());
        return;
    }
    _path = pattern;
    mkdir(Name(), 0700);
    for (const char* folder : sampleFolders)
        mkdir((std::string(Name()) + "/" + folder).c_str(), 0700);
    for (const char* file : sampleFiles)
        std::ofstream(std::string(Name()) + "/" + file) << "sample\n";
}

SampleFolder::~SampleFolder() {
    // The working directory is left before it is removed.
    if (!_path.empty() && chdir(_previous.c_str()) == 0) VynDlgServices::RemoveDirectoryW(_path.c_str());
}
