#pragma once
#include <cstdint>

#include "job/readers/HpglReader.h"

// The machinery that the plotter-file readers (HPGL and MultiCAM) share: the tokenizer, the
// point transform and the commands whose meaning is the same in both, each working on the
// state and command table of one reader.

struct PlotterDialect {
  const char (*commands)[3];  // index 0 holds two blanks, which no token matches
  int32_t unknown;            // the code of two letters not in the table (the table's length)
  bool wrapLarge;             // values above 4,000,000,000 are wrapped negatives
  bool listingNeedsViewer;    // listing lines are written only while a viewer shows them
  const char* name;           // the reader's name in protocol lines
};

// Called with the new current point after each chord of a circle or arc.
using PlotterChordSink = void (*)(double x, double y);

class PlotterReader {
 public:
  PlotterReader(HpglReaderState& state, const PlotterDialect& dialect) : S(state), D(dialect) {}

  // The first steps of a reader's init: modes, scaling, the arc resolution, the job
  // transform and the listing (created while a viewer shows it).
  void Begin();
  int32_t ReadToken();
  // At the end of the data (t = 100): the pen up, the data end set, the listing closed.
  bool EndOfData(int32_t t);
  // The command that token t runs: the last command for a number, else t itself, which
  // becomes the last command.
  int32_t CommandOf(int32_t t);
  int32_t LookupCommand();
  void FlushListingLine();
  void TransformPoint(double& x, double& y);
  void ScaleRadius(double& r);

  double TokenValue();
  int32_t TokenInt();
  // Reads the next token; false when it is no number (HandBack keeps it for the next read).
  bool ReadNumber();
  void HandBack() { S.pendingToken = lastToken; }
  // Error 8 with the token's text; the load ends after the step.
  void Error8();
  void SkipNumbers();
  double Unwrap(double v) const;

  // PA and PR up to their point: the mode, x (already read when the step came by a number)
  // and y. false without a point: PA or PR alone, or a missing y (error 8).
  bool ReadMovePoint(bool absolute, bool fromNumber, double& x, double& y);
  // The point repeats the current point after an arc: within 2 units in X and Y.
  static bool NearCurrentPoint(double x, double y);
  void RouteCoordinatesByMode();
  void SelectPen();
  void SetLabelTerminator();
  void SkipLabel();
  void EscapeSequence();
  void ResetModes();
  // IN: modes and scaling back to their defaults, the pen up.
  void Initialize();
  // PP: one plunge and lift at the current point.
  void PenPlunge();
  void ScaleCommand();
  void ScalingPoints();
  // FC's numbers: false (nothing done) when the first is missing.
  bool ReadFunctionCode(int32_t& n, int32_t& v);
  void EmitFunctionCode(int32_t n, int32_t v, bool macroCalls);

  // A chord count by the arc rule, cut to the bound with a protocol line when it is not
  // finite or larger.
  int64_t ChordCount(double n, const char* what) const;
  // AA and AR: the numbers, the centre (AA: made relative to the pen), the arc record and
  // the chords. false when a number was missing (error 8 shown).
  bool Arc(bool absoluteCentre, PlotterChordSink sink, const char* what);
  // The chords of an arc around the centre offset (x, y) from the pen, angle in degrees;
  // exactEnd: a last point on it (AT). Ends with the arc end record.
  void ArcChords(double x, double y, double angle, const HpglPoint* exactEnd, const char* what,
                 PlotterChordSink sink);

  // CI up to its chords: the radius r (scaled) and r0 (as written), relative mode for the
  // chord points. false when nothing is drawn: a missing radius (error 8), a radius of 0, or
  // a negative one unless the reader draws it clockwise.
  bool BeginCircle(double& r, double& r0, bool negativeClockwise);
  // Back to the mode before the circle.
  void EndCircle();
  // A circle's chords of radius r (scaled) and r0 (as written): start angle, count, step.
  struct CirclePlan {
    double a0;
    int64_t count;
    double step;
  };
  CirclePlan PlanCircle(double r) const;
  // The chord points from (r, 0) on, each as a difference added to ReaderPosition.
  void CircleChords(const CirclePlan& plan, double r, double r0, PlotterChordSink sink);

  HpglReaderState& S;
  const PlotterDialect& D;
  double arcResolution = 0;  // KR in file units
  int32_t lastToken = 0;     // the token code that the last ReadNumber met
};

// NCFENSTER, the touch window or the classic window's left panel shows the listing.
bool JobListingViewerActive();
