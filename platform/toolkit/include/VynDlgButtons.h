#pragma once
#include "VynDlgControl.h"

/// Push button style: held down, the button repeats its action.
enum : std::uint64_t { VynDlgPushButtonRepeat = 0x40000 };

/// A button; held down with the repeat style, it emits its repeat notification.
class VynDlgPushButton : public VynDlgControl {
    VYN_DECLARE_IDENTITY(VynDlgPushButton)
public:
    VynDlgPushButton(VynDialog* parent, const VynString& name, std::uint64_t style);
    VynNotification* GetPushBActivateNotification() { return &_activate; }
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
    VynDlgCheckButton(VynDialog* parent, const VynString& name, std::uint64_t style);
    /// With `notify` 1 the modify notification is emitted as when the user clicks.
    void SetState(int state, int notify);
    int GetState() const { return _state; }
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
    VynDlgRadioButton(VynDialog* parent, const VynString& name, std::uint64_t style);
    void SetState(int state, int notify);
    int GetState() const { return _state; }
    VynNotification* GetRadBModifyNotification() { return &_modify; }
    void SaveWidgetState(VynMarshal& marshal) override;
    int RestoreWidgetState(VynMarshal& marshal) override;

private:
    VynNotification _modify;
    int _state = VynDlgStateOff;
};
