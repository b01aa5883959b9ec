#include <algorithm>
#include <chrono>
#include <cwctype>
#include <optional>

#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"
#include "VynDlgTreeView.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynNativeWindow.h"
#include "VynSecretMemory.h"
#include "VynTerminalLayer.h"

namespace {

using Key = VynTerminalKey;
using Layer = VynTerminalSession::Layer;
using Clock = std::chrono::steady_clock;

// Keys of a held key come closer together than this; they repeat a held button.
constexpr auto repeatInterval = std::chrono::milliseconds(120);
constexpr int spinnerPage = 10;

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
        if (_layer.how.onKey && _layer.how.onKey(key, _layer.focus.widget)) return;
        if (key.code == Key::Tab || key.code == Key::BackTab) return MoveFocus(key.code == Key::Tab ? 1 : -1);
        if (key.alt && key.code == Key::Char)
            return FocusByLetter(static_cast<char32_t>(std::towlower(key.ch)));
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

    void FocusByLetter(char32_t letter) {
        const std::vector<VynTerminalFocusable> items = VynTerminalFocusables(_layer);
        const auto at = std::find(items.begin(), items.end(), _layer.focus);
        const std::size_t start = at == items.end() ? 0 : static_cast<std::size_t>(at - items.begin()) + 1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (const VynTerminalFocusable& item = items[(start + i) % items.size()];
                VynTerminalMnemonic(item) == letter)
                return Focus(item);
    }

    void Focus(const VynTerminalFocusable& item) { VynTerminalFocus(_layer, item); }

    // Escape: the window's own Cancel when it has one, else its close box.
    void Cancel() {
        VynCommandWatch watch(&_layer.window);
        if (!VynUser::Escape(&_layer.window) && watch.IsAlive()) VynUser::Close(&_layer.window);
        _layer.result = VynDlgResultCancel;
    }

    void Accept() {
        if (_layer.window.GetOKSensitivity() == VynDlgDisable) return;
        const int result = _layer.how.onOK ? _layer.how.onOK() : VynDlgResultOK;
        if (result >= 0) _layer.result = result;
    }

    void HandleAdded(const Key& key) {
        if (key.code != Key::Enter && !(key.code == Key::Char && key.ch == u' ')) {
            if (key.code == Key::Left || key.code == Key::Up) MoveFocus(-1);
            if (key.code == Key::Right || key.code == Key::Down) MoveFocus(1);
            return;
        }
        if (_layer.frame->buttons[static_cast<std::size_t>(_layer.focus.added)].result == VynDlgResultOK)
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
            return IsSpace(key) && VynUser::Toggle(check);
        if (auto* radio = dynamic_cast<VynDlgRadioButton*>(&widget))
            return IsSpace(key) && VynUser::Check(radio);
        if (auto* editor = dynamic_cast<VynDlgEditor*>(&widget)) return HandleEditor(*editor, key);
        if (auto* list = dynamic_cast<VynDlgSelectorList*>(&widget)) {
            const auto line = movedIndex(firstSelected(*list), key, list->GetLineCount(), PageOf(widget));
            if (line) VynUser::SelectLine(list, *line);
            return line.has_value();
        }
        if (auto* combo = dynamic_cast<VynDlgCombo*>(&widget)) {
            const auto entry = movedIndex(combo->GetSelect(), key, combo->GetLineCount(), spinnerPage);
            if (entry) VynUser::SelectEntry(combo, *entry);
            return entry.has_value();
        }
        if (auto* spinner = dynamic_cast<VynDlgSpinner*>(&widget)) return HandleSpinner(*spinner, key);
        if (VynDlgTreeView* view = VynDlgTreeViewOf(widget)) return HandleTree(widget, *view, key);
        if (auto* tabs = dynamic_cast<VynDlgTabContainer*>(&widget)) return HandleTabs(*tabs, key);
        return false;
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
        // Room for the edit, so that no outgrown copy of a password is freed unwiped.
        const VynUnicodeString shown = editor.GetText();
        std::u16string text;
        text.reserve(shown.View().size() + 8);
        text.assign(shown.View());
        const bool handled = EditText(editor, text, key);
        if (shown.IsSecret()) VynWipe(text);
        return handled;
    }

    bool EditText(VynDlgEditor& editor, std::u16string& text, const Key& key) {
        VynTerminalCaret caret = VynTerminalCaretOf(_layer, editor);
        if (!VynTerminalEdit(text, caret, key, editor.GetStyle() & VynDlgEditorMultiLine,
                             editor.GetStyle() & VynDlgEditorReadOnly, PageOf(editor)))
            return false;
        VynCommandWatch watch(&editor);
        if (text != editor.GetText().View()) {
            VynUnicodeString typed{std::u16string_view(text)};
            if (editor.GetText().IsSecret()) typed.KeepSecret();
            VynUser::Type(&editor, typed);
        }
        if (!watch.IsAlive()) return true;
        VynUser::Select(&editor, caret.Start(), caret.End());
        _layer.carets[&editor] = caret;
        return true;
    }

    // The arrows reach the tree as its own keys (a page key as that many arrows);
    // Space opens or closes the selected folder as a press on its button does.
    bool HandleTree(VynDialog& tree, VynDlgTreeView& view, const Key& key) {
        if (IsSpace(key)) {
            const std::vector<VynDlgTreeRow> rows = view.ShownRows();
            const auto selected =
                std::find_if(rows.begin(), rows.end(), [](const VynDlgTreeRow& row) { return row.selected; });
            if (selected != rows.end())
                VynUser::PressTreeButton(&tree, static_cast<int>(selected - rows.begin()));
            return true;
        }
        const int page = key.code == Key::PageUp || key.code == Key::PageDown ? PageOf(tree) : 1;
        const UINT nativeKey = key.code == Key::Up || key.code == Key::PageUp       ? VK_UP
                               : key.code == Key::Down || key.code == Key::PageDown ? VK_DOWN
                               : key.code == Key::Left                              ? VK_LEFT
                               : key.code == Key::Right                             ? VK_RIGHT
                                                                                    : 0;
        if (!nativeKey) return false;
        VynCommandWatch watch(&tree);
        for (int i = 0; i < page && watch.IsAlive(); ++i)
            VynUser::PressTreeKey(&tree, nativeKey);
        return true;
    }

    bool HandleSpinner(VynDlgSpinner& spinner, const Key& key) {
        double step = 0;
        if (key.code == Key::Up) step = 1;
        if (key.code == Key::Down) step = -1;
        if (key.code == Key::PageUp) step = spinnerPage;
        if (key.code == Key::PageDown) step = -spinnerPage;
        return step != 0 && VynUser::SetValue(&spinner, spinner.GetCurrentValue() + step);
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
