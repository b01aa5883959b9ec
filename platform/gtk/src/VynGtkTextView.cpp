// A multi-line editor as a GTK text view. The toolkit editor keeps the text of
// record; the view's buffer holds the copy shown. The user's edits reach the
// toolkit as edits of their range, which the buffer then makes too, and the
// program's changes reach the buffer as the range the editor says changed, so an
// edit costs what it changes; the buffer is loaded whole only when the editor no
// longer knows what changed since it was last shown.
#include <algorithm>

#include "VynDlgEditor.h"
#include "VynDlgUser.h"
#include "VynGtkBinding.h"
#include "VynGtkText.h"
#include "VynGtkWindow.h"
#include "VynUtf.h"

namespace {

// An editor that asks for 40 columns and 6 lines gets a size request of 40 * 8 = 320 by 6 * 18 =
// 108 pixels.
constexpr int cellWidth = 8, lineHeight = 18; // pixels of a text cell

class TextBinding : public VynGtkBinding {
public:
    TextBinding(VynGtkWindow& window, VynDlgEditor& editor)
        : VynGtkBinding(window, editor, VynGtkScrolledWindow()), _editor(editor),
          _view(GTK_TEXT_VIEW(gtk_text_view_new())), _buffer(gtk_text_view_get_buffer(_view)) {
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Outer()), GTK_WIDGET(_view));
        gtk_scrolled_window_set_has_frame(GTK_SCROLLED_WINDOW(Outer()), TRUE);
        gtk_text_view_set_monospace(_view, TRUE);
        gtk_text_view_set_editable(_view, !(editor.GetStyle() & VynDlgEditorReadOnly));
        const int lines = editor.GetVisibleLineCount() > 0 ? editor.GetVisibleLineCount() : 5;
        const int width = editor.GetVisibleTextWidth() > 0 ? editor.GetVisibleTextWidth() : 10;
        gtk_widget_set_size_request(Outer(), width * cellWidth, lines * lineHeight);
        Connect(_buffer, "insert-text",
                G_CALLBACK(+[](GtkTextBuffer*, GtkTextIter* at, char* text, int length, gpointer self) {
                    static_cast<TextBinding*>(self)->Inserted(
                        *at, std::string_view(text, static_cast<std::size_t>(length)));
                }));
        Connect(_buffer, "delete-range",
                G_CALLBACK(+[](GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end, gpointer self) {
                    static_cast<TextBinding*>(self)->Deleted(*start, *end);
                }));
        Connect(_buffer, "changed", G_CALLBACK(+[](GtkTextBuffer*, gpointer self) {
                    static_cast<TextBinding*>(self)->MeasureBeforeDrawing();
                }));
        Connect(_buffer, "mark-set",
                G_CALLBACK(+[](GtkTextBuffer* buffer, GtkTextIter*, GtkTextMark* mark, gpointer self) {
                    if (mark != gtk_text_buffer_get_insert(buffer) &&
                        mark != gtk_text_buffer_get_selection_bound(buffer))
                        return;
                    static_cast<TextBinding*>(self)->MeasureBeforeDrawing();
                    static_cast<TextBinding*>(self)->Selected();
                }));
        Connect(_view, "state-flags-changed", G_CALLBACK(+[](GtkWidget*, GtkStateFlags, gpointer self) {
                    static_cast<TextBinding*>(self)->MeasureBeforeDrawing();
                }));
    }

    ~TextBinding() override {
        if (_measure) gtk_widget_remove_tick_callback(GTK_WIDGET(_view), _measure);
    }

    GtkWidget* Focusable() const override { return GTK_WIDGET(_view); }
    void Sync() override {
        // Named by its short help (the document), which the view does not show as a
        // tooltip: the view is the whole document.
        gtk_widget_set_has_tooltip(Outer(), FALSE);
        const std::string name = VynGtkUtf8(_editor.GetShortHelp().View());
        if (name != _name) VynGtkNameField(GTK_WIDGET(_view), _editor, "", nullptr);
        _name = name;
        if (_editor.GetRevision() != _seenRevision) {
            int start = 0, removed = 0, inserted = 0;
            if (_seenRevision != ~0u && _editor.GetChangeSince(_seenRevision, start, removed, inserted))
                Replace(start, removed, inserted);
            else
                VynGtkLoadBuffer(_buffer, _editor.GetText().View());
            _seenRevision = _editor.GetRevision();
            _seenStart = _seenEnd = -1;
        }
        int start = 0, end = 0;
        _editor.GetSelection(start, end);
        if (start == _seenStart && end == _seenEnd) return;
        GtkTextIter from = IterAt(start), to = IterAt(end);
        gtk_text_buffer_select_range(_buffer, &to, &from);
        gtk_text_view_scroll_to_mark(_view, gtk_text_buffer_get_insert(_buffer), 0.1, FALSE, 0, 0);
        _seenStart = start;
        _seenEnd = end;
    }

