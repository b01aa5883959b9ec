#include "VynTerminalFrame.h"

#include <algorithm>

#include "VynDisplayWidth.h"
#include "VynDisplayWrap.h"
#include "VynDlgEditor.h"
#include "VynDlgModal.h"
#include "VynDlgRender.h"
#include "VynDlgWindow.h"
#include "VynTerminalSession.h"

namespace {

constexpr int sideRoom = 4;  // "| " and " |"
constexpr int buttonGap = 2; // blanks between added buttons
constexpr int titleRoom = 8; // what the top border keeps beside the title

// OK is unusable while the window makes it so, and drawn as insensitive widgets are.
std::vector<VynTerminalAddedButton> addedButtons(const VynDlgWindow& window, const VynDlgRun& how,
                                                 VynDlgLook look) {
    const bool usable = window.GetOKSensitivity() != VynDlgDisable;
    const std::u16string okTitle = VynDlgAnswerTitle(window, VynDlgResultOK);
    const VynTerminalAddedButton ok{usable || look == VynDlgLook::Screen ? u"[ " + okTitle + u" ]"
                                                                         : u"{ " + okTitle + u" }",
                                    0, 0, VynDlgResultOK, usable};
    if (how.okOnly) return {ok};
    if (how.okCancel)
        return {ok,
                {u"[ " + VynDlgAnswerTitle(window, VynDlgResultCancel) + u" ]", 0, 0, VynDlgResultCancel}};
    return {};
}

int buttonsWidth(const std::vector<VynTerminalAddedButton>& buttons) {
    int width = 0;
    // The gap is added only once something precedes the button: OK and Cancel take 6 + 2 + 10 = 18
    // columns.
    for (const VynTerminalAddedButton& button : buttons)
        width += VynDisplayWidth(button.face) + (width ? buttonGap : 0);
    return width;
}

// The width the additions and the title need.
int neededWidth(VynDlgWindow& window, const VynDlgRun& how, const std::vector<std::u16string>& message) {
    int width = VynDisplayWidth(window.GetTitle().View()) + titleRoom;
    for (const std::u16string& line : message)
        width = std::max(width, VynDisplayWidth(line) + sideRoom);
    return std::max(width, buttonsWidth(addedButtons(window, how, VynDlgLook::Text)) + sideRoom);
}

// The message as it is shown in a frame at most `width` columns wide (0: no limit).
std::vector<std::u16string> wrappedMessage(const VynDlgRun& how, int width) {
    if (width <= sideRoom) return how.message;
    std::vector<std::u16string> lines;
    for (const std::u16string& line : how.message)
        VynDisplayWrap(line, width - sideRoom, lines);
    return lines;
}

// The width a frame shown before keeps: no more than the screen's. Its message is
// wrapped to it, so that its lines stay as they were.
int keptWidth(int width, int room) { return room ? std::min(width, room) : width; }

// The width the message wraps to: the kept width, else the screen's.
int wrapWidth(int width, int room) {
    const int kept = keptWidth(width, room);
    return kept ? kept : room;
}

// Built by appending: GCC's -Wrestrict misreads `u" " + string` at -O3.
std::u16string sided(std::u16string_view inner, int width, char16_t side) {
    std::u16string row{side, u' '};
    row.append(VynDisplaySlice(inner, 0, width - sideRoom));
    row.append({u' ', side});
    return row;
}

bool hasAdditions(const VynDlgRun& how) { return how.okCancel || how.okOnly || !how.message.empty(); }

} // namespace

VynTerminalFrame::VynTerminalFrame(VynDlgWindow& window, const VynDlgRun& how, int width, int height,
                                   VynDlgLook look, int room)
    : VynTerminalFrame(window, how, keptWidth(width, room), height, look,
                       wrappedMessage(how, wrapWidth(width, room))) {}

VynTerminalFrame::VynTerminalFrame(VynDlgWindow& window, const VynDlgRun& how, int width, int height,
                                   VynDlgLook look, const std::vector<std::u16string>& message)
    : layout(window, width ? width : (hasAdditions(how) ? neededWidth(window, how, message) : 0), height) {
    const int frameWidth = layout.Window().width;
    rows = VynDlgRenderRows(window, layout, look);
    if (!hasAdditions(how) || frameWidth < sideRoom) return;
    const std::u16string bottom = rows.back();
    rows.pop_back();
    const char16_t side = VynDlgGlyphsOf(look).vertical;
    for (const std::u16string& line : message)
        rows.push_back(sided(line, frameWidth, side));
    buttons = addedButtons(window, how, look);
    if (!buttons.empty()) {
        rows.push_back(VynDlgRule(frameWidth, look));
        int x = (frameWidth - buttonsWidth(buttons)) / 2;
        for (VynTerminalAddedButton& button : buttons) {
            button.x = x;
            button.y = Height();
            x += VynDisplayWidth(button.face) + buttonGap;
        }
        std::u16string row = sided(u"", frameWidth, side);
        for (const VynTerminalAddedButton& button : buttons)
            VynDisplayOverwrite(row, button.x, button.face);
        rows.push_back(row);
    }
    rows.push_back(bottom);
}

std::string VynTerminalFrame::Text() const { return VynDlgJoinRows(rows); }

VynDlgRect VynTerminalInsideBorder(const VynDlgRect& rect) {
    return {rect.x + 1, rect.y + 1, std::max(0, rect.width - 2), std::max(0, rect.height - 2)};
}

VynDlgRect VynTerminalTextArea(const VynDlgEditor& editor, const VynDlgRect& rect) {
    if (editor.GetStyle() & VynDlgEditorMultiLine) return VynTerminalInsideBorder(rect);
    return {rect.x + 1, rect.y, std::max(0, rect.width - 2), 1};
}
