#pragma once

// The parts of the connection check that only controllers with their own core (kind 0) run:
// reading their signal map into the parameters dialog's assignment tables, the version gates
// of the dialog and the I/O card.

// Fills the command list: "@M0", one "&I"/"&Q" query per table entry, then the set-up lines
// for the controller's version.
void BuildSignalMapList();
// Reads the replies of that list into the assignment tables and refreshes the signal pages.
void ParseSignalMapReplies();
// The homing marks and the dialog's version gates after the signal map.
void ApplyVersionGates();
// True when the I/O card's ports are in use and its spindle output still has to be set up
// ("#C30,770" is to be sent).
bool IoCardNeedsSpindleOutput();
// The critical-zone lines: the three switches, then the six limits of each zone switched on.
void AppendCriticalZoneLines();
