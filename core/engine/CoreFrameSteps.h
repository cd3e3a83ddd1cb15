#pragma once

// Steps shared by the core's start and the reload after "#X".

// Debounce, settle 10 ms, debounce again, prime the edge memories of the watched inputs
// (176 and 175 only at the start), switch output 255 on and queue the start dwell.
void StartSettle(bool primeTurnInputs);
// The reload that "#X" asks for, run at the end of a core cycle.
void ReloadCoreParameters();
