/*
 * Registers the letter's handlers on the tab container and on the widgets of the find, replace and
 * goto pages. It all happens in the constructor, so the letter must have its editor and widgets
 * before it makes this command. A page is wired only when its essential widgets exist, and a
 * missing page does not stop the others. Handlers that work on the text receive the editor as
 * client data.
 */
#include "VynDlgFindAndReplaceAuxiliaryCommand.h"

#include <initializer_list>

#include "VynDlgControl.h"
#include "l_VynDlgFindAndReplacePage.h"

namespace {
using Command = VynDlgFindAndReplaceAuxiliaryCommand;
using Callback = void (Command::*)(VynCommand*, VynNotification*, void*);

// One registration: `callback` runs with `data` when `sender` emits `notification`.
struct Connection {
    // The rows hold plain pointers and own nothing; they are used up within the call to connect.
    VynCommand* sender;
    VynNotification* notification;
    Callback callback;
    void* data;
};

template <class Widget>
VynNotification* notificationOf(Widget* widget, VynNotification* (Widget::*getter)()) {
    // The rows of a table are evaluated before any is registered, so an optional widget has to be
    // checked here and not in connect.
    return widget ? (widget->*getter)() : nullptr;
}

int allExist(std::initializer_list<const VynDialog*> widgets) {
    // One missing widget is enough for the answer 0, and callers then leave the whole group
    // unconnected.
    for (const VynDialog* widget : widgets)
        if (!widget) return 0;
    return 1;
}

void adopt(Command& command, std::initializer_list<VynDialog*> widgets) {
    // Null entries are passed over, so a list may name optional widgets.
    for (VynDialog* widget : widgets)
        if (widget) widget->SetFather(&command);
}

void connect(Command& command, std::initializer_list<Connection> rows) {
    for (const Connection& row : rows)
        command.AddAnalyseNotificationCB(row.sender, row.notification, row.callback, row.data);
}

using Letter = l_VynDlgFindAndReplace;
} // namespace

VynDlgFindAndReplaceAuxiliaryCommand::VynDlgFindAndReplaceAuxiliaryCommand(VynCommand* father,
                                                                           const VynString& name,
                                                                           l_VynDlgFindAndReplace* letter)
    : VynCommand(father, name), _letter(letter) {
    // The editor is the client data of most registrations below, so without it nothing is
    // connected, not even Cancel.
    if (!_letter || !_letter->_editor) return;
    connectTab();
    connectFind();
    connectReplace();
    connectGoto();
}

VynDlgFindAndReplaceAuxiliaryCommand::~VynDlgFindAndReplaceAuxiliaryCommand() { _letter = nullptr; }

void VynDlgFindAndReplaceAuxiliaryCommand::connectTab() {
    VynDlgTabContainer* container = _letter->_container;
    if (!container) return;
    adopt(*this, {container});
    // The container can exist with some pages missing, so the tab is connected separately from
    // them.
    connect(*this, {{container, container->GetTabSelectNotification(),
                     &Command::forward<&Letter::onTabChanged>, _letter->_editor}});
}

void VynDlgFindAndReplaceAuxiliaryCommand::connectFind() {
    Letter& l = *_letter;
    // The getters below are called directly on these three widgets, so the check must stay ahead
    // of the table.
    if (!allExist({l._cancelFind, l._findFind, l._nextFind})) return;
    void* editor = l._editor;
    adopt(*this, {l._cancelFind, l._findFind, l._nextFind});
    // The input field and the Next button share onFindNext, so both start the same search. Cancel
    // needs no editor and passes null.
    connect(*this, {{l._cancelFind, l._cancelFind->GetPushBActivateNotification(),
                     &Command::forward<&Letter::onWindClose>, nullptr},
                    {l._findFind, l._findFind->GetEditModifyExtNotification(),
                     &Command::forward<&Letter::onFindNext>, editor},
                    {l._nextFind, l._nextFind->GetPushBActivateNotification(),
                     &Command::forward<&Letter::onFindNext>, editor}});
    // With live find on, the button's repetitive notification also leads to onFindNext. The Next
    // button of the replace page has no such registration.
    if (VynDlgFindIsLive())
        connect(*this, {{l._nextFind, l._nextFind->GetPushBRepetitiveNotification(),
                         &Command::forward<&Letter::onFindNext>, editor}});
    // The range widgets are not part of the check above, so the page works without them.
    connectRange(l._allFind, l._currentFind, l._fromFind, l._toFind);
}

