// The tree a widget's native window shows, as a GTK tree view. Its rows are the
// rows the native tree shows; opening or closing a folder, or choosing a row, is a
// press on the native tree, whose handlers fill or empty the folder: the view then
// shows the rows it has now. A folder not yet opened holds one empty row so that
// it shows its expander.
#include <algorithm>
#include <vector>

#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynGtkBinding.h"
#include "VynGtkWindow.h"

namespace {

enum Column { TextColumn, RowColumn };
constexpr int lineHeight = 24;

bool sameRows(const std::vector<VynDlgTreeRow>& a, const std::vector<VynDlgTreeRow>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].depth != b[i].depth || a[i].mark != b[i].mark || a[i].text != b[i].text) return false;
    return true;
}

class TreeBinding : public VynGtkBinding {
public:
    TreeBinding(VynGtkWindow& window, VynDialog& widget)
        : VynGtkBinding(window, widget, gtk_scrolled_window_new()),
          _store(gtk_tree_store_new(2, G_TYPE_STRING, G_TYPE_INT)),
          _view(GTK_TREE_VIEW(gtk_tree_view_new_with_model(GTK_TREE_MODEL(_store)))) {
        g_object_unref(_store); // the view holds it
        gtk_tree_view_set_headers_visible(_view, FALSE);
        gtk_tree_view_set_enable_search(_view, FALSE); // its popover breaks GTK 4.8's own nodes
        gtk_tree_view_insert_column_with_attributes(_view, -1, "", gtk_cell_renderer_text_new(), "text",
                                                    TextColumn, nullptr);
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Outer()), GTK_WIDGET(_view));
        gtk_scrolled_window_set_has_frame(GTK_SCROLLED_WINDOW(Outer()), TRUE);
        VynGtkEnterPressesDefault(GTK_WIDGET(_view)); // rows open with the expander keys
        const int lines = widget.GetVisibleLineCount() > 0 ? widget.GetVisibleLineCount() : 8;
        gtk_widget_set_size_request(Outer(), 280, lines * lineHeight);
        const GCallback pressButton =
            G_CALLBACK(+[](GtkTreeView*, GtkTreeIter* iter, GtkTreePath*, gpointer self) -> gboolean {
                return static_cast<TreeBinding*>(self)->PressButton(*iter);
            });
        Connect(_view, "test-expand-row", pressButton);
        Connect(_view, "test-collapse-row", pressButton);
        Connect(
            gtk_tree_view_get_selection(_view), "changed",
            G_CALLBACK(+[](GtkTreeSelection*, gpointer self) { static_cast<TreeBinding*>(self)->Chosen(); }));
    }
    std::string ShownText() const override {
        std::vector<std::string> lines;
        for (const VynDlgTreeRow& row : _rows)
            lines.push_back(VynGtkUtf8(row.text));
        return VynGtkJoinLines(lines);
    }
    GtkWidget* Focusable() const override { return GTK_WIDGET(_view); }
    void Sync() override {
        VynDlgTreeView* tree = VynDlgTreeViewOf(Widget());
        std::vector<VynDlgTreeRow> rows = tree ? tree->ShownRows() : std::vector<VynDlgTreeRow>();
        if (!sameRows(rows, _rows)) {
            Fill(rows);
            _cursor = -1;
        }
        _rows = std::move(rows);
        const auto selected =
            std::find_if(_rows.begin(), _rows.end(), [](const VynDlgTreeRow& row) { return row.selected; });
        const int row = selected == _rows.end() ? -1 : static_cast<int>(selected - _rows.begin());
        if (row != _cursor) MoveCursor(row);
        VynGtkNameField(GTK_WIDGET(_view), Widget(), VynGtkTitle(_window.Toolkit()));
    }

private:
    void Fill(const std::vector<VynDlgTreeRow>& rows) {
        GtkAdjustment* scroll = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(Outer()));
        const double top = gtk_adjustment_get_value(scroll);
        gtk_tree_store_clear(_store);
        _iters.assign(rows.size(), GtkTreeIter{});
        std::vector<GtkTreeIter> parents; // by depth
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int depth = std::min<int>(rows[row].depth, static_cast<int>(parents.size()));
            parents.resize(static_cast<std::size_t>(depth));
            gtk_tree_store_insert_with_values(
                _store, &_iters[row], parents.empty() ? nullptr : &parents.back(), -1, TextColumn,
                VynGtkUtf8(rows[row].text).c_str(), RowColumn, static_cast<int>(row), -1);
            if (rows[row].mark == VynDlgTreeRow::Closed)
                gtk_tree_store_insert_with_values(_store, nullptr, &_iters[row], -1, TextColumn, "",
                                                  RowColumn, -1, -1);
            parents.push_back(_iters[row]);
        }
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].mark == VynDlgTreeRow::Open) {
                GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(_store), &_iters[row]);
                gtk_tree_view_expand_row(_view, path, FALSE);
                gtk_tree_path_free(path);
            }
        gtk_adjustment_set_value(scroll, top);
    }
    // The cursor on the selected row, and that row in sight: the keys go on from it.
    void MoveCursor(int row) {
        _cursor = row;
        if (row < 0) return gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(_view));
        GtkTreePath* path =
            gtk_tree_model_get_path(GTK_TREE_MODEL(_store), &_iters[static_cast<std::size_t>(row)]);
        gtk_tree_view_set_cursor(_view, path, nullptr, FALSE);
        gtk_tree_view_scroll_to_cell(_view, path, nullptr, FALSE, 0, 0);
        gtk_tree_path_free(path);
    }
    int RowOf(GtkTreeIter& iter) const {
        int row = -1;
        gtk_tree_model_get(GTK_TREE_MODEL(_store), &iter, RowColumn, &row, -1);
        return row;
    }
    // The view does not open or close rows itself: the native tree does, and the
    // view follows.
    gboolean PressButton(GtkTreeIter& iter) {
        if (Quiet()) return FALSE;
        const int row = RowOf(iter);
        Act([&] { VynUser::PressTreeButton(&Widget(), row); });
        return TRUE;
    }
    void Chosen() {
        GtkTreeIter iter;
        if (Quiet() || !gtk_tree_selection_get_selected(gtk_tree_view_get_selection(_view), nullptr, &iter))
            return;
        const int row = RowOf(iter);
        if (row < 0 || static_cast<std::size_t>(row) >= _rows.size() ||
            _rows[static_cast<std::size_t>(row)].selected)
            return;
        Act([&] { VynUser::PressTreeItem(&Widget(), row); });
        _cursor = row;
    }

    GtkTreeStore* _store;
    GtkTreeView* _view;
    std::vector<VynDlgTreeRow> _rows; // as shown
    std::vector<GtkTreeIter> _iters;  // of each shown row
    int _cursor = -1;                 // the row the cursor was put on
};

} // namespace

std::unique_ptr<VynGtkBinding> VynGtkMakeTree(VynGtkWindow& window, VynDialog& widget) {
    return std::make_unique<TreeBinding>(window, widget);
}
