#pragma once
#include <string>
#include <vector>

class VynDialog;

/// One shown row of a tree: its depth (0 for a root item), the mark of its expand
/// button, whether it is the selected item, and its text.
struct VynDlgTreeRow {
    /// The expand button of a row: none (no children), closed, or open.
    enum Mark { NoButton, Closed, Open };
    /// The row's depth: 0 for a root item.
    int depth = 0;
    /// The mark of its expand button.
    Mark mark = NoButton;
    /// Whether it is the selected item.
    bool selected = false;
    /// Its text.
    std::u16string text;
};

/// Where on a row a press lands: the item itself or its expand button.
enum class VynDlgTreePart { Item, Button };
/// The mouse button of a press.
enum class VynDlgMouseButton { Left, Right };

/// What the toolkit sees of a native window that shows a tree: the rows a person
/// sees, top to bottom (the children of collapsed items are not shown), and the
/// presses a person makes on them. A press reaches the window as its own mouse or
/// key message, so the window's handlers run as for a real press.
class VynDlgTreeView {
public:
    /// The rows a person sees, top to bottom.
    virtual std::vector<VynDlgTreeRow> ShownRows() const = 0;
    /// 0 when `row` is not shown; otherwise the press is made and 1 returned.
    virtual int PressRow(int row, VynDlgTreePart part, VynDlgMouseButton button) = 0;
    virtual void PressKey(unsigned key) = 0; ///< a native key code

protected:
    ~VynDlgTreeView() = default;
};

/// The tree view shown by a widget's letter, or null when it shows none.
VynDlgTreeView* VynDlgTreeViewOf(const VynDialog& widget);
/// The rows as the rendering draws them: the selected one marked "> ", two cells
/// of indentation per level, then "[+] " or "[-] " for a closed or open button.
std::vector<std::u16string> VynDlgTreeLines(const VynDlgTreeView& tree);
