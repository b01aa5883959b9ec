/*
 * Works out how the keyboard drives a window, apart from any drawing: which widgets take the focus
 * and in what order, which letters reach them, what the key hints say and what a key does in a
 * tree. Most of it starts from VynDlgInteractives, which collects the laid-out widgets with their
 * labels, sorts them by position and then gives out letters. That list is built anew on each call,
 * so nothing is kept between calls except the text in VynDlgTypedRun. Actions go through VynUser.
 */
#include "VynDlgInteraction.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>

#include "VynDisplayWidth.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgFrontEnd.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {

// Goes by type alone, so a disabled widget passes too and still gets a letter; VynDlgFocusOrder
// and VynDlgWidgetOfLetter leave out what is not usable.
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

// A label that names what follows it, not a blank that spaces it out.
bool isNamingLabel(const VynDialog& widget) {
    if (!dynamic_cast<const VynDlgLabel*>(&widget)) return false;
    const std::u16string_view title = widget.GetTitle().View();
    // An empty title names nothing either, as any_of is false for an empty range.
    return std::any_of(title.begin(), title.end(), [](char16_t c) { return !std::iswspace(c); });
}

// The widgets that take the focus in the order they were made, each with its label.
class Collector {
public:
    Collector(const VynDlgLayout& layout, std::vector<VynDlgInteractive>& items)
        : _layout(layout), _items(items) {}

    void Walk(VynDialog& widget) {
        // A widget without a place in the layout is left out with all its children. The sorting
        // relies on this, since it dereferences the place of each item unchecked.
        if (!_layout.Find(&widget)) return;
        if (isNamingLabel(widget)) _label = &widget;
        if (takesFocus(widget)) {
            _items.push_back({&widget, titledByItself(widget) ? &widget : _label});
            // A label serves one widget: after "Name:" and two editors, the first editor has the
            // label and the second has none. A button uses up a waiting label as well, though it
            // is titled by itself.
            _label = nullptr;
        }
        if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget)) {
            // Of a tab container only the selected page is walked, so the widgets of the other
            // pages are not among the items.
            if (VynDlgTabPage* page = tabs->GetPage(tabs->GetSelectedPage())) Walk(*page);
            return;
        }
        for (VynDialog* child : widget.GetChildren())
            Walk(*child);
    }

private:
    const VynDlgLayout& _layout;
    std::vector<VynDlgInteractive>& _items;
    VynDialog* _label = nullptr;
};

void sortInReadingOrder(std::vector<VynDlgInteractive>& items, const VynDlgLayout& layout) {
    std::stable_sort(items.begin(), items.end(), [&](const VynDlgInteractive& a, const VynDlgInteractive& b) {
        const VynDlgRect &ra = *layout.Find(a.widget), &rb = *layout.Find(b.widget);
        // Items at the same place keep the order they were made in, as the sort is stable. A
        // difference of one in y already makes another row, whatever the x.
        return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
    });
}

std::u16string lowered(std::u16string text) {
    for (char16_t& c : text)
        c = static_cast<char16_t>(std::towlower(c));
    return text;
}

bool onTabPage(const VynDialog& widget) {
    for (const VynDialog* parent = widget.GetParentWidget(); parent; parent = parent->GetParentWidget())
        if (dynamic_cast<const VynDlgTabPage*>(parent)) return true;
    return false;
}

// A face that needs a letter, and where it shows: on the tab pages of `pages`, or
// everywhere (a widget outside the pages).
struct FaceSlot {
    std::u16string face;
    std::set<int> pages;
    bool everywhere = false;
    VynDlgMnemonic mnemonic;
};

// Two faces that can show at once need letters of their own.
bool meet(const FaceSlot& a, const FaceSlot& b) {
    if (a.everywhere || b.everywhere) return true;
    // A face on pages 0 and 2 meets one on page 2 but not one on page 1, so those last two may
    // share a letter.
    return std::any_of(a.pages.begin(), a.pages.end(), [&](int page) { return b.pages.count(page); });
}

// The pages' faces, in the order they were made; one slot per face, however many
// pages show it (the Cancel of every page).
class PageFaces {
public:
    explicit PageFaces(std::vector<FaceSlot>& slots) : _slots(slots) {}

