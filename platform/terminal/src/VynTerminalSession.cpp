#include "VynTerminalSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <utility>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgLists.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "VynTerminalFileBrowser.h"
#include "VynTerminalLayer.h"

namespace {

using Key = VynTerminalKey;
using Layer = VynTerminalSession::Layer;
using Clock = std::chrono::steady_clock;

// Keys of a held key come closer together than this; they repeat a held button.
constexpr auto repeatInterval = std::chrono::milliseconds(120);
constexpr int spinnerPage = 10;

std::vector<std::u16string> linesOf(const VynUnicodeString& text) {
    std::vector<std::u16string> lines;
    std::u16string_view rest = text.View();
    for (std::size_t end; (end = rest.find(u'\n')) != std::u16string_view::npos; rest.remove_prefix(end + 1))
        lines.emplace_back(rest.substr(0, end > 0 && rest[end - 1] == u'\r' ? end - 1 : end));
    lines.emplace_back(rest);
    return lines;
}

// How a modal display shows a window: a message box its message and OK, a dialog
// with its own OK and Cancel as it is (they end the display), any other window
// with OK and Cancel added.
VynTerminalRun modalRun(VynDlgWindow& window) {
    VynTerminalRun how;
    if (auto* notify = dynamic_cast<VynDlgNotify*>(&window)) {
        window.SetTitle(notify->GetMessageTitle());
        how.message = linesOf(notify->GetMessage());
        how.okOnly = true;
    } else if (auto* dialog = dynamic_cast<VynDlgDialog*>(&window); !dialog || !dialog->GetOKButton()) {
        how.okCancel = true;
    }
    return how;
}

// Where the selection of a list, combo or page moves with a key; `count` entries.
int movedIndex(int current, const Key& key, int count, int page) {
    switch (key.code) {
    case Key::Up:
    case Key::Left:
        return current - 1;
    case Key::Down:
    case Key::Right:
        return current + 1;
    case Key::PageUp:
        return current - page;
    case Key::PageDown:
        return current + page;
    case Key::Home:
        return 0;
    case Key::End:
        return count - 1;
    default:
        return -2;
    }
}

int clampedIndex(int index, int count) { return std::clamp(index, 0, std::max(0, count - 1)); }

int firstSelected(const VynDlgSelectorList& list) {
    int line = -1;
    return list.GetSelect(&line, 1) == 1 ? line : -1;
}

} // namespace

// What the keys do in one layer.
class VynTerminalKeys {
public:
    explicit VynTerminalKeys(Layer& layer) : _layer(layer) {}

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

    void Focus(const VynTerminalFocusable& item) {
        _layer.focus = item;
        if (item.widget) item.widget->SetFocusOn();
    }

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
            const int line = movedIndex(firstSelected(*list), key, list->GetLineCount(), PageOf(widget));
            return line != -2 &&
                   (VynUser::SelectLine(list, clampedIndex(line, list->GetLineCount())) || true);
        }
        if (auto* combo = dynamic_cast<VynDlgCombo*>(&widget)) {
            const int entry = movedIndex(combo->GetSelect(), key, combo->GetLineCount(), spinnerPage);
            return entry != -2 &&
                   (VynUser::SelectEntry(combo, clampedIndex(entry, combo->GetLineCount())) || true);
        }
        if (auto* spinner = dynamic_cast<VynDlgSpinner*>(&widget)) return HandleSpinner(*spinner, key);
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
        std::u16string text(editor.GetText().View());
        const std::u16string before = text;
        VynTerminalCaret caret = VynTerminalCaretOf(_layer, editor);
        if (!VynTerminalEdit(text, caret, key, multiLine, editor.GetStyle() & VynDlgEditorReadOnly,
                             PageOf(editor)))
            return false;
        VynCommandWatch watch(&editor);
        if (text != before) VynUser::Type(&editor, VynUnicodeString(std::u16string_view(text)));
        if (!watch.IsAlive()) return true;
        VynUser::Select(&editor, caret.Start(), caret.End());
        _layer.carets[&editor] = caret;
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

VynTerminalSession::VynTerminalSession() : _previousDriver(VynGetModalDriver()) { VynSetModalDriver(this); }

VynTerminalSession::~VynTerminalSession() { VynSetModalDriver(_previousDriver); }

int VynTerminalSession::Display(VynDlgWindow& window) {
    if (auto* file = dynamic_cast<VynDlgFile*>(&window)) return VynTerminalFileBrowser(*file).Run(*this);
    return Run(window, modalRun(window));
}

void VynTerminalSession::Tell(const std::u16string& title, const std::u16string& message) {
    VynDlgNotify box(VynApplication::MainApplication(), "notify", 0);
    box.DisplayBlocked(VynUnicodeString(std::u16string_view(message)),
                       VynUnicodeString(std::u16string_view(title)));
}

