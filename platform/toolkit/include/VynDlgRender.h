#pragma once
#include <string>

class VynDialog;

// Draws a window as text from its layout (VynDlgLayout): lines joined by '\n',
// without trailing blanks. Borders are '+', '-' and '|'; one-line widgets show
// their face (VynDlgFaceOf) stretched to their cell; editors with several lines
// and lists are boxes of lines, a list marking its selected lines with "> " (a
// tree shows its rows as VynDlgTreeLines draws them); a tab
// container shows its header and the selected page only. The window is drawn at
// its natural size, or larger to reach `width` and `height`.
std::string VynDlgRender(VynDialog& window, int width = 0, int height = 0);
