#pragma once
#include <cstdint>

// The transfers between the parameter table and the controller's own parameter store: write
// the dirty entries, read the whole set, write the changed ones with the core mode kept, and
// the reset that reads the set again after two confirmations.

// The controller holds a parameter set: the program's own save and load commands are off.
extern uint8_t ParamsInController;
// Set by the parameters dialog and the profile load when values or signal assignments changed.
extern uint8_t ParamsChanged;
extern uint8_t SignalsChanged;

// A sequencer box with language text 6/id, for the main window's timer to show.
void ShowTransferBox(int id);
// One step of those operations; false when czustand is none of theirs.
bool ParamTransferStep();