namespace {

bool ended(const Layer& layer) {
    return !layer.watch.IsAlive() || layer.result || layer.window.IsClosed() ||
           layer.window.GetVisibility() != VynDlgShow;
}

void keepFocus(Layer& layer) {
    const std::vector<VynTerminalFocusable> items = VynTerminalFocusables(layer);
    if (std::find(items.begin(), items.end(), layer.focus) != items.end()) return;
    // The widget that asked for the focus, else the first field the user can type in.
    auto focused = std::find_if(items.begin(), items.end(), [](const VynTerminalFocusable& item) {
        return item.widget && item.widget->HasFocus();
    });
    if (focused == items.end())
        focused = std::find_if(items.begin(), items.end(), [](const VynTerminalFocusable& item) {
            auto* editor = dynamic_cast<VynDlgEditor*>(item.widget);
            return editor && !(editor->GetStyle() & VynDlgEditorReadOnly);
        });
    if (focused == items.end()) // else the checked one of a set of radios
        focused = std::find_if(items.begin(), items.end(), [](const VynTerminalFocusable& item) {
            auto* radio = dynamic_cast<VynDlgRadioButton*>(item.widget);
            return radio && radio->GetState() == VynDlgStateOn;
        });
    layer.focus = focused != items.end() ? *focused : items.empty() ? VynTerminalFocusable{} : items.front();
}

std::u16string tooSmall(const VynTerminalFrame& frame, const VynTerminalScreen& screen) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The terminal is too small for this window: it needs %d x %d, it has %d x %d. "
                  "Enlarge it, or press Escape to close the window.",
                  frame.Width(), frame.Height(), screen.Width(), screen.Height());
    return std::u16string(VynUnicodeString(text).View());
}

} // namespace

int VynTerminalSession::Run(VynDlgWindow& window, const VynTerminalRun& how) {
    Layer layer(window, how);
    _layers.push_back(&layer);
    while (!_inputEnded && !ended(layer)) {
        const bool fits = Draw();
        const Key key = _screen.ReadKey();
        if (key.code == Key::None)
            _inputEnded = true;
        else if (fits)
            VynTerminalKeys(layer).Handle(key);
        else if (key.code == Key::Escape)
            layer.result = VynDlgResultCancel;
        if (VynApplication* application = VynApplication::MainApplication()) application->RunLoopStep();
    }
    _layers.pop_back();
    return layer.result.value_or(VynDlgResultCancel);
}

bool VynTerminalSession::Draw() {
    _screen.Clear();
    const Layer* below = nullptr;
    for (Layer* layer : _layers) {
        if (!layer->watch.IsAlive()) continue;
        const bool full = layer->how.fullScreen;
        layer->frame.emplace(layer->window, layer->how, full ? _screen.Width() : 0,
                             full ? _screen.Height() : 0);
        layer->x = full ? 0 : std::max(0, (_screen.Width() - layer->frame->Width()) / 2);
        // Above a document the window sits at the bottom, leaving the top of the
        // document (where its selection is brought) in sight.
        const int room = std::max(0, _screen.Height() - layer->frame->Height());
        layer->y = full ? 0 : below && below->how.fullScreen ? room : room / 2;
        below = layer;
    }
    Layer& top = *_layers.back();
    const bool fits = top.frame->Width() <= _screen.Width() && top.frame->Height() <= _screen.Height();
    if (fits) {
        keepFocus(top);
        for (Layer* layer : _layers)
            if (layer->watch.IsAlive()) VynTerminalPaint(_screen, *layer, layer == &top);
    } else {
        _screen.HideCursor();
        const std::u16string message = tooSmall(*top.frame, _screen);
        for (int row = 0; row * std::max(1, _screen.Width()) < static_cast<int>(message.size()); ++row)
            _screen.Put(0, row,
                        std::u16string_view(message).substr(static_cast<std::size_t>(row * _screen.Width())),
                        VynTerminalStyle::Message);
    }
    _screen.Refresh();
    return fits;
}

VynTerminalPrinter::VynTerminalPrinter() : _previousDriver(VynGetModalDriver()) { VynSetModalDriver(this); }

VynTerminalPrinter::~VynTerminalPrinter() { VynSetModalDriver(_previousDriver); }

int VynTerminalPrinter::Display(VynDlgWindow& window) {
    _text += VynTerminalRender(window) + "\n";
    return VynDlgResultCancel;
}

std::string VynTerminalPrinter::TakeText() { return std::exchange(_text, std::string()); }

std::string VynTerminalRender(VynDlgWindow& window) {
    if (auto* file = dynamic_cast<VynDlgFile*>(&window)) {
        VynTerminalFileBrowser browser(*file);
        return VynTerminalRender(browser.Window(), browser.How(nullptr));
    }
    return VynTerminalRender(window, modalRun(window));
}

std::string VynTerminalRender(VynDlgWindow& window, const VynTerminalRun& how) {
    return VynTerminalFrame(window, how, 0, 0).Text();
}