    // Walks every page that is not hidden, selected or not, and asks no layout. This is what keeps
    // a letter the same when the user turns to another page.
    void Walk(const VynDialog& widget) {
        if (widget.GetVisibility() == VynDlgHide) return;
        if (isNamingLabel(widget)) _label = &widget;
        if (takesFocus(widget)) {
            const VynDialog* named = titledByItself(widget) ? &widget : _label;
            if (named && _page >= 0) Add(VynDlgFaceText(*named));
            _label = nullptr;
        }
        for (const VynDialog* child : widget.GetChildren()) {
            // Pages are numbered from 0 in the order the walk comes to them. A hidden page uses up
            // a number too, as the count rises before its visibility is looked at.
            if (dynamic_cast<const VynDlgTabPage*>(child)) ++_page;
            Walk(*child);
        }
    }

private:
    void Add(const std::u16string& face) {
        const auto same = std::find_if(_slots.begin(), _slots.end(), [&](const FaceSlot& slot) {
            // Compared without regard to case, and only with faces of pages: "Cancel" on pages 0
            // and 1 makes one slot with the pages {0, 1}, while a "Cancel" outside the pages keeps
            // a slot of its own.
            return !slot.everywhere && lowered(slot.face) == lowered(face);
        });
        if (same != _slots.end())
            same->pages.insert(_page);
        else
            _slots.push_back({face, {_page}, false, {}});
    }

    std::vector<FaceSlot>& _slots;
    const VynDialog* _label = nullptr;
    int _page = -1;
};

// The first letter of the slot's face that no slot meeting it holds, except `held`;
// none when there is none.
VynDlgMnemonic freeLetter(const FaceSlot& slot, const std::vector<FaceSlot>& slots, char16_t held = 0) {
    // The default `held` of 0 takes nothing away, as 0 is no letter. Slots that have no letter yet
    // do not count either, so those served first have the wider choice.
    std::set<char16_t> taken{held};
    for (const FaceSlot& other : slots)
        if (&other != &slot && other.mnemonic.letter && meet(slot, other))
            taken.insert(other.mnemonic.letter);
    for (std::size_t i = 0; i < slot.face.size(); ++i) {
        const auto letter = static_cast<char16_t>(std::towlower(slot.face[i]));
        // The letter is kept in lower case, with its position in the face for the underline:
        // "Close" with c taken gives l at index 1. Digits, spaces and signs are passed over.
        if (std::iswalpha(slot.face[i]) && !taken.count(letter)) return {letter, static_cast<int>(i)};
    }
    return {};
}

// Its first free letter; when every letter of its face is held, a slot holding one
// of them that can move to another letter of its own gives it up.
void assignLetter(FaceSlot& slot, std::vector<FaceSlot>& slots) {
    slot.mnemonic = freeLetter(slot, slots);
    for (std::size_t i = 0; i < slot.face.size() && !slot.mnemonic.letter; ++i) {
        const auto letter = static_cast<char16_t>(std::towlower(slot.face[i]));
        for (FaceSlot& holder : slots) {
            if (&holder == &slot || holder.mnemonic.letter != letter || !meet(slot, holder)) continue;
            // Say "Open" holds o, "Ok" holds k and a face "O" comes last. It finds nothing free,
            // so "Open" is asked for a letter other than o; it moves to p, and "O" takes o at
            // index 0.
            const VynDlgMnemonic moved = freeLetter(holder, slots, letter);
            // This holder has no other letter to go to, so the next letter of the face is tried.
            // When none can be had, the slot stays without one.
            if (!moved.letter) break;
            holder.mnemonic = moved;
            slot.mnemonic = {letter, static_cast<int>(i)};
            break;
        }
    }
}

