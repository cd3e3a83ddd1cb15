#pragma once
#include <cstdint>
#include <string>

// The main window's fields of the 3D preview: its view state, the world windows, the frame's
// own state, the mouse modes and the picks. Lengths are scene millimetres.
struct PreviewXY {
  double X = 0, Y = 0;
};
struct PreviewXYZ {
  double X = 0, Y = 0, Z = 0;
};
struct PreviewWindowRect {
  double Right = 0, Left = 0, Top = 0, Bottom = 0;
};
// SX, SY, UX, UY and the view mode before the first fit or grid move; present while SX ≠ 0.
struct PreviewUndoSnapshot {
  int32_t SX = 0, SY = 0, UX = 0, UY = 0, ViewMode = 0;
};

struct PreviewWindowFields {
  // ---- Life and look.
  uint8_t PreviewFrozen = 0, RefreshActive = 0, DarkBackground = 0, ZeroAxesOn = 0, ZAxisOn = 0,
          PreviewSettingsTaken = 0;
  double LastZoomSeen = 0;
  double OrbitAngleY = 0, OrbitAngleX = 0;
  float JobRotation = 0;
  int32_t PresetView = 0;
  uint8_t AreaCentreShift = 0;
  PreviewXY AreaCentre;
  PreviewXYZ JobCentre;
  // ---- World windows.
  PreviewWindowRect JobWindow, AreaWindow, TableWindow;
  PreviewXYZ HalfSpan, GridOrigin, ZeroMarker;
  PreviewXY GridStep;
  // ---- The frame.
  uint8_t PointerLeftPreview = 0, ViewBoundsCaptured = 0, MarkerShown = 0, OrbitWasOn = 0;
  int32_t RefreshCounter = 0;
  double ViewBounds[6] = {};
  double SavedProjection[16] = {};
  PreviewXYZ ViewportCentrePoint, ToolPosition;
  // ---- Mouse modes and the measuring drag.
  uint8_t RightButtonDown = 0, LeftButtonDown = 0, PanDragStarted = 0, OrbitDragActive = 0;
  uint8_t MouseOverJobPage = 0, LeftPanelHover = 0;
  PreviewXY PanLastPointer, LastPointer;
  PreviewXYZ PickScene, PickMachine;
  PreviewXY MeasureStart, MeasureEnd, MeasureStartView, MeasureEndView;
  double MeasuredDistance = 0;
  // The cursor and the hint the preview shows now.
  const char* PreviewCursorShown = "C_Arrow";
  std::string PreviewHint;
  // ---- Picks, grid move and the fits' undo.
  uint8_t GridMovePending = 0, GridMoveApplied = 0;
  PreviewUndoSnapshot UndoSnapshot;
  // ---- The two-point measurement: measured X, Y and picked X, Y of each point.
  double TwoPointSamples[8] = {};
};

// The zero point X and Y the grid move will set, micrometres.
extern double GridMoveTarget[2];
