// The graphic toolbar's look toggles, preset views, normal view and measuring mode, and when
// the pick buttons may be used.
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "preview/OpenGl.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// Shows the image and raises it above its siblings; a null image is ignored.
void Front(TImage* image) {
  if (!image) return;
  image->show();
  image->raise();
}

// Sets the tooltip from the language texts by section and id.
void Hint(TImage* image, int section, int id) {
  if (image) image->SetHint(QString::fromStdString(GetText(section, id)));
}

void PresetHints(TQuorvex& w, int id) { Hint(w.sbDrehenOben, 7, id); }

// Enables or disables the normal and highlight images, then brings the normal image to the front
// when on and the disabled one when off.
void SetPickStack(TImage* normal, TImage* highlight, TImage* disabled, bool on) {
  for (TImage* i : {normal, highlight})
    if (i) i->setEnabled(on);
  Front(on ? normal : disabled);
}
}  // namespace

// Toggles between a light grey and a dark blue clear colour; BACKGRND receives the flag in both
// value and editValue even without a GL widget.
void TQuorvex::sbBackColorClick() {
  if (Preview) {
    if (DarkBackground) {
      Preview->SetClearColor(0.9f, 0.9f, 0.9f, 1);
      DarkBackground = 0;
    } else {
      Preview->SetClearColor(0, 0.1f, 0.3f, 1);
      DarkBackground = 1;
    }
  }
  ParamTable[P::BACKGRND].value = ParamTable[P::BACKGRND].editValue = DarkBackground;
}

void TQuorvex::sbGitterClick() {
  GridOn = !GridOn;
  ParamTable[P::GRID].editValue = GridOn ? 0 : 1;
}

// AxisMode cycles 1, 2, 0: zero axes only, zero axes with Z, then none, each with its own hint
// (texts 64, 65, 63).
void TQuorvex::sbZAxisClick() {
  ++AxisMode;
  if (AxisMode == 1) {
    ZeroAxesOn = 1;
    Hint(sbZAxis, 7, 64);
    Hint(sbZAxisNormal, 7, 64);
    Front(sbZAxis);
  } else if (AxisMode == 2) {
    ZAxisOn = ZeroAxesOn = 1;
    Hint(sbZAxis, 7, 65);
    Hint(sbZAxisNormal, 7, 65);
    Front(sbZAxis);
  } else {
    ZAxisOn = ZeroAxesOn = 0;
    AxisMode = 0;
    Hint(sbZAxis, 7, 63);
    Hint(sbZAxisNormal, 7, 63);
  }
  ParamTable[P::SHOWAXIS].editValue = AxisMode - 1;
}

// Each click steps PresetView through 1 oblique, 2 front and 3 side, then back to the normal view;
// measuring and grid move are switched off first.
void TQuorvex::sbDrehenObenClick() {
  // 1
  if (MeasureMode) sbScaleClick();
  SetPreviewHint(QString());
  if (GridMoveMode) imMoveGitterClick();
  // 2
  ++PresetView;
  // While a job runs OrbitWasOn is kept, so the tool marker keeps its height.
  if (!JobRunning) OrbitWasOn = 0;
  if (PresetView == 1) {
    // From the area or table view the oblique view goes through ansichtbtnClick with ViewMode 2,
    // and PresetView is restored to 1 after that call.
    if (ViewMode > 0) {
      ViewMode = 2;
      ansichtbtnClick(ansichtbtn);
      PresetView = 1;
    }
    ZoomFactor = 1.0;
    JobRotation = 0;
    SideView = FrontView = 0;
    OrbitMode = OrbitDragActive = MoveToPointMode = SetPositionMode = 0;
    if (sbOrbit) sbOrbit->setEnabled(false);
    if (zoombtn) zoombtn->setEnabled(true);
    PanX = PanY = 0;
    // Both oblique angles are non-zero, which the tool marker needs before it is drawn in this
    // view.
    OrbitAngleY = -32.6;
    OrbitAngleX = 45;
    PresetHints(*this, 55);
    ObliqueView = 1;
  } else if (PresetView == 2) {
    // The front view always switches to the job view.
    ViewMode = 0;
    ZoomFactor = 1.0;
    PanX = PanY = 0;
    SideView = ObliqueView = 0;
    FrontView = 1;
    PresetHints(*this, 56);
  } else if (PresetView == 3) {
    ViewMode = 0;
    ObliqueView = FrontView = 0;
    SideView = 1;
    ZoomFactor = 1.0;
    PanX = PanY = 0;
    OrbitAngleY = -90;
    OrbitAngleX = 90;
    PresetHints(*this, 57);
  } else {
    PanX = PanY = 0;
    ObliqueView = FrontView = SideView = 0;
    PresetView = 0;
    ZoomFactor = 1.0;
    OrbitAngleY = OrbitAngleX = 0;
    if (sbOrbit) sbOrbit->setEnabled(true);
    PresetHints(*this, 54);
  }
  ResetGraphicToolbarHover();
}

