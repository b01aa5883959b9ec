#pragma once
#include <cstdint>

#include "VynDlgStandardExport.h"
#include "VynLibStatus.h"
#include "VynListValVynUnicodeString.h"
#include "VynUnicodeString.h"

/// Static services around the file dialogs: filter and extension texts, extension
/// descriptions from the catalog "VynFmuMessage", the user's documents folder, a
/// process-wide dialog state and column widths, directory-tree removal and the
/// default filter rows. No instance is ever needed.
class VYNDLGSTANDARD_API VynDlgServices {
public:
    ///@{
    /// Nothing to copy: returns *this.
    VynDlgServices& operator=(const VynDlgServices& other);
    VynDlgServices& operator=(VynDlgServices&& other);
    ///@}

    /// One more than the index where the last occurrence of `pattern` starts
    /// (overlapping occurrences count); 0 when there is none.
    static int FindLastPosition(const VynUnicodeString& text, const VynUnicodeString& pattern);
    /// The bare extension of a single-extension filter ("*.txt" gives "txt"); "*.*",
    /// lists of patterns and anything else come back unchanged.
    static VynUnicodeString GetExtensionFromFilter(const VynUnicodeString& filter);
    /// The extension of a file name, looking through a numeric version suffix
    /// ("part.prt.12" gives "prt"); empty when there is none.
    static VynUnicodeString GetFileExtensionName(const VynUnicodeString& fileName);
    /// The catalog's description of the extension, or the extension itself.
    static VynUnicodeString GetExtensionDescription(const VynUnicodeString& extension);
    /// The user's documents folder without a trailing separator; empty when unknown.
    static VynUnicodeString GetDlgCurrentDirectory();

    ///@{
    /// The state shared by the dialogs: VynDlgStateOff until VynDlgStateOn or
    /// VynDlgStateOff (of VynDialog.h) is stored; any other value is ignored.
    static std::uint32_t GetDlgCurrentState();
    static void SetDlgCurrentState(std::uint32_t state);
    ///@}
    ///@{
    /// Four widths of the first set and two of the second, copied unchecked in array
    /// order; 12, 4, 6, 8 and 12, 6 until set. A null array is left out.
    static void GetColumnWidths(int* const first, int* const second);
    static void SetColumnWidths(int* const first, int* const second);
    ///@}

    /// Deletes the directory at `path` with everything below it, depth first. A symbolic
    /// link is deleted as a link and never followed, the top one included (then nothing
    /// is deleted). What was deleted before a failure stays deleted.
    static VynLibStatus RemoveDirectoryW(const char* path);

    /// Appends the default filter rows of `extensions` (descriptions and patterns in
    /// parallel, an all-files row first when `withAllFiles` is non-zero) and returns
    /// the number of descriptions afterwards. Removes "VynRaster" and repeated
    /// neighbouring entries from `extensions`.
    static int ComputeDefaultFilters(VynListValVynUnicodeString& extensions,
                                     VynListValVynUnicodeString& descriptions,
                                     VynListValVynUnicodeString& patterns, int withAllFiles);
};
