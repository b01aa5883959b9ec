// The desktop front end as a program loads it at run time (VynDlgLoadFrontEnd), so
// that a program runs where GTK is not installed and never links it itself.
#include "VynGtkSession.h"

namespace {

VynDlgFrontEnd* makeSession() { return new VynGtkSession(); }

void takeScreenshots(VynDlgFrontEnd& frontEnd, const char* png, const char* structure) {
    static_cast<VynGtkSession&>(frontEnd).TakeScreenshots(png, structure);
}

const VynDlgFrontEndModule desktop{&VynGtkSession::Available, &makeSession, &takeScreenshots};

} // namespace

extern "C" const VynDlgFrontEndModule* VynDlgFrontEndModuleEntry() { return &desktop; }
