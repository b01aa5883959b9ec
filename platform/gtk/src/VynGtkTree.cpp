// The tree a widget's native window shows, as a GTK list view over a tree list
// model, one expander row per shown row. Opening or closing a folder, or choosing
// a row, is a press on the native tree, whose handlers fill or empty the folder:
// the view then shows the rows it has now. A folder's items live in a store of
// its own that the view keeps while the folder is closed, so that an unchanged
// row keeps its object, its place and the focus.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "VynDlgInteraction.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynGtkBinding.h"
#include "VynGtkWindow.h"

namespace {

using Rows = std::vector<VynDlgTreeRow>;
constexpr int lineHeight = 24;
constexpr char childrenKey[] = "vyn-children", buttonKey[] = "vyn-button";

bool sameRows(const Rows& a, const Rows& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].depth != b[i].depth || a[i].mark != b[i].mark || a[i].text != b[i].text) return false;
    return true;
}

// An item of the view: a string object that holds its children's store when the
// row has an expand button.
GObject* newItem(const std::string& text, bool button) {
    GObject* item = G_OBJECT(gtk_string_object_new(text.c_str()));
    if (button) {
        g_object_set_data_full(item, childrenKey, g_list_store_new(GTK_TYPE_STRING_OBJECT), g_object_unref);
        g_object_set_data(item, buttonKey, GINT_TO_POINTER(1));
    }
    return item;
}

GListStore* childrenOf(gpointer item) {
    return static_cast<GListStore*>(g_object_get_data(G_OBJECT(item), childrenKey));
}

// What tells the items of one store apart: their text, and whether they can open.
std::string keyFor(const std::string& text, bool button) { return text + (button ? "\1+" : "\1"); }

std::string keyOf(gpointer item) {
    return keyFor(gtk_string_object_get_string(GTK_STRING_OBJECT(item)),
                  g_object_get_data(G_OBJECT(item), buttonKey) != nullptr);
}

// The end of the shown subtree of rows[at]: the next row no deeper than it.
std::size_t subtreeEnd(const Rows& rows, std::size_t at) {
    std::size_t end = at + 1;
    while (end < rows.size() && rows[end].depth > rows[at].depth)
        ++end;
    return end;
}

// Brings `store` to the rows [first, last) (one folder's children, or the roots)
// and the children of the open ones. An item that keeps its text and button keeps
// its object; only the run between the unchanged first and last items is replaced.
// A row that gains or loses its button is a new item: the view asks once whether
// a row can open.
void reconcile(GListStore* store, const Rows& rows, std::size_t first, std::size_t last) {
    std::vector<GObject*> before, after; // each holds a reference
    std::unordered_map<std::string, GObject*> reusable;
    for (guint at = 0; at < g_list_model_get_n_items(G_LIST_MODEL(store)); ++at) {
        before.push_back(G_OBJECT(g_list_model_get_item(G_LIST_MODEL(store), at)));
        reusable.emplace(keyOf(before.back()), before.back());
    }
    for (std::size_t at = first; at < last; at = subtreeEnd(rows, at)) {
        const std::string text = VynGtkUtf8(rows[at].text);
        const bool button = rows[at].mark != VynDlgTreeRow::NoButton;
        const auto found = reusable.find(keyFor(text, button));
        if (found == reusable.end()) {
            after.push_back(newItem(text, button));
        } else {
            after.push_back(G_OBJECT(g_object_ref(found->second)));
            reusable.erase(found); // a second row of that name is another item
        }
        if (rows[at].mark == VynDlgTreeRow::Open)
            reconcile(childrenOf(after.back()), rows, at + 1, subtreeEnd(rows, at));
    }
    std::size_t head = 0, tail = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (head + tail < std::max(before.size(), after.size()))
        g_list_store_splice(store, static_cast<guint>(head), static_cast<guint>(before.size() - head - tail),
                            reinterpret_cast<gpointer*>(after.data() + head),
                            static_cast<guint>(after.size() - head - tail));
    for (GObject* item : before)
        g_object_unref(item);
    for (GObject* item : after)
        g_object_unref(item);
}

