// The find dialog's GTK widgets built by hand, as a program would write it without
// the toolkit: the same notebook of three pages and the same grids, labels,
// entries, buttons, check and radio buttons and frame, with the same texts and
// the same spacing: its window is about as large as the dialog's, which its
// drawing costs.
#pragma once
#include <gtk/gtk.h>
#include <map>
#include <set>
#include <string>

namespace bench {

// GNOME's spacing, which the desktop front end gives its windows: 6 pixels between
// the widgets of a grid and inside a frame, 12 around a window's content and a
// notebook page's.
inline constexpr int spacing = 6, padding = 12;

// Returns the widget it was given, so that a call can wrap the making of one, as in
// withMargins(spacedGrid(), padding).
inline GtkWidget* withMargins(GtkWidget* widget, int margin) {
    // The four setters share one signature, so the list holds plain function pointers that can be
    // called in turn.
    for (auto side : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom, gtk_widget_set_margin_start,
                      gtk_widget_set_margin_end})
        side(widget, margin);
    return widget;
}

// The spacing lies between cells only, not around the outside. Nested grids therefore add no space
// at their edges, and a page or a frame's inside gets its border from withMargins.
inline GtkWidget* spacedGrid() {
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), spacing);
    gtk_grid_set_column_spacing(GTK_GRID(grid), spacing);
    return grid;
}

// Page, Row and Column all become the same kind of grid; Row and Column differ only in the
// direction in which HandBuilder::Place lays out their children.
enum class Piece { Notebook, Page, Row, Column, Frame, Label, Entry, Button, Check, Radio };

// One widget of the dialog. Paths must be unique, since the builder finds a parent by its path,
// and a row must come after its parent's.
struct PieceRow {
    const char* path; // the parent is the path without its last name
    Piece piece;
    // The caption of a label, button or frame, the tab's title for a page, the initial contents of
    // an entry; empty for the notebook, rows and columns, which show none.
    const char* text;
};

