#pragma once
#include "VynDialog.h"
#include "VynDlgAttachments.h"

class l_VynDlgControl;

/// A widget inside a window. It has one letter slot (the VynDialog level); the
/// toolkit gives every control its letter unless a subclass brings its own.
class VynDlgControl : public VynDialog {
    VYN_DECLARE_IDENTITY(VynDlgControl)
public:
    /// A widget named `name` in `parent`, with `style`.
    VynDlgControl(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// @{
    /// Copies are member-wise: they share the source's letter.
    VynDlgControl(VynDlgControl& other);
    VynDlgControl& operator=(const VynDlgControl& other);

    /// @}
protected:
    /// For subclasses that bring their own letter: builds the control without one.
    struct NoLetter {};
    /// The control without a letter, for a subclass that makes its own.
    VynDlgControl(VynDialog* parent, const VynString& name, std::uint64_t style, NoLetter);
};

/// The native side of a control. Build() is its build step, run when its window is
/// built; update(flags) brings its native window up to date.
class l_VynDlgControl : public l_VynDialog {
public:
    /// The letter of `envelope`, below the letter of its parent.
    l_VynDlgControl(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                    std::uint64_t style);
    /// Makes the native window, when the control's window is built.
    virtual void Build();
    /// Brings the native window up to date with `flags` (the Flag bits).
    virtual void update(int flags);

    /// Where the native window goes, in pixels of its parent window.
    struct Rect {
        /// @{
        /// The left and top, the width and the height.
        int x = 0, y = 0, width = 0, height = 0;
        /// @}
    };
    /// Where the native window goes.
    const Rect& GetRect() const { return _rect; }
    /// The Flag bits of the letter.
    unsigned long GetFlags() const { return _flags; }
    int GetControlId() const { return _controlId; } ///< 0 until idServer gives one
    /// 1 once the control's texts were asked for, else 0.
    int GetResourceState() const { return _resourceState; }

protected:
    friend void idServer(l_VynDlgControl* letter);
    /// The control's texts come from its window's resource files when it is built;
    /// this marks them as asked for.
    void loadResources() { _resourceState = 1; }

    /// Flag bits of a control letter.
    enum : unsigned long {
        FlagGeometryPending = 0x100, ///< the rectangle is still to be given to the native window
        FlagShown = 0x400,           ///< the native window is made and shown
    };
    /// The Flag bits.
    unsigned long _flags = 0;
    /// Where the native window goes.
    Rect _rect;

private:
    int _resourceState = 0;
    int _controlId = 0;
};

/// Gives `letter` the next free control identifier of the process (from 1).
void idServer(l_VynDlgControl* letter);

/// Notifications the toolkit shares between all widgets: a control advises the
/// built notification when its native window is made.
class l_VynDlgStatic {
public:
    /// The one instance of the process.
    static l_VynDlgStatic& Static();
    /// Advised by a control when its native window is made.
    VynNotification* GetBuiltNotification() { return &_built; }

private:
    VynNotification _built;
};

/// The style of the frames that the standard dialogs lay their widgets out in; an
/// application's own frames beside them take it too, to look alike.
enum : std::uint64_t { VynDlgFrameStandard = 0xc0001 };

/// A group of widgets, bordered when it has a title; its children may be placed by
/// attachments.

class VynDlgFrame : public VynDlgControl, public VynDlgAttachments {
    VYN_DECLARE_IDENTITY(VynDlgFrame)
public:
    /// A frame named `name` in `parent`, with `style` (VynDlgFrameStandard for the standard look).
    VynDlgFrame(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// @{
    /// Copies are member-wise: they share the source's letter and children.
    VynDlgFrame(VynDlgFrame& other);
    VynDlgFrame& operator=(const VynDlgFrame& other);
    /// @}
};

/// A text: its title.
class VynDlgLabel : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgLabel)
public:
    /// A widget named `name` in `parent`, with `style`.
    VynDlgLabel(VynDialog* parent, const VynString& name, std::uint64_t style);
};

/// A line across its cell.
class VynDlgSeparator : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgSeparator)
public:
    /// A widget named `name` in `parent`, with `style`.
    VynDlgSeparator(VynDialog* parent, const VynString& name, std::uint64_t style);
};

class VynDlgTabPage;

/// Tab pages count from 0 in the order they were created.
class VynDlgTabContainer : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgTabContainer)
public:
    /// A container named `name` in `parent`, without pages until VynDlgTabPage adds them.
    VynDlgTabContainer(VynDialog* parent, const VynString& name, std::uint64_t style);

    /// Selects `page` when it exists (otherwise nothing changes); with `notify` 1 the
    /// tab-select notification is emitted as when the user picks the tab.
    void SetSelectedPage(int page, int notify);
    /// The selected page; 0 when there is none.
    int GetSelectedPage() const;
    /// The number of pages.
    int GetPageCount() const;
    /// Page `page` (from 0); null outside the pages.
    VynDlgTabPage* GetPage(int page) const;
    /// Emitted when a page is selected by the user or with `notify` 1.
    VynNotification* GetTabSelectNotification() { return &_tabSelect; }
    void SaveWidgetState(VynMarshal& marshal) override;
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    VynNotification _tabSelect;
    int _selected = 0;
};

/// A tab page is shown only while it is the selected page of its container.
class VynDlgTabPage : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgTabPage)
public:
    /// The next page of `parent`, named `name`.
    VynDlgTabPage(VynDlgTabContainer* parent, const VynString& name, std::uint64_t style);

protected:
    int IsShownByParent() const override;
};
