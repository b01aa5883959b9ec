#include "VynTerminalSession.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgWindow.h"
#include "VynEndingSignals.h"
#include "VynTerminalFileBrowser.h"
#include "VynTerminalLayer.h"

namespace {

using Key = VynTerminalKey;
using Layer = VynTerminalSession::Layer;

} // namespace

VynTerminalSession::VynTerminalSession() = default;
VynTerminalSession::~VynTerminalSession() = default;

VynTerminalScreen& VynTerminalSession::Screen() {
    if (!_screen) _screen.emplace();
    return *_screen;
}

int VynTerminalSession::ChooseFile(VynDlgFile& dialog) { return VynTerminalFileBrowser(dialog).Run(*this); }

std::string VynTerminalSession::Drawing(VynDlgWindow& window, const VynDlgRun& how) {
    return VynTerminalRender(window, how);
}

VynDlgKey VynTerminalOwnerKey(const VynTerminalKey& key) {
    VynDlgKey owned = key;
    if (owned.code == VynDlgKey::Mouse || owned.code == VynDlgKey::None) owned.code = VynDlgKey::Other;
    return owned;
}

namespace {

bool ended(const Layer& layer) {
    return !layer.watch.IsAlive() || layer.result || VynDlgRunEnded(layer.window);
}

void keepFocus(Layer& layer) {
    const std::vector<VynTerminalFocusable> items = VynTerminalFocusables(layer);
    if (std::find(items.begin(), items.end(), layer.focus) != items.end()) return;
    if (VynDialog* first = VynDlgFirstFocus(layer.window, layer.frame->layout))
        return VynTerminalFocus(layer, {first, -1});
    VynTerminalFocus(layer, items.empty() ? VynTerminalFocusable{} : items.front());
}

// The keys of the top window on the screen's last row, when the window leaves it
// free (a document shows its own).
void drawHints(VynTerminalScreen& screen, const Layer& top) {
    if (top.how.document || top.frame->Height() >= screen.Height()) return;
    std::u16string line =
        VynDlgHintLine(VynDlgKeyHints(top.window, top.frame->layout, top.how), screen.Width());
    line.resize(static_cast<std::size_t>(std::max(0, screen.Width())), u' ');
    screen.Put(0, screen.Height() - 1, line, VynTerminalStyle::Title);
}

std::u16string tooSmall(const VynTerminalFrame& frame, const VynTerminalScreen& screen) {
    const auto size = [](int width, int height) {
        return std::u16string(
            VynUnicodeString((std::to_string(width) + " x " + std::to_string(height)).c_str()).View());
    };
    return VynDlgFrontEndText("terminalTooSmall",
                              u"The terminal is too small for this window: it needs {1}, it has {2}. "
                              u"Enlarge it, or press Escape to close the window.",
                              {size(frame.Width(), frame.Height()), size(screen.Width(), screen.Height())});
}

} // namespace

// A window ends with the windows below it.
bool VynTerminalSession::Ended(const Layer& layer) const {
    for (const Layer* below : _layers) {
        if (ended(*below)) return true;
        if (below == &layer) break;
    }
    return false;
}

// Ctrl-C goes to the owners of the windows, the top one first, as a request to quit
// that may ask about unsaved work; when none takes it, it ends the program as SIGINT.
void VynTerminalSession::Interrupt(const Key& key) {
    const VynDlgKey owned = VynTerminalOwnerKey(key);
    for (auto layer = _layers.rbegin(); layer != _layers.rend(); ++layer)
        if ((*layer)->how.onKey && (*layer)->how.onKey(owned, (*layer)->focus.widget)) return;
    VynNoteEndingSignal(SIGINT);
    _inputEnded = true;
}

int VynTerminalSession::Run(VynDlgWindow& window, const VynDlgRun& how) {
    Screen();
    Layer layer(window, how);
    _layers.push_back(&layer);
    while (!_inputEnded && !Ended(layer)) {
        const bool fits = Draw();
        const Key key = _screen->ReadKey();
        if (key.code == Key::None)
            _inputEnded = true;
        else if (key.code == Key::Interrupt)
            Interrupt(key);
        else if (fits || key.code == Key::Escape) // too small, the window can still be closed
            VynTerminalHandleKey(layer, key);
        if (VynApplication* application = VynApplication::MainApplication()) application->RunLoopStep();
    }
    _layers.pop_back();
    return layer.result.value_or(VynDlgResultCancel);
}

bool VynTerminalSession::Draw() {
    _screen->Clear();
    const Layer* below = nullptr;
    for (Layer* layer : _layers) {
        if (!layer->watch.IsAlive()) continue;
        const bool full = layer->how.document;
        // A window keeps the width it had while it is shown: it may grow, and shrinks
        // only to the screen's width.
        const int width = full ? _screen->Width() : layer->frame ? layer->frame->Width() : 0;
        layer->frame.emplace(layer->window, layer->how, width, full ? _screen->Height() : 0,
                             VynDlgLook::Screen, _screen->Width());
        layer->x = full ? 0 : std::max(0, (_screen->Width() - layer->frame->Width()) / 2);
        // Above a document the window sits at the bottom, leaving the top of the
        // document (where its selection is brought) in sight, and above it the
        // bottom row left to the hint line.
        const int room = std::max(0, _screen->Height() - layer->frame->Height());
        layer->y = full ? 0 : below && below->how.document ? std::max(0, room - 1) : room / 2;
        below = layer;
    }
    Layer& top = *_layers.back();
    const bool fits = top.frame->Width() <= _screen->Width() && top.frame->Height() <= _screen->Height();
    if (fits) {
        keepFocus(top);
        for (Layer* layer : _layers)
            if (layer->watch.IsAlive()) VynTerminalPaint(*_screen, *layer, layer == &top);
        drawHints(*_screen, top);
    } else {
        _screen->HideCursor();
        const std::u16string message = tooSmall(*top.frame, *_screen);
        for (int row = 0; row * std::max(1, _screen->Width()) < static_cast<int>(message.size()); ++row)
            _screen->Put(
                0, row, std::u16string_view(message).substr(static_cast<std::size_t>(row * _screen->Width())),
                VynTerminalStyle::Message);
    }
    _screen->Refresh();
    return fits;
}

int VynTerminalPrinter::Run(VynDlgWindow& window, const VynDlgRun& how) {
    _text += VynTerminalRender(window, how) + "\n";
    return VynDlgResultCancel;
}

int VynTerminalPrinter::ChooseFile(VynDlgFile& dialog) {
    _text += VynTerminalRender(dialog) + "\n";
    return VynDlgResultCancel;
}

std::string VynTerminalPrinter::Drawing(VynDlgWindow& window, const VynDlgRun& how) {
    return VynTerminalRender(window, how);
}

std::string VynTerminalPrinter::TakeDrawn() { return std::exchange(_text, std::string()); }

std::string VynTerminalRender(VynDlgWindow& window) {
    return VynTerminalRender(window, VynDlgRun::ModalOf(window));
}

std::string VynTerminalRender(VynDlgWindow& window, const VynDlgRun& how) {
    if (auto* file = dynamic_cast<VynDlgFile*>(&window)) {
        VynTerminalFileBrowser browser(*file);
        return VynTerminalRender(browser.Window(), browser.How(nullptr));
    }
    return VynTerminalFrame(window, how, 0, 0, VynDlgLook::Text).Text();
}
