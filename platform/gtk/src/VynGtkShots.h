#pragma once
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "VynGtkFrame.h"

class VynDlgFile;
class VynGtkWindow;

// The structure of the windows as a person sees it, one line a widget, fields
// separated by tabs:
//   window  TITLE  WIDTH  HEIGHT  X-WINDOW  FOCUS
//   widget  PATH  GTK-TYPE  X  Y  WIDTH  HEIGHT  MAPPED  TITLE  SHOWN-TEXT
// for each widget the toolkit's layout places and shows (on the selected tab
// pages), X-WINDOW being the X window's number (0 without X), FOCUS the PATH of
// the widget with the window's focus (empty when none has), PATH being the names
// from the window down joined by '/', the rectangle in pixels of the window, TITLE the
// toolkit's text and SHOWN-TEXT what the GTK widget shows ('\n' for breaks);
// what the front end adds (a message's lines, OK, Cancel) comes last, PATH being
// '+' and its text.
std::string VynGtkStructure(const std::vector<VynGtkWindow*>& windows);
// Written whole (to a temporary file renamed over it), so a reader never sees half.
void VynGtkWriteStructure(const std::vector<VynGtkWindow*>& windows, const std::string& file);

// Draws `window` with GTK's renderer into a PNG; false when it could not.
bool VynGtkSavePng(GtkWindow* window, const std::string& png);
// The window's first frame saved, and its structure when `structure` is not empty.
void VynGtkTakeScreenshot(VynGtkWindow& window, const std::string& png, const std::string& structure);

// Works a file dialog as GTK's file chooser; 1 when the user chose, else 0. With a
// `screenshot` file, the chooser is drawn to it and cancelled.
int VynGtkChooseFile(VynDlgFile& dialog, GtkWindow* below, const std::string& screenshot);
