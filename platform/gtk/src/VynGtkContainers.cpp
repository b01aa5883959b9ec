// Windows, frames, groups and tab pages as grids; tab containers as notebooks.
#include "VynDlgControl.h"
#include "VynDlgLayout.h"
#include "VynDlgUser.h"
#include "VynGtkBinding.h"
#include "VynGtkWindow.h"

namespace {

// Turns a container widget into a GTK one and keeps the two in step. The factory at the end picks
// a grid, a framed grid or a notebook. Children then arrive through Adopt, which must come before
// Place can give them a cell in a grid, and leave through Drop. In a notebook, Sync carries titles
// and the selected page to GTK, and a page switch in GTK goes back to the toolkit through Act.
constexpr int spacing = 6;
constexpr int pagePadding = 12; // GNOME's spacing around a notebook page's content

void setMargins(GtkWidget* widget, int margin) {
    for (auto side : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom, gtk_widget_set_margin_start,
                      gtk_widget_set_margin_end})
        side(widget, margin);
}

// Children in the cells the layout gave them.
class GridBinding : public VynGtkBinding {
public:
    // The outer widget is what the parent container holds; the grid takes the children. They may
    // be one widget, or the grid may sit inside the outer one, so child calls go to _grid and not
    // to Outer().
    GridBinding(VynGtkWindow& window, VynDialog& widget, GtkWidget* outer, GtkWidget* grid)
        : VynGtkBinding(window, widget, outer), _grid(GTK_GRID(grid)) {
        gtk_grid_set_row_spacing(_grid, spacing);
        gtk_grid_set_column_spacing(_grid, spacing);
    }
    bool HoldsChildren() const override { return true; }
    // Cell 0, 0 is provisional: children may share it until Place moves them.
    void Adopt(VynGtkBinding& child) override { gtk_grid_attach(_grid, child.Outer(), 0, 0, 1, 1); }
    void Place(VynGtkBinding& child, const VynGtkCell& cell) override {
        GtkLayoutManager* layout = gtk_widget_get_layout_manager(GTK_WIDGET(_grid));
        // The layout child exists only for a widget already in the grid, hence Adopt first.
        // Changing it moves the child without detaching it: row 2, column 0, column span 3 covers
        // columns 0 to 2 of the third row.
        auto* place = GTK_GRID_LAYOUT_CHILD(gtk_layout_manager_get_layout_child(layout, child.Outer()));
        gtk_grid_layout_child_set_row(place, cell.row);
        gtk_grid_layout_child_set_column(place, cell.column);
        gtk_grid_layout_child_set_row_span(place, cell.rowSpan);
        gtk_grid_layout_child_set_column_span(place, cell.columnSpan);
        // A rule runs to the end of its row, as the text rendering draws it.
        gtk_widget_set_hexpand(child.Outer(), cell.hexpand || GTK_IS_SEPARATOR(child.Outer()));
        gtk_widget_set_vexpand(child.Outer(), cell.vexpand);
    }
    void Drop(GtkWidget* childOuter) override { gtk_grid_remove(_grid, childOuter); }
    void Sync() override {}

private:
    GtkGrid* _grid;
};

// A frame with a title: its border and title around the grid.
class FrameBinding : public GridBinding {
public:
    FrameBinding(VynGtkWindow& window, VynDialog& widget, GtkWidget* grid)
        : GridBinding(window, widget, gtk_frame_new(nullptr), grid) {
        // The base class has only stored the grid's pointer; this call puts it inside the frame.
        gtk_frame_set_child(GTK_FRAME(Outer()), grid);
        setMargins(grid, spacing);
    }
    std::string ShownText() const override { return gtk_frame_get_label(GTK_FRAME(Outer())); }
    void Sync() override { gtk_frame_set_label(GTK_FRAME(Outer()), VynGtkTitle(Widget()).c_str()); }
};

// Its pages in the order they were made, each tab showing the page's title.
class NotebookBinding : public VynGtkBinding {
public:
    NotebookBinding(VynGtkWindow& window, VynDlgTabContainer& tabs)
        : VynGtkBinding(window, tabs, gtk_notebook_new()), _tabs(tabs) {
        // GTK emits this for a page set by code as well, such as by Sync, not just for a click on
        // a tab.
        Connect(Outer(), "switch-page", G_CALLBACK(+[](GtkNotebook*, GtkWidget*, guint page, gpointer self) {
                    auto* binding = static_cast<NotebookBinding*>(self);
                    // The notebook's position is taken as the toolkit's page index, so pages must
                    // be adopted in the toolkit's order.
                    binding->Act([&] { VynUser::SelectTab(&binding->_tabs, static_cast<int>(page)); });
                }));
    }
    bool HoldsChildren() const override { return true; }
    void Adopt(VynGtkBinding& child) override {
        setMargins(child.Outer(), pagePadding);
        gtk_notebook_append_page(GTK_NOTEBOOK(Outer()), child.Outer(),
                                 gtk_label_new(VynGtkTitle(child.Widget()).c_str()));
    }
    void Drop(GtkWidget* childOuter) override {
        // GTK removes by position and takes -1 as the last page, so the widget passed must be a
        // page here.
        gtk_notebook_remove_page(GTK_NOTEBOOK(Outer()),
                                 gtk_notebook_page_num(GTK_NOTEBOOK(Outer()), childOuter));
    }
    void Sync() override {
        auto* notebook = GTK_NOTEBOOK(Outer());
        for (int page = 0; page < _tabs.GetPageCount(); ++page)
            if (VynDlgTabPage* tab = _tabs.GetPage(page))
                if (VynGtkBinding* shown = _window.BindingOf(tab)) {
                    // Setting a tab's text makes it a new label: only a change is set.
                    const std::string title = VynGtkTitle(*tab);
                    const char* label = gtk_notebook_get_tab_label_text(notebook, shown->Outer());
                    // The null test comes first, since a std::string can't be compared with a null
                    // pointer.
                    if (!label || title != label)
                        gtk_notebook_set_tab_label_text(notebook, shown->Outer(), title.c_str());
                }
        if (VynGtkBinding* selected = _window.BindingOf(_tabs.GetPage(_tabs.GetSelectedPage())))
            gtk_notebook_set_current_page(notebook, gtk_notebook_page_num(notebook, selected->Outer()));
    }

private:
    VynDlgTabContainer& _tabs;
};

} // namespace

std::unique_ptr<VynGtkBinding> VynGtkMakeContainer(VynGtkWindow& window, VynDialog& widget) {
    if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget))
        return std::make_unique<NotebookBinding>(window, *tabs);
    const VynDlgKind kind = VynDlgKindOf(widget);
    // Returning before the grid is made leaves no unowned widget behind.
    if (kind == VynDlgKind::OneLine && widget.GetChildren().empty()) return nullptr;
    GtkWidget* grid = gtk_grid_new();
    if (VynDlgIsButtonBar(widget)) { // its buttons at the right, as in GNOME's dialogs
        GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_set_hexpand(grid, TRUE);
        // The box gives the grid its spare width and the alignment keeps it at its natural size:
        // in a left-to-right row of 400 pixels, a grid of 180 starts at 220.
        gtk_widget_set_halign(grid, GTK_ALIGN_END);
        gtk_box_append(GTK_BOX(row), grid);
        return std::make_unique<GridBinding>(window, widget, row, grid);
    }
    if (kind == VynDlgKind::Frame && VynDlgHasBorder(widget))
        return std::make_unique<FrameBinding>(window, widget, grid);
    return std::make_unique<GridBinding>(window, widget, grid, grid);
}
