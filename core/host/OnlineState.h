#pragma once

// Switches the program offline ("Connection offline"): ControllerOffline is set and the
// registry values MachineReady and IsOnline read 0.
void GoOffline();