// Letters that stay when another tab page is selected: the widgets outside the
// pages choose first, in reading order, then the faces of the pages in the order
// they were made, one letter per face for all the pages that show it.
void assignMnemonics(const VynDialog& window, std::vector<VynDlgInteractive>& items) {
    std::vector<FaceSlot> slots;
    for (const VynDlgInteractive& item : items)
        if (item.label && !onTabPage(*item.widget))
            slots.push_back({VynDlgFaceText(*item.label), {}, true, {}});
    PageFaces(slots).Walk(window);
    // Serves the slots in the order they were added, which gives the widgets outside the pages the
    // first choice. A later slot may still move the letter of an earlier one.
    for (FaceSlot& slot : slots)
        assignLetter(slot, slots);
    std::set<char16_t> shown;
    std::size_t outside = 0; // the slots of the widgets outside the pages come first, in their order
    for (VynDlgInteractive& item : items) {
        if (!item.label) continue;
        const std::u16string face = lowered(VynDlgFaceText(*item.label));
        // Outside the pages a slot is found by its position, as two widgets there may have the
        // same face but own a slot each. The count must therefore pass over the same items as the
        // loop that made the slots: those without a label and those on a page.
        const auto slot = !onTabPage(*item.widget)
                              ? slots.begin() + static_cast<std::ptrdiff_t>(outside++)
                              : std::find_if(slots.begin(), slots.end(), [&](const FaceSlot& page) {
                                    return !page.everywhere && lowered(page.face) == face;
                                });
        // Two widgets of one page with the same face share a slot, and only the first of them gets
        // the letter, so that a letter leads to one widget.
        if (slot == slots.end() || !slot->mnemonic.letter || !shown.insert(slot->mnemonic.letter).second)
            continue;
        item.mnemonic = slot->mnemonic.letter;
        item.mnemonicIndex = slot->mnemonic.index;
    }
}

const VynDlgRadioButton* radioOf(const VynDlgInteractive& item) {
    return dynamic_cast<const VynDlgRadioButton*>(item.widget);
}

template <class Widget> bool hasAny(const std::vector<VynDlgInteractive>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const VynDlgInteractive& item) { return dynamic_cast<Widget*>(item.widget); });
}

bool hasTree(const std::vector<VynDlgInteractive>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const VynDlgInteractive& item) { return VynDlgTreeViewOf(*item.widget); });
}

bool hasMnemonic(const std::vector<VynDlgInteractive>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const VynDlgInteractive& item) { return item.mnemonic; });
}

// What Enter does where the focused widget has no use of its own for it, as the
// hint names it: the face of the window's default button; else the added OK's
// (accepting); else, in a window whose fields act on Enter themselves (a modeless
// one, as each page of the find dialog), its first button's, whose action they
// share. Nothing when the window has none of them.
std::optional<std::u16string> enterAction(VynDialog& window, const std::vector<VynDlgInteractive>& items,
                                          const VynDlgRun& how) {
    const auto* shown = dynamic_cast<VynDlgWindow*>(&window);
    const VynDialog* wanted = shown ? shown->GetDefaultButton() : nullptr;
    // The default button counts only when it is among the items, so one without a place in the
    // layout is not named in the hint.
    for (const VynDlgInteractive& item : items)
        if (wanted && item.widget == wanted) return VynDlgFaceText(*item.widget);
    if (how.okCancel || how.okOnly) return VynDlgFrontEndText("hint.ok", u"OK");
    const auto first = std::find_if(items.begin(), items.end(), [](const VynDlgInteractive& item) {
        return dynamic_cast<VynDlgPushButton*>(item.widget);
    });
    if (first == items.end() || !hasAny<VynDlgEditor>(items)) return std::nullopt;
    return VynDlgFaceText(*first->widget);
}

} // namespace

std::vector<VynDlgInteractive> VynDlgInteractives(VynDialog& window, const VynDlgLayout& layout) {
    std::vector<VynDlgInteractive> items;
    Collector(layout, items).Walk(window);
    // Sorting comes before the letters, because the widgets outside the pages choose theirs in the
    // order of this list.
    sortInReadingOrder(items, layout);
    assignMnemonics(window, items);
    return items;
}

std::vector<VynDlgMnemonic> VynDlgAddedMnemonics(const std::vector<VynDlgInteractive>& items,
                                                 const std::vector<std::u16string>& faces) {
    std::vector<FaceSlot> slots;
    // The letters already given go in as slots without a face that show everywhere, so each of
    // them is taken and none is moved. With o in use, the faces "OK" and "Cancel" get k at index 1
    // and c at index 0.
    for (const VynDlgInteractive& item : items)
        slots.push_back({u"", {}, true, {item.mnemonic, item.mnemonicIndex}});
    std::vector<VynDlgMnemonic> letters;
    for (const std::u16string& face : faces) {
        slots.push_back({face, {}, true, {}});
        slots.back().mnemonic = freeLetter(slots.back(), slots);
        // Added even when no letter was free, so that the result matches `faces` one for one.
        letters.push_back(slots.back().mnemonic);
    }
    return letters;
}