// The rows of the extended find dialog, parents first.
inline constexpr PieceRow findDialogRows[] = {
    {"container", Piece::Notebook, ""},
    {"container/pageFind", Piece::Page, "Find"},
    {"container/pageFind/global", Piece::Column, ""},
    {"container/pageFind/global/in", Piece::Row, ""},
    {"container/pageFind/global/in/in", Piece::Label, "Search in:"},
    {"container/pageFind/global/in/foo", Piece::Label, "  "},
    {"container/pageFind/global/in/selection", Piece::Row, ""},
    {"container/pageFind/global/in/selection/all", Piece::Radio, "All lines"},
    {"container/pageFind/global/in/selection/current", Piece::Radio, "Selected lines"},
    {"container/pageFind/global/in/from", Piece::Label, "From line:"},
    {"container/pageFind/global/in/fromFind", Piece::Entry, "1"},
    {"container/pageFind/global/in/to", Piece::Label, "to:"},
    {"container/pageFind/global/in/toFind", Piece::Entry, "3"},
    {"container/pageFind/global/find", Piece::Row, ""},
    {"container/pageFind/global/find/what", Piece::Row, ""},
    {"container/pageFind/global/find/what/label", Piece::Label, "Find what:"},
    {"container/pageFind/global/find/what/foo", Piece::Label, "  "},
    {"container/pageFind/global/find/what/findFind", Piece::Entry, ""},
    {"container/pageFind/global/find/buttons", Piece::Column, ""},
    {"container/pageFind/global/find/buttons/next", Piece::Button, "Find Next"},
    {"container/pageFind/global/find/buttons/cancel", Piece::Button, "Cancel"},
    {"container/pageFind/global/find/direction", Piece::Frame, "Direction"},
    {"container/pageFind/global/find/direction/up", Piece::Radio, "Up"},
    {"container/pageFind/global/find/direction/down", Piece::Radio, "Down"},
    {"container/pageFind/global/find/checks", Piece::Column, ""},
    {"container/pageFind/global/find/checks/matchCase", Piece::Check, "Match case"},
    {"container/pageFind/global/find/checks/matchWord", Piece::Check, "Match whole word only"},
    {"container/pageReplace", Piece::Page, "Replace"},
    {"container/pageReplace/global", Piece::Column, ""},
    {"container/pageReplace/global/replace", Piece::Row, ""},
    {"container/pageReplace/global/replace/what", Piece::Column, ""},
    {"container/pageReplace/global/replace/what/label1", Piece::Label, "Find what:"},
    {"container/pageReplace/global/replace/what/foo1", Piece::Label, "  "},
    {"container/pageReplace/global/replace/what/findReplace", Piece::Entry, ""},
    {"container/pageReplace/global/replace/what/label2", Piece::Label, "Replace with:"},
    {"container/pageReplace/global/replace/what/foo2", Piece::Label, "  "},
    {"container/pageReplace/global/replace/what/replaceReplace", Piece::Entry, ""},
    {"container/pageReplace/global/replace/buttons", Piece::Column, ""},
    {"container/pageReplace/global/replace/buttons/next", Piece::Button, "Find Next"},
    {"container/pageReplace/global/replace/buttons/replaceOne", Piece::Button, "Replace"},
    {"container/pageReplace/global/replace/buttons/replaceAll", Piece::Button, "Replace All"},
    {"container/pageReplace/global/replace/buttons/cancel", Piece::Button, "Cancel"},
    {"container/pageReplace/global/replace/checks", Piece::Column, ""},
    {"container/pageReplace/global/replace/checks/matchCase", Piece::Check, "Match case"},
    {"container/pageReplace/global/replace/checks/matchWord", Piece::Check, "Match whole word only"},
    {"container/pageReplace/global/in", Piece::Row, ""},
    {"container/pageReplace/global/in/in", Piece::Label, "Search in:"},
    {"container/pageReplace/global/in/foo", Piece::Label, "  "},
    {"container/pageReplace/global/in/selection", Piece::Row, ""},
    {"container/pageReplace/global/in/selection/all", Piece::Radio, "All lines"},
    {"container/pageReplace/global/in/selection/current", Piece::Radio, "Selected lines"},
    {"container/pageReplace/global/in/from", Piece::Label, "From line:"},
    {"container/pageReplace/global/in/fromReplace", Piece::Entry, "1"},
    {"container/pageReplace/global/in/to", Piece::Label, "to:"},
    {"container/pageReplace/global/in/toReplace", Piece::Entry, "3"},
    {"container/pageGoto", Piece::Page, "Go To"},
    {"container/pageGoto/goto", Piece::Row, ""},
    {"container/pageGoto/goto/label", Piece::Label, "Line number:"},
    {"container/pageGoto/goto/foo", Piece::Label, "  "},
    {"container/pageGoto/goto/line", Piece::Entry, ""},
    {"container/pageGoto/goto/go", Piece::Button, "Go To"},
    {"container/pageGoto/goto/cancel", Piece::Button, "Cancel"},
};

// Turns rows into widgets, one Add at a time: Make creates the widget, Add records it under its
// path, and Place puts it into the parent recorded earlier. The maps only matter while building.
// Their pointers own nothing, as each GTK container holds the children put into it.
class HandBuilder {
public:
    explicit HandBuilder(GtkWindow* window) : _window(window) {}

