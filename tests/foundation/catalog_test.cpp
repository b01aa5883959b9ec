/*
 * Checks how message catalogs are found, parsed and cached, by writing catalog files into a
 * temporary folder and asking VynMsgCatalog::BuildMessage for single keys. Write puts a file below
 * that folder, the scoped environment variables steer the search path and the language, and
 * Message gives back the text found or the word "default". What was read stays cached between
 * lookups, so a test that changes a file or a variable after a lookup must call ClearCache before
 * it can see the effect.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "VynMsgCatalog.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// The order of the fields matters: the folder is made first, since root refers to its path and the
// search path variable is set from root. Destruction runs the other way round, so the variables go
// before the folder does.
class CatalogTest : public testing::Test {
protected:
    // The tests reuse one catalog name, so texts cached by one test would answer the lookups of
    // the next.
    void SetUp() override { VynMsgCatalog::ClearCache(); }
    void TearDown() override { VynMsgCatalog::ClearCache(); }

    void Write(const fs::path& relative, const std::string& content) { folder.WriteFile(relative, content); }
    // "default" is passed as the fallback text, so getting it back means the key was not found.
    // The std::string is made before the temporary message is destroyed, so no pointer into that
    // message gets out.
    static std::string Message(const char* key, const char* catalog = "VynTestCatalog") {
        return VynMsgCatalog::BuildMessage(catalog, key, nullptr, 0, "default", nullptr).ConvertToChar();
    }

    TemporaryFolder folder;
    const fs::path& root = folder.Path();
    ScopedEnvironment path{"VYN_MSGCATALOG_PATH", root.c_str()};
    // The neutral locale and no LANGUAGE keep the settings of the machine from choosing a language
    // folder.
    ScopedEnvironment lcAll{"LC_ALL", "C"};
    ScopedEnvironment language{"LANGUAGE", nullptr};
};

TEST_F(CatalogTest, ReadsKeysTextsEscapesAndComments) {
    Write("VynTestCatalog.VynNls", "\xEF\xBB\xBF"
                                   "// a comment line\n"
                                   "Plain = \"Find next\";\n"
                                   "  Spaced\t=\t\"  padded  \" ;  // trailing comment\r\n"
                                   "Escapes = \"say \\\"hi\\\" \\\\ two\\nlines \\t kept\";\n"
                                   "Utf8 = \"caf\xC3\xA9\";\n"
                                   "Empty = \"\";\n"
                                   "Twice = \"first\";\n"
                                   "Twice = \"second\";\n"
                                   "Dotted.Key_1 = \"ok\";");
    // A later entry with the same key wins, keys are case-sensitive ("plain" is not "Plain"), and
    // an entry with an empty text gives that empty text instead of the default.
    const struct {
        const char* key;
        const char* expected;
    } rows[] = {
        {"Plain", "Find next"},
        {"Spaced", "  padded  "},
        {"Escapes", "say \"hi\" \\ two\nlines \\t kept"},
        {"Utf8", "caf\xC3\xA9"},
        {"Empty", ""},
        {"Twice", "second"},
        {"Dotted.Key_1", "ok"},
        {"plain", "default"},
        {"Missing", "default"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Message(row.key), row.expected) << row.key;
}

TEST_F(CatalogTest, SkipsMalformedLines) {
    // The good entry stands last, so it is found only if each bad line costs no more than itself.
    // Neither an open quote nor a backslash at the end of a line may draw in the line after it.
    Write("VynTestCatalog.VynNls", "NoSemicolon = \"a\"\n"
                                   "NoQuotes = text;\n"
                                   "Unterminated = \"abc;\n"
                                   "TrailingBackslash = \"abc\\\n"
                                   "= \"no key\";\n"
                                   "NoEquals \"x\";\n"
                                   "Junk = \"x\"; more\n"
                                   "\"Quoted\" = \"x\";\n"
                                   "Good = \"survives\";\n");
    for (const char* key :
         {"NoSemicolon", "NoQuotes", "Unterminated", "TrailingBackslash", "", "NoEquals", "Junk"})
        EXPECT_EQ(Message(key), "default") << key;
    EXPECT_EQ(Message("Good"), "survives");
}

TEST_F(CatalogTest, CommentedOutEntriesStayOut) {
    Write("VynTestCatalog.VynNls", "//Off = \"commented out\";\n"
                                   "  // Spaced = \"commented out\";\n"
                                   "\t//Tabbed = \"commented out\";\n"
                                   "On = \"kept\"; //Off2 = \"in a trailing comment\";\n");
    // The keys are also asked for with their slashes, which would find an entry if the comment
    // mark were read as part of the key.
    for (const char* key : {"Off", "//Off", "Spaced", "// Spaced", "Tabbed", "//Tabbed", "Off2"})
        EXPECT_EQ(Message(key), "default") << key;
    EXPECT_EQ(Message("On"), "kept");
}

// Every kind of line break ends a line, as in the editor; none becomes part of a key or text.
TEST_F(CatalogTest, EveryLineBreakEndsALine) {
    const struct {
        const char* name;
        const char* content;
    } rows[] = {
        {"lone CR", "First = \"one\";\rSecond = \"two\";\rThird = \"three\";"},
        {"LF", "First = \"one\";\nSecond = \"two\";\nThird = \"three\";\n"},
        {"CRLF", "First = \"one\";\r\nSecond = \"two\";\r\nThird = \"three\";\r\n"},
        {"mixed, blank lines", "\r\rFirst = \"one\";\n\r\nSecond = \"two\";\r\r\nThird = \"three\";\r"},
    };
    for (const auto& row : rows) {
        Write("VynTestCatalog.VynNls", row.content);
        // Each row rewrites the same file, so without this the first row's texts would answer for
        // all the others.
        VynMsgCatalog::ClearCache();
        EXPECT_EQ(Message("First"), "one") << row.name;
        EXPECT_EQ(Message("Second"), "two") << row.name;
        EXPECT_EQ(Message("Third"), "three") << row.name;
    }
}

TEST_F(CatalogTest, StrayCarriageReturnEndsTheLine) {
    // The carriage return cuts both entries in two, and neither half is an entry: "Split" lacks
    // its text, and the rest of that line has no key. The last entry ends in a carriage return
    // alone and is still read.
    Write("VynTestCatalog.VynNls", "Split\r = \"broken\";\n"
                                   "Text = \"half\rhalf\";\n"
                                   "After = \"fine\";\r");
    for (const char* key : {"Split", "Split\r", "Text"})
        EXPECT_EQ(Message(key), "default") << key;
    EXPECT_EQ(Message("After"), "fine");
}

TEST_F(CatalogTest, MissingOrUnusableCatalogGivesTheDefault) {
    EXPECT_EQ(Message("Any"), "default");
    // This file does exist, so the default below shows that a catalog name containing a folder is
    // refused.
    Write("sub/VynTestCatalog.VynNls", "Any = \"hidden\";\n");
    EXPECT_EQ(Message("Any", "sub/VynTestCatalog"), "default");
    EXPECT_EQ(Message("Any", ""), "default");
    // A directory that bears the file name of a catalog must count as no catalog.
    fs::create_directories(root / "Folder.VynNls");
    EXPECT_EQ(Message("Any", "Folder"), "default");
}

TEST_F(CatalogTest, LanguageFolderComesFirstThenTheFolderItself) {
    Write("fr/VynTestCatalog.VynNls", "Title = \"Rechercher\";\n");
    Write("VynTestCatalog.VynNls", "Title = \"Find\";\nOnlyHere = \"base\";\n");
    // Territory, encoding and modifier are dropped, so "fr_FR.UTF-8" and "fr@euro" both lead to
    // the folder "fr". "../fr" is not taken as a language. OnlyHere is missing from the French
    // file, which shows that the fallback works key by key and not file by file.
    const struct {
        const char* locale;
        const char* title;
    } rows[] = {{"fr_FR.UTF-8", "Rechercher"}, {"fr", "Rechercher"}, {"fr@euro", "Rechercher"},
                {"de_DE.UTF-8", "Find"},       {"C", "Find"},        {"../fr", "Find"}};
    for (const auto& row : rows) {
        lcAll.Set(row.locale);
        VynMsgCatalog::ClearCache();
        EXPECT_EQ(Message("Title"), row.title) << row.locale;
        EXPECT_EQ(Message("OnlyHere"), "base") << row.locale;
    }
}

TEST_F(CatalogTest, LocaleVariablesAreReadInPriorityOrder) {
    Write("fr/VynTestCatalog.VynNls", "Title = \"fr\";\n");
    Write("de/VynTestCatalog.VynNls", "Title = \"de\";\n");
    // LC_ALL would override the other two, so it is taken away first; then LC_MESSAGES counts
    // before LANG.
    lcAll.Set(nullptr);
    ScopedEnvironment messages("LC_MESSAGES", "de_DE");
    ScopedEnvironment lang("LANG", "fr_FR");
    EXPECT_EQ(Message("Title"), "de");
    messages.Set(nullptr);
    VynMsgCatalog::ClearCache();
    EXPECT_EQ(Message("Title"), "fr");
}

// LANGUAGE lists languages in order of preference before the locale's own, and is
// set aside in the neutral locale, as gettext reads it.
TEST_F(CatalogTest, LanguageListComesBeforeTheLocale) {
    Write("fr/VynTestCatalog.VynNls", "Title = \"fr\";\n");
    Write("de/VynTestCatalog.VynNls", "Title = \"de\";\nOnlyGerman = \"nur de\";\n");
    Write("es/VynTestCatalog.VynNls", "Title = \"es\";\nOnlySpanish = \"solo es\";\n");
    Write("VynTestCatalog.VynNls", "Title = \"base\";\n");
    // "it" has no folder, so the search moves on to "fr_CA.UTF-8", which is cut down to "fr".
    // Empty entries, as in "::", are passed over, and so is one that points out of the folder.
    const struct {
        const char* languageList;
        const char* locale;
        const char* title;
    } rows[] = {{"de:fr", "es_ES.UTF-8", "de"},
                {"it:fr_CA.UTF-8", "es_ES", "fr"},
                {"", "es_ES", "es"},
                {"::", "es_ES", "es"},
                {"de", "C", "base"},
                {"de", "POSIX", "base"},
                {"../de:fr", "es_ES", "fr"}};
    for (const auto& row : rows) {
        language.Set(row.languageList);
        lcAll.Set(row.locale);
        VynMsgCatalog::ClearCache();
        EXPECT_EQ(Message("Title"), row.title) << row.languageList << " in " << row.locale;
    }
    language.Set("de:fr");
    lcAll.Set("es_ES");
    VynMsgCatalog::ClearCache();
    EXPECT_EQ(Message("OnlyGerman"), "nur de");
    EXPECT_EQ(Message("OnlySpanish"), "solo es"); // the locale's language still fills in
}

TEST_F(CatalogTest, PathDirectoriesAreSearchedInOrder) {
    Write("one/VynTestCatalog.VynNls", "Shared = \"one\";\n");
    Write("two/VynTestCatalog.VynNls", "Shared = \"two\";\nSecond = \"two only\";\n");
    // The leading, doubled and trailing colons make empty entries, which must not end the search
    // or hide the directories after them.
    const std::string list = "::" + (root / "one").string() + "::" + (root / "two").string() + ":";
    path.Set(list.c_str());
    EXPECT_EQ(Message("Shared"), "one");
    EXPECT_EQ(Message("Second"), "two only");
}

TEST_F(CatalogTest, FilesAreReadOnceUntilTheCacheIsCleared) {
    Write("VynTestCatalog.VynNls", "Key = \"old\";\n");
    EXPECT_EQ(Message("Key"), "old");
    Write("VynTestCatalog.VynNls", "Key = \"new\";\n");
    // The file has changed on disk by now, but the cached text still answers.
    EXPECT_EQ(Message("Key"), "old");
    VynMsgCatalog::ClearCache();
    EXPECT_EQ(Message("Key"), "new");
}

TEST_F(CatalogTest, LargeCatalogIsReadWhole) {
    std::string content;
    // This makes about 2.5 million bytes. Finding both the first and the last key shows that the
    // reading does not stop at some buffer size.
    for (int i = 0; i < 100000; ++i)
        content += "Key" + std::to_string(i) + " = \"Text " + std::to_string(i) + "\";\n";
    Write("VynTestCatalog.VynNls", content);
    EXPECT_EQ(Message("Key0"), "Text 0");
    EXPECT_EQ(Message("Key99999"), "Text 99999");
}

} // namespace
