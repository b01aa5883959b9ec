#pragma once
#include "VynDlgWindow.h"

// Walks the widgets of `window` below it in tree order (pre-order, children in the
// order they were made), leaving out the windows nested in it, which have widgets
// of their own. `visit`(widget) returns whether to walk that widget's children.
// Children appended while walking are visited too.
template <class Visit> void VynDlgWalkWindow(VynDialog& window, Visit&& visit) {
    const std::vector<VynDialog*>& children = window.GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        VynDialog* child = children[i];
        if (dynamic_cast<VynDlgWindow*>(child)) continue;
        if (visit(*child)) VynDlgWalkWindow(*child, visit);
    }
}
