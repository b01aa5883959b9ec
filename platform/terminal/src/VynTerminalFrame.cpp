#include "VynTerminalFrame.h"

#include <algorithm>

#include "VynDlgEditor.h"
#include "VynDlgModal.h"
#include "VynDlgRender.h"
#include "VynDlgWindow.h"
#include "VynTerminalSession.h"

namespace {

constexpr int sideRoom = 4;  // "| " and " |"
constexpr int buttonGap = 2; // blanks between added buttons
constexpr int titleRoom = 8; // what the top border keeps beside the title

// OK is drawn in braces while the window makes it unusable, as insensitive widgets are.
std::vector<VynTerminalAddedButton> addedButtons(const VynDlgWindow& window, const VynTerminalRun& how) {
    const VynTerminalAddedButton ok{window.GetOKSensitivity() == VynDlgDisable ? u"{ OK }" : u"[ OK ]", 0, 0,
                                    VynDlgResultOK};
    if (how.okOnly) return {ok};
    if (how.okCancel) return {ok, {u"[ Cancel ]", 0, 0, VynDlgResultCancel}};
    return {};
}

int buttonsWidth(const std::vector<VynTerminalAddedButton>& buttons) {
    int width = 0;
    for (const VynTerminalAddedButton& button : buttons)
        width += static_cast<int>(button.face.size()) + (width ? buttonGap : 0);
    return width;
}

// The width the additions and the title need.
int neededWidth(VynDlgWindow& window, const VynTerminalRun& how) {
    int width = static_cast<int>(window.GetTitle().View().size()) + titleRoom;
    for (const std::u16string& line : how.message)
        width = std::max(width, static_cast<int>(line.size()) + sideRoom);
    return std::max(width, buttonsWidth(addedButtons(window, how)) + sideRoom);
}

std::vector<std::u16string> splitRows(const std::string& text, int width) {
    std::vector<std::u16string> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::u16string row(VynUnicodeString(text.substr(start, end - start).c_str()).View());
        row.resize(static_cast<std::size_t>(width), u' ');
        rows.push_back(row);
        start = end + 1;
    }
    return rows;
}

std::u16string sided(std::u16string_view inner, int width) {
    std::u16string row = u"| " + std::u16string(inner);
    row.resize(static_cast<std::size_t>(width - 1), u' ');
    return row + u"|";
}

bool hasAdditions(const VynTerminalRun& how) { return how.okCancel || how.okOnly || !how.message.empty(); }

} // namespace

VynTerminalFrame::VynTerminalFrame(VynDlgWindow& window, const VynTerminalRun& how, int width, int height)
    : layout(window, width ? width : (hasAdditions(how) ? neededWidth(window, how) : 0), height) {
    const int frameWidth = layout.Window().width;
    rows = splitRows(VynDlgRender(window, frameWidth, layout.Window().height), frameWidth);
    if (!hasAdditions(how) || frameWidth < sideRoom) return;
    const std::u16string bottom = rows.back();
    rows.pop_back();
    for (const std::u16string& line : how.message)
        rows.push_back(sided(line, frameWidth));
    buttons = addedButtons(window, how);
    if (!buttons.empty()) {
        if (!how.message.empty()) rows.push_back(sided(u"", frameWidth));
        int x = (frameWidth - buttonsWidth(buttons)) / 2;
        for (VynTerminalAddedButton& button : buttons) {
            button.x = x;
            button.y = Height();
            x += static_cast<int>(button.face.size()) + buttonGap;
        }
        std::u16string row = sided(u"", frameWidth);
        for (const VynTerminalAddedButton& button : buttons)
            row.replace(static_cast<std::size_t>(button.x), button.face.size(), button.face);
        rows.push_back(row);
    }
    rows.push_back(bottom);
}

std::string VynTerminalFrame::Text() const {
    std::string text;
    for (const std::u16string& row : rows) {
        if (&row != &rows.front()) text += '\n';
        const std::size_t end = row.find_last_not_of(u' ');
        text +=
            VynUnicodeString(std::u16string_view(row).substr(0, end == std::u16string::npos ? 0 : end + 1))
                .ConvertToChar();
    }
    return text;
}

VynDlgRect VynTerminalInsideBorder(const VynDlgRect& rect) {
    return {rect.x + 1, rect.y + 1, std::max(0, rect.width - 2), std::max(0, rect.height - 2)};
}

VynDlgRect VynTerminalTextArea(const VynDlgEditor& editor, const VynDlgRect& rect) {
    if (editor.GetStyle() & VynDlgEditorMultiLine) return VynTerminalInsideBorder(rect);
    return {rect.x + 1, rect.y, std::max(0, rect.width - 2), 1};
}
