#pragma once

class SimController;

// Makes the simulated controller the device that the link falls back to when no real one
// is found (or when QUORVEX_DEVICE=sim asks for it). Its settings come from the settings
// file beside the program; the ST kind serves a pseudo-terminal that stands for its COM port.
void RegisterSimulatedController();
// Tests: the settings the controller is built with in place of the settings file (null: the
// file again).
struct SimSettings;
void OverrideSimSettings(const SimSettings* settings);
// The controller that the registration built, null before the link asked for it.
SimController* RegisteredSimController();
