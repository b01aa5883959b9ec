/*
 * Records which widgets are attached to each other, one list per call, in call order. Nothing is
 * positioned here, and the widgets are neither owned nor checked.
 */
#include "VynDlgAttachments.h"

#include <cstdarg>

namespace {

// Reads up to the first null, so callers must end the list with a null of pointer type; a plain 0
// may have another width. A null first widget gives an empty list, which is still stored.
std::vector<VynDialog*> widgetList(VynDialog* first, va_list rest) {
    std::vector<VynDialog*> widgets;
    for (VynDialog* widget = first; widget; widget = va_arg(rest, VynDialog*))
        widgets.push_back(widget);
    return widgets;
}

} // namespace

// Each variadic form hands its own va_list to widgetList.
#define VYN_DLG_APPEND_LIST(lists, first)                                                                    \
    va_list rest;                                                                                            \
    va_start(rest, first);                                                                                   \
    lists.push_back(widgetList(first, rest));                                                                \
    va_end(rest)

void VynDlgAttachments::Attach4Sides(VynDialog* widget) {
    if (widget) _attached4Sides.push_back(widget);
}

void VynDlgAttachments::SetHorizontalAttachment(VynDialog* first, ...) {
    VYN_DLG_APPEND_LIST(_horizontal, first);
}
void VynDlgAttachments::SetVerticalAttachment(VynDialog* first, ...) {
    VYN_DLG_APPEND_LIST(_vertical, first);
}
// The two numbers are ignored, so the result equals that of the form without them.
void VynDlgAttachments::SetHorizontalAttachment(int, int, VynDialog* first, ...) {
    VYN_DLG_APPEND_LIST(_horizontal, first);
}
void VynDlgAttachments::SetVerticalAttachment(int, int, VynDialog* first, ...) {
    VYN_DLG_APPEND_LIST(_vertical, first);
}
