/*
 * Checks the rows of a file type filter that are computed from a list of extensions. The
 * computation may shorten the extension list it is given and appends matching entries to a list of
 * descriptions and a list of patterns. A table of cases covers grouping, order and duplicates with
 * the default texts, and two single tests cover appending to filled lists and texts taken from a
 * message catalog. Each test points the catalog search at its own temporary folder and empties the
 * catalog cache before and after.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "VynDlgServices.h"
#include "VynMsgCatalog.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "common/StringLists.h"
#include "common/TemporaryFolder.h"

namespace {

using NamedRows::PrintTo;

// The message catalogs are looked for only in a temporary folder of the test's own.
class FiltersTest : public testing::Test {
protected:
    // Runs after the members have set the environment, so catalogs cached by an earlier test are
    // dropped and new lookups see this test's folder.
    void SetUp() override { VynMsgCatalog::ClearCache(); }
    // Keeps texts read from this folder from reaching later tests.
    void TearDown() override { VynMsgCatalog::ClearCache(); }

    // Runs the computation on fresh output lists and keeps what it gives.
    void Compute(const Texts& input, int withAllFiles) {
        // This list is both input and output, so a fresh copy is made and the caller's texts stay
        // as they are.
        extensions = listOf(input);
        // Rows are appended and not replaced, so the output lists must be emptied before each run.
        descriptions.RemoveAll();
        patterns.RemoveAll();
        count = VynDlgServices::ComputeDefaultFilters(extensions, descriptions, patterns, withAllFiles);
    }

    // Must be declared before the variable that takes its path. Members are destroyed in reverse
    // order, so the environment is restored before the folder goes.
    TemporaryFolder folder;
    ScopedEnvironment catalogPath{"VYN_MSGCATALOG_PATH", folder.Path().c_str()};
    // Pins the language, so the expected texts do not depend on the settings of the machine.
    ScopedEnvironment language{"LC_ALL", "C"};
    VynListValVynUnicodeString extensions, descriptions, patterns;
    int count = 0;
};

// One input and what must come out of it. Patterns have no field of their own, because the test
// checks them through the end of each description.
struct FilterCase {
    const char* name;
    Texts extensions;
    int withAllFiles;
    Texts descriptions;
    Texts extensionsAfter;
};

class DefaultFiltersTest : public FiltersTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(DefaultFiltersTest, RowsWithTheDefaultTexts) {
    const FilterCase& row = GetParam();
    Compute(row.extensions, row.withAllFiles);
    EXPECT_EQ(textsOf(descriptions), row.descriptions);
    EXPECT_EQ(textsOf(extensions), row.extensionsAfter);
    // The loop below reads both lists at the same position, so unequal sizes must end the test
    // first.
    ASSERT_EQ(patterns.Size(), descriptions.Size());
    EXPECT_EQ(count, descriptions.Size());
    // Positions in these lists start at 1 and include the size.
    for (int position = 1; position <= patterns.Size(); ++position) {
        std::string description = descriptions[position].ConvertToChar();
        // Ties each pattern to its description: the pattern "*.prt" must appear at the end of "prt
        // (*.prt)".
        std::string suffix = " (" + std::string(patterns[position].ConvertToChar()) + ")";
        EXPECT_TRUE(description.ends_with(suffix)) << description;
    }
}

const Texts threeAlpha = {"VynAlpha", "VynBeta", "prt"};
// Group rows come first. The two extensions starting with Vyn share one row, and prt yields three
// part rows with different patterns. After them each extension gets a row of its own in input
// order, which makes seven rows from three extensions.
const Texts threeAlphaRows = {"Orvane Kelm Files (*.VynAlpha;*.VynBeta)",
                              "ProE Parts (*.prt)",
                              "ProE Parts (*.prt*)",
                              "ProE Parts (*.prt.*)",
                              "VynAlpha (*.VynAlpha)",
                              "VynBeta (*.VynBeta)",
                              "prt (*.prt)"};

// Works on a copy, so the shared rows can also be used by the case without this row.
Texts withAllFilesRow(Texts rows) {
    rows.insert(rows.begin(), "All Files (*.*)");
    return rows;
}

// Some groups list only the extensions given, as with Pela1 and Pela2, while others show a fixed
// set: wrl alone brings all four standard patterns. Group rows keep their own order whatever the
// input order. Prefixes depend on case, so vynalpha and Vynalpha join the group but VYNALPHA does
// not. VynRaster counts for its group and is then taken out of the extensions. Equal extensions
// that are not neighbours are both kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultFiltersTest,
    testing::Values(
        FilterCase{"GroupAndProEWithAllFiles", threeAlpha, 1, withAllFilesRow(threeAlphaRows), threeAlpha},
        FilterCase{"GroupAndProE", threeAlpha, 0, threeAlphaRows, threeAlpha},
        FilterCase{
            "Standard", {"wrl"}, 0, {"Standard Files (*.igs;*.wrl;*.stp;*.step)", "wrl (*.wrl)"}, {"wrl"}},
        FilterCase{"Vector",
                   {"hpgl"},
                   0,
                   {"Vector Files (*.cgm;*.gl;*.hpgl;*.svg;*.ps)", "hpgl (*.hpgl)"},
                   {"hpgl"}},
        FilterCase{
            "Drast", {"quarn"}, 0, {"Orvane Drast Files (*.quarn;*.plait)", "quarn (*.quarn)"}, {"quarn"}},
        FilterCase{"RasterJoinsTheGroupAndIsRemoved",
                   {"VynRaster"},
                   0,
                   {"Orvane Kelm Files (*.VynRaster)", "All Bitmap Files (*.*)"},
                   {}},
        FilterCase{
            "PelaGroup",
            {"Pela1", "txt", "Pela2"},
            0,
            {"Orvane Pela Files (*.Pela1;*.Pela2)", "Pela1 (*.Pela1)", "txt (*.txt)", "Pela2 (*.Pela2)"},
            {"Pela1", "txt", "Pela2"}},
        FilterCase{"GroupOrder",
                   {"Pela", "quarn", "vynx", "hpgl", "wrl"},
                   0,
                   {"Orvane Kelm Files (*.vynx)", "Orvane Drast Files (*.quarn;*.plait)",
                    "Orvane Pela Files (*.Pela)", "Standard Files (*.igs;*.wrl;*.stp;*.step)",
                    "Vector Files (*.cgm;*.gl;*.hpgl;*.svg;*.ps)", "Pela (*.Pela)", "quarn (*.quarn)",
                    "vynx (*.vynx)", "hpgl (*.hpgl)", "wrl (*.wrl)"},
                   {"Pela", "quarn", "vynx", "hpgl", "wrl"}},
        FilterCase{"PrefixCase",
                   {"vynalpha", "Vynalpha", "VYNALPHA", "XVyn", "pela"},
                   0,
                   {"Orvane Kelm Files (*.vynalpha;*.Vynalpha)", "vynalpha (*.vynalpha)",
                    "Vynalpha (*.Vynalpha)", "VYNALPHA (*.VYNALPHA)", "XVyn (*.XVyn)", "pela (*.pela)"},
                   {"vynalpha", "Vynalpha", "VYNALPHA", "XVyn", "pela"}},
        FilterCase{"TwoEqualNeighbours", {"pdf", "pdf"}, 0, {"pdf (*.pdf)"}, {"pdf"}},
        FilterCase{
            "ThreeEqualNeighbours", {"pdf", "pdf", "pdf"}, 0, {"pdf (*.pdf)", "pdf (*.pdf)"}, {"pdf", "pdf"}},
        FilterCase{"EqualButNotNeighbours",
                   {"pdf", "txt", "pdf"},
                   0,
                   {"pdf (*.pdf)", "txt (*.txt)", "pdf (*.pdf)"},
                   {"pdf", "txt", "pdf"}},
        FilterCase{"EmptyWithAllFiles", {}, 1, {"All Files (*.*)"}, {}}, FilterCase{"Empty", {}, 0, {}, {}}),
    NamedRows::RowName());

TEST_F(FiltersTest, RowsAreAppendedAfterWhatTheListsHoldAndCounted) {
    VynListValVynUnicodeString input = listOf({"txt", "log"});
    descriptions.Append("Earlier (*.e)");
    patterns.Append("*.e");
    // The result is the size of the whole list and not the number of rows added: one earlier row
    // plus three new ones make 4, and the second run makes 7.
    EXPECT_EQ(VynDlgServices::ComputeDefaultFilters(input, descriptions, patterns, 1), 4);
    EXPECT_EQ(VynDlgServices::ComputeDefaultFilters(input, descriptions, patterns, 1), 7);
    EXPECT_EQ(textsOf(descriptions), (Texts{"Earlier (*.e)", "All Files (*.*)", "txt (*.txt)", "log (*.log)",
                                            "All Files (*.*)", "txt (*.txt)", "log (*.log)"}));
    EXPECT_EQ(textsOf(patterns), (Texts{"*.e", "*.*", "*.txt", "*.log", "*.*", "*.txt", "*.log"}));
}

TEST_F(FiltersTest, TheCatalogTextWinsOverTheDefault) {
    // Written before the first computation of this test, so the emptied cache needs no further
    // clearing.
    folder.WriteFile("VynFmuMessage.VynNls", "ProEParts = \"Creo Parts\";\n"
                                             "pdf = \"Portable Documents\";\n"
                                             "AllFiles = \"\";\n");
    // One catalog text serves all three part rows. The plain prt row has no entry in the file and
    // keeps its default.
    Compute({"prt", "pdf"}, 1);
    EXPECT_EQ(textsOf(descriptions),
              (Texts{"All Files (*.*)", "Creo Parts (*.prt)", "Creo Parts (*.prt*)", "Creo Parts (*.prt.*)",
                     "prt (*.prt)", "Portable Documents (*.pdf)"}));
}

} // namespace
