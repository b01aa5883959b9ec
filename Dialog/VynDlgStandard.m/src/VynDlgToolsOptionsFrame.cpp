#include "VynDlgToolsOptionsFrame.h"

VYN_DEFINE_IDENTITY(VynDlgToolsOptionsFrame, VynDlgFrame, "0", "Dialog")

namespace {

constexpr std::uint64_t frameStyle = VynDlgFrameStandard;
constexpr std::uint64_t separatorStyle = 0x40000;

// Justifications of the page's cells.
constexpr int filled = 30, heading = 66, stretchingRule = 94, centered = 126;

// A widget of `parent`; none when the parent itself could not be made.
template <class Widget> Widget* make(VynDialog* parent, const char* name, std::uint64_t style = 0) {
    // A null parent gives a null child, so leaving out one frame also leaves out whatever would be
    // made inside it.
    return parent ? new Widget(parent, name, style) : nullptr;
}

// Null is accepted, so callers can place optional widgets without a test; each widget takes
// exactly one cell.
void place(VynDialog* widget, int row, int column, int justification) {
    if (widget) widget->SetGridConstraints(row, column, 1, 1, justification);
}

void title(VynDialog* widget, const char* text) {
    if (widget) widget->SetTitle(text);
}

void hide(VynDialog* widget) {
    if (widget) widget->SetVisibility(VynDlgHide);
}

} // namespace

VynDlgToolsOptionsFrame::VynDlgToolsOptionsFrame(VynDialog* parent, const VynString& name,
                                                 const VynString& icon, std::uint64_t style)
    : VynDlgFrame(parent, name, frameStyle) {
    // The base class gets the fixed frameStyle; the caller's style only selects which parts are
    // built.
    _headerFrame = make<VynDlgFrame>(this, "HeaderFrame", frameStyle);
    _iconAndOptionsFrame = make<VynDlgFrame>(this, "IconAndOptionsFrame", frameStyle);
    VynDlgFrame* spacing =
        style & VynDlgToolsOptionsNoSpacing ? nullptr : make<VynDlgFrame>(this, "SpacingFrame", frameStyle);
    place(_headerFrame, 0, 0, filled);
    place(_iconAndOptionsFrame, 1, 0, filled);
    place(spacing, 2, 0, filled);
    // Row 1, with the icon and options, takes the extra height, so the header and spacing rows
    // keep theirs.
    SetGridRowResizable(1, 1);
    SetGridColumnResizable(0, 1);
    BuildHeader();
    BuildIconAndOptions(icon, style);
    BuildSpacing(spacing);
}

VynDlgToolsOptionsFrame::VynDlgToolsOptionsFrame(VynDlgToolsOptionsFrame& other) = default;

VynDlgToolsOptionsFrame& VynDlgToolsOptionsFrame::operator=(const VynDlgToolsOptionsFrame& other) = default;

// The widgets go with the frame, their parent.
VynDlgToolsOptionsFrame::~VynDlgToolsOptionsFrame() {
    _headerFrame = nullptr;
    _iconAndOptionsFrame = nullptr;
    _iconFrame = nullptr;
    _optionsFrame = nullptr;
}

void VynDlgToolsOptionsFrame::BuildHeader() {
    auto* global = make<VynDlgLabel>(_headerFrame, "Global");
    auto* gap = make<VynDlgLabel>(_headerFrame, "EmptyHeaderLabel");
    auto* rule = make<VynDlgSeparator>(_headerFrame, "TitleSeparator", separatorStyle);
    title(gap, "  ");
    place(global, 0, 0, heading);
    place(gap, 0, 1, stretchingRule);
    place(rule, 0, 2, stretchingRule);
    // Column 2 holds the rule, which therefore fills the width left over by the title and the gap.
    if (_headerFrame) _headerFrame->SetGridColumnResizable(2, 1);
}

void VynDlgToolsOptionsFrame::BuildIconAndOptions(const VynString& icon, std::uint64_t style) {
    // Without the icon, _iconFrame has to be null here: the three labels then come out null as
    // well and the calls on them below do nothing.
    if (!(style & VynDlgToolsOptionsNoIcon))
        _iconFrame = make<VynDlgFrame>(_iconAndOptionsFrame, "IconFrame", frameStyle);
    auto* before = make<VynDlgLabel>(_iconFrame, "BeforeIconLabel");
    auto* iconLabel = make<VynDlgLabel>(_iconFrame, "IconLabel");
    auto* after = make<VynDlgLabel>(_iconFrame, "AfterIconLabel");
    _optionsFrame = make<VynDlgFrame>(_iconAndOptionsFrame, "OptionsFrame", frameStyle);
    const bool emptyIcon = style & VynDlgToolsOptionsEmptyIcon;
    title(before, " ");
    // The caller's icon is ignored when the empty icon is asked for.
    if (iconLabel) iconLabel->SetIconName(emptyIcon ? VynString("I_Empty") : icon, "", "", "", 0);
    title(after, " ");

    // The options frame moves to column 0 when there is no icon frame; the same number then picks
    // the column that stretches, so the two cannot disagree.
    const int optionsColumn = _iconFrame ? 1 : 0;
    place(_iconFrame, 0, 0, filled);
    place(_optionsFrame, 0, optionsColumn, filled);
    place(before, 0, 0, centered);
    place(iconLabel, 0, 1, centered);
    place(after, 0, 2, centered);
    if (_iconAndOptionsFrame) {
        _iconAndOptionsFrame->SetGridRowResizable(0, 1);
        _iconAndOptionsFrame->SetGridColumnResizable(optionsColumn, 1);
    }
    // Hidden only after it has been given its icon and its cell, so the grid is set up the same
    // way in both cases.
    if (emptyIcon) hide(iconLabel);
}

// With spacing left out the parent is null, and the whole method has no effect.
void VynDlgToolsOptionsFrame::BuildSpacing(VynDlgFrame* spacing) {
    auto* first = make<VynDlgSeparator>(spacing, "InvisibleSeparator1", separatorStyle);
    auto* second = make<VynDlgSeparator>(spacing, "InvisibleSeparator2", separatorStyle);
    place(first, 0, 0, stretchingRule);
    place(second, 1, 0, stretchingRule);
    hide(first);
    hide(second);
}

VynDlgFrame* VynDlgToolsOptionsFrame::GetOptionsFrame() { return _optionsFrame; }

void VynDlgToolsOptionsFrame::SetSensitivity(const unsigned long& sensitivity) {
    // The spacing frame is not included; its separators are hidden. Either frame may be null.
    for (VynDlgFrame* frame : {_headerFrame, _iconAndOptionsFrame})
        if (frame) frame->SetSensitivity(static_cast<int>(sensitivity));
}
