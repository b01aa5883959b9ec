/*
 * Builds a file selection dialog and, when given extensions, fills its filter list from them. The
 * public constructors differ in the style bits they add and in whether an all-files row is wanted;
 * they all delegate to one private constructor, which does the work. InstallFilters keeps the
 * extensions, descriptions and patterns as members and hands the rows to the base class as plain
 * arrays. One notification object is shared by the dialogs.
 */
#include "VynDlgStdFile.h"

#include <memory>
#include <new>

#include "VynDlgServices.h"

VYN_DEFINE_IDENTITY(VynDlgStdFile, VynDlgFile, "VynNull", "Dialog")

VynDlgFileSelectNotification* VynDlgStdFile::_Static_v_file_select = nullptr;

namespace {
constexpr std::uint64_t withoutFiltersStyle = 0x10000000;
constexpr std::uint64_t withFiltersStyle = 0x800000;
constexpr std::uint64_t extraStyleBits = VynDlgStdFileExtraStyle1 | VynDlgStdFileExtraStyle2;
} // namespace

VynDlgStdFile::VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgStdFile(parent, name, style | withoutFiltersStyle, nullptr, 0) {}

VynDlgStdFile::VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style,
                             const VynListValVynUnicodeString& extensions)
    : VynDlgStdFile(parent, name, style | withFiltersStyle, &extensions, 0) {}

// Only the bits in extraStyleBits are taken from extraStyle; others are dropped without an error.
// This is the form that asks for the all-files row.
VynDlgStdFile::VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style,
                             std::uint64_t extraStyle, const VynListValVynUnicodeString& extensions)
    : VynDlgStdFile(parent, name, style | (extraStyle & extraStyleBits), &extensions, 1) {}

VynDlgStdFile::VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style,
                             const VynListValVynUnicodeString* extensions, int withAllFiles)
    : VynDlgFile(parent, name, style) {
    // A null or empty list skips the filters, and the rest of the setup still runs.
    if (extensions && extensions->Size() > 0) InstallFilters(*extensions, withAllFiles);
    MakeFileSelectNotification();
    if (l_VynDlgFile* letter = GetFileLetter()) letter->_standardDialog = 1;
}

VynDlgStdFile::VynDlgStdFile(VynDlgStdFile& other) = default;

VynDlgStdFile& VynDlgStdFile::operator=(const VynDlgStdFile& other) = default;

VynDlgStdFile::~VynDlgStdFile() = default;

void VynDlgStdFile::InstallFilters(const VynListValVynUnicodeString& extensions, int withAllFiles) {
    // A copy is kept because ComputeDefaultFilters edits the list it is given, and the caller's
    // list is const.
    _extensions = extensions;
    _extensions.RemoveDuplicates();
    if (_extensions.Size() == 0) return;
    _filterCount = VynDlgServices::ComputeDefaultFilters(_extensions, _descriptions, _patterns, withAllFiles);

    std::unique_ptr<VynUnicodeString[]> descriptions(new (std::nothrow) VynUnicodeString[_filterCount]);
    std::unique_ptr<VynString[]> patterns(new (std::nothrow) VynString[_filterCount]);
    // If either array cannot be allocated the dialog stays usable without filter strings, although
    // _filterCount and the lists are already filled.
    if (!descriptions || !patterns) return;
    for (int row = 0; row < _filterCount; ++row) {
        // The lists count from 1 and the arrays from 0: row 0 takes entry 1.
        descriptions[row] = _descriptions[row + 1];
        patterns[row] = VynString(static_cast<const char*>(_patterns[row + 1]));
    }
    SetFilterStrings(descriptions.get(), patterns.get(), _filterCount);
}

void VynDlgStdFile::MakeFileSelectNotification() {
    // The first dialog built makes the object and later ones find it set.
    if (!_Static_v_file_select) _Static_v_file_select = new VynDlgFileSelectNotification;
}
