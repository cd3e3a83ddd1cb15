#pragma once

// False while the reported position lies within 0.5 mm in X and Y of the tool-length sensor.
bool AwayFromLengthSensor();
// False while it lies within 0.5 mm of the changer place of any tool that has one.
bool AwayFromChangerPositions();
