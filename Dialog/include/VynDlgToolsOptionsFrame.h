#pragma once
#include <cstdint>

#include "VynDlgControl.h"
#include "VynDlgStandardExport.h"

/// Style bits of VynDlgToolsOptionsFrame, the only ones it reads.
enum : std::uint64_t {
    VynDlgToolsOptionsNoIcon = 1,    ///< no icon column: the options take the whole row
    VynDlgToolsOptionsEmptyIcon = 2, ///< the icon column keeps its place, its icon "I_Empty" hidden
    VynDlgToolsOptionsNoSpacing = 4, ///< no spacing strip below the options
};

/// The standard frame of one page of an options dialog. It is laid out when made:
///
/// ~~~
///   row 0  "HeaderFrame": the "Global" label (its text from the resources), a
///          blank and the "TitleSeparator" line, which stretches
///   row 1  "IconAndOptionsFrame": the "IconFrame" column (the icon centred between
///          two blanks) beside the "OptionsFrame", which holds the application's
///          widgets and stretches; this row and the frame's column stretch
///   row 2  "SpacingFrame": two hidden separators
/// ~~~
///
/// Style: the VynDlgToolsOptions bits above (the frame itself always has style
/// VynDlgFrameStandard). The widgets belong to the frame; copies share them.
class VYNDLGSTANDARD_API VynDlgToolsOptionsFrame : public VynDlgFrame {
    VYN_DECLARE_IDENTITY(VynDlgToolsOptionsFrame)
public:
    /// The frame in the application's page `parent`, with the icon named `icon` and
    /// the VynDlgToolsOptions bits of `style`.
    VynDlgToolsOptionsFrame(VynDialog* parent, const VynString& name, const VynString& icon,
                            std::uint64_t style);
    ///@{
    /// Copies share the source's widgets: nothing is duplicated.
    VynDlgToolsOptionsFrame(VynDlgToolsOptionsFrame& other);
    VynDlgToolsOptionsFrame& operator=(const VynDlgToolsOptionsFrame& other);
    ///@}
    ~VynDlgToolsOptionsFrame() override;

    /// Where the application puts its option widgets.
    virtual VynDlgFrame* GetOptionsFrame();
    /// Given to the header frame and the icon-and-options frame, not to the frame
    /// itself nor to the spacing strip.
    virtual void SetSensitivity(const unsigned long& sensitivity);

private:
    void BuildHeader();
    void BuildIconAndOptions(const VynString& icon, std::uint64_t style);
    static void BuildSpacing(VynDlgFrame* spacing);

    VynDlgFrame* _headerFrame = nullptr;
    VynDlgFrame* _iconAndOptionsFrame = nullptr;
    VynDlgFrame* _iconFrame = nullptr; ///< none with style bit 1
    VynDlgFrame* _optionsFrame = nullptr;
};