// Opens the rows the tree shows open and closes the others, top to bottom: each
// row's place in the view is then its place among the tree's shown rows.
void followMarks(GtkTreeListModel* model, const Rows& rows) {
    for (guint at = 0; at < rows.size(); ++at) {
        GtkTreeListRow* row = gtk_tree_list_model_get_row(model, at);
        if (!row) return;
        gtk_tree_list_row_set_expanded(row, rows[at].mark == VynDlgTreeRow::Open);
        g_object_unref(row);
    }
}

GListModel* childModel(gpointer item, gpointer) {
    GListStore* children = childrenOf(item);
    return children ? G_LIST_MODEL(g_object_ref(children)) : nullptr;
}

// A screen reader reads a row (the widget that takes the focus) by its folder,
// open or closed.
void describeRow(GtkWidget* rowWidget, GtkTreeListRow* row) {
    if (gtk_tree_list_row_is_expandable(row))
        gtk_accessible_update_state(GTK_ACCESSIBLE(rowWidget), GTK_ACCESSIBLE_STATE_EXPANDED,
                                    gtk_tree_list_row_get_expanded(row), -1);
    else
        gtk_accessible_reset_state(GTK_ACCESSIBLE(rowWidget), GTK_ACCESSIBLE_STATE_EXPANDED);
}

// A key as the toolkit's tree keys take it: the arrows across, or a character.
VynDlgKey treeKey(guint keyval) {
    VynDlgKey key;
    const gunichar ch = gdk_keyval_to_unicode(keyval);
    if (keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left)
        key.code = VynDlgKey::Left;
    else if (keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right)
        key.code = VynDlgKey::Right;
    else if (g_unichar_isprint(ch) && ch <= 0xFFFF) {
        key.code = VynDlgKey::Char;
        key.ch = ch;
    }
    return key;
}

class TreeBinding : public VynGtkBinding {
public:
    TreeBinding(VynGtkWindow& window, VynDialog& widget)
        : VynGtkBinding(window, widget, VynGtkScrolledWindow()),
          _roots(g_list_store_new(GTK_TYPE_STRING_OBJECT)),
          _model(gtk_tree_list_model_new(G_LIST_MODEL(_roots), FALSE, FALSE, childModel, nullptr, nullptr)),
          _selection(gtk_single_selection_new(G_LIST_MODEL(_model))) {
        gtk_single_selection_set_autoselect(_selection, FALSE);
        gtk_single_selection_set_can_unselect(_selection, TRUE);
        _list = GTK_LIST_VIEW(gtk_list_view_new(GTK_SELECTION_MODEL(_selection), RowFactory()));
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Outer()), GTK_WIDGET(_list));
        gtk_scrolled_window_set_has_frame(GTK_SCROLLED_WINDOW(Outer()), TRUE);
        VynGtkEnterPressesDefault(GTK_WIDGET(_list)); // rows open with the expander keys
        ListenToKeys();
        const int lines = widget.GetVisibleLineCount() > 0 ? widget.GetVisibleLineCount() : 8;
        gtk_widget_set_size_request(Outer(), 280, lines * lineHeight);
        Connect(_selection, "selection-changed",
                G_CALLBACK(+[](GtkSelectionModel*, guint, guint, gpointer self) {
                    static_cast<TreeBinding*>(self)->Chosen();
                }));
    }
    ~TreeBinding() override {
        if (_tick) gtk_widget_remove_tick_callback(GTK_WIDGET(_list), _tick);
        for (GtkTreeListRow* row : _bound)
            g_signal_handlers_disconnect_by_data(row, this);
    }
    std::string ShownText() const override {
        std::vector<std::string> lines;
        for (const VynDlgTreeRow& row : _rows)
            lines.push_back(VynGtkUtf8(row.text));
        return VynGtkJoinLines(lines);
    }
    GtkWidget* Focusable() const override { return GTK_WIDGET(_list); }
    void Sync() override {
        VynDlgTreeView* tree = VynDlgTreeViewOf(Widget());
        Rows rows = tree ? tree->ShownRows() : Rows();
        const bool focused = HasFocus();
        if (!sameRows(rows, _rows) || _unsure) {
            reconcile(_roots, rows, 0, rows.size());
            followMarks(_model, rows);
            _unsure = false;
        }
        _rows = std::move(rows);
        const auto selected =
            std::find_if(_rows.begin(), _rows.end(), [](const VynDlgTreeRow& row) { return row.selected; });
        const int row = selected == _rows.end() ? -1 : static_cast<int>(selected - _rows.begin());
        if (row != _cursor) MoveCursor(row);
        if (focused && !HasFocus()) gtk_widget_grab_focus(GTK_WIDGET(_list)); // its row was replaced
        VynGtkNameField(GTK_WIDGET(_list), Widget(), VynGtkTitle(_window.Toolkit()));
    }