void VynDlgFindAndReplaceAuxiliaryCommand::connectReplace() {
    Letter& l = *_letter;
    // The three widgets for replacing are left out of this check; finding on this page is
    // connected even if they are missing.
    if (!allExist({l._cancelReplace, l._findReplace, l._nextReplace})) return;
    void* editor = l._editor;
    auto findNext = &Command::forward<&Letter::onFindNext>;
    auto replaceOne = &Command::forward<&Letter::onReplaceOne>;
    adopt(*this, {l._cancelReplace, l._findReplace, l._nextReplace, l._replaceReplace, l._replaceOne,
                  l._replaceAll});
    // The replacement field and the Replace button lead to the same handler, while Replace All has
    // its own. The getters of these optional widgets go through notificationOf, which gives null
    // for a missing one.
    connect(
        *this,
        {{l._cancelReplace, l._cancelReplace->GetPushBActivateNotification(),
          &Command::forward<&Letter::onWindClose>, nullptr},
         {l._findReplace, l._findReplace->GetEditModifyExtNotification(), findNext, editor},
         {l._nextReplace, l._nextReplace->GetPushBActivateNotification(), findNext, editor},
         {l._replaceReplace, notificationOf(l._replaceReplace, &VynDlgEditor::GetEditModifyExtNotification),
          replaceOne, editor},
         {l._replaceOne, notificationOf(l._replaceOne, &VynDlgPushButton::GetPushBActivateNotification),
          replaceOne, editor},
         {l._replaceAll, notificationOf(l._replaceAll, &VynDlgPushButton::GetPushBActivateNotification),
          &Command::forward<&Letter::onReplaceAll>, editor}});
    connectRange(l._allReplace, l._currentReplace, l._fromReplace, l._toReplace);
}

void VynDlgFindAndReplaceAuxiliaryCommand::connectGoto() {
    Letter& l = *_letter;
    // The field and the button are of use only together, so the page is connected whole or not at
    // all.
    if (!allExist({l._cancelGoto, l._line, l._go})) return;
    void* editor = l._editor;
    auto gotoLine = &Command::forward<&Letter::onGotoLine>;
    adopt(*this, {l._cancelGoto, l._line, l._go});
    connect(*this, {{l._cancelGoto, l._cancelGoto->GetPushBActivateNotification(),
                     &Command::forward<&Letter::onWindClose>, nullptr},
                    {l._line, l._line->GetEditModifyExtNotification(), gotoLine, editor},
                    {l._go, l._go->GetPushBActivateNotification(), gotoLine, editor}});
}

// The search-range row of a page, in the extended layout and only when it is whole.
void VynDlgFindAndReplaceAuxiliaryCommand::connectRange(VynDlgRadioButton* all, VynDlgRadioButton* current,
                                                        VynDlgEditor* from, VynDlgEditor* to) {
    // The layout flag is tested as well as the widgets. Both pages call this with their own four,
    // so one page can have a range row while the other has none.
    if (!_letter->_extendedLayout || !allExist({all, current, from, to})) return;
    void* editor = _letter->_editor;
    auto selection = &Command::forward<&Letter::onSelectionChanged>;
    auto range = &Command::forward<&Letter::onEditFromOrTo>;
    adopt(*this, {all, current, from, to});
    // The radio buttons report to onSelectionChanged and the two fields to onEditFromOrTo. The
    // fields use the plain modify notification, not the extended one that the search and line
    // fields use.
    connect(*this, {{all, all->GetRadBModifyNotification(), selection, editor},
                    {current, current->GetRadBModifyNotification(), selection, editor},
                    {from, from->GetEditModifyNotification(), range, editor},
                    {to, to->GetEditModifyNotification(), range, editor}});
}
