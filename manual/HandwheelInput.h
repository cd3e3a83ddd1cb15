#pragma once
#include <cstdint>

// The USB handwheel's decoded state, filled by the handwheel form whenever a report arrives.
// Each reader clears the function flag it acts on and takes or zeroes the counts it uses.
struct THandwheelInput {
  // A handwheel of the selected kind has been found.
  uint8_t Present = 0;
  int32_t LastReportTick = 0;
  // Function flags, 1 = raised.
  int32_t HRSTART = 0, HRSTOPP = 0, HRGOTO0 = 0, HRSET0 = 0, HRSETAX0 = 0, HRFEEDRST = 0, HRSPINDLERST = 0,
          HRGOTOREF = 0, HRMIST = 0, HRSET0Z = 0, HRBLOCK = 0;
  // Mode 1 continuous, 0 step; Distance 0 = 0.01 mm, 1 = 0.1 mm, 2 = 1.0 mm, 3 = "x.x mm";
  // Axis 0 X .. 3 fourth axis; each with the value last acted upon.
  int32_t Mode = 0, ModeSeen = 0;
  int32_t Distance = 0, DistanceSeen = 0;
  int32_t Axis = 0, AxisSeen = 0;
  // Signed detents of the wheel, the feed knob and the spindle knob not yet consumed.
  int32_t WheelCount = 0, FeedCount = 0, SpindleCount = 0;
  // Counts per second, -500..500; 1 a slow turn (fewer than 3 counts in the window), 0 none.
  int32_t WheelSpeed = 0;
};
extern THandwheelInput HandwheelInput;

// Forgets the handwheel's pending go-to-reference, start and stop requests (before and after
// a question that these buttons may answer).
void ClearHandwheelAnswerFlags();