private:
    GtkListItemFactory* RowFactory() {
        GtkListItemFactory* factory = gtk_signal_list_item_factory_new();
        g_signal_connect(factory, "setup", G_CALLBACK(+[](GtkSignalListItemFactory*, GtkListItem* item) {
                             GtkWidget* label = gtk_label_new(nullptr);
                             gtk_label_set_xalign(GTK_LABEL(label), 0);
                             GtkWidget* expander = gtk_tree_expander_new();
                             gtk_tree_expander_set_child(GTK_TREE_EXPANDER(expander), label);
                             gtk_list_item_set_child(item, expander);
                         }),
                         nullptr);
        Connect(factory, "bind", G_CALLBACK(+[](GtkSignalListItemFactory*, GtkListItem* item, gpointer self) {
                    static_cast<TreeBinding*>(self)->Bind(item);
                }));
        Connect(factory, "unbind",
                G_CALLBACK(+[](GtkSignalListItemFactory*, GtkListItem* item, gpointer self) {
                    static_cast<TreeBinding*>(self)->Unbind(item);
                }));
        return factory;
    }
    void Bind(GtkListItem* item) {
        auto* row = GTK_TREE_LIST_ROW(gtk_list_item_get_item(item));
        GtkWidget* expander = gtk_list_item_get_child(item);
        gtk_tree_expander_set_list_row(GTK_TREE_EXPANDER(expander), row);
        GObject* folder = G_OBJECT(gtk_tree_list_row_get_item(row));
        const char* text = gtk_string_object_get_string(GTK_STRING_OBJECT(folder));
        gtk_label_set_text(GTK_LABEL(gtk_tree_expander_get_child(GTK_TREE_EXPANDER(expander))), text);
        if (GtkWidget* rowWidget = gtk_widget_get_parent(expander)) {
            gtk_accessible_update_property(GTK_ACCESSIBLE(rowWidget), GTK_ACCESSIBLE_PROPERTY_LABEL, text,
                                           -1);
            describeRow(rowWidget, row);
            g_signal_connect_object(row, "notify::expanded",
                                    G_CALLBACK(+[](GtkWidget* rowWidget, GParamSpec*, GtkTreeListRow* row) {
                                        describeRow(rowWidget, row);
                                    }),
                                    rowWidget, G_CONNECT_SWAPPED);
        }
        g_object_unref(folder);
        g_signal_connect(row, "notify::expanded",
                         G_CALLBACK(+[](GtkTreeListRow* row, GParamSpec*, gpointer self) {
                             static_cast<TreeBinding*>(self)->PressButton(row);
                         }),
                         this);
        _bound.push_back(row);
    }
    void Unbind(GtkListItem* item) {
        GtkWidget* expander = gtk_list_item_get_child(item);
        if (GtkTreeListRow* row = gtk_tree_expander_get_list_row(GTK_TREE_EXPANDER(expander))) {
            g_signal_handlers_disconnect_by_data(row, this);
            if (GtkWidget* rowWidget = gtk_widget_get_parent(expander))
                g_signal_handlers_disconnect_by_data(row, rowWidget);
            std::erase(_bound, row);
        }
        gtk_tree_expander_set_list_row(GTK_TREE_EXPANDER(expander), nullptr);
    }
    // The tree takes Space, '+', '-', Left and Right as the toolkit says, and the
    // first letters of a name select the next row that starts with them.
    void ListenToKeys() {
        GtkEventController* keys = gtk_event_controller_key_new();
        gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
        Connect(keys, "key-pressed",
                G_CALLBACK(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                               gpointer self) -> gboolean {
                    if (state & (GDK_CONTROL_MASK | GDK_ALT_MASK)) return FALSE;
                    return static_cast<TreeBinding*>(self)->TakeKey(treeKey(keyval));
                }));
        gtk_widget_add_controller(GTK_WIDGET(_list), keys);
    }
    gboolean TakeKey(const VynDlgKey& key) {
        if (key.code == VynDlgKey::Other) return FALSE;
        if (Quiet()) return TRUE;
        bool taken = false;
        Act([&] { taken = VynDlgTreeKey(Widget(), key); });
        if (!taken && key.code == VynDlgKey::Char) {
            const int row = VynDlgTypeAheadRow(_rows, _typed.Add(static_cast<char16_t>(key.ch)));
            if (row >= 0) Act([&] { VynUser::PressTreeItem(&Widget(), row); });
        }
        return TRUE;
    }
    bool HasFocus() const {
        GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(_list));
        GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
        return focus && (focus == GTK_WIDGET(_list) || gtk_widget_is_ancestor(focus, GTK_WIDGET(_list)));
    }
    // The selected row, brought in sight once the view has its size, and the
    // focus on it when the view has the focus: the keys go on from it.
    void MoveCursor(int row) {
        _cursor = row;
        gtk_single_selection_set_selected(_selection,
                                          row < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(row));
        if (row >= 0 && !_tick)
            _tick = gtk_widget_add_tick_callback(
                GTK_WIDGET(_list),
                +[](GtkWidget*, GdkFrameClock*, gpointer self) -> gboolean {
                    return static_cast<TreeBinding*>(self)->BringCursorInSight();
                },
                this, nullptr);
    }
    // One frame scrolls to the row, the next one, which lays out the rows there,
    // focuses it.
    gboolean BringCursorInSight() {
        if (gtk_widget_get_height(GTK_WIDGET(_list)) <= 0 && _cursor >= 0) return G_SOURCE_CONTINUE;
        if (!_scrolled && _cursor >= 0) {
            gtk_widget_activate_action(GTK_WIDGET(_list), "list.scroll-to-item", "u",
                                       static_cast<guint>(_cursor));
            _scrolled = true;
            return G_SOURCE_CONTINUE;
        }
        if (GtkWidget* rowWidget = HasFocus() ? RowWidget(_cursor) : nullptr)
            gtk_widget_grab_focus(rowWidget);
        _tick = 0;
        _scrolled = false;
        return G_SOURCE_REMOVE;
    }
    // The widget that shows the row at `position`, if the view made one.
    GtkWidget* RowWidget(int position) const {
        for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(_list)); child;
             child = gtk_widget_get_next_sibling(child)) {
            GtkWidget* expander = gtk_widget_get_first_child(child);
            GtkTreeListRow* row = GTK_IS_TREE_EXPANDER(expander)
                                      ? gtk_tree_expander_get_list_row(GTK_TREE_EXPANDER(expander))
                                      : nullptr;
            if (row && static_cast<int>(gtk_tree_list_row_get_position(row)) == position) return child;
        }
        return nullptr;
    }
    // The view does not open or close rows itself: the native tree does, and the
    // view follows it, whatever the tree made of the press.
    void PressButton(GtkTreeListRow* row) {
        if (Quiet()) return;
        _unsure = true;
        const int at = static_cast<int>(gtk_tree_list_row_get_position(row));
        Act([&] { VynUser::PressTreeButton(&Widget(), at); });
    }
    void Chosen() {
        const guint row = gtk_single_selection_get_selected(_selection);
        if (Quiet() || row >= _rows.size() || _rows[row].selected) return;
        Act([&] { VynUser::PressTreeItem(&Widget(), static_cast<int>(row)); });
        _cursor = static_cast<int>(row);
    }

    // The list view holds the selection, which holds the model, which holds the roots.
    GListStore* _roots;
    GtkTreeListModel* _model;
    GtkSingleSelection* _selection;
    GtkListView* _list;
    std::vector<GtkTreeListRow*> _bound; // the rows shown by a row widget
    Rows _rows;                          // as shown
    int _cursor = -1;                    // the row selected in the view
    bool _unsure = false;                // the view opened or closed a row itself
    guint _tick = 0;                     // of the frames that bring the cursor in sight
    bool _scrolled = false;              // the first of them has scrolled
    VynDlgTypedRun _typed;               // the start of a name
};

} // namespace

std::unique_ptr<VynGtkBinding> VynGtkMakeTree(VynGtkWindow& window, VynDialog& widget) {
    return std::make_unique<TreeBinding>(window, widget);
}
