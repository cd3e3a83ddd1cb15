#pragma once
#include <cstdint>

// The move being planned, shared by the interpreters, the speed planning and the block
// path. Touched only inside the core (its cycle under the core lock).
struct MoveStateData {
  uint32_t leadPeriod = 0;         // leading-axis step period in us; 0 ramps the path down
  int32_t periodAtSelection = 0;   // leading-axis period of the profile when it was selected
  int32_t vectorSpeed = 0;         // profile speed, rescaled with every adaptation
  uint32_t minPeriod[4] = {0, 0, 0, 0};  // the profile's period of each axis
  int32_t leadAxis = 0;            // 0..3
  int32_t profile = 0;             // speed profile of the move, 0-based (set by the interpreters)
  uint8_t motionFlag = 0;          // the motion byte of SetMotionFlag / ClearMotionFlag
  double turnAngle = 0.0;          // turn angle of the current segment, radians (job stream)
  int32_t ArcRadius = 0;           // radius of the arc being run, 0 outside arcs (job stream)
};
extern MoveStateData MoveState;

// State that the positioning and job-stream interpreters own and the planning and the link
// read; zero until those interpreters set it.
extern uint8_t ProbeArmed;         // a probe stop has been handed to the link
extern int32_t InputWait;          // 1..999: the job stream waits for an input
extern uint8_t NoStartPause;       // the job stream skips its start pause
extern uint8_t JobStreamRampFlag;  // the job stream joins the ramp where the path already runs
extern double XYTurnAngle;         // turn angle in the XY plane at the present corner
extern double VerticalTurnAngle;   // turn angle in the vertical plane at the present corner
extern uint8_t XSensorHoming;      // the sensor pass of X homing runs
extern uint8_t YSensorHoming;      // the sensor pass of Y homing runs
// The core's spindle override in 1/128 (128 = 100 %); 0 = none.
extern int32_t CoreSpindleOverride;
