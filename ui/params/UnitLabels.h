#pragma once

// The unit labels of the parameters dialog by the unit they name; the unit and fourth-axis
// choices re-caption them group by group.
namespace UnitLabels {

struct Group {
  const char* const* names;
  int count;
};

extern const Group kLengths, kSpeeds, kPerRevolution, kFourthPerRevolution, kFourthPositions, kFourthSpeeds;

// The field a unit label stands beside (null for the labels of the zero-offset table and the
// one label that has no field of its own).
const char* FieldBeside(const char* label);

}  // namespace UnitLabels