std::vector<VynDlgInteractive> VynDlgFocusOrder(VynDialog& window, const VynDlgLayout& layout) {
    const std::vector<VynDlgInteractive> all = VynDlgInteractives(window, layout);
    std::vector<VynDlgInteractive> stops;
    std::set<const VynDialog*> radioSets;
    for (const VynDlgInteractive& item : all) {
        if (!item.widget->IsUsable()) continue;
        if (!radioOf(item)) {
            stops.push_back(item);
            continue;
        }
        const VynDialog* parent = item.widget->GetParentWidget();
        // The radios of one parent make a single stop, placed where the first usable one of them
        // stands. With radios A, B and C, B checked, and then an editor, the stops are B and the
        // editor.
        if (!radioSets.insert(parent).second) continue;
        const auto checked = std::find_if(all.begin(), all.end(), [&](const VynDlgInteractive& other) {
            return radioOf(other) && other.widget->GetParentWidget() == parent && other.widget->IsUsable() &&
                   radioOf(other)->GetState() == VynDlgStateOn;
        });
        // With no usable radio checked, the first usable one stands for the set.
        stops.push_back(checked != all.end() ? *checked : item);
    }
    return stops;
}

VynDialog* VynDlgGridStep(VynDialog& window, int direction) {
    // A negative direction asks for "Previous", any other for "Next". A button that exists but is
    // not usable counts as none, so the key hints do not offer a step that cannot be taken.
    auto* button = VynDlgFind<VynDlgPushButton>(&window, direction < 0 ? "Previous" : "Next");
    return button && button->IsUsable() ? button : nullptr;
}

std::vector<VynDlgKeyHint> VynDlgKeyHints(VynDialog& window, const VynDlgLayout& layout,
                                          const VynDlgRun& how) {
    const std::vector<VynDlgInteractive> items = VynDlgInteractives(window, layout);
    const bool grid = std::any_of(items.begin(), items.end(), [](const VynDlgInteractive& item) {
        return VynDlgIsGridRadio(*item.widget);
    });
    std::vector<VynDlgKeyHint> hints;
    // A key and what it does, each a text of the front ends' catalog.
    const auto hint = [&](const char* key, const char16_t* keyText, const char* does,
                          const char16_t* doesText) {
        hints.push_back({VynDlgFrontEndText((std::string("key.") + key).c_str(), keyText),
                         VynDlgFrontEndText((std::string("hint.") + does).c_str(), doesText)});
    };
    hint("Tab", u"Tab", "next", u"next");
    // Radios in a grid are left out here, as their hint is the one for the arrows; a check button
    // beside them still brings the hint for Space.
    if (hasAny<VynDlgCheckButton>(items) || (hasAny<VynDlgRadioButton>(items) && !grid))
        hint("Space", u"Space", "toggle", u"toggle");
    if (grid) hint("Arrows", u"Arrows", "choose", u"choose");
    if (grid && (VynDlgGridStep(window, -1) || VynDlgGridStep(window, 1)))
        hint("PageUpDown", u"PgUp/PgDn", "previousNext", u"previous/next");
    if (hasTree(items)) {
        hint("Arrows", u"Arrows", "move", u"move");
        hint("Space", u"Space", "open", u"open");
    } else if (hasAny<VynDlgSelectorList>(items)) {
        hint("Arrows", u"Arrows", "select", u"select");
    }
    if (hasAny<VynDlgTabContainer>(items)) hint("PageUpDown", u"PgUp/PgDn", "page", u"page");
    if (const std::optional<std::u16string> action = enterAction(window, items, how))
        hints.push_back({VynDlgFrontEndText("key.Enter", u"Enter"), *action});
    hint("Escape", u"Esc", "cancel", u"cancel");
    if (hasMnemonic(items)) hint("AltLetter", u"Alt+letter", "jump", u"jump"); // the underlines tell it too
    hints.insert(hints.end(), how.keys.begin(), how.keys.end());
    // Has to stay last: VynDlgHintLine reserves room for the final hint and drops others before
    // it.
    hint("F1", u"F1", "help", u"help");
    return hints;
}

