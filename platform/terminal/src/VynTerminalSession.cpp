/*
 * Shows windows on a character terminal and waits for their results, or renders them as plain text
 * without waiting. Both the session and the printer install themselves as the modal driver while
 * they exist and put the earlier driver back afterwards. In a session, each run pushes a layer on
 * a shared stack, then alternates drawing, reading a key and running one application step until
 * the layer ends. Drawing rebuilds the frames of all living layers, bottom to top, but only the
 * top one takes focus and keys.
 */
#include "VynTerminalSession.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgEditor.h"
#include "VynDlgFile.h"
#include "VynDlgWindow.h"
#include "VynTerminalFileBrowser.h"
#include "VynTerminalLayer.h"

namespace {

using Key = VynTerminalKey;
using Layer = VynTerminalSession::Layer;

// The lines of a message, whatever its breaks.
std::vector<std::u16string> linesOf(const VynUnicodeString& text) {
    std::vector<std::u16string> lines;
    std::u16string_view rest = text.View();
    // A carriage return just before the break is dropped with it: "a\r\nb" gives "a" and "b". The
    // end > 0 test keeps the look-back inside the text when a line is empty.
    for (std::size_t end; (end = rest.find(u'\n')) != std::u16string_view::npos; rest.remove_prefix(end + 1))
        lines.emplace_back(rest.substr(0, end > 0 && rest[end - 1] == u'\r' ? end - 1 : end));
    // What follows the last break is a line even when empty, so the result has at least one line
    // and "a\n" gives two.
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
        // A dialog that has its own OK button gets neither flag.
        how.okCancel = true;
    }
    return how;
}

} // namespace

// The driver found here is restored by the destructor, so nested drivers must be destroyed in
// reverse order of construction.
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
    // The watch is tested first: once the window is gone, the short circuit keeps the later tests
    // from touching it.
    return !layer.watch.IsAlive() || layer.result || layer.window.IsClosed() ||
           layer.window.GetVisibility() != VynDlgShow;
}

// An item that is still focusable keeps the focus, so the search below runs only when there is no
// valid focus, as when the focused widget has disappeared.
void keepFocus(Layer& layer) {
    const std::vector<VynTerminalFocusable> items = VynTerminalFocusables(layer);
    if (std::find(items.begin(), items.end(), layer.focus) != items.end()) return;
    // The widget that asked for the focus, else the first field the user can type in.
    auto focused = std::find_if(items.begin(), items.end(), [](const VynTerminalFocusable& item) {
        return item.widget && item.widget->HasFocus();
    });
    if (focused == items.end())
        focused = std::find_if(items.begin(), items.end(), [](const VynTerminalFocusable& item) {
            // Added buttons have a null widget, which the cast passes through as null, so they
            // never match.
            auto* editor = dynamic_cast<VynDlgEditor*>(item.widget);
            return editor && !(editor->GetStyle() & VynDlgEditorReadOnly);
        });
    if (focused == items.end()) // else the checked one of a set of radios
        focused = std::find_if(items.begin(), items.end(), [](const VynTerminalFocusable& item) {
            auto* radio = dynamic_cast<VynDlgRadioButton*>(item.widget);
            return radio && radio->GetState() == VynDlgStateOn;
        });
    VynTerminalFocus(layer, focused != items.end() ? *focused
                            : items.empty()        ? VynTerminalFocusable{}
                                                   : items.front());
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
    // The stack holds the address of a local, so the layer must be popped before this function
    // returns.
    _layers.push_back(&layer);
    while (!_inputEnded && !ended(layer)) {
        const bool fits = Draw();
        const Key key = _screen.ReadKey();
        // The flag belongs to the session, so the end of input also ends every run underneath this
        // one.
        if (key.code == Key::None)
            _inputEnded = true;
        else if (fits || key.code == Key::Escape) // too small, the window can still be closed
            VynTerminalHandleKey(layer, key);
        if (VynApplication* application = VynApplication::MainApplication()) application->RunLoopStep();
    }
    _layers.pop_back();
    // A window that was closed, hidden or destroyed without setting a result counts as cancelled.
    return layer.result.value_or(VynDlgResultCancel);
}

bool VynTerminalSession::Draw() {
    _screen.Clear();
    const Layer* below = nullptr;
    for (Layer* layer : _layers) {
        if (!layer->watch.IsAlive()) continue;
        const bool full = layer->how.fullScreen;
        // A window keeps the width it had while it is shown: it may grow, never shrink.
        const int width = full ? _screen.Width() : layer->frame ? layer->frame->Width() : 0;
        // The width must be read before this call, since emplace destroys the previous frame.
        layer->frame.emplace(layer->window, layer->how, width, full ? _screen.Height() : 0,
                             VynDlgLook::Screen);
        layer->x = full ? 0 : std::max(0, (_screen.Width() - layer->frame->Width()) / 2);
        // Above a document the window sits at the bottom, leaving the top of the
        // document (where its selection is brought) in sight.
        const int room = std::max(0, _screen.Height() - layer->frame->Height());
        // With 24 rows and a window 10 high, room is 14: the window starts at row 7, or at row 14
        // directly above a full-screen layer.
        layer->y = full ? 0 : below && below->how.fullScreen ? room : room / 2;
        below = layer;
    }
    // Needs a non-empty stack whose last window is alive, or there would be no frame to read; Run
    // pushes its layer and tests ended() before each call.
    Layer& top = *_layers.back();
    const bool fits = top.frame->Width() <= _screen.Width() && top.frame->Height() <= _screen.Height();
    if (fits) {
        // Focus is settled before painting because the painter highlights the focused item and
        // places the cursor by it.
        keepFocus(top);
        for (Layer* layer : _layers)
            if (layer->watch.IsAlive()) VynTerminalPaint(_screen, *layer, layer == &top);
    } else {
        _screen.HideCursor();
        const std::u16string message = tooSmall(*top.frame, _screen);
        // The message is wrapped by cutting it at the screen width: at 50 columns, 120 characters
        // fill rows starting at 0, 50 and 100. The minimum of 1 lets the loop finish at zero
        // width.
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
    // The text accumulates over successive windows until TakeText hands it over and leaves the
    // buffer empty.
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
    // Zero width and height are also what Draw passes for the first frame of a window that is not
    // full screen.
    return VynTerminalFrame(window, how, 0, 0, VynDlgLook::Text).Text();
}
