// The reader of message catalogs and resource files on arbitrary content: every
// entry it keeps is one whole line of the file, read back from that line alone.
#include <string>

#include "VynFuzz.h"
#include "VynTextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(bytes), size);
    const VynTextTable table = VynParseTextTable(content);
    for (const auto& [key, text] : table) {
        VYN_FUZZ_ASSERT(!key.empty());
        VYN_FUZZ_ASSERT(key.find_first_of(" \t=\"\r\n") == std::string::npos);
        VYN_FUZZ_ASSERT(!key.starts_with("//"));
        VYN_FUZZ_ASSERT(text.find_first_of("\r") == std::string::npos);
        VYN_FUZZ_ASSERT(content.find(key) != std::string_view::npos);
        // A line holding just the entry, written back, gives the same entry.
        std::string line = key + " = \"";
        for (char c : text)
            line += c == '"'    ? std::string("\\\"")
                    : c == '\\' ? std::string("\\\\")
                    : c == '\n' ? "\\n"
                                : std::string(1, c);
        line += "\";";
        const VynTextTable again = VynParseTextTable("\n" + line); // not first: a mark stays in the key
        VYN_FUZZ_ASSERT(again.size() == 1 && again.begin()->first == key && again.begin()->second == text);
    }
    return 0;
}
