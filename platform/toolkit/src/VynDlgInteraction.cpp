#include "VynDlgInteraction.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>

#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFrontEnd.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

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

// A label that names what follows it, not a blank that spaces it out.
bool isNamingLabel(const VynDialog& widget) {
    if (!dynamic_cast<const VynDlgLabel*>(&widget)) return false;
    const std::u16string_view title = widget.GetTitle().View();
    return std::any_of(title.begin(), title.end(), [](char16_t c) { return !std::iswspace(c); });
}

// The widgets that take the focus in the order they were made, each with its label.
class Collector {
public:
    Collector(const VynDlgLayout& layout, std::vector<VynDlgInteractive>& items)
        : _layout(layout), _items(items) {}

    void Walk(VynDialog& widget) {
        if (!_layout.Find(&widget)) return;
        if (isNamingLabel(widget)) _label = &widget;
        if (takesFocus(widget)) {
            _items.push_back({&widget, titledByItself(widget) ? &widget : _label});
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
    std::vector<VynDlgInteractive>& _items;
    VynDialog* _label = nullptr;
};

void sortInReadingOrder(std::vector<VynDlgInteractive>& items, const VynDlgLayout& layout) {
    std::stable_sort(items.begin(), items.end(), [&](const VynDlgInteractive& a, const VynDlgInteractive& b) {
        const VynDlgRect &ra = *layout.Find(a.widget), &rb = *layout.Find(b.widget);
        return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
    });
}

// The first letter of the label's face that is still free, taken.
void assignMnemonic(VynDlgInteractive& item, std::set<char16_t>& taken) {
    if (!item.label) return;
    const std::u16string face = VynDlgFaceText(*item.label);
    for (std::size_t i = 0; i < face.size(); ++i) {
        if (!std::iswalpha(face[i])) continue;
        const auto letter = static_cast<char16_t>(std::towlower(face[i]));
        if (!taken.insert(letter).second) continue;
        item.mnemonic = letter;
        item.mnemonicIndex = static_cast<int>(i);
        return;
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

} // namespace

std::vector<VynDlgInteractive> VynDlgInteractives(VynDialog& window, const VynDlgLayout& layout) {
    std::vector<VynDlgInteractive> items;
    Collector(layout, items).Walk(window);
    sortInReadingOrder(items, layout);
    std::set<char16_t> taken;
    for (VynDlgInteractive& item : items)
        assignMnemonic(item, taken);
    return items;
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
        if (!radioSets.insert(parent).second) continue;
        const auto checked = std::find_if(all.begin(), all.end(), [&](const VynDlgInteractive& other) {
            return radioOf(other) && other.widget->GetParentWidget() == parent && other.widget->IsUsable() &&
                   radioOf(other)->GetState() == VynDlgStateOn;
        });
        stops.push_back(checked != all.end() ? *checked : item);
    }
    return stops;
}

VynDialog* VynDlgGridStep(VynDialog& window, int direction) {
    auto* button = VynDlgFind<VynDlgPushButton>(&window, direction < 0 ? "Previous" : "Next");
    return button && button->IsUsable() ? button : nullptr;
}

std::vector<VynDlgKeyHint> VynDlgKeyHints(VynDialog& window, const VynDlgLayout& layout) {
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
    if (hasAny<VynDlgCheckButton>(items) || (hasAny<VynDlgRadioButton>(items) && !grid))
        hint("Space", u"Space", "toggle", u"toggle");
    if (grid) hint("Arrows", u"Arrows", "choose", u"choose");
    if (grid && VynDlgGridStep(window, -1) && VynDlgGridStep(window, 1))
        hint("PageUpDown", u"PgUp/PgDn", "previousNext", u"previous/next");
    if (hasTree(items)) {
        hint("Arrows", u"Arrows", "move", u"move");
        hint("Space", u"Space", "open", u"open");
    } else if (hasAny<VynDlgSelectorList>(items)) {
        hint("Arrows", u"Arrows", "select", u"select");
    }
    if (hasAny<VynDlgTabContainer>(items)) hint("PageUpDown", u"PgUp/PgDn", "page", u"page");
    if (hasMnemonic(items)) hint("AltLetter", u"Alt+letter", "jump", u"jump");
    hint("Enter", u"Enter", "ok", u"OK");
    hint("Escape", u"Esc", "cancel", u"cancel");
    hint("F1", u"F1", "help", u"help");
    return hints;
}

VynDialog* VynDlgFirstFocus(VynDialog& window, const VynDlgLayout& layout) {
    const std::vector<VynDlgInteractive> stops = VynDlgFocusOrder(window, layout);
    const auto first = [&](auto&& wanted) -> VynDialog* {
        const auto found = std::find_if(stops.begin(), stops.end(),
                                        [&](const VynDlgInteractive& stop) { return wanted(*stop.widget); });
        return found == stops.end() ? nullptr : found->widget;
    };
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
    VynCommandWatch watch(&window);
    if (!VynUser::Escape(&window) && watch.IsAlive()) VynUser::Close(&window);
}

std::optional<int> VynDlgAccept(VynDlgWindow& window, const VynDlgRun& how) {
    if (window.GetOKSensitivity() == VynDlgDisable) return std::nullopt;
    const int result = how.onOK ? how.onOK() : VynDlgResultOK;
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
