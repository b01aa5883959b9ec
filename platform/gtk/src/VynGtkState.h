#pragma once
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "VynGtkSession.h"

class VynGtkWindow;

// What the session keeps while it runs windows.
struct VynGtkSession::State {
    std::vector<VynGtkWindow*> windows; // bottom first
    guint syncSource = 0;               // the pending bringing in step of the windows
    guint idleSource = 0;               // the pending idle event of the application
    guint signalSource = 0;             // the watch for a signal that ends the runs
    std::string dumpFile;               // VYNDLG_GTK_DUMP
    bool firstFrameOnly = false;        // runs end at their first frame
    std::string screenshot, structure;  // where a screenshot goes, when one is asked for

    // After a user action: the windows are brought in step before the next frame,
    // and the application's idle event runs once nothing else is pending.
    void AfterAction();
    void SyncNow();
    void Dump();       // the structure of the windows, when VYNDLG_GTK_DUMP asks for it
    void RunIdleNow(); // the pending idle event, at once
};
