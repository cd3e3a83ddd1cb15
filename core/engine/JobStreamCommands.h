#pragma once
#include <cstdint>

// The interpreter of core mode 2: the host streams a job as short lines (linear moves in
// micrometres or steps, arcs, speeds, spindle values, outputs, dwells, input waits and job
// flags). No line is answered but a refusal; the channel's flow control holds the host
// back. Corners slow the path down by the profile's corner angle, arcs run as straight
// segments, and the motion ramps down by itself when the stream runs dry.

// Job-stream states: 0 idle, 1 brake, 2 wait for the end of the motion, 4 linear move being
// planned, 5 start of a linear move, 6 after braking, 7 arc segment being planned, 8 start
// of the next arc segment.
void InterpretJobStream();
// Run when the core mode leaves 2 and at the core start.
void LeaveJobStreamMode();
// Run when the core mode becomes 2.
void EnterJobStreamMode();
int32_t GetJobStreamState();

// 1 when the direction of the step counts turns by more than the corner angle of the
// profile (0-based) against the direction remembered from the last call; the turn is kept
// for the planning. Both keep their memory when the counts give no direction.
int CornerAngleXY(int32_t dx, int32_t dy, int profile);
int CornerAngleZ(int32_t dx, int32_t dy, int32_t dz, int profile);
