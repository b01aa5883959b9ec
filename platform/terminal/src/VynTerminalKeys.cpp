#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <optional>
#include <string>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynNativeWindow.h"
#include "VynTerminalLayer.h"

namespace {

using Key = VynTerminalKey;
using Layer = VynTerminalSession::Layer;
using Clock = std::chrono::steady_clock;

// Keys of a held key come closer together than this; they repeat a held button.
constexpr auto repeatInterval = std::chrono::milliseconds(120);
constexpr int spinnerPage = 10;
constexpr std::size_t maxTypedDigits = 9; // what a spinner's value can hold exactly

const char16_t englishHelp[] = u"Tab, Shift-Tab    the next or the previous field\n"
                               u"Alt+letter        press, toggle or go to the widget of that letter\n"
                               u"Enter             press a button, toggle a check, confirm\n"
                               u"Space             press, toggle, check, open or close a folder\n"
                               u"Arrows, PgUp/PgDn move in editors, lists, trees, tabs and grids\n"
                               u"Home, End         to the first or the last; in a tree, type a name\n"
                               u"Mouse             click to focus and press, drag to select, wheel\n"
                               u"Escape            cancel and close the window";
// What a text editor adds, shown while one has the focus.
const char16_t englishTextHelp[] = u"\n\nIn a text:\n"
                                   u"Shift+arrows      select, as Shift with Home, End, PgUp and PgDn\n"
                                   u"Backspace, Delete remove the selection, or a character\n"
                                   u"Enter             break the line (in a text of several lines)";

// Where the selection among `count` entries of a list or combo moves with a key,
// kept among them; nullopt for a key that does not move it.
std::optional<int> movedIndex(int current, const Key& key, int count, int page) {
    int to = current;
    switch (key.code) {
    case Key::Up:
    case Key::Left:
        to = current - 1;
        break;
    case Key::Down:
    case Key::Right:
        to = current + 1;
        break;
    case Key::PageUp:
        to = current - page;
        break;
    case Key::PageDown:
        to = current + page;
        break;
    case Key::Home:
        to = 0;
        break;
    case Key::End:
        to = count - 1;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(to, 0, std::max(0, count - 1));
}

int firstSelected(const VynDlgSelectorList& list) {
    int line = -1;
    return list.GetSelect(&line, 1) == 1 ? line : -1;
}

// What the keys do in one layer.
class Keys {
public:
    explicit Keys(Layer& layer) : _layer(layer) {}

    void Handle(const Key& key) {
        if (key.code == Key::Mouse) return VynTerminalHandleMouse(_layer, key);
        if (key.code == Key::F1) return VynDlgFrontEnd::Tell(VynDlgFrontEndText("keys", u"Keys"), Help());
        if (_layer.how.onKey && _layer.how.onKey(VynTerminalOwnerKey(key), _layer.focus.widget)) return;
        if (key.code == Key::Tab || key.code == Key::BackTab) return MoveFocus(key.code == Key::Tab ? 1 : -1);
        if (key.alt && key.code == Key::Char)
            return ActByLetter(static_cast<char16_t>(std::towlower(key.ch)));
        if (key.code == Key::Escape) return Cancel();
        if (_layer.focus.added >= 0) return HandleAdded(key);
        if (VynDialog* widget = _layer.focus.widget; widget && !HandleWidget(*widget, key)) {
            if (key.code == Key::Enter)
                DefaultAction();
            else if (key.code == Key::Down || key.code == Key::Up)
                MoveFocusVertically(key.code == Key::Down ? 1 : -1);
            else if (key.code == Key::Right)
                MoveFocus(1);
            else if (key.code == Key::Left)
                MoveFocus(-1);
        }
    }

private:
    std::u16string Help() const {
        std::u16string help = VynDlgFrontEndText("help", englishHelp);
        if (dynamic_cast<const VynDlgEditor*>(_layer.focus.widget))
            help += VynDlgFrontEndText("textHelp", englishTextHelp);
        if (!_layer.how.keys.empty()) help += VynDlgFrontEndText("inThisWindow", u"\n\nIn this window:");
        for (const VynDlgKeyHint& hint : _layer.how.keys) // in the columns of the keys above
            help += u"\n" + hint.key + std::u16string(std::max<std::size_t>(1, 18 - hint.key.size()), u' ') +
                    hint.action;
        return help;
    }

    void MoveFocus(int step) {
        const std::vector<VynTerminalFocusable> items = VynTerminalFocusables(_layer);
        if (items.empty()) return;
        const auto at = std::find(items.begin(), items.end(), _layer.focus);
        const int current = at == items.end() ? -step : static_cast<int>(at - items.begin());
        const int count = static_cast<int>(items.size());
        Focus(items[static_cast<std::size_t>(((current + step) % count + count) % count)]);
    }

    // Up or Down: the nearest widget in the same column of cells (a grid of day
    // buttons), else the previous or next one.
    void MoveFocusVertically(int step) {
        const VynDlgLayout& layout = _layer.frame->layout;
        const VynDlgRect* from = _layer.focus.widget ? layout.Find(_layer.focus.widget) : nullptr;
        const VynTerminalFocusable* nearest = nullptr;
        int nearestDistance = 0;
        const std::vector<VynTerminalFocusable> items = VynTerminalFocusables(_layer);
        for (const VynTerminalFocusable& item : items) {
            const VynDlgRect* rect = item.widget ? layout.Find(item.widget) : nullptr;
            const int distance = rect && from && rect->x == from->x ? (rect->y - from->y) * step : 0;
            if (distance > 0 && (!nearest || distance < nearestDistance)) {
                nearest = &item;
                nearestDistance = distance;
            }
        }
        if (nearest)
            Focus(*nearest);
        else
            MoveFocus(step);
    }

    // Alt and a letter: the widget of that letter is focused, and a button pressed,
    // a check toggled, a radio checked, as a click on it does.
    // The added buttons' letters come after the widgets'.
    void ActByLetter(char16_t letter) {
        if (!_layer.frame) return;
        const std::vector<VynDlgInteractive> items = VynTerminalInteractives(_layer);
        for (const VynDlgInteractive& item : items)
            if (item.mnemonic == letter && item.widget->IsUsable()) return Click(*item.widget);
        std::vector<std::u16string> faces;
        for (const VynTerminalAddedButton& button : _layer.frame->buttons)
            faces.push_back(button.face);
        const std::vector<VynDlgMnemonic> added = VynDlgAddedMnemonics(items, faces);
        for (std::size_t i = 0; i < added.size(); ++i)
            if (added[i].letter == letter && _layer.frame->buttons[i].usable) {
                Focus({nullptr, static_cast<int>(i)});
                return PressAdded(static_cast<int>(i));
            }
    }

    void Click(VynDialog& widget) {
        Focus({&widget, -1});
        if (auto* button = dynamic_cast<VynDlgPushButton*>(&widget)) PressButton(*button);
        if (auto* check = dynamic_cast<VynDlgCheckButton*>(&widget)) VynUser::Toggle(check);
        if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget)) VynUser::Check(radio);
    }

