// The password typed in the gallery's login panel, looked for in a core dump of
// the program taken while the panel is shown.
#include <gtest/gtest.h>

#include "support/GalleryTerminal.h"

namespace {

// gdb cannot dump a program built with AddressSanitizer: it runs out of memory on
// the terabytes of shadow the program maps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitized = true;
#elif defined(__has_feature)
constexpr bool addressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitized = false;
#endif

// The UTF-16 form that the editors keep (little-endian, as on every machine CI has).
std::string utf16(const std::string& ascii) {
    std::string bytes;
    for (const char ch : ascii)
        bytes.append({ch, '\0'});
    return bytes;
}

// gdb's dump leaves out what the program asked to keep out of core dumps, as the
// system's own dump does.
std::string coreDump(const GalleryTerminal& terminal) {
    const std::string prefix = (terminal.Folder() / "core").string();
    const std::string pid = std::to_string(terminal.ProgramPid());
    EXPECT_EQ(std::system(("timeout 60 gcore -o '" + prefix + "' " + pid + " >/dev/null 2>&1").c_str()), 0);
    return ReadFile(prefix + "." + pid);
}

TEST(LoginMemoryTerminal, ACoreDumpTakenWhileThePanelIsShownHoldsNoCopyOfThePassword) {
    if (addressSanitized) GTEST_SKIP() << "no core dump of a program built with AddressSanitizer";
    const std::string user = "alice-Wq4", password = "Zq7-vault-Xk93";
    GalleryTerminal terminal;
    terminal.Start({"login"});
    ASSERT_TRUE(terminal.WaitFor("User name:")) << terminal.Screen();
    terminal.Type(user);
    terminal.Keys({"Tab"});
    for (const char ch : password) // a key at a time, as a person types
        terminal.Type(std::string(1, ch));
    ASSERT_TRUE(terminal.WaitFor("[" + std::string(password.size(), '*') + " ")) << terminal.Screen();
    const std::string dump = coreDump(terminal);
    ASSERT_NE(dump.find(utf16(user)), std::string::npos) << "the dump holds the other texts of the panel";
    EXPECT_EQ(dump.find(utf16(password)), std::string::npos);
    EXPECT_EQ(dump.find(password), std::string::npos);
    terminal.Keys({"Enter"});
    EXPECT_EQ(terminal.WaitExit(), 0);
    EXPECT_TRUE(terminal.WaitFor("password: 14 characters")) << terminal.Screen();
}

} // namespace
