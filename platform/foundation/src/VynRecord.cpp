/*
 * Collects command and notification pairs in order of arrival, but only while capture is on.
 */
#include "VynRecord.h"

VynRecord* VynRecord::GetMain() {
    static VynRecord main;
    return &main;
}

void VynRecord::SaveState(VynCommand* command, VynNotification* notification) {
    if (_capture) _recorded.push_back({command, notification});
}

void VynRecord::Reset() { *this = VynRecord(); }
