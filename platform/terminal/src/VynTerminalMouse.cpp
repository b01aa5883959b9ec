#include <algorithm>

#include "VynDisplayWidth.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynTerminalLayer.h"

namespace {

using Key = VynTerminalKey;
using Layer = VynTerminalSession::Layer;

constexpr int wheelLines = 3;
constexpr int treeButtonWidth = 3; // "[+]"

bool contains(const VynDlgRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// What the mouse does in one layer, at a point of its frame.
class Mouse {
public:
    Mouse(Layer& layer, const Key& key) : _layer(layer), _x(key.x - layer.x), _y(key.y - layer.y) {}

    void Handle(Key::Press press) {
        if (press == Key::ButtonUp) return Release();
        for (int i = 0; i < static_cast<int>(_layer.frame->buttons.size()); ++i)
            if (HitsAdded(i) && press == Key::ButtonDown) {
                VynTerminalFocus(_layer, {nullptr, i});
                return VynTerminalHandleKey(_layer, {Key::Enter});
            }
        VynDialog* widget = WidgetAt();
        if (!widget) return;
        VynTerminalFocus(_layer, {widget, -1});
        if (press == Key::ButtonDown) return Click(*widget);
        for (int i = 0; i < wheelLines; ++i)
            VynTerminalHandleKey(_layer, {press == Key::WheelUp ? Key::Up : Key::Down});
    }

private:
    bool HitsAdded(int index) const {
        const VynTerminalAddedButton& button = _layer.frame->buttons[static_cast<std::size_t>(index)];
        return _y == button.y && _x >= button.x && _x < button.x + VynDisplayWidth(button.face);
    }

    // The innermost widget under the mouse that a person can work.
    VynDialog* WidgetAt() const {
        VynDialog* found = nullptr;
        int foundArea = 0;
        for (const VynDlgInteractive& item : VynTerminalInteractives(_layer)) {
            const VynDlgRect& rect = *_layer.frame->layout.Find(item.widget);
            if (item.widget->IsUsable() && contains(rect, _x, _y) &&
                (!found || rect.width * rect.height < foundArea)) {
                found = item.widget;
                foundArea = rect.width * rect.height;
            }
        }
        return found;
    }

    const VynDlgRect& RectOf(const VynDialog& widget) const { return *_layer.frame->layout.Find(&widget); }

    void Click(VynDialog& widget) {
        if (dynamic_cast<VynDlgPushButton*>(&widget) || dynamic_cast<VynDlgCheckButton*>(&widget) ||
            dynamic_cast<VynDlgRadioButton*>(&widget))
            return VynTerminalHandleKey(_layer, {Key::Char, u' '});
        if (auto* editor = dynamic_cast<VynDlgEditor*>(&widget)) return PlaceCaret(*editor, false);
        if (auto* list = dynamic_cast<VynDlgSelectorList*>(&widget)) {
            VynUser::SelectLine(list, LineAt(widget));
            return;
        }
        if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget)) return PickTab(*tabs);
        if (const VynDlgTreeView* view = VynDlgTreeViewOf(widget)) PressTree(widget, *view);
    }

    // The line of a box of lines under the mouse, as it was last scrolled.
    int LineAt(const VynDialog& widget) const {
        return _layer.scrolls[&widget].top + _y - VynTerminalInsideBorder(RectOf(widget)).y;
    }

    // A click on the button of a row opens or closes it, elsewhere selects the row.
    void PressTree(VynDialog& tree, const VynDlgTreeView& view) {
        const int row = LineAt(tree);
        const std::vector<VynDlgTreeRow> rows = view.ShownRows();
        if (row < 0 || row >= static_cast<int>(rows.size())) return;
        const VynDlgTreeRow& shown = rows[static_cast<std::size_t>(row)];
        const int button = VynTerminalInsideBorder(RectOf(tree)).x + 2 + 2 * shown.depth;
        if (shown.mark != VynDlgTreeRow::NoButton && _x >= button && _x < button + treeButtonWidth)
            VynUser::PressTreeButton(&tree, row);
        else
            VynUser::PressTreeItem(&tree, row);
    }

    // The header row shows each page's title between two marks, by display width.
    void PickTab(VynDlgTabContainer& tabs) {
        if (_y != RectOf(tabs).y) return;
        int x = RectOf(tabs).x + 1;
        for (int page = 0; page < tabs.GetPageCount(); ++page) {
            const VynDlgTabPage* shown = tabs.GetPage(page);
            if (!shown || shown->GetVisibility() != VynDlgShow) continue;
            const int width = VynDisplayWidth(shown->GetTitle().View()) + 2;
            if (_x >= x && _x < x + width) {
                VynUser::SelectTab(&tabs, page);
                return;
            }
            x += width;
        }
    }

    // The caret where the mouse is; a release after a press in the same editor
    // selects what lies between them (a drag).
    void PlaceCaret(VynDlgEditor& editor, bool extend) {
        const VynDlgRect area = VynTerminalTextArea(editor, RectOf(editor));
        if (!contains(area, _x, _y)) return;
        const VynTerminalScroll& scroll = _layer.scrolls[&editor];
        // Columns count as the editor is drawn: a password one '*' per unit, and
        // its text is neither copied nor read here.
        const int position = VynTerminalText(editor, editor.GetStyle() & VynDlgEditorPassword)
                                 .PositionAt(scroll.top + _y - area.y, scroll.left + _x - area.x);
        VynTerminalCaret caret = VynTerminalCaretOf(_layer, editor);
        caret = {extend ? caret.anchor : position, position};
        VynUser::Select(&editor, caret.Start(), caret.End());
        _layer.carets[&editor] = caret;
    }

    void Release() {
        auto* editor = dynamic_cast<VynDlgEditor*>(_layer.focus.widget);
        if (editor && WidgetAt() == editor) PlaceCaret(*editor, true);
    }

    Layer& _layer;
    int _x, _y;
};

} // namespace

void VynTerminalHandleMouse(VynTerminalSession::Layer& layer, const VynTerminalKey& key) {
    if (layer.frame) Mouse(layer, key).Handle(key.press);
}