std::u16string VynDlgHintLine(const std::vector<VynDlgKeyHint>& hints, int width) {
    constexpr int gap = 2;
    const auto widthOf = [](const VynDlgKeyHint& hint) {
        return VynDisplayWidth(hint.key) + 1 + VynDisplayWidth(hint.action);
    };
    if (hints.empty()) return {};
    // The last hint gets its room first and is shown even where it is wider than the line; what is
    // left is then negative and no other hint fits.
    int left = width - widthOf(hints.back());
    std::u16string line;
    for (auto hint = hints.begin(); hint + 1 != hints.end(); ++hint) {
        // A hint that does not fit is passed over, and a shorter one after it may still go in. In
        // 20 columns "F1 help" leaves 13, "Tab next" takes 8 + 2 and leaves 3, "Esc cancel" needs
        // 12 and is dropped: "Tab next  F1 help".
        if (widthOf(*hint) + gap > left) continue;
        left -= widthOf(*hint) + gap;
        line += hint->key + u" " + hint->action + u"  ";
    }
    return line + hints.back().key + u" " + hints.back().action;
}

VynDialog* VynDlgFirstFocus(VynDialog& window, const VynDlgLayout& layout) {
    const std::vector<VynDlgInteractive> stops = VynDlgFocusOrder(window, layout);
    const auto first = [&](auto&& wanted) -> VynDialog* {
        const auto found = std::find_if(stops.begin(), stops.end(),
                                        [&](const VynDlgInteractive& stop) { return wanted(*stop.widget); });
        return found == stops.end() ? nullptr : found->widget;
    };
    // A widget that has the focus already comes first, then the first editor that can be written
    // in, then a checked radio. Only the stops of VynDlgFocusOrder are looked at, and the result
    // is null when none of the three is there, as in a window with nothing but buttons.
    if (VynDialog* asked = first([](const VynDialog& widget) { return widget.HasFocus(); })) return asked;
    if (VynDialog* field = first([](const VynDialog& widget) {
            auto* editor = dynamic_cast<const VynDlgEditor*>(&widget);
            return editor && !(editor->GetStyle() & VynDlgEditorReadOnly);
        }))
        return field;
    return first([](const VynDialog& widget) {
        auto* radio = dynamic_cast<const VynDlgRadioButton*>(&widget);
        return radio && radio->GetState() == VynDlgStateOn;
    });
}

bool VynDlgRunEnded(const VynDlgWindow& window) {
    return window.IsClosed() || window.GetVisibility() != VynDlgShow;
}

void VynDlgCancel(VynDlgWindow& window) {
    // Set up before Escape, since what the window does on Escape may destroy it. Close then
    // follows only when Escape returned false and the window is still alive.
    VynCommandWatch watch(&window);
    if (!VynUser::Escape(&window) && watch.IsAlive()) VynUser::Close(&window);
}

std::optional<int> VynDlgAccept(VynDlgWindow& window, const VynDlgRun& how) {
    if (window.GetOKSensitivity() == VynDlgDisable) return std::nullopt;
    const int result = how.onOK ? how.onOK() : VynDlgResultOK;
    // A negative result from onOK refuses the OK just as a disabled OK does; both come back as
    // nullopt. Without an onOK the result is VynDlgResultOK.
    return result >= 0 ? std::optional<int>(result) : std::nullopt;
}

VynDialog* VynDlgWidgetOfLetter(VynDialog& window, const VynDlgLayout& layout, char16_t letter) {
    for (const VynDlgInteractive& item : VynDlgInteractives(window, layout))
        if (item.mnemonic == letter && item.widget->IsUsable()) return item.widget;
    return nullptr;
}

void VynDlgActOnLetter(VynDialog& widget) {
    if (auto* button = dynamic_cast<VynDlgPushButton*>(&widget)) VynUser::Press(button);
    if (auto* check = dynamic_cast<VynDlgCheckButton*>(&widget)) VynUser::Toggle(check);
    if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget)) VynUser::Check(radio);
}