    void Focus(const VynTerminalFocusable& item) { VynTerminalFocus(_layer, item); }

    void Cancel() {
        VynDlgCancel(_layer.window);
        _layer.result = VynDlgResultCancel;
    }

    void Accept() {
        if (const std::optional<int> result = VynDlgAccept(_layer.window, _layer.how)) _layer.result = result;
    }

    void HandleAdded(const Key& key) {
        if (key.code != Key::Enter && !(key.code == Key::Char && key.ch == u' ')) {
            if (key.code == Key::Left || key.code == Key::Up) MoveFocus(-1);
            if (key.code == Key::Right || key.code == Key::Down) MoveFocus(1);
            return;
        }
        PressAdded(_layer.focus.added);
    }

    void PressAdded(int index) {
        if (_layer.frame->buttons[static_cast<std::size_t>(index)].result == VynDlgResultOK)
            Accept();
        else
            _layer.result = VynDlgResultCancel;
    }

    // Enter where the focused widget does not take it: the default button, or OK.
    void DefaultAction() {
        if (auto* button = dynamic_cast<VynDlgPushButton*>(_layer.window.GetDefaultButton());
            button && button->IsUsable())
            return PressButton(*button);
        if (!_layer.frame->buttons.empty()) Accept();
    }

    void PressButton(VynDlgPushButton& button) {
        static Clock::time_point lastPress;
        static const VynDialog* lastButton = nullptr;
        const Clock::time_point now = Clock::now();
        const bool held = lastButton == &button && now - lastPress < repeatInterval;
        lastPress = now;
        lastButton = &button;
        if (!(held && VynUser::Hold(&button, 1))) VynUser::Press(&button);
    }

