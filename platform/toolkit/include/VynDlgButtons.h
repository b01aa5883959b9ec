#pragma once
#include "VynDlgControl.h"

/// Push button style: held down, the button repeats its action.
enum : std::uint64_t { VynDlgPushButtonRepeat = 0x40000 };

/// A button; held down with the repeat style, it emits its repeat notification.
class VynDlgPushButton : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgPushButton)
public:
    /// A button named `name` in `parent`; VynDlgPushButtonRepeat in `style` makes it repeat while held.
    VynDlgPushButton(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// Emitted when the button is pressed.
    VynNotification* GetPushBActivateNotification() { return &_activate; }
    /// Emitted again and again while a repeating button is held.
    VynNotification* GetPushBRepetitiveNotification() { return &_repeat; }

private:
    VynNotification _activate;
    VynNotification _repeat;
};

/// A two-state button; state VynDlgStateOn or VynDlgStateOff (other values are
/// ignored). Saved as a short, 1 on and 0 off.
class VynDlgCheckButton : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgCheckButton)
public:
    /// A check button named `name` in `parent`, off.
    VynDlgCheckButton(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// With `notify` 1 the modify notification is emitted as when the user clicks.
    void SetState(int state, int notify);
    /// VynDlgStateOn or VynDlgStateOff.
    int GetState() const { return _state; }
    /// Emitted when the state changes by the user or with `notify` 1.
    VynNotification* GetChkBModifyNotification() { return &_modify; }
    void SaveWidgetState(VynMarshal& marshal) override;
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    VynNotification _modify;
    int _state = VynDlgStateOff;
};

/// Radio buttons with the same parent are exclusive: turning one on turns the others
/// off. With `notify` 1 the radio set emits its modify notification, then every
/// other radio that changed emits its own; with 0 nothing is emitted.
class VynDlgRadioButton : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgRadioButton)
public:
    /// A radio button named `name` in `parent`, off.
    VynDlgRadioButton(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// VynDlgStateOn turns the radio on and its siblings off; VynDlgStateOff turns it off.
    void SetState(int state, int notify);
    /// VynDlgStateOn or VynDlgStateOff.
    int GetState() const { return _state; }
    /// Emitted when the state changes by the user or with `notify` 1.
    VynNotification* GetRadBModifyNotification() { return &_modify; }
    void SaveWidgetState(VynMarshal& marshal) override;
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    VynNotification _modify;
    int _state = VynDlgStateOff;
};
