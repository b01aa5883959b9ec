#pragma once
#include <cstdint>

#include "VynDlgFile.h"
#include "VynDlgStandardExport.h"
#include "VynListValVynUnicodeString.h"

/// The bits of the `extraStyle` of VynDlgStdFile that reach the dialog's style (no
/// other bit of it has any effect); what they change is the toolkit file dialog's.
enum : std::uint64_t {
    VynDlgStdFileExtraStyle1 = 0x1000000, ///< passed on to the toolkit file dialog
    VynDlgStdFileExtraStyle2 = 0x2000000, ///< passed on to the toolkit file dialog
};

/// The standard file dialog: the toolkit's file dialog with filter rows computed
/// from the file extensions the application can open.
class VYNDLGSTANDARD_API VynDlgStdFile : public VynDlgFile {
    VYN_DECLARE_IDENTITY(VynDlgStdFile)
public:
    /// No filters; the style gains 0x10000000.
    VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// The default filters of `extensions`; the style gains 0x800000.
    VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style,
                  const VynListValVynUnicodeString& extensions);
    /// The default filters with the all-files row first; the style gains the
    /// VynDlgStdFileExtraStyle bits that `extraStyle` holds.
    VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style, std::uint64_t extraStyle,
                  const VynListValVynUnicodeString& extensions);
    ///@{
    /// Copies of the toolkit dialog and of the filter lists.
    VynDlgStdFile(VynDlgStdFile& other);
    VynDlgStdFile& operator=(const VynDlgStdFile& other);
    ///@}
    ~VynDlgStdFile() override;

private:
    friend struct VynDlgStdFileTestPeer; ///< lets tests read the members below

    VynDlgStdFile(VynDialog* parent, const VynString& name, std::uint64_t style,
                  const VynListValVynUnicodeString* extensions, int withAllFiles);
    void InstallFilters(const VynListValVynUnicodeString& extensions, int withAllFiles);
    static void MakeFileSelectNotification();

    VynListValVynUnicodeString _descriptions;
    VynListValVynUnicodeString _patterns;
    int _filterCount = 0;
    VynListValVynUnicodeString _extensions;

    static VynDlgFileSelectNotification* _Static_v_file_select;
};
