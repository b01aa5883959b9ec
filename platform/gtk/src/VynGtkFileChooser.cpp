// A file dialog as GTK's file chooser: its filter rows as filters; without filter
// rows it chooses a folder. The choice reaches the toolkit as the user's choice.
#include <optional>
#include <string_view>

#include "VynDlgFile.h"
#include "VynDlgFrontEnd.h"
#include "VynDlgUser.h"
#include "VynEndingSignals.h"
#include "VynGtkBinding.h"
#include "VynGtkShots.h"

// The GTK of the machine may mark the chooser deprecated; it is the one it has.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// "*.*" stands for every file, with or without a dot: GTK's "*" on this platform,
// and so written in the row's description too.
constexpr std::string_view everyFile = "*.*";

std::string shownDescription(const VynDlgFile& dialog, int row) {
    constexpr std::u16string_view written = u"(*.*)";
    std::u16string description(dialog.GetFilterDescription(row).View());
    if (std::string_view(dialog.GetFilterPattern(row).ConvertToChar()) == everyFile &&
        description.ends_with(written))
        description.replace(description.size() - written.size(), written.size(), u"(*)");
    return VynGtkUtf8(description);
}

void addFilters(GtkFileChooser* chooser, const VynDlgFile& dialog) {
    for (int row = 0; row < dialog.GetFilterCount(); ++row) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, shownDescription(dialog, row).c_str());
        const std::string patterns = dialog.GetFilterPattern(row).ConvertToChar();
        for (std::size_t start = 0; start <= patterns.size();) {
            const std::size_t end = std::min(patterns.find(';', start), patterns.size());
            const std::string pattern = patterns.substr(start, end - start);
            if (!pattern.empty())
                gtk_file_filter_add_pattern(filter, pattern == everyFile ? "*" : pattern.c_str());
            start = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, filter);
        g_object_unref(filter);
    }
}

// The chosen file or folder as the toolkit's file-system text: its bytes kept,
// UTF-8 or not.
VynUnicodeString chosenPath(GtkFileChooser* chooser) {
    VynUnicodeString chosen;
    if (GFile* file = gtk_file_chooser_get_file(chooser)) {
        if (gchar* path = g_file_get_path(file)) {
            chosen = VynUnicodeString::FromFileSystem(path);
            g_free(path);
        }
        g_object_unref(file);
    }
    return chosen;
}

// The chooser for `dialog`, in the program's current folder.
GtkWidget* newChooser(VynDlgFile& dialog, GtkWindow* below, bool folders) {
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
    return window;
}

// Shows the chooser until the user answers (a screenshot answers Cancel).
int answerOf(GtkWidget* window, const std::string& screenshot) {
    std::optional<int> response;
    g_signal_connect(window, "response", G_CALLBACK(+[](GtkDialog*, int answer, gpointer result) {
                         *static_cast<std::optional<int>*>(result) = answer;
                     }),
                     &response);
    // Escape and the close box cancel and leave the window as it is: its caller
    // destroys it, once, as after any other answer.
    g_signal_connect(window, "close-request", G_CALLBACK(+[](GtkWindow*, gpointer result) -> gboolean {
                         *static_cast<std::optional<int>*>(result) = GTK_RESPONSE_CANCEL;
                         return TRUE;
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
    return response.value_or(GTK_RESPONSE_CANCEL);
}

} // namespace

int VynGtkChooseFile(VynDlgFile& dialog, GtkWindow* below, const std::string& screenshot) {
    const bool folders = dialog.GetFilterCount() == 0;
    GtkWidget* window = newChooser(dialog, below, folders);
    int chosen = 0;
    if (answerOf(window, screenshot) == GTK_RESPONSE_ACCEPT)
        if (const VynUnicodeString path = chosenPath(GTK_FILE_CHOOSER(window)); !path.IsEmpty())
            chosen = folders ? VynUser::ChooseDirectory(&dialog, path) : VynUser::ChooseFile(&dialog, path);
    gtk_window_destroy(GTK_WINDOW(window));
    return chosen;
}
