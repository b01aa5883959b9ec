// The desktop front end, measured on the X server of DISPLAY: a key typed in the
// middle of a document (the toolkit editor in its GTK text view, its undo history
// looking after each key as the gallery's does) until the next frame, on a 1 KB
// and on a 100 M-character text, and the same key in a plain GTK text view holding
// the large text. A plain program: it prints its medians as the benchmarks do.
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "EditorHistory.h"
#include "VynGtkFrame.h"
#include "VynGtkSession.h"

namespace {

constexpr int keys = 20, rounds = 3;

VynInteractiveApplication& application() { return bench::FindDialog::Application(); }

// Keys inserted at the caret of the focused text view of the newest window, each
// until its frame, with `afterKey` run before the frame is waited for.
std::vector<double> typeKeys(const std::function<void()>& afterKey) {
    std::vector<double> times;
    GListModel* toplevels = gtk_window_get_toplevels();
    auto* shown = GTK_WINDOW(g_list_model_get_item(toplevels, g_list_model_get_n_items(toplevels) - 1));
    GtkWidget* view = gtk_window_get_focus(shown);
    for (int key = 0; key < keys && view && GTK_IS_TEXT_VIEW(view); ++key)
        times.push_back(bench::SecondsOf([&] {
            gtk_text_buffer_insert_at_cursor(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "a", 1);
            afterKey();
            VynGtkWaitNextFrame(shown);
        }));
    g_object_unref(shown);
    return times;
}

// Runs `work` once the loop that `run` starts is going, then ends it with `end`.
void whileRunning(const std::function<void()>& run, const std::function<void()>& work) {
    auto* pending = new std::function<void()>(work);
    g_timeout_add(
        200,
        +[](gpointer data) {
            auto* task = static_cast<std::function<void()>*>(data);
            (*task)();
            delete task;
            return G_SOURCE_REMOVE;
        },
        pending);
    run();
}

// The document on `text`, the caret in its middle: the keys' times.
std::vector<double> documentKeys(VynGtkSession& session, const std::u16string& text) {
    auto* window = new VynDlgDocument(&application(), "document", 0);
    auto* editor = new VynDlgEditor(window, "editor", bench::fullEditor);
    editor->SetText(VynUnicodeString(std::u16string_view(text)), 0);
    editor->SetVisibleTextWidth(60);
    editor->SetVisibleLineCount(12);
    const int middle = editor->GetLineStart(editor->GetLineCount() / 2);
    editor->SetSelection(middle, middle);
    EditorHistory history(*editor);
    window->SetVisibility(VynDlgShow);
    editor->SetFocusOn();
    std::vector<double> times;
    VynDlgRun how;
    how.document = true;
    whileRunning([&] { session.Run(*window, how); },
                 [&] {
                     times = typeKeys([&] { history.Record(); });
                     VynUser::Close(window); // the toolkit destroys it
                 });
    VynCommand::RunDelayedDestructions();
    return times;
}

// The same keys in a plain text view holding `utf8`, its cursor in the middle line.
std::vector<double> plainKeys(const std::string& utf8) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    gtk_window_set_default_size(window, 900, 640);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_monospace(GTK_TEXT_VIEW(view), TRUE);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), view);
    gtk_window_set_child(window, scrolled);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gtk_text_buffer_set_text(buffer, utf8.data(), static_cast<int>(utf8.size()));
    GtkTextIter middle;
    gtk_text_buffer_get_iter_at_line(buffer, &middle, gtk_text_buffer_get_line_count(buffer) / 2);
    gtk_text_buffer_place_cursor(buffer, &middle);
    gtk_window_present(window);
    gtk_widget_grab_focus(view);
    VynGtkWaitFirstFrame(window);
    std::vector<double> times = typeKeys([] {});
    gtk_window_destroy(window);
    return times;
}

void add(std::vector<double>& all, const std::vector<double>& times) {
    all.insert(all.end(), times.begin(), times.end());
}

} // namespace

int main() {
    if (!VynGtkSession::Available()) return 0; // no display: nothing to measure
    const std::u16string small = bench::WordText(1000), large = bench::WordText(bench::LargeTextCharacters());
    const std::string largeUtf8 = VynUnicodeString(std::u16string_view(large)).ConvertToChar();
    std::vector<double> smallKeys, largeKeys, plain;
    {
        VynGtkSession session;
        for (int round = 0; round < rounds; ++round) {
            add(smallKeys, documentKeys(session, small));
            add(largeKeys, documentKeys(session, large));
            add(plain, plainKeys(largeUtf8));
        }
    }
    bench::PrintMedians({{"desktop.document.key.small", bench::Median(smallKeys)},
                         {"desktop.document.key.large", bench::Median(largeKeys)},
                         {"desktop.document.key.plain", bench::Median(plain)}},
                        "s");
}
