#pragma once
#include <cstdint>

class CriticalAreaSender;
class TQuorvex;

// The critical-area switch of both main windows: on from off, off from on, off with no area
// (TQuorvex::CriticalAreaState 0 none, 1 off, 2 on). It shows the new state in both windows'
// pictures and names the line for the clicked window's sender; a state outside these three
// changes nothing. stateBefore keeps what to go back to while the line is unconfirmed.
void SwitchCriticalArea(TQuorvex& w, CriticalAreaSender& sender, int32_t& stateBefore);
// One tick of a window's sender; false when its timer is to stop. A line the controller never
// confirmed puts the pictures back, so that a safety watch never looks switched when it is not.
bool StepCriticalAreaSender(TQuorvex& w, CriticalAreaSender& sender, int32_t& stateBefore);
