/*
 * Turns a widget into the text that stands for it on a character screen: a body between a leading
 * and a trailing mark, with the number of columns the body takes. VynDlgFaceOf is the outer step:
 * it takes the face that VynDlgUsableFaceOf picks by the widget's type and changes the marks of a
 * disabled widget. Widths are counted in display columns rather than characters, since the two can
 * differ.
 */
#include "VynDlgFace.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "VynDisplayWidth.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgEditor.h"
#include "VynDlgLists.h"

namespace {

constexpr int defaultFieldWidth = 10;

std::u16string units(const VynUnicodeString& text) { return std::u16string(text.View()); }

VynDlgFace face(std::u16string lead, std::u16string body, std::u16string trail) {
    // Measured before the body is moved into the result, as a moved-from string can no longer be
    // relied on to hold its text.
    const int bodyWidth = VynDisplayWidth(body);
    return {std::move(lead), std::move(body), std::move(trail), bodyWidth};
}

VynDlgFace editorFace(const VynDlgEditor& editor) {
    VynDlgFace result = face(u"[", VynDlgShownLine(editor, 0), u"]");
    // Replaces the width of the text by that of the field, so the body can be shorter or longer
    // than bodyWidth says.
    result.bodyWidth = VynDlgFieldWidth(editor);
    return result;
}

VynDlgFace comboFace(const VynDlgCombo& combo) {
    VynDlgFace result = face(u"[", u"", u" v]");
    for (int i = 0; i < combo.GetLineCount(); ++i) {
        VynUnicodeString entry;
        combo.GetLine(entry, i);
        // The widest entry sets the width, so the face stays as wide whichever entry is selected:
        // with "A" and "Long" it is 4 even while "A" shows. With no entry selected the body stays
        // empty.
        result.bodyWidth = std::max(result.bodyWidth, VynDisplayWidth(entry.View()));
        if (i == combo.GetSelect()) result.body = units(entry);
    }
    return result;
}

VynDlgFace spinnerFace(const VynDlgSpinner& spinner) {
    char value[32];
    // "%g" keeps six significant digits and drops trailing zeros, so 2.50 shows as 2.5 and 1234567
    // as 1.23457e+06.
    std::snprintf(value, sizeof value, "%g", spinner.GetCurrentValue());
    return face(u"<", units(VynUnicodeString(value)), u">");
}

std::u16string stateMark(int state, const char16_t* on, const char16_t* off) {
    return state == VynDlgStateOn ? on : off;
}

// A text front end draws no pictures: an icon with a sign of its own shows it
// (the pilcrow of an editor's options), any other none.
std::u16string iconSign(const VynDialog& widget) {
    return std::string(widget.GetIconName().ConvertToChar()) == "I_Options" ? u"\u00B6" : u"";
}

} // namespace

std::u16string VynDlgFaceText(const VynDialog& widget) {
    const VynUnicodeString title = widget.GetTitle();
    return std::u16string((title.IsEmpty() ? widget.GetShortHelp() : title).View());
}

bool VynDlgIsGridRadio(const VynDialog& widget) {
    const VynDialog* parent = widget.GetParentWidget();
    if (!dynamic_cast<const VynDlgRadioButton*>(&widget) || !parent) return false;
    std::set<int> rows, columns;
    for (const VynDialog* sibling : parent->GetChildren())
        if (dynamic_cast<const VynDlgRadioButton*>(sibling) && sibling->GetGridConstraints().IsSet()) {
            rows.insert(sibling->GetGridConstraints().row);
            columns.insert(sibling->GetGridConstraints().column);
        }
    // A single row or a single column of radios is no grid, while four of them in two rows by two
    // columns are. Radios without grid constraints do not count.
    return rows.size() > 1 && columns.size() > 1;
}

int VynDlgFieldWidth(const VynDlgEditor& editor) {
    const int width = editor.GetVisibleTextWidth();
    return width > 0 ? width : defaultFieldWidth;
}

std::u16string VynDlgShownLine(const VynDlgEditor& editor, int line) {
    VynUnicodeString text;
    editor.GetLine(text, line);
    if (editor.GetStyle() & VynDlgEditorPassword) return std::u16string(text.GetLengthInChar(), u'*');
    return units(text);
}

namespace {

// A cell of a grid of radios (a day of a month) is its number, right-aligned in
// two columns, the checked one between brackets.
VynDlgFace gridCellFace(const VynDlgRadioButton& radio) {
    std::u16string number = units(radio.GetTitle());
    const int width = VynDisplayWidth(number);
    // "7" becomes " 7", shown as "[ 7]" when checked and with spaces for the brackets otherwise:
    // four columns either way, so the cells line up.
    if (width < 2) number.insert(0, static_cast<std::size_t>(2 - width), u' ');
    return face(stateMark(radio.GetState(), u"[", u" "), number, stateMark(radio.GetState(), u"]", u" "));
}

} // namespace

VynDlgFace VynDlgUsableFaceOf(const VynDialog& widget) {
    const std::u16string title = units(widget.GetTitle());
    if (dynamic_cast<const VynDlgPushButton*>(&widget)) {
        VynDlgFace button = face(u"[ ", VynDlgFaceText(widget), u" ]");
        button.centered = true;
        return button;
    }
    if (auto* check = dynamic_cast<const VynDlgCheckButton*>(&widget))
        return face(stateMark(check->GetState(), u"[x] ", u"[ ] "), VynDlgFaceText(widget), u"");
    if (auto* radio = dynamic_cast<const VynDlgRadioButton*>(&widget)) {
        if (VynDlgIsGridRadio(widget)) return gridCellFace(*radio);
        return face(stateMark(radio->GetState(), u"(o) ", u"( ) "), VynDlgFaceText(widget), u"");
    }
    if (auto* editor = dynamic_cast<const VynDlgEditor*>(&widget)) return editorFace(*editor);
    if (auto* combo = dynamic_cast<const VynDlgCombo*>(&widget)) return comboFace(*combo);
    if (auto* spinner = dynamic_cast<const VynDlgSpinner*>(&widget)) return spinnerFace(*spinner);
    if (dynamic_cast<const VynDlgSeparator*>(&widget)) {
        VynDlgFace line = face(u"", u"", u"");
        line.bodyWidth = 1;
        line.rule = true;
        return line;
    }
    // An empty title gives way to the short help, and an empty short help to the sign of the icon.
    // Centering goes by the title alone, so a short help shown here is centered too.
    std::u16string text = VynDlgFaceText(widget);
    if (text.empty()) text = iconSign(widget);
    VynDlgFace label = face(u"", text, u"");
    label.centered = title.empty(); // an icon
    return label;
}

namespace {

// Brackets drawn as braces, keeping the width.
void dim(std::u16string& marks) {
    for (char16_t& mark : marks) {
        if (mark == u'[' || mark == u'(' || mark == u'<') mark = u'{';
        if (mark == u']' || mark == u')' || mark == u'>') mark = u'}';
    }
}

} // namespace

int VynDlgFace::MarksWidth() const { return VynDisplayWidth(lead) + VynDisplayWidth(trail); }

VynDlgFace VynDlgFaceOf(const VynDialog& widget) {
    VynDlgFace result = VynDlgUsableFaceOf(widget);
    if (widget.GetSensitivity() == VynDlgDisable) {
        // Only the marks change, so brackets within a title stay as they are: the lead "[x] "
        // becomes "{x} ".
        dim(result.lead);
        dim(result.trail);
    }
    return result;
}
