#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynTerminalLayer.h"

std::vector<VynTerminalFocusable> VynTerminalFocusables(const VynTerminalSession::Layer& layer) {
    std::vector<VynTerminalFocusable> items;
    if (!layer.frame) return items;
    for (const VynDlgInteractive& item : VynDlgFocusOrder(layer.window, layer.frame->layout))
        items.push_back({item.widget, -1});
    for (int i = 0; i < static_cast<int>(layer.frame->buttons.size()); ++i)
        items.push_back({nullptr, i});
    return items;
}

std::vector<VynDlgInteractive> VynTerminalInteractives(const VynTerminalSession::Layer& layer) {
    if (!layer.frame) return {};
    return VynDlgInteractives(layer.window, layer.frame->layout);
}

void VynTerminalFocus(VynTerminalSession::Layer& layer, const VynTerminalFocusable& item) {
    layer.focus = item;
    if (!item.widget) return;
    item.widget->SetFocusOn();
    auto* editor = dynamic_cast<VynDlgEditor*>(item.widget);
    if (!editor || (editor->GetStyle() & VynDlgEditorMultiLine)) return;
    const int length = editor->GetTextLength();
    VynUser::Select(editor, 0, length);
    layer.carets[editor] = {0, length};
}

VynTerminalCaret& VynTerminalCaretOf(VynTerminalSession::Layer& layer, const VynDialog& widget) {
    const auto& editor = static_cast<const VynDlgEditor&>(widget);
    int start = 0, end = 0;
    editor.GetSelection(start, end);
    VynTerminalCaret& caret = layer.carets[&widget];
    // The editor reports its selection without a direction. Anchor 5 and caret 2 match 2 to 5 and
    // are kept; a different selection puts the caret at its end.
    if (caret.Start() != start || caret.End() != end) caret = {start, end};
    return caret;
}
