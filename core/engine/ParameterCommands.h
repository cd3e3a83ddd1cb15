#pragma once

// The interpreter of core mode 0: "#" lines set the core's parameters, profiles, axis and
// homing records, signal mappings, positions and counters, "&" lines read them back.
// Takes every complete line waiting in the command ring.
void InterpretParameterCommands();
// Interprets one line (without its CR).
void InterpretParameterLine(const char* line);
// Empties the line being collected.
void ResetParameterCommands();
