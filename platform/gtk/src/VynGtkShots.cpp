/*
 * Describes the open windows as tab-separated text and draws them to PNG files. VynGtkStructure
 * gives each live window a line of its own, followed by its toolkit widgets that are placed and
 * shown, then the widgets the front end added. A picture needs a painted frame, so
 * VynGtkTakeScreenshot runs the main loop until the window is mapped and has painted, and only
 * then saves the PNG and the structure. Other sources of the main context are dispatched during
 * these waits.
 */
#include "VynGtkShots.h"

#include <cstdio>
#include <fstream>

#include "VynDlgControl.h"
#include "VynDlgLayout.h"
#include "VynDlgWindow.h"
#include "VynGtkWindow.h"
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace {

std::string oneLine(std::string text) {
    // A break or tab in a text would split the record, so each becomes a backslash and a letter.
    // The step of 2 passes both: in a, tab, b the tab at 1 is replaced and the search goes on at
    // 3, the b.
    for (std::size_t at = 0; (at = text.find_first_of("\n\t", at)) != std::string::npos; at += 2)
        text.replace(at, 1, text[at] == '\n' ? "\\n" : "\\t");
    return text;
}

// The X window's number, for tools that act on X windows; 0 elsewhere.
unsigned long xWindowOf(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    // A window has no surface until it is realized, and under Wayland it is not an X11 one; both
    // fall through to 0.
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    if (surface && GDK_IS_X11_SURFACE(surface)) return gdk_x11_surface_get_xid(surface);
#endif
    return 0;
}

// Shown to a person: not hidden, and on the selected page of every tab container above.
bool isShown(const VynDialog& widget) {
    // The window's own visibility is tested too before the walk stops at it, so whatever lies
    // above the window has no say.
    for (const VynDialog* at = &widget; at; at = at->GetParentWidget()) {
        const auto* page = dynamic_cast<const VynDlgTabPage*>(at);
        const auto* tabs = page ? dynamic_cast<const VynDlgTabContainer*>(at->GetParentWidget()) : nullptr;
        if (at->GetVisibility() != VynDlgShow || (tabs && tabs->GetPage(tabs->GetSelectedPage()) != page))
            return false;
        if (dynamic_cast<const VynDlgWindow*>(at)) break;
    }
    return true;
}

std::string pathOf(const VynDialog& widget, const VynDialog& window) {
    std::string path = widget.GetName().ConvertToChar();
    for (const VynDialog* at = widget.GetParentWidget(); at && at != &window; at = at->GetParentWidget())
        path = std::string(at->GetName().ConvertToChar()) + "/" + path;
    return path;
}

void describeWidget(std::string& text, GtkWidget* gtk, GtkWidget* window, const std::string& path,
                    const std::string& title, const std::string& shown) {
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(gtk, window, &bounds)) bounds = GRAPHENE_RECT_INIT(0, 0, 0, 0);
    char line[160];
    // Only the type name and numbers go through the fixed buffer; the texts, of any length, are
    // appended as strings.
    std::snprintf(line, sizeof line, "\t%s\t%.0f\t%.0f\t%.0f\t%.0f\t%d\t", G_OBJECT_TYPE_NAME(gtk),
                  bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height,
                  gtk_widget_get_mapped(gtk) ? 1 : 0);
    text += "widget\t" + path + line + oneLine(title) + "\t" + oneLine(shown) + "\n";
}

// What a widget the front end added reads: its label's text, without the mark of
// its letter.
std::string addedText(GtkWidget* added) {
    GtkWidget* label = GTK_IS_BUTTON(added) ? gtk_button_get_child(GTK_BUTTON(added)) : added;
    return GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "";
}

// The path of the widget that has the window's focus, '+' and its text for a
// button the front end added; empty when none has.
std::string focusOf(const VynGtkWindow& window) {
    GtkWidget* focus = gtk_window_get_focus(window.Native());
    if (!focus) return "";
    for (GtkWidget* added : window.Added())
        if (added == focus && GTK_IS_BUTTON(added)) return "+" + addedText(added);
    const VynGtkBinding* focused = nullptr; // the innermost whose widget takes the keys
    // Focus often sits on an inner GTK widget, such as the text part of an entry, hence the
    // ancestor test. The last match wins, which is the innermost only while containers come before
    // their contents in Bindings.
    for (const VynGtkBinding* binding : window.Bindings())
        if (binding->Focusable() == focus || gtk_widget_is_ancestor(focus, binding->Focusable()))
            focused = binding;
    return focused ? pathOf(focused->Widget(), window.Toolkit()) : "";
}

