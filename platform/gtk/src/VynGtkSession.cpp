/*
 * Runs toolkit windows as GTK windows, each Run call with its own loop over the shared GLib main
 * context, so runs can nest. One State is shared by all of them: the stack of open windows and the
 * ids of the pending GLib sources, where 0 means none is pending. AfterAction queues a sync of the
 * windows and an idle step of the application; Run pushes its window, waits, pops it and then does
 * the idle step still pending.
 */
#include "VynGtkSession.h"

#include <cstdlib>
#include <glib-unix.h>
#include <utility>

#include "VynApplication.h"
#include "VynDlgFile.h"
#include "VynDlgRender.h"
#include "VynDlgWindow.h"
#include "VynEndingSignals.h"
#include "VynGtkShots.h"
#include "VynGtkState.h"
#include "VynGtkWindow.h"

namespace {

gboolean syncLater(gpointer state) {
    auto* self = static_cast<VynGtkSession::State*>(state);
    // Cleared before the sync, so that an action during it can queue another.
    self->syncSource = 0;
    self->SyncNow();
    return G_SOURCE_REMOVE;
}

gboolean idleLater(gpointer state) {
    auto* self = static_cast<VynGtkSession::State*>(state);
    self->idleSource = 0;
    // The application's step may change what the windows show, so the sync comes after it.
    if (VynApplication* application = VynApplication::MainApplication()) application->RunLoopStep();
    self->SyncNow();
    return G_SOURCE_REMOVE;
}

// An ending signal came: the wait of the main loop returns, and every run ends.
gboolean signalCame(gint, GIOCondition, gpointer state) {
    // Returning G_SOURCE_REMOVE ends the watch, and the destructor must not remove it again. The
    // loop in Run then tests VynPendingEndingSignal.
    static_cast<VynGtkSession::State*>(state)->signalSource = 0;
    return G_SOURCE_REMOVE;
}

} // namespace

void VynGtkSession::State::AfterAction() {
    // Several actions in one turn share one source of each kind. G_PRIORITY_HIGH_IDLE (100) comes
    // before GTK's redraw (120), G_PRIORITY_LOW (300) after it.
    if (!syncSource) syncSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, syncLater, this, nullptr);
    if (!idleSource) idleSource = g_idle_add_full(G_PRIORITY_LOW, idleLater, this, nullptr);
}

void VynGtkSession::State::SyncNow() {
    for (VynGtkWindow* window : windows)
        window->Sync();
    Dump();
}

void VynGtkSession::State::Dump() {
    if (!dumpFile.empty()) VynGtkWriteStructure(windows, dumpFile);
}

void VynGtkSession::State::RunIdleNow() {
    if (!idleSource) return;
    // Removed first, or the main loop would run the same step a second time.
    g_source_remove(idleSource);
    idleLater(this);
}

bool VynGtkSession::Available() { return gtk_init_check(); }

namespace {

// The program's name and identity, the application's: GTK keeps its files under it
// (the recently used ones of its chooser), the window system groups its windows by
// it (WM_CLASS) and screen readers know the application by it.
void nameTheProgram() {
    VynApplication* application = VynApplication::MainApplication();
    if (g_get_prgname() || !application) return;
    const VynString name = application->GetName();
    g_set_prgname(name.ConvertToChar());
    g_set_application_name(name.ConvertToChar());
}

} // namespace

VynGtkSession::VynGtkSession() : _state(std::make_unique<State>()) {
    nameTheProgram();
    gtk_init();
    if (const char* dump = std::getenv("VYNDLG_GTK_DUMP")) _state->dumpFile = dump;
    VynCatchEndingSignals(nullptr);
    if (const int signalCome = VynEndingSignalDescriptor(); signalCome >= 0)
        _state->signalSource = g_unix_fd_add(signalCome, G_IO_IN, signalCame, _state.get());
}

VynGtkSession::~VynGtkSession() {
    // The callbacks hold a bare pointer to the State, so none may outlive it.
    for (guint* source : {&_state->syncSource, &_state->idleSource, &_state->signalSource})
        if (*source) g_source_remove(*source);
}

void VynGtkSession::EndAtFirstFrame() { _state->firstFrameOnly = true; }

void VynGtkSession::TakeScreenshots(const std::string& png, const std::string& structure) {
    EndAtFirstFrame();
    _state->screenshot = png;
    _state->structure = structure;
    _state->dumpFile.clear(); // the structure is the screenshot's
}

int VynGtkSession::Run(VynDlgWindow& window, const VynDlgRun& how) {
    if (VynPendingEndingSignal()) return VynDlgResultCancel; // the program is ending
    GtkWindow* below = _state->windows.empty() ? nullptr : _state->windows.back()->Native();
    VynGtkWindow shown(*_state, window, how, below);
    _state->windows.push_back(&shown); // in step already: made so
    _state->Dump();
    // TakeScreenshots sets firstFrameOnly too, so the screenshot is tested first.
    if (!_state->screenshot.empty())
        VynGtkTakeScreenshot(shown, _state->screenshot, _state->structure);
    else if (_state->firstFrameOnly)
        VynGtkWaitFirstFrame(shown.Native());
    else
        while (!shown.Ended() && !VynPendingEndingSignal())
            g_main_context_iteration(nullptr, TRUE);
    // Off the list before the idle step, whose sync would otherwise still reach the window that
    // has just ended.
    _state->windows.pop_back();
    const int result = shown.Result();
    _state->RunIdleNow(); // a window that closed is destroyed there
    return result;
}

int VynGtkSession::ChooseFile(VynDlgFile& dialog) {
    GtkWindow* below = _state->windows.empty() ? nullptr : _state->windows.back()->Native();
    return VynGtkChooseFile(dialog, below, _state->screenshot);
}

std::string VynGtkSession::Drawing(VynDlgWindow& window, const VynDlgRun&) { return VynDlgRender(window); }
