// The desktop front end, measured on the X server of DISPLAY: each dialog shown
// until its first frame against an empty window shown the same way, and the find
// dialog against its widgets built by hand with GTK alone; a key typed into the
// find field until the next frame against the same in a plain GtkEntry; the
// find-replace document opened on a large text against setting it into a GTK text
// buffer shown the same way. Each operation and its anchor alternate on the same
// data; the renderer GTK chose is named with the results.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "HandBuiltFind.h"
#include "VynDlgCalendar.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgToolsOptionsFrame.h"
#include "VynGtkFrame.h"
#include "VynGtkSession.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int rounds = 7, keys = 30, documentRounds = 3;

double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The median of the ratios of the pairs timed in turns, which a loaded machine
// slows alike; the table reads the ratio of the medians.
double pairedRatio(const std::vector<double>& operation, const std::vector<double>& anchor) {
    std::vector<double> ratios;
    for (std::size_t pair = 0; pair < operation.size() && pair < anchor.size(); ++pair)
        ratios.push_back(operation[pair] / anchor[pair]);
    return bench::Median(ratios);
}

VynInteractiveApplication& application() { return bench::FindDialog::Application(); }

// A dialog made, shown until its first frame, and destroyed.
void showOnce(VynGtkSession& session, const std::function<VynDlgWindow*()>& make) {
    VynDlgWindow* window = make();
    window->SetVisibility(VynDlgShow);
    session.Run(*window, {});
    delete window;
    VynCommand::RunDelayedDestructions();
}

VynDlgWindow* emptyWindow() { return new VynDlgDialog(&application(), "empty", 0); }

VynDlgWindow* findDialog(VynDlgEditor* editor) {
    setenv("VynDlgFindAndReplaceNew", "1", 1);
    return new VynDlgFindAndReplace(editor, "find", 0);
}

VynDlgWindow* calendar(VynDialog* host) { return new VynDlgCalendar(host, "calendar", 0); }

VynDlgWindow* directories(VynDialog* host) {
    auto* editor = new VynDlgDirectoryConcatenation(host, "directories", 0);
    editor->SetConcatenatedPath("/usr/local/bin:/usr/bin:/bin");
    return editor;
}

VynDlgWindow* options() {
    auto* page = new VynDlgDialog(&application(), "page", 0);
    new VynDlgToolsOptionsFrame(page, "toolsOptions", "I_Tools", 0);
    return page;
}

// The find dialog's widgets built by hand, shown until the first frame and
// destroyed; `renderer` is set to the renderer that drew it.
void showByHand(std::string& renderer) {
    GtkWindow* window = bench::HandBuiltFindDialog();
    gtk_window_present(window);
    VynGtkWaitFirstFrame(window);
    renderer = G_OBJECT_TYPE_NAME(gtk_native_get_renderer(GTK_NATIVE(window)));
    gtk_window_destroy(window);
}

// Keys typed into `field` of `shown`, each until its frame.
std::vector<double> typeInto(GtkWindow* shown, GtkWidget* field) {
    std::vector<double> times;
    for (int key = 0; key < keys && field && GTK_IS_EDITABLE(field); ++key)
        times.push_back(secondsOf([&] {
            int end = -1;
            gtk_editable_insert_text(GTK_EDITABLE(field), "a", 1, &end);
            VynGtkWaitNextFrame(shown);
        }));
    return times;
}

// Keys typed into the focused field of the top window; then the window is closed.
std::vector<double> typeKeys(VynDlgWindow& window) {
    GListModel* toplevels = gtk_window_get_toplevels();
    auto* shown = GTK_WINDOW(g_list_model_get_item(toplevels, g_list_model_get_n_items(toplevels) - 1));
    std::vector<double> times = typeInto(shown, gtk_window_get_focus(shown));
    g_object_unref(shown);
    VynUser::Close(&window);
    return times;
}

// The same keys in a plain GtkEntry alone in its window.
std::vector<double> typePlainKeys() {
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    GtkWidget* entry = gtk_entry_new();
    gtk_window_set_child(window, entry);
    gtk_window_present(window);
    VynGtkWaitFirstFrame(window);
    gtk_widget_grab_focus(entry);
    std::vector<double> times = typeInto(window, entry);
    gtk_window_destroy(window);
    return times;
}

std::u16string documentText() { return bench::WordText(bench::LargeTextCharacters()); }

