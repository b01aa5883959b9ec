#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

// While it lives, the library's resource files and message catalogs are read from
// a folder of its own where every text is marked, `key = "[[text]]";`: a text shown
// without the marks does not come from them, and so escapes a translation.
class PseudoTranslation {
public:
    PseudoTranslation() {
        const std::filesystem::path resources =
            std::filesystem::path(__FILE__).parent_path() / "../../Dialog/resources";
        for (const auto& file : std::filesystem::directory_iterator(resources)) {
            std::ifstream in(file.path());
            std::ofstream out(_folder / file.path().filename());
            for (std::string line; std::getline(in, line);)
                out << Marked(line) << "\n";
        }
    }

private:
    // `key = "text";` as `key = "[[text]]";`; a comment or any other line as it is.
    static std::string Marked(std::string line) {
        const std::size_t open = line.find("= \""), close = line.rfind("\";");
        if (line.starts_with("//") || open == std::string::npos || close == std::string::npos ||
            close <= open)
            return line;
        line.insert(close, "]]");
        return line.insert(open + 3, "[[");
    }

    TemporaryFolder _folder;
    ScopedEnvironment _resources{"VYN_RESOURCE_PATH", _folder.Path().c_str()};
    ScopedEnvironment _catalogs{"VYN_MSGCATALOG_PATH", _folder.Path().c_str()};
};
