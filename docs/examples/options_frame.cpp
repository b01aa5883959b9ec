// The standard frame of an options page: the application puts its own widgets in
// the options frame. The header's text comes from the page's resources, under the
// key "Global.Title", which the application supplies.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgRender.h"
#include "VynDlgServices.h"
#include "VynDlgToolsOptionsFrame.h"
#include "VynDlgWindow.h"

int main() {
    // The application's resources: a folder named by VYN_RESOURCE_PATH, here with
    // the header's text in the toolkit's file, the last of every dialog's chain.
    char resources[] = "/tmp/vyn-resources-XXXXXX";
    if (!mkdtemp(resources)) return 1;
    std::ofstream(std::string(resources) + "/VynDialog.VynRsc") << "Global.Title = \"General\";\n";
    setenv("VYN_RESOURCE_PATH", resources, 1);

    VynInteractiveApplication application("Editor");
    auto* page = new VynDlgDialog(&application, "options", 0);
    auto* frame = new VynDlgToolsOptionsFrame(page, "general", "I_Settings", VynDlgToolsOptionsNoSpacing);
    frame->SetGridConstraints(0, 0, 1, 1, 30);
    auto* autosave = new VynDlgCheckButton(frame->GetOptionsFrame(), "autosave", 0);
    autosave->SetTitle("Save automatically");
    autosave->SetGridConstraints(0, 0, 1, 1, 2);
    page->SetVisibility(VynDlgShow); // built: the texts are read now
    std::printf("%s\n", VynDlgRender(*page, 40).c_str());
    delete page;
    VynDlgServices::RemoveDirectoryW(resources);
}