void describe(std::string& text, const VynGtkWindow& window) {
    GtkWidget* native = GTK_WIDGET(window.Native());
    char line[160];
    std::snprintf(line, sizeof line, "\t%d\t%d\t%lu\t", gtk_widget_get_width(native),
                  gtk_widget_get_height(native), xWindowOf(window.Native()));
    text += "window\t" + oneLine(VynGtkTitle(window.Toolkit())) + line + focusOf(window) + "\n";
    const VynDlgLayout layout(window.Toolkit());
    for (const VynGtkBinding* binding : window.Bindings()) {
        const VynDialog& widget = binding->Widget();
        if (&widget == &window.Toolkit() || !layout.Find(&widget) || !isShown(widget)) continue;
        describeWidget(text, binding->Outer(), native, pathOf(widget, window.Toolkit()), VynGtkTitle(widget),
                       binding->ShownText());
    }
    // The front end's own widgets, by their text after a '+'.
    for (GtkWidget* added : window.Added()) {
        const std::string label = addedText(added);
        describeWidget(text, added, native, "+" + label, label, label);
    }
}

} // namespace

std::string VynGtkStructure(const std::vector<VynGtkWindow*>& windows) {
    std::string text;
    for (const VynGtkWindow* window : windows)
        if (window->IsAlive()) describe(text, *window);
    return text;
}

void VynGtkWriteStructure(const std::vector<VynGtkWindow*>& windows, const std::string& file) {
    const std::string partial = file + ".partial";
    // The unnamed stream closes the file at the end of this statement, so the text is flushed
    // before the rename.
    std::ofstream(partial, std::ios::binary) << VynGtkStructure(windows);
    std::rename(partial.c_str(), file.c_str());
}

void VynGtkWaitNextFrame(GtkWindow* window) {
    GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(window));
    bool painted = false;
    const gulong handler = g_signal_connect_swapped(clock, "after-paint",
                                                    G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
    // An idle window paints nothing by itself, and the loop below could wait for ever without this
    // request.
    gtk_widget_queue_draw(GTK_WIDGET(window));
    while (!painted)
        g_main_context_iteration(nullptr, TRUE);
    // The handler points at a local, so it must be gone before the return.
    g_signal_handler_disconnect(clock, handler);
}

void VynGtkWaitFirstFrame(GtkWindow* window) {
    // An unrealized window has no frame clock to connect to, so mapping comes first.
    while (!gtk_widget_get_mapped(GTK_WIDGET(window)))
        g_main_context_iteration(nullptr, TRUE);
    VynGtkWaitNextFrame(window);
}

bool VynGtkSavePng(GtkWindow* window, const std::string& png) {
    GtkWidget* widget = GTK_WIDGET(window);
    const int width = gtk_widget_get_width(widget), height = gtk_widget_get_height(widget);
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    g_object_unref(paintable);
    // gtk_snapshot_free_to_node has already freed the snapshot; a null node means nothing was
    // drawn.
    if (!node) return false;
    // Keeps the picture at the window's size; without a viewport the renderer takes the node's own
    // bounds.
    const graphene_rect_t viewport =
        GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    GdkTexture* texture =
        gsk_renderer_render_texture(gtk_native_get_renderer(GTK_NATIVE(window)), node, &viewport);
    gsk_render_node_unref(node);
    const bool saved = texture && gdk_texture_save_to_png(texture, png.c_str());
    if (texture) g_object_unref(texture);
    return saved;
}

void VynGtkTakeScreenshot(VynGtkWindow& window, const std::string& png, const std::string& structure) {
    VynGtkWaitFirstFrame(window.Native());
    // A failed save is only reported, and the structure is still written, with this window alone
    // in it.
    if (!VynGtkSavePng(window.Native(), png))
        std::fprintf(stderr, "vyndlg: could not write %s\n", png.c_str());
    if (!structure.empty()) VynGtkWriteStructure({&window}, structure);
}
