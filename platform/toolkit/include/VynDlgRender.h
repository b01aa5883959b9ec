#pragma once
#include <string>
#include <vector>

class VynDialog;
class VynDlgLayout;

/// What a rendering is for: plain text, or a screen that can dim.
enum class VynDlgLook {
    Text,   ///< borders of '+', '-' and '|'; insensitive widgets with braces (VynDlgFaceOf)
    Screen, ///< borders in box-drawing characters; insensitive widgets as usable ones
};

/// The characters of borders and of the rules that cross them.
struct VynDlgBorderGlyphs {
    /// @{
    /// The corners, the horizontal and vertical lines, and the tees where a rule meets the sides.
    char16_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical, leftTee, rightTee;
    /// @}
};
/// The glyphs of `look`.
const VynDlgBorderGlyphs& VynDlgGlyphsOf(VynDlgLook look);
/// A rule across a box `width` columns wide, joined to its sides: "+----+".
std::u16string VynDlgRule(int width, VynDlgLook look);

/// Draws a window as text from its layout (VynDlgLayout): lines joined by '\n',
/// without trailing blanks. Borders are drawn with the look's glyphs, with a rule
/// above a dialog's button bar; one-line widgets show their face (VynDlgFaceOf)
/// stretched to their cell; editors with several lines and lists are boxes of
/// lines, a list marking its selected lines with "> " (a tree shows its rows as
/// VynDlgTreeLines draws them); a tab container shows its header and the selected
/// page only. The window is drawn at its natural size, or larger to reach `width`
/// and `height`.
std::string VynDlgRender(VynDialog& window, int width = 0, int height = 0,
                         VynDlgLook look = VynDlgLook::Text);
/// The same drawing from a layout of the window already made: one row of UTF-16 per
/// line, each as wide as the layout's window.
std::vector<std::u16string> VynDlgRenderRows(VynDialog& window, const VynDlgLayout& layout, VynDlgLook look);
/// Rows as VynDlgRender gives them: UTF-8, joined by '\n', without trailing blanks.
std::string VynDlgJoinRows(const std::vector<std::u16string>& rows);