namespace {

// Where the selected row stands among `rows`; their count when none is selected.
std::size_t selectedRow(const std::vector<VynDlgTreeRow>& rows) {
    return static_cast<std::size_t>(
        std::find_if(rows.begin(), rows.end(), [](const VynDlgTreeRow& row) { return row.selected; }) -
        rows.begin());
}

// The row of `rows` that a key takes the selection to from `row`, or where it opens
// or closes `row` (`press` set); -1 for a key that does nothing there.
int treeKeyTarget(const std::vector<VynDlgTreeRow>& rows, std::size_t row, const VynDlgKey& key,
                  bool& press) {
    // Needs a `row` within `rows`; VynDlgTreeKey makes sure of it by leaving early when no row is
    // selected.
    const VynDlgTreeRow& at = rows[row];
    const bool character = key.code == VynDlgKey::Char && !key.alt;
    const bool opens = (character && (key.ch == u' ' || key.ch == u'+')) || key.code == VynDlgKey::Right;
    const bool closes = (character && (key.ch == u' ' || key.ch == u'-')) || key.code == VynDlgKey::Left;
    // Space is in both sets and so opens a closed row and closes an open one, while "+" and Right
    // only open and "-" and Left only close.
    press = (opens && at.mark == VynDlgTreeRow::Closed) || (closes && at.mark == VynDlgTreeRow::Open);
    if (press) return static_cast<int>(row);
    if (key.code == VynDlgKey::Right && at.mark == VynDlgTreeRow::Open && row + 1 < rows.size())
        return static_cast<int>(row + 1);
    // Left on a row that is not open goes to its parent, the nearest row above with a smaller
    // depth. With depths 0, 1, 2, 1 and the last row selected, rows 2 and 1 are passed over and
    // row 0 is taken.
    if (key.code == VynDlgKey::Left)
        for (std::size_t above = row; above-- > 0;)
            if (rows[above].depth < at.depth) return static_cast<int>(above);
    return -1;
}

} // namespace

bool VynDlgTreeKey(VynDialog& tree, const VynDlgKey& key) {
    const VynDlgTreeView* view = VynDlgTreeViewOf(tree);
    const bool character =
        key.code == VynDlgKey::Char && !key.alt && (key.ch == u' ' || key.ch == u'+' || key.ch == u'-');
    if (!view || (!character && key.code != VynDlgKey::Left && key.code != VynDlgKey::Right)) return false;
    const std::vector<VynDlgTreeRow> rows = view->ShownRows();
    const std::size_t selected = selectedRow(rows);
    if (selected == rows.size()) return false;
    bool press = false;
    const int target = treeKeyTarget(rows, selected, key, press);
    if (press)
        VynUser::PressTreeButton(&tree, target);
    else if (target >= 0)
        VynUser::PressTreeItem(&tree, target);
    // A key of the tree counts as used even when it changed nothing, such as Right on a row
    // without children; false is left for other keys and for a tree with no row selected.
    return true;
}

const std::u16string& VynDlgTypedRun::Add(char16_t typed, Clock::time_point now) {
    // The pause is measured from the last key, not from the first, so a long word can be typed as
    // long as no gap is over a second.
    if (now - _at > std::chrono::seconds(1)) _text.clear();
    _text += typed;
    _at = now;
    return _text;
}

namespace {

// Whether `text` starts with `prefix`, whatever the case of either.
bool startsWithFolded(std::u16string_view text, std::u16string_view prefix) {
    // Keeps the loop within `text`, as it runs over the length of the prefix.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    return true;
}

} // namespace

int VynDlgTypeAheadRow(const std::vector<VynDlgTreeRow>& rows, std::u16string_view typed) {
    const std::size_t selected = selectedRow(rows);
    // One letter starts the search after the selected row, so repeating it steps through the
    // matches; more letters start at the selected row, which stays while it still fits. With
    // "Alpha", "Beta", "Bravo" and "Beta" selected, "b" goes to "Bravo" and "br" then stays there.
    const std::size_t from = selected == rows.size() ? 0 : selected + (typed.size() > 1 ? 0 : 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Wraps past the end, so the rows above the selection are searched too. With no rows the
        // loop does not run, and there is no division by zero.
        const std::size_t row = (from + i) % rows.size();
        if (startsWithFolded(rows[row].text, typed)) return static_cast<int>(row);
    }
    return -1;
}