// The gallery's document: a window with the text in a multi-line editor.
void openDocument(VynGtkSession& session, const std::u16string& text) {
    auto* window = new VynDlgDocument(&application(), "document", 0);
    auto* editor = new VynDlgEditor(window, "editor", bench::fullEditor);
    editor->SetText(VynUnicodeString(std::u16string_view(text)), 0);
    editor->SetVisibleTextWidth(60);
    editor->SetVisibleLineCount(12);
    window->SetVisibility(VynDlgShow);
    VynDlgRun how;
    how.document = true;
    session.Run(*window, how);
    delete window;
}

// The same text set into a text view's buffer in a window of the same size.
void loadBuffer(const std::string& utf8) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    gtk_window_set_default_size(window, 900, 640);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    GtkWidget* view = gtk_text_view_new();
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), view);
    gtk_window_set_child(window, scrolled);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gtk_text_buffer_begin_irreversible_action(buffer);
    gtk_text_buffer_set_text(buffer, utf8.data(), static_cast<int>(utf8.size()));
    gtk_text_buffer_end_irreversible_action(buffer);
    gtk_window_present(window);
    VynGtkWaitFirstFrame(window);
    gtk_window_destroy(window);
}

std::string utf8Of(const std::u16string& text) {
    return VynUnicodeString(std::u16string_view(text)).ConvertToChar();
}

} // namespace

int main() {
    if (!VynGtkSession::Available()) return 0; // no display: nothing to measure
    bench::FindDialog host(u"a few words\r\nto find in\r\n");
    std::vector<double> empty, find, byHand, days, paths, page, typed, typedPlain;
    std::string renderer;
    {
        VynGtkSession session;
        session.EndAtFirstFrame();
        for (int round = 0; round < rounds; ++round) {
            empty.push_back(secondsOf([&] { showOnce(session, emptyWindow); }));
            find.push_back(secondsOf([&] { showOnce(session, [&] { return findDialog(host.editor); }); }));
            byHand.push_back(secondsOf([&] { showByHand(renderer); }));
            days.push_back(secondsOf([&] { showOnce(session, [&] { return calendar(host.host); }); }));
            paths.push_back(secondsOf([&] { showOnce(session, [&] { return directories(host.host); }); }));
            page.push_back(secondsOf([&] { showOnce(session, options); }));
        }
    }
    {
        VynGtkSession session;
        VynDlgWindow* dialog = findDialog(host.editor);
        dialog->SetVisibility(VynDlgShow);
        g_timeout_add(
            200,
            +[](gpointer window) {
                auto* self = static_cast<std::pair<VynDlgWindow*, std::vector<double>*>*>(window);
                *self->second = typeKeys(*self->first);
                return G_SOURCE_REMOVE;
            },
            new std::pair<VynDlgWindow*, std::vector<double>*>(dialog, &typed));
        session.Run(*dialog, {});
        VynCommand::RunDelayedDestructions();
        typedPlain = typePlainKeys();
    }
    std::vector<double> document, buffer;
    {
        const std::u16string text = documentText();
        const std::string utf8 = utf8Of(text);
        VynGtkSession session;
        session.EndAtFirstFrame();
        for (int round = 0; round < documentRounds; ++round) {
            document.push_back(secondsOf([&] { openDocument(session, text); }));
            buffer.push_back(secondsOf([&] { loadBuffer(utf8); }));
        }
    }
    std::fprintf(stderr, "paired ratios: find/byhand %.3g, open/buffer %.3g\n", pairedRatio(find, byHand),
                 pairedRatio(document, buffer));
    bench::PrintMedians({{"desktop.show.empty", bench::Median(empty)},
                         {"desktop.show.find", bench::Median(find)},
                         {"desktop.show.find.byhand", bench::Median(byHand)},
                         {"desktop.show.calendar", bench::Median(days)},
                         {"desktop.show.directories", bench::Median(paths)},
                         {"desktop.show.options", bench::Median(page)},
                         {"desktop.key.frame", typed.empty() ? 1.0 : bench::Median(typed)},
                         {"desktop.key.plain", bench::Median(typedPlain)},
                         {"desktop.document.open", bench::Median(document)},
                         {"desktop.document.buffer", bench::Median(buffer)}},
                        "s", {{"renderer", renderer}});
}
