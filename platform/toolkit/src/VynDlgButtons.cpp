#include "VynDlgButtons.h"

#include <deque>

#include "VynMarshal.h"

VYN_DEFINE_IDENTITY(VynDlgPushButton, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgCheckButton, VynDlgControl, "VynNull", "Toolkit")
VYN_DEFINE_IDENTITY(VynDlgRadioButton, VynDlgControl, "VynNull", "Toolkit")

namespace {

bool isState(int state) { return state == VynDlgStateOn || state == VynDlgStateOff; }

// A radio turned off while another was turned on; a callback may destroy it.
struct TurnedOffRadio {
    explicit TurnedOffRadio(VynDlgRadioButton* r) : radio(r), watch(r) {}
    VynDlgRadioButton* radio;
    VynCommandWatch watch;
};

void saveState(VynMarshal& marshal, int state) { marshal << static_cast<short>(state == VynDlgStateOn); }

// The state read back, or 0 for a short or corrupt stream.
int restoredState(VynMarshal& marshal) {
    short on = -1;
    marshal >> on;
    if (on == 1) return VynDlgStateOn;
    return on == 0 ? VynDlgStateOff : 0;
}

} // namespace

VynDlgPushButton::VynDlgPushButton(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

VynDlgCheckButton::VynDlgCheckButton(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

void VynDlgCheckButton::SetState(int state, int notify) {
    if (!isState(state)) return;
    _state = state;
    if (notify == 1) SendNotification(this, &_modify);
}

void VynDlgCheckButton::SaveWidgetState(VynMarshal& marshal) { saveState(marshal, _state); }

int VynDlgCheckButton::RestoreWidgetState(VynMarshal& marshal) {
    const int state = restoredState(marshal);
    if (!state) return -1;
    _state = state;
    return 0;
}

VynDlgRadioButton::VynDlgRadioButton(VynDialog* parent, const VynString& name, std::uint64_t style)
    : VynDlgControl(parent, name, style) {}

void VynDlgRadioButton::SetState(int state, int notify) {
    if (!isState(state)) return;
    _state = state;
    std::deque<TurnedOffRadio> turnedOff;
    if (state == VynDlgStateOn && GetParentWidget()) {
        for (VynDialog* sibling : GetParentWidget()->GetChildren()) {
            auto* radio = dynamic_cast<VynDlgRadioButton*>(sibling);
            if (!radio || radio == this || radio->_state != VynDlgStateOn) continue;
            radio->_state = VynDlgStateOff;
            turnedOff.emplace_back(radio);
        }
    }
    if (notify != 1) return;
    SendNotification(this, &_modify); // `this` may be gone afterwards
    for (TurnedOffRadio& off : turnedOff)
        if (off.watch.IsAlive())
            off.radio->SendNotification(off.radio, off.radio->GetRadBModifyNotification());
}

void VynDlgRadioButton::SaveWidgetState(VynMarshal& marshal) { saveState(marshal, _state); }

// Restored silently; a radio restored on turns its siblings off, so that even a
// corrupt stream leaves one radio of a frame on at most.
int VynDlgRadioButton::RestoreWidgetState(VynMarshal& marshal) {
    const int state = restoredState(marshal);
    if (!state) return -1;
    SetState(state, 0);
    return 0;
}