    void Add(const PieceRow& row) {
        // The parent keeps its trailing '/': "container/pageFind" gives "container/". For
        // "container" rfind finds nothing, npos + 1 wraps to 0 and the parent is empty, which
        // marks the window's content.
        const std::string path = row.path, parent = path.substr(0, path.rfind('/') + 1);
        GtkWidget* widget = Make(row, parent);
        // The added '/' makes this key equal to the parent that the children's rows compute.
        _made[path + "/"] = widget;
        if (row.piece == Piece::Frame) { // its radio buttons go into a row inside it
            // A frame takes a single child, so a grid in between holds its buttons.
            GtkWidget* inside = withMargins(spacedGrid(), spacing);
            gtk_frame_set_child(GTK_FRAME(widget), inside);
            // Later rows now find the inner grid under the frame's path, while `widget` is still
            // the frame, which is what Place must attach to the parent.
            _made[path + "/"] = inside;
        }
        Place(widget, row, parent);
    }

private:
    GtkWidget* Make(const PieceRow& row, const std::string& parent) {
        switch (row.piece) {
        case Piece::Notebook:
            return gtk_notebook_new();
        case Piece::Page:
            return withMargins(spacedGrid(), padding);
        case Piece::Row:
        case Piece::Column:
            return spacedGrid();
        case Piece::Frame:
            return gtk_frame_new(row.text);
        case Piece::Label: {
            GtkWidget* label = gtk_label_new(row.text);
            // Labels are centred by default; 0 sets the text at the start of a cell that is wider
            // than it.
            gtk_label_set_xalign(GTK_LABEL(label), 0);
            return label;
        }
        case Piece::Button:
            return gtk_button_new_with_label(row.text);
        case Piece::Check:
            return gtk_check_button_new_with_label(row.text);
        case Piece::Radio: {
            GtkWidget* radio = gtk_check_button_new_with_label(row.text);
            // The first radio button under a parent is stored and starts the group; later ones
            // find it there and join it. Under ".../direction/" "up" is stored and "down" joins
            // it. Grouping by parent keeps the "All lines" and "Selected lines" pair of the Find
            // page apart from that of the Replace page.
            auto [first, inserted] = _firstRadio.try_emplace(parent, GTK_CHECK_BUTTON(radio));
            // GTK 4 has no radio button class: check buttons become exclusive, and look like radio
            // buttons, once they share a group.
            if (!inserted) gtk_check_button_set_group(GTK_CHECK_BUTTON(radio), first->second);
            return radio;
        }
        case Piece::Entry: {
            GtkWidget* entry = gtk_entry_new();
            gtk_editable_set_text(GTK_EDITABLE(entry), row.text);
            return entry;
        }
        }
        // Every kind returns above; this only satisfies the function's return type.
        return nullptr;
    }

    void Place(GtkWidget* widget, const PieceRow& row, const std::string& parent) {
        // Only one row may have no parent, since a second would replace the window's child.
        if (parent.empty()) { // the window's content
            GtkWidget* content = withMargins(gtk_box_new(GTK_ORIENTATION_VERTICAL, spacing), padding);
            gtk_box_append(GTK_BOX(content), widget);
            return gtk_window_set_child(_window, content);
        }
        // at() throws when the parent's row has not been added yet, where operator[] would quietly
        // store a null widget.
        GtkWidget* into = _made.at(parent);
        // A notebook takes pages with a tab label rather than grid cells, so no place is counted
        // for them.
        if (GTK_IS_NOTEBOOK(into)) {
            gtk_notebook_append_page(GTK_NOTEBOOK(into), widget, gtk_label_new(row.text));
            return;
        }
        // Grids not in the set lay their children side by side. A frame's inner grid is never
        // entered, so "Up" and "Down" stand in one row.
        const bool column = _columns.count(parent) > 0;
        // operator[] starts a new parent at 0, so children take places 0, 1, 2 in the order of
        // their rows.
        const int place = _placed[parent]++;
        // The arguments are the cell's column, then its row. In the Find page's "buttons", a
        // Column, "next" goes to 0, 0 and "cancel" to 0, 1; in "goto", a Row, "label" goes to 0, 0
        // and "line", the third child, to 2, 0.
        gtk_grid_attach(GTK_GRID(into), widget, column ? 0 : place, column ? place : 0, 1, 1);
        if (row.piece == Piece::Column || row.piece == Piece::Page)
            _columns.insert(std::string(row.path) + "/");
    }

    // Not owned; it must outlive the calls to Add.
    GtkWindow* _window;
    std::map<std::string, GtkWidget*> _made; // by path with a trailing '/'
    // The first radio button under each parent path, which the later ones there join.
    std::map<std::string, GtkCheckButton*> _firstRadio;
    std::map<std::string, int> _placed; // children placed in each grid
    std::set<std::string> _columns;     // the grids that stack their children
};

// A window holding the find dialog's widgets, not yet shown.
inline GtkWindow* HandBuiltFindDialog() {
    // GTK must be initialised before this. It keeps its own reference to a toplevel window, so the
    // caller ends the window with gtk_window_destroy, which lets go of the widgets inside too.
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    gtk_window_set_title(window, "Find");
    HandBuilder builder(window);
    // The table's order does double duty: parents come before children, and siblings take their
    // grid places and tabs in the order listed.
    for (const PieceRow& row : findDialogRows)
        builder.Add(row);
    return window;
}

} // namespace bench
