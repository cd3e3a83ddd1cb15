#pragma once
#include <cstdint>

// The USB handwheel's state as its form reports it. The button flags are set by the form
// while a button was held and cleared by whoever acts on them.
struct THandwheelInput {
  uint8_t Present = 0;
  uint8_t HRSTART = 0, HRSTOPP = 0, HRGOTOREF = 0, HRGOTO0 = 0, HRSET0 = 0, HRSETAX0 = 0, HRSPINDLERST = 0,
          HRMIST = 0, HRBLOCK = 0;
  // 1 continuous, 0 step; the distance index 0..3; the axis 0..3; and the copies last seen.
  int32_t Mode = 0, Distance = 0, Axis = 0;
  int32_t LastMode = 0, LastDistance = 0, LastAxis = 0;
  // Wheel, feed-override and spindle-override counts not yet taken.
  int32_t HandwheelCounts[3] = {0, 0, 0};
  int32_t ReportTick = 0;
  int32_t WheelSpeed = 0;
};
extern THandwheelInput HandwheelInput;

// Forgets the handwheel's pending go-to-reference, start and stop requests (before and after
// a question that these buttons may answer).
void ClearHandwheelAnswerFlags();