    static bool IsSpace(const Key& key) { return key.code == Key::Char && key.ch == u' ' && !key.alt; }

    // False when the widget has no use for the key.
    bool HandleWidget(VynDialog& widget, const Key& key) {
        if (auto* button = dynamic_cast<VynDlgPushButton*>(&widget)) {
            if (key.code != Key::Enter && !IsSpace(key)) return false;
            PressButton(*button);
            return true;
        }
        if (auto* check = dynamic_cast<VynDlgCheckButton*>(&widget))
            return (IsSpace(key) || key.code == Key::Enter) && VynUser::Toggle(check);
        if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget)) return HandleRadio(*radio, key);
        if (auto* editor = dynamic_cast<VynDlgEditor*>(&widget)) return HandleEditor(*editor, key);
        if (auto* list = dynamic_cast<VynDlgSelectorList*>(&widget)) {
            const auto line = movedIndex(firstSelected(*list), key, list->GetLineCount(), PageOf(widget));
            if (line) VynUser::SelectLine(list, *line);
            return line.has_value();
        }
        if (auto* combo = dynamic_cast<VynDlgCombo*>(&widget)) {
            if (key.code == Key::Enter || (key.alt && key.code == Key::Down)) return OpenAsList(*combo);
            const auto entry = movedIndex(combo->GetSelect(), key, combo->GetLineCount(), spinnerPage);
            if (entry) VynUser::SelectEntry(combo, *entry);
            return entry.has_value();
        }
        if (auto* spinner = dynamic_cast<VynDlgSpinner*>(&widget)) return HandleSpinner(*spinner, key);
        if (VynDlgTreeView* view = VynDlgTreeViewOf(widget)) return HandleTree(widget, *view, key);
        if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget)) return HandleTabs(*tabs, key);
        return false;
    }

    // The arrows check the next radio of the set, Up and Down the next in the same
    // column (a row of radios leaves them to move the focus). Past the edge of a
    // grid with step buttons (the calendar's days) the step is pressed and the
    // radio on the other side of the new grid checked; Page Up and Page Down press
    // the steps alone.
    bool HandleRadio(VynDlgRadioButton& radio, const Key& key) {
        if (IsSpace(key)) return VynUser::Check(&radio);
        const bool paging = key.code == Key::PageUp || key.code == Key::PageDown;
        const bool vertical = key.code == Key::Up || key.code == Key::Down;
        const int step = key.code == Key::Up || key.code == Key::Left || key.code == Key::PageUp ? -1 : 1;
        if (paging) return StepGrid(radio, step);
        if (!vertical && key.code != Key::Left && key.code != Key::Right) return false;
        VynDialog& parent = *radio.GetParentWidget();
        const int column = vertical ? _layer.frame->layout.Find(&radio)->x : -1;
        const std::vector<VynDialog*> set = RadioSet(parent, column);
        const auto at = std::find(set.begin(), set.end(), &radio);
        if (at == set.end() || (vertical && set.size() < 2)) return false;
        const long to = (at - set.begin()) + step;
        if (to >= 0 && to < static_cast<long>(set.size()))
            return ChooseRadio(*set[static_cast<std::size_t>(to)]);
        if (!StepGrid(radio, step)) return true;
        const std::vector<VynDialog*> across = RadioSet(parent, column);
        if (!across.empty()) ChooseRadio(step > 0 ? *across.front() : *across.back());
        return true;
    }

    // The usable radios of `parent`, in reading order; those in the column of
    // cells at `x` unless it is -1.
    std::vector<VynDialog*> RadioSet(const VynDialog& parent, int x) const {
        std::vector<VynDialog*> set;
        for (const VynDlgInteractive& item : VynTerminalInteractives(_layer))
            if (dynamic_cast<VynDlgRadioButton*>(item.widget) && item.widget->IsUsable() &&
                item.widget->GetParentWidget() == &parent &&
                (x < 0 || _layer.frame->layout.Find(item.widget)->x == x))
                set.push_back(item.widget);
        return set;
    }

    bool ChooseRadio(VynDialog& radio) {
        VynUser::Check(static_cast<VynDlgRadioButton*>(&radio));
        Focus({&radio, -1});
        return true;
    }

    // Presses the window's step button of a grid of radios; false without one. The
    // focus stays on the set, on its checked radio.
    bool StepGrid(VynDlgRadioButton& radio, int step) {
        auto* button = dynamic_cast<VynDlgPushButton*>(VynDlgGridStep(_layer.window, step));
        if (!button) return false;
        PressButton(*button);
        for (VynDialog* other : RadioSet(*radio.GetParentWidget(), -1))
            if (static_cast<VynDlgRadioButton*>(other)->GetState() == VynDlgStateOn) Focus({other, -1});
        return true;
    }

    bool HandleEditor(VynDlgEditor& editor, const Key& key) {
        const bool multiLine = editor.GetStyle() & VynDlgEditorMultiLine;
        if (key.code == Key::Enter && !multiLine) {
            // Validating presses the window's default button; without one, OK.
            VynCommandWatch watch(&_layer.window);
            const bool hasDefault = _layer.window.GetDefaultButton();
            VynUser::Validate(&editor);
            if (!hasDefault && watch.IsAlive() && !_layer.window.IsClosed()) DefaultAction();
            return true;
        }
        return EditText(editor, key);
    }

    // The key's change goes to the editor as a range edit, so that it costs the
    // edit, not the text; a password is read in its own storage and never copied.
    bool EditText(VynDlgEditor& editor, const Key& key) {
        VynTerminalCaret caret = VynTerminalCaretOf(_layer, editor);
        std::optional<VynTerminalChange> change;
        if (!VynTerminalEdit(VynTerminalText(editor), caret, key, editor.GetStyle() & VynDlgEditorMultiLine,
                             editor.GetStyle() & VynDlgEditorReadOnly, PageOf(editor), change))
            return false;
        VynCommandWatch watch(&editor);
        if (change)
            VynUser::Edit(&editor, change->start, change->end,
                          VynUnicodeString(std::u16string_view(change->with)));
        if (!watch.IsAlive()) return true;
        VynUser::Select(&editor, caret.Start(), caret.End());
        _layer.carets[&editor] = caret;
        return true;
    }

    // Space, '+', '-', Left and Right act as the toolkit says, other characters
    // find a folder by its first letters, and the other arrows reach the tree as
    // its own keys (a page key as that many arrows).
    bool HandleTree(VynDialog& tree, VynDlgTreeView& view, const Key& key) {
        if (VynDlgTreeKey(tree, key)) return true;
        if (key.code == Key::Char && !key.alt && std::iswprint(static_cast<wint_t>(key.ch)))
            return FindInTree(tree, view, static_cast<char16_t>(key.ch));
        const int page = key.code == Key::PageUp || key.code == Key::PageDown ? PageOf(tree) : 1;
        const UINT nativeKey = key.code == Key::Up || key.code == Key::PageUp       ? VK_UP
                               : key.code == Key::Down || key.code == Key::PageDown ? VK_DOWN
                               : key.code == Key::Home                              ? VK_HOME
                               : key.code == Key::End                               ? VK_END
                                                                                    : 0;
        if (!nativeKey) return false;
        VynCommandWatch watch(&tree);
        for (int i = 0; i < page && watch.IsAlive(); ++i)
            VynUser::PressTreeKey(&tree, nativeKey);
        return true;
    }

    // Typing the first letters of a name selects the next shown row that starts
    // with them (letters typed in a quick run add up), as a click on it does.
    bool FindInTree(VynDialog& tree, const VynDlgTreeView& view, char16_t letter) {
        const int row = VynDlgTypeAheadRow(view.ShownRows(), _layer.typed.Add(letter));
        if (row >= 0) VynUser::PressTreeItem(&tree, row);
        return true;
    }

    // Digits typed in a quick run make the value (kept within the range); the
    // arrows and page keys step it.
    bool HandleSpinner(VynDlgSpinner& spinner, const Key& key) {
        if (key.code == Key::Char && !key.alt && key.ch >= u'0' && key.ch <= u'9') {
            const std::u16string& typed = _layer.typed.Add(static_cast<char16_t>(key.ch));
            if (typed.size() <= maxTypedDigits)
                VynUser::SetValue(&spinner,
                                  std::strtod(std::string(typed.begin(), typed.end()).c_str(), nullptr));
            return true;
        }
        double step = 0;
        if (key.code == Key::Up) step = 1;
        if (key.code == Key::Down) step = -1;
        if (key.code == Key::PageUp) step = spinnerPage;
        if (key.code == Key::PageDown) step = -spinnerPage;
        return step != 0 && VynUser::SetValue(&spinner, spinner.GetCurrentValue() + step);
    }

    // Enter or Alt-Down: the entries in a list of their own, the chosen one picked
    // as a selection in the combo.
    bool OpenAsList(VynDlgCombo& combo) {
        VynDlgDialog window(VynApplication::MainApplication(), "entries", 0);
        window.SetTitle(NameOf(combo));
        auto* list = new VynDlgSelectorList(&window, "entries", 0);
        list->SetGridConstraints(0, 0, 1, 1, 0);
        for (int entry = 0; entry < combo.GetLineCount(); ++entry) {
            VynUnicodeString text;
            combo.GetLine(text, entry);
            list->SetLine(text, -1, 0);
        }
        if (int selected = combo.GetSelect(); selected >= 0) list->SetSelect(&selected, 1, 0);
        list->SetFocusOn();
        VynCommandWatch watch(&combo);
        int chosen = -1;
        if (window.DisplayBlocked() == VynDlgResultOK && watch.IsAlive() && list->GetSelect(&chosen, 1) == 1)
            VynUser::SelectEntry(&combo, chosen);
        return true;
    }

    // The face of the label that names `widget`, without its colon.
    std::u16string NameOf(const VynDialog& widget) const {
        for (const VynDlgInteractive& item : VynTerminalInteractives(_layer))
            if (item.widget == &widget && item.label) {
                std::u16string face = VynDlgFaceText(*item.label);
                if (!face.empty() && face.back() == u':') face.pop_back();
                return face;
            }
        return {};
    }

    bool HandleTabs(VynDlgTabContainer& tabs, const Key& key) {
        const int step = key.code == Key::Left || key.code == Key::PageUp      ? -1
                         : key.code == Key::Right || key.code == Key::PageDown ? 1
                                                                               : 0;
        if (!step) return false;
        for (int page = tabs.GetSelectedPage() + step; page >= 0 && page < tabs.GetPageCount(); page += step)
            if (VynUser::SelectTab(&tabs, page)) break;
        return true;
    }

    // The lines a page key moves in a box of lines.
    int PageOf(const VynDialog& widget) const {
        const VynDlgRect* rect = _layer.frame->layout.Find(&widget);
        return rect ? std::max(1, rect->height - 3) : 1;
    }

    Layer& _layer;
};

} // namespace

void VynTerminalHandleKey(VynTerminalSession::Layer& layer, const VynTerminalKey& key) {
    Keys(layer).Handle(key);
}
