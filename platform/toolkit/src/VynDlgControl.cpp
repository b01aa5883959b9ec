/*
 * Each control comes in two halves: the widget and a letter object, which the widget's constructor
 * creates and puts in its letter slot. Frames, labels and separators add little more than
 * constructors to that. The tab container keeps one number, the selected page, counted over those
 * of its children that are tab pages. Selecting and restoring check that number with GetPage
 * before storing it, and a page asks its container whether it is the selected one.
 */
#include "VynDlgControl.h"

#include <new>

#include "VynMarshal.h"

VYN_DEFINE_IDENTITY(VynDlgControl, VynDialog, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgFrame, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgLabel, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgSeparator, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgTabContainer, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgTabPage, VynDlgControl, "VynNull", "Toolkit")

namespace {
l_VynDialog* letterOf(VynDialog* parent) { return parent ? parent->GetLetterObject() : nullptr; }
} // namespace

VynDlgControl::VynDlgControl(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDialog(parent, name, style) {
    // The letter gets this widget as its envelope and the parent's letter, or null without a
    // parent. A failed allocation does not throw but puts null in the slot.
    SetLetterSlot(new (std::nothrow) l_VynDlgControl(letterOf(parent), name, this, style));
}

// For derived classes with a letter of their own: the slot is not filled here, so their
// constructor must do it, as VynDlgEditor's does.
VynDlgControl::VynDlgControl(VynDialog* parent, const VynString& name, std::uint64_t style, NoLetter)
    : VynDialog(parent, name, style) {}

VynDlgControl::VynDlgControl(VynDlgControl& other) = default;
VynDlgControl& VynDlgControl::operator=(const VynDlgControl& other) = default;

l_VynDlgControl::l_VynDlgControl(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                                 std::uint64_t style)
    : l_VynDialog(parentLetter, name, envelope, style) {}

void l_VynDlgControl::Build() { MarkBuilt(); }
void l_VynDlgControl::update(int) {}

void idServer(l_VynDlgControl* letter) {
    static int lastId = 0;
    // 0 means not numbered yet: the first letter gets 1, and a second call for the same letter
    // changes nothing.
    if (letter && !letter->_controlId) letter->_controlId = ++lastId;
}

l_VynDlgStatic& l_VynDlgStatic::Static() {
    static l_VynDlgStatic shared;
    return shared;
}

VynDlgFrame::VynDlgFrame(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}
VynDlgFrame::VynDlgFrame(VynDlgFrame& other) = default;
VynDlgFrame& VynDlgFrame::operator=(const VynDlgFrame& other) = default;

VynDlgLabel::VynDlgLabel(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

VynDlgSeparator::VynDlgSeparator(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

VynDlgTabContainer::VynDlgTabContainer(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

void VynDlgTabContainer::SetSelectedPage(int page, int notify) {
    if (!GetPage(page)) return;
    _selected = page;
    // Sent after the new page is stored, so a receiver that asks for the selected page gets the
    // new one.
    if (notify == 1) SendNotification(this, &_tabSelect);
}

int VynDlgTabContainer::GetSelectedPage() const { return _selected; }

int VynDlgTabContainer::GetPageCount() const {
    int count = 0;
    for (VynDialog* child : GetChildren())
        count += dynamic_cast<VynDlgTabPage*>(child) != nullptr;
    return count;
}

VynDlgTabPage* VynDlgTabContainer::GetPage(int page) const {
    if (page < 0) return nullptr;
    for (VynDialog* child : GetChildren()) {
        auto* tabPage = dynamic_cast<VynDlgTabPage*>(child);
        // Only tab pages count down. With the children label, A, B and page 1, the label is
        // skipped, A lowers the count to 0 and B is returned.
        if (tabPage && page-- == 0) return tabPage;
    }
    return nullptr;
}

void VynDlgTabContainer::SaveWidgetState(VynMarshal& marshal) { marshal << static_cast<short>(_selected); }

// A page that does not exist is a corrupt stream.
int VynDlgTabContainer::RestoreWidgetState(VynMarshal& marshal) {
    // If the read leaves it untouched, -1 names no page and the restore fails. The pages must
    // exist before their container is restored.
    short page = -1;
    marshal >> page;
    if (!GetPage(page)) return -1;
    _selected = page;
    return 0;
}

VynDlgTabPage::VynDlgTabPage(VynDlgTabContainer* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

int VynDlgTabPage::IsShownByParent() const {
    auto* container = dynamic_cast<VynDlgTabContainer*>(GetParentWidget());
    // A page outside a tab container counts as shown.
    return !container || container->GetPage(container->GetSelectedPage()) == this;
}
