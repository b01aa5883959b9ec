/*
 * Finds the tree view behind a widget and writes the rows it shows as lines of text.
 */
#include "VynDlgTreeView.h"

#include "VynDialog.h"

// Reading a widget's tree changes nothing in the widget.
VynDlgTreeView* VynDlgTreeViewOf(const VynDialog& widget) {
    l_VynDialog* letter = const_cast<VynDialog&>(widget).GetLetterObject();
    return letter ? letter->GetTreeView() : nullptr;
}

std::vector<std::u16string> VynDlgTreeLines(const VynDlgTreeView& tree) {
    static const char16_t* const marks[] = {u"    ", u"[+] ", u"[-] "};
    std::vector<std::u16string> lines;
    // A selected row of depth 1, mark 2 and text `A` becomes `>   [-] A`.
    for (const VynDlgTreeRow& row : tree.ShownRows())
        lines.push_back((row.selected ? u"> " : u"  ") + std::u16string(2 * row.depth, u' ') +
                        marks[row.mark] + row.text);
    return lines;
}
