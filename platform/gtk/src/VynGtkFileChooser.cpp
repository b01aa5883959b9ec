// A file dialog as GTK's file chooser: its filter rows as filters; without filter
// rows it chooses a folder. The choice reaches the toolkit as the user's choice.
#include <optional>

#include "VynDlgFile.h"
#include "VynDlgFrontEnd.h"
#include "VynDlgUser.h"
#include "VynEndingSignals.h"
#include "VynGtkBinding.h"
#include "VynGtkShots.h"

// The GTK of the machine may mark the chooser deprecated; it is the one it has.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

void addFilters(GtkFileChooser* chooser, const VynDlgFile& dialog) {
    for (int row = 0; row < dialog.GetFilterCount(); ++row) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, VynGtkUtf8(dialog.GetFilterDescription(row).View()).c_str());
        const std::string patterns = dialog.GetFilterPattern(row).ConvertToChar();
        for (std::size_t start = 0; start <= patterns.size();) {
            const std::size_t end = std::min(patterns.find(';', start), patterns.size());
            if (end > start) gtk_file_filter_add_pattern(filter, patterns.substr(start, end - start).c_str());
            start = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, filter);
        g_object_unref(filter);
    }
}

} // namespace

int VynGtkChooseFile(VynDlgFile& dialog, GtkWindow* below, const std::string& screenshot) {
    const bool folders = dialog.GetFilterCount() == 0;
    const std::string title = VynGtkTitle(dialog);
    const auto text = [](const char* key, std::u16string_view english) {
        return VynGtkUtf8(VynDlgFrontEndText(key, english));
    };
    const std::string shownTitle = !title.empty() ? title
                                   : folders      ? text("chooseFolder", u"Choose a folder")
                                                  : text("chooseFile", u"Choose a file");
    GtkWidget* window = gtk_file_chooser_dialog_new(
        shownTitle.c_str(), below,
        folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
        text("chooserCancel", u"_Cancel").c_str(), GTK_RESPONSE_CANCEL,
        (folders ? text("chooserSelect", u"_Select") : text("chooserOpen", u"_Open")).c_str(),
        GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(window);
    addFilters(chooser, dialog);
    const VynUnicodeString& start = dialog.GetStartDirectory();
    gchar* here = start.IsEmpty() ? g_get_current_dir() : g_strdup(start.ConvertToFileSystem().c_str());
    GFile* folder = g_file_new_for_path(here);
    gtk_file_chooser_set_current_folder(chooser, folder, nullptr);
    g_object_unref(folder);
    g_free(here);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    std::optional<int> response;
    g_signal_connect(window, "response", G_CALLBACK(+[](GtkDialog*, int answer, gpointer result) {
                         *static_cast<std::optional<int>*>(result) = answer;
                     }),
                     &response);
    gtk_window_present(GTK_WINDOW(window));
    if (!screenshot.empty()) {
        VynGtkWaitFirstFrame(GTK_WINDOW(window));
        VynGtkSavePng(GTK_WINDOW(window), screenshot);
        response = GTK_RESPONSE_CANCEL;
    }
    while (!response && !VynPendingEndingSignal()) // a signal ends the runs
        g_main_context_iteration(nullptr, TRUE);
    int chosen = 0;
    if (response == GTK_RESPONSE_ACCEPT)
        if (GFile* file = gtk_file_chooser_get_file(chooser)) {
            if (gchar* path = g_file_get_path(file)) {
                const VynUnicodeString name(path);
                chosen =
                    folders ? VynUser::ChooseDirectory(&dialog, name) : VynUser::ChooseFile(&dialog, name);
                g_free(path);
            }
            g_object_unref(file);
        }
    gtk_window_destroy(GTK_WINDOW(window));
    return chosen;
}