private:
    // An edit, a new cursor or selection and a change of state (focus, hover,
    // backdrop) leave lines for the view to measure again. GTK 4.8's view measures
    // them when it is laid out, or else while it draws, which moves its scrollbars
    // after they were placed. So the next frame lays the view out before it draws:
    // asked at the frame's start, as these signals also come while GTK lays out,
    // where a request is lost, and as a new size, as a new allocation alone is not
    // always carried out.
    void MeasureBeforeDrawing() {
        if (_measure) return;
        _measure = gtk_widget_add_tick_callback(
            GTK_WIDGET(_view),
            +[](GtkWidget* view, GdkFrameClock*, gpointer self) -> gboolean {
                static_cast<TextBinding*>(self)->_measure = 0;
                gtk_widget_queue_resize(view);
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
    }

    // Lines are the same on both sides; inside a line the toolkit counts UTF-16
    // units and the buffer characters.
    GtkTextIter IterAt(int position) const {
        const int line = std::max(0, _editor.GetLineIndex(position));
        const int lineStart = _editor.GetLineStart(line);
        const int offset = std::clamp(position - lineStart, 0, _editor.GetLineLength(line));
        const std::u16string_view units = _editor.GetUnits(lineStart, offset);
        int characters = 0;
        for (std::size_t at = 0; at < units.size(); ++at, ++characters)
            if (VynIsSurrogatePairAt(units, at)) ++at;
        GtkTextIter iter;
        gtk_text_buffer_get_iter_at_line_offset(_buffer, &iter, line, characters);
        return iter;
    }
    // The buffer's `removed` units from `start` (the same place in the text then and
    // now) become the editor's `inserted` units there, without an undo step of GTK.
    // A break is one character of the buffer and two units ("\r\n") of the editor.
    void Replace(int start, int removed, int inserted) {
        GtkTextIter from = IterAt(start), to = from;
        for (int units = 0; units < removed && !gtk_text_iter_is_end(&to); gtk_text_iter_forward_char(&to)) {
            const gunichar ch = gtk_text_iter_get_char(&to);
            units += ch >= 0x10000 || ch == '\n' ? 2 : 1;
        }
        const std::string piece = VynGtkBufferText(_editor.GetUnits(start, inserted));
        gtk_text_buffer_begin_irreversible_action(_buffer);
        gtk_text_buffer_delete(_buffer, &from, &to);
        gtk_text_buffer_insert(_buffer, &from, piece.data(), static_cast<int>(piece.size()));
        gtk_text_buffer_end_irreversible_action(_buffer);
    }
    int PositionOf(const GtkTextIter& iter) const {
        const int line = gtk_text_iter_get_line(&iter), lineStart = _editor.GetLineStart(line);
        const std::u16string_view rest = _editor.GetUnits(lineStart, _editor.GetLineLength(line));
        std::size_t units = 0;
        for (int characters = gtk_text_iter_get_line_offset(&iter); characters > 0 && units < rest.size();
             --characters)
            units += VynIsSurrogatePairAt(rest, units) ? 2 : 1;
        return lineStart + static_cast<int>(units);
    }
    // The user's edit, made in the toolkit's editor too. What the front end puts in
    // the buffer itself (a whole text loaded) is not even converted.
    void Edit(int start, int end, const VynUnicodeString& text) {
        VynUser::Edit(&_editor, start, end, text);
        _seenRevision = _editor.GetRevision();
        _editor.GetSelection(_seenStart, _seenEnd);
    }
    void Inserted(const GtkTextIter& at, std::string_view text) {
        Act([&] {
            const int position = PositionOf(at);
            Edit(position, position, VynUnicodeString(std::string(text).c_str()));
        });
    }
    void Deleted(const GtkTextIter& start, const GtkTextIter& end) {
        Act([&] { Edit(PositionOf(start), PositionOf(end), VynUnicodeString()); });
    }
    void Selected() {
        GtkTextIter from, to;
        gtk_text_buffer_get_selection_bounds(_buffer, &from, &to);
        const int start = PositionOf(from), end = PositionOf(to);
        if (start == _seenStart && end == _seenEnd) return;
        Act([&] {
            VynUser::Select(&_editor, start, end);
            _editor.GetSelection(_seenStart, _seenEnd);
        });
    }

    VynDlgEditor& _editor;
    GtkTextView* _view;
    GtkTextBuffer* _buffer;
    std::string _name; // read by screen readers
    unsigned _seenRevision = ~0u;
    int _seenStart = -1, _seenEnd = -1;
    guint _measure = 0; // the frame's callback that lays the view out
};

} // namespace

// Null means that the widget is not a multi-line editor and this view doesn't suit it.
std::unique_ptr<VynGtkBinding> VynGtkMakeTextView(VynGtkWindow& window, VynDialog& widget) {
    auto* editor = dynamic_cast<VynDlgEditor*>(&widget);
    if (!editor || !(editor->GetStyle() & VynDlgEditorMultiLine)) return nullptr;
    return std::make_unique<TextBinding>(window, *editor);
}
