#include "l_VynBasicAuthenticationPanel.h"

#include "VynDlgEnvelope.h"

namespace {
constexpr int filled = 30; // justified on all four sides
constexpr std::uint64_t separatorStyle = 0x40000;
} // namespace

l_VynBasicAuthenticationPanel::l_VynBasicAuthenticationPanel(VynDlgDocument* document)
    : VynDlgDialog(document, "l_VynBasicAuthenticationPanel", VynDlgDialogOKCancel) {
    SetGridColumnResizable(0, 0);
    SetGridColumnResizable(1, 1);
}

l_VynBasicAuthenticationPanel::~l_VynBasicAuthenticationPanel() {
    // The children are searched instead of _editors because an editor made past the line limit is
    // a child of the dialog but is not in the array.
    for (VynDialog* child : GetChildren())
        if (auto* editor = dynamic_cast<VynDlgEditor*>(child);
            editor && editor->GetStyle() & VynDlgEditorPassword)
            editor->WipeText();
}

char* l_VynBasicAuthenticationPanel::GetResourceFilename(int level) const {
    return VynDlgResourceFilename(*this, level, "l_VynBasicAuthenticationPanel");
}

// Leaves _nextRow alone, so that a label and its editor can share a row; the caller moves on to
// the next one.
void l_VynBasicAuthenticationPanel::PlaceOnRow(VynDialog* widget, int column, int columnSpan) {
    widget->SetGridConstraints(static_cast<short>(_nextRow), column, columnSpan, 1, filled);
}

void l_VynBasicAuthenticationPanel::Stack(VynDialog* widget, int columnSpan) {
    PlaceOnRow(widget, 0, columnSpan);
    ++_nextRow;
}

// Widgets made past the limit stay in the dialog, unplaced.
void l_VynBasicAuthenticationPanel::AddLabelAndEditor(const VynUnicodeString& label,
                                                      const VynUnicodeString& text, int width,
                                                      unsigned char password) {
    auto* labelWidget = new VynDlgLabel(this, "foo", 0);
    const std::uint64_t editorStyle = password ? VynDlgEditorPassword : std::uint64_t{0};
    VynDlgEditor* editor = width > 0 ? new VynDlgEditor(this, "VynDlgPassword", editorStyle) : nullptr;
    // The limit is on lines with an editor, but once 20 of them exist a line with only a label is
    // refused too.
    if (!labelWidget || _lineCount >= maxLines) return;
    labelWidget->SetTitle(label);
    // A width of 0 or less makes a plain text line: it uses a row but no index, so the lines read
    // back keep their numbers.
    if (!editor) {
        Stack(labelWidget, 2);
        return;
    }
    PlaceOnRow(labelWidget, 0, 1);
    _labels[_lineCount] = labelWidget;
    _editors[_lineCount] = editor;
    ++_lineCount;
    editor->SetVisibleTextWidth(width);
    editor->SetText(text, 0);
    // Tested before _nextRow moves on: the focus goes to an editor in the very first row, and to
    // none if, say, a logo was added before it.
    if (_nextRow == 0) editor->SetFocusOn();
    PlaceOnRow(editor, 1, 1);
    ++_nextRow;
}

void l_VynBasicAuthenticationPanel::AddCheckButton(const VynUnicodeString& title, unsigned long state) {
    auto* button = new VynDlgCheckButton(this, "foobar", 0);
    if (!button || _checkCount >= maxCheckButtons) return;
    _checkButtons[_checkCount++] = button;
    button->SetTitle(title);
    button->SetState(static_cast<int>(state), 1);
    Stack(button, 2);
}

void l_VynBasicAuthenticationPanel::AddLogo(const VynString& icon) {
    auto* logo = new VynDlgLabel(this, "Logo", 0);
    if (!logo) return;
    logo->SetIconName(icon, "", "", "", 0);
    Stack(logo, 2);
}

void l_VynBasicAuthenticationPanel::AddSeparator() {
    auto* above = new VynDlgLabel(this, "bar1", 0);
    auto* below = new VynDlgLabel(this, "bar2", 0);
    auto* line = new VynDlgSeparator(this, "VynDlgSeparator", separatorStyle);
    if (!above || !below || !line) return;
    above->SetTitle("");
    // Takes three rows, the rule lying between two empty labels.
    Stack(above, 1);
    Stack(line, 2);
    below->SetTitle("");
    Stack(below, 1);
}

VynUnicodeString l_VynBasicAuthenticationPanel::LineText(int index) const {
    // Covers a panel with fewer than two editors: WaitAuthentication then gets an empty text.
    if (index < 0 || index >= _lineCount || !_editors[index]) return VynUnicodeString();
    return _editors[index]->GetText();
}

unsigned long l_VynBasicAuthenticationPanel::CheckButtonState(int index) const {
    if (index < 0 || index >= _checkCount || !_checkButtons[index]) return VynDlgStateOff;
    return static_cast<unsigned long>(_checkButtons[index]->GetState());
}

int l_VynBasicAuthenticationPanel::WaitAuthentication(VynUnicodeString& user, VynUnicodeString& password) {
    auto* letter = dynamic_cast<l_VynDlgDialog*>(GetLetterObject());
    // Cleared first, so that the caller's old values do not survive the early return below.
    password = VynUnicodeString();
    user = VynUnicodeString();
    if (!letter) return 0;
    const int result = letter->DisplayBlocked();
    // Read whatever the result is, so after a cancel the texts may still be filled; the caller has
    // to look at the returned value.
    user = LineText(0);
    password = LineText(1);
    return result;
}
