#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program lines that teach-in records, by format. Coordinates are micrometres; every
// written coordinate is the point minus the teach-in origin.

enum TeachFormat : int32_t { TeachHpgl = 0, TeachDrill = 1, TeachDin = 2 };

// A point of four axes (X, Y, Z, fourth).
struct TeachPoint {
  int32_t a[4] = {0, 0, 0, 0};
  bool operator==(const TeachPoint& o) const { return a[0] == o.a[0] && a[1] == o.a[1] && a[2] == o.a[2] && a[3] == o.a[3]; }
};

// One DIN/ISO axis word for value - origin: the letter, millimetres with three decimals
// ("-" after the letter when negative) and a blank, into buffer.
void FormatAxisWord(std::string& buffer, char letter, int32_t value, int32_t origin);
// The fourth axis's letter by X4PROG.
char FourthAxisLetter(int32_t x4prog);

// What the lines depend on besides the points.
struct TeachLineRules {
  TeachFormat format = TeachHpgl;
  bool melsuda = false;      // HPGL points as PA
  bool fourthAxis = false;   // the fourth axis is written
  char fourthLetter = 'U';
};

std::vector<std::string> TeachStartLines(TeachFormat format);
std::vector<std::string> TeachEndLines(TeachFormat format);
std::string TeachToolLine(TeachFormat format, int tool);

// A recorded point p after last: lowered ("Senken") or lifted ("Heben"). allAxes writes
// every axis (the point taken over without a move); otherwise DIN/ISO writes only the axes
// that changed.
std::string TeachPointLine(const TeachLineRules& rules, bool lowered, const TeachPoint& p, const TeachPoint& last,
                           const TeachPoint& origin, bool allAxes);

// The arc from start through middle to end (X, Y, Z in a[0..2]); empty for the drill format.
// Points on one line become a straight line to end.
std::string TeachArcLine(const TeachLineRules& rules, const TeachPoint& start, const TeachPoint& middle,
                         const TeachPoint& end, const TeachPoint& origin);

// The feed line of the field's value in millimetres per second: "F12" or "F12.05".
std::string TeachFeedLine(double value);
