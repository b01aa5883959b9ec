#include <cwctype>

#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynTerminalLayer.h"

namespace {

bool takesFocus(const VynDialog& widget) {
    return dynamic_cast<const VynDlgPushButton*>(&widget) ||
           dynamic_cast<const VynDlgCheckButton*>(&widget) ||
           dynamic_cast<const VynDlgRadioButton*>(&widget) || dynamic_cast<const VynDlgEditor*>(&widget) ||
           dynamic_cast<const VynDlgCombo*>(&widget) || dynamic_cast<const VynDlgSpinner*>(&widget) ||
           dynamic_cast<const VynDlgSelectorList*>(&widget) ||
           dynamic_cast<const VynDlgTabContainer*>(&widget) || VynDlgTreeViewOf(widget);
}

// Buttons carry their own title; the other widgets take the label before them.
bool titledByItself(const VynDialog& widget) {
    return dynamic_cast<const VynDlgPushButton*>(&widget) ||
           dynamic_cast<const VynDlgCheckButton*>(&widget) || dynamic_cast<const VynDlgRadioButton*>(&widget);
}

class Collector {
public:
    Collector(const VynDlgLayout& layout, std::vector<VynTerminalFocusable>& items)
        : _layout(layout), _items(items) {}

    void Walk(VynDialog& widget) {
        if (!_layout.Find(&widget)) return;
        if (dynamic_cast<VynDlgLabel*>(&widget) && !widget.GetTitle().IsEmpty()) _label = &widget;
        if (takesFocus(widget) && widget.IsUsable()) {
            _items.push_back({&widget, -1, titledByItself(widget) ? &widget : _label});
            _label = nullptr;
        }
        if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget)) {
            if (VynDlgTabPage* page = tabs->GetPage(tabs->GetSelectedPage())) Walk(*page);
            return;
        }
        for (VynDialog* child : widget.GetChildren())
            Walk(*child);
    }

private:
    const VynDlgLayout& _layout;
    std::vector<VynTerminalFocusable>& _items;
    VynDialog* _label = nullptr;
};

} // namespace

std::vector<VynTerminalFocusable> VynTerminalFocusables(const VynTerminalSession::Layer& layer) {
    std::vector<VynTerminalFocusable> items;
    if (!layer.frame) return items;
    Collector(layer.frame->layout, items).Walk(layer.window);
    for (int i = 0; i < static_cast<int>(layer.frame->buttons.size()); ++i)
        items.push_back({nullptr, i, nullptr});
    return items;
}

void VynTerminalFocus(VynTerminalSession::Layer& layer, const VynTerminalFocusable& item) {
    layer.focus = item;
    if (!item.widget) return;
    item.widget->SetFocusOn();
    auto* editor = dynamic_cast<VynDlgEditor*>(item.widget);
    if (!editor || (editor->GetStyle() & VynDlgEditorMultiLine)) return;
    const int length = editor->GetText().GetLengthInChar();
    VynUser::Select(editor, 0, length);
    layer.carets[editor] = {0, length};
}

int VynTerminalMnemonicIndex(std::u16string_view title) {
    for (std::size_t i = 0; i < title.size(); ++i)
        if (std::iswalnum(title[i])) return static_cast<int>(i);
    return -1;
}

char32_t VynTerminalMnemonic(const VynTerminalFocusable& item) {
    if (!item.label) return 0;
    const VynUnicodeString title = item.label->GetTitle();
    const int index = VynTerminalMnemonicIndex(title.View());
    return index < 0 ? 0
                     : static_cast<char32_t>(std::towlower(title.View()[static_cast<std::size_t>(index)]));
}

VynTerminalCaret& VynTerminalCaretOf(VynTerminalSession::Layer& layer, const VynDialog& widget) {
    const auto& editor = static_cast<const VynDlgEditor&>(widget);
    int start = 0, end = 0;
    editor.GetSelection(start, end);
    VynTerminalCaret& caret = layer.carets[&widget];
    if (caret.Start() != start || caret.End() != end) caret = {start, end};
    return caret;
}
