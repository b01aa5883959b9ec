// The static services: filter and extension texts, an extension's description
// from the catalog "VynFmuMessage", the default filter rows, the documents
// folder and the removal of a directory tree.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "VynDlgServices.h"

int main() {
    std::printf("extension: %s\n", VynDlgServices::GetFileExtensionName("part.prt.12").ConvertToChar());
    std::printf("from filter: %s\n", VynDlgServices::GetExtensionFromFilter("*.txt").ConvertToChar());
    // Without a catalog that knows "csv" the description is the extension itself.
    std::printf("description: %s\n", VynDlgServices::GetExtensionDescription("csv").ConvertToChar());

    VynListValVynUnicodeString extensions, descriptions, patterns;
    for (const char* extension : {"igs", "wrl", "wrl"})
        extensions.Append(extension);
    const int rows = VynDlgServices::ComputeDefaultFilters(extensions, descriptions, patterns, 1);
    for (int row = 1; row <= rows; ++row) // lists count from 1
        std::printf("row: %s | %s\n", descriptions[row].ConvertToChar(), patterns[row].ConvertToChar());

    // The documents folder: empty when the user has none.
    std::printf("documents: %s\n", VynDlgServices::GetDlgCurrentDirectory().ConvertToChar());

    // A directory removed with everything below it.
    char scratch[] = "/tmp/vyn-services-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    std::ofstream(std::string(scratch) + "/notes.txt") << "to be removed\n";
    std::printf("removed: %d\n", VynDlgServices::RemoveDirectoryW(scratch));
}
