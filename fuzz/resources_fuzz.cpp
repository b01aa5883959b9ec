// A window's resource file with arbitrary content: each widget shows the text of
// the most qualified key that names it along its ancestors, or none.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgWindow.h"
#include "VynFuzz.h"
#include "VynTextFile.h"

namespace {

class FuzzedWindow : public VynDlgDialog {
public:
    using VynDlgDialog::VynDlgDialog;
    char* GetResourceFilename(int level) const override {
        return level == 0 ? const_cast<char*>("Fuzzed") : nullptr;
    }
};

const std::filesystem::path& resourceFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyn-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        setenv("VYN_RESOURCE_PATH", pattern.c_str(), 1);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The text of the first key of `keys` that the table holds, or none.
std::string firstOf(const VynTextTable& table, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (auto found = table.find(key); found != table.end()) return found->second;
    return "";
}

std::string title(VynDialog* widget) { return widget->GetTitle().ConvertToChar(); }
std::string utf8(const std::string& text) { return VynUnicodeString(text.c_str()).ConvertToChar(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static VynInteractiveApplication application("ResourcesFuzz");
    const std::string content(reinterpret_cast<const char*>(bytes), size);
    std::ofstream(resourceFolder() / "Fuzzed.VynRsc", std::ios::binary) << content;
    VynClearTextTables();
    auto* window = new FuzzedWindow(&application, "win", 0);
    auto* box = new VynDlgFrame(window, "box", 0);
    auto* ok = new VynDlgPushButton(box, "ok", 0);
    window->Build();

    const VynTextTable table = VynParseTextTable(content);
    // Texts end at a zero byte on their way into the widgets.
    const auto shown = [](const std::string& text) { return utf8(text.substr(0, text.find('\0'))); };
    VYN_FUZZ_ASSERT(title(ok) ==
                    shown(firstOf(table, {"win.box.ok.Title", "box.ok.Title", "win.ok.Title", "ok.Title"})));
    VYN_FUZZ_ASSERT(title(box) == shown(firstOf(table, {"win.box.Title", "box.Title"})));
    VYN_FUZZ_ASSERT(title(window) == shown(firstOf(table, {"win.Title"})));
    delete window;
    VynCommand::RunDelayedDestructions();
    return 0;
}