// Returns to the normal view, clearing pan, orbit, zoom, rotation, the preset views and the mouse
// modes.
void TQuorvex::vollbtnClick() {
  // 1
  PreviewBusy = 1;
  PanX = PanY = 0;
  OrbitAngleY = OrbitAngleX = 0;
  if (GridMoveMode) imMoveGitterClick();
  if (!JobRunning) OrbitWasOn = 0;
  // 2
  ZoomFactor = 1.0;
  JobRotation = 0;
  ZoomUsed = ZoomStepAllowed = 0;
  ObliqueView = FrontView = SideView = 0;
  PresetView = 0;
  OrbitMode = ZoomMode = PanMode = SetPositionMode = MoveToPointMode = 0;
  OrbitDragActive = 0;
  if (zoombtn) zoombtn->setEnabled(true);
  SetPreviewCursor("C_Arrow");
  // 3
  if (ViewMode < 1) {
    PreviewBusy = 0;
  } else {
    ViewMode = 2;
    ansichtbtnClick(ansichtbtn);
  }
  // 4
  if (sbOrbit) sbOrbit->setEnabled(true);
  // With several zero points the preview extents are recomputed.
  if (ParamTable[P::USEMULTIPLE0].value) UpdatePreviewExtents();
  ResetGraphicToolbarHover();
  Hint(sbDrehenOben, 7, 54);
}

// Toggles measuring, which is refused during zoom, pan, orbit and the preset views; starting
// clears the previous points and distance.
void TQuorvex::sbScaleClick() {
  if (ZoomMode || PanMode || OrbitMode || ObliqueView || FrontView || SideView) return;
  if (GridMoveMode) imMoveGitterClick();
  if (MeasureMode) {
    MeasureMode = 0;
    SetPreviewHint(QString());
    if (sbScale) sbScale->hide();
    return;
  }
  MeasuredDistance = 0;
  MeasureStart = MeasureEnd = MeasureStartView = MeasureEndView = {};
  MeasureMode = 1;
}

// Nothing changes while a job runs. Once homed, the move and position buttons are enabled unless
// OEM is 6 or 7; unhomed disables them. The touch window's twins follow the homed state.
void TQuorvex::UpdatePickButtons() {
  if (JobRunning) return;
  if (MachineHomed) {
    const int32_t oem = ParamTable[P::OEM].value;
    if (oem == 6 || oem == 7) return;
    SetPickStack(movebtnNormal, movebtn, movebtnDisabled, true);
    SetPickStack(posbtnNormal, posbtn, posbtnDisabled, true);
    Front(sbWinkelSkalierungNormal);
  } else {
    SetPickStack(movebtnNormal, movebtn, movebtnDisabled, false);
    SetPickStack(posbtnNormal, posbtn, posbtnDisabled, false);
    Front(sbWinkelSkalierungDisabled);
  }
  if (TouchUiActive && FNewQuorvex)
    for (const char* name : {"movebtn", "posbtn"})
      if (QWidget* twin = FNewQuorvex->Control(name)) twin->setEnabled(MachineHomed != 0);
}
