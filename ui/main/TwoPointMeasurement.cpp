// Measuring a workpiece's angle with two points: the operator jogs to each point and picks
// the same point in the preview; the job is turned and its zero point moved to fit.
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cmath>
#include <cstdio>

#include "app/LanguageTexts.h"
#include "app/PositionRefresh.h"
#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/TwoPointGate.h"

namespace {
// Returns a reference into the parameter table, so assigning through it writes the parameter
// itself.
int32_t& Prm(int n) { return ParamTable[n].value; }

// Both values are truncated toward zero into long before formatting, so each format here needs two
// %ld; 1234.9 is logged as 1234.
void Line(const char* format, double a, double b) {
  char text[160];
  std::snprintf(text, sizeof text, format, long(a), long(b));
  ProtocolLine(text);
}
void Value(const char* format, double v) {
  char text[160];
  std::snprintf(text, sizeof text, format, v);
  ProtocolLine(text);
}

// Skips any panel or menu that is null; the arming passes false and the cancel's restore passes
// true.
void SetCommandsEnabled(TQuorvex& w, bool on) {
  for (QWidget* panel : {static_cast<QWidget*>(w.Panel1), static_cast<QWidget*>(w.Panel2)})
    if (panel) panel->setEnabled(on);
  for (QMenu* menu : {w.Datei1, w.Fahren2, w.Parameter1, w.Sonderfunktionen1, w.Hilfe1})
    if (menu) menu->setEnabled(on);
}

void Front(TImage* image) {
  if (!image) return;
  image->show();
  image->raise();
}
}  // namespace

// Step 999 marks the run armed but not started; the cancel button stays usable while the other
// commands are locked, and the scale button is disabled with its disabled picture put in front.
void TQuorvex::ArmTwoPointMeasurement() {
  AngleScaleStep = 999;
  Prm(P::NP) = 0;
  SetCommandsEnabled(*this, false);
  if (bWinkelSkalierungAbbrechen) bWinkelSkalierungAbbrechen->setEnabled(true);
  if (PanelAnleitung) PanelAnleitung->show();
  if (sbWinkelSkalierung) sbWinkelSkalierung->setEnabled(false);
  Front(sbWinkelSkalierungDisabled);
  if (lWinkelSkalierungAnweisung) lWinkelSkalierungAnweisung->setText(QString::fromStdString(GetText(6, 170)));
}

// The checks leave measure mode and grid-move mode through their own click handlers and never
// refuse; the left panel is hidden at once only when no homing run comes first.
void TQuorvex::sbWinkelSkalierungClick() {
  OpenTwoPointMeasurement({this,
                           [this] {
                             if (MeasureMode) sbScaleClick();
                             if (GridMoveMode) imMoveGitterClick();
                             return true;
                           },
                           [this](bool homingFirst) {
                             ArmTwoPointMeasurement();
                             if (!homingFirst && LeftPanelShown && pLeft) pLeft->hide();
                           },
                           [this] { ResizePreview(); }});
}

// Pushing ZsAngleScale is what TwoPointRunOn looks for, so from here on a cancel only sets the
// run's step instead of restoring the window.
void TQuorvex::bWinkelSkalierungStartClick() {
  AngleScaleStep = 1;
  if (bWinkelSkalierungAbbrechen) bWinkelSkalierungAbbrechen->setEnabled(true);
  if (bWinkelSkalierungStart) bWinkelSkalierungStart->setEnabled(false);
  ZustandOp(PUSH, ZsAngleScale);
}

void TQuorvex::bWinkelSkalierungAbbrechenClick() {
  CancelTwoPointMeasurement([this] {
    if (PanelAnleitung) PanelAnleitung->hide();
    if (LeftPanelShown && pLeft) pLeft->show();
    ResizePreview();
    AngleScaleStep = 0;
    if (sbWinkelSkalierung) sbWinkelSkalierung->setEnabled(true);
    Front(sbWinkelSkalierungNormal);
    SetCommandsEnabled(*this, true);
  });
}

void TQuorvex::StoreTwoPointSample(int32_t step, double pickedX, double pickedY) {
  // Step 98 fills samples 0..3 and step 99 fills 4..7, each as machine X, machine Y, picked X,
  // picked Y; the computation runs only once the second point is stored.
  if (step != 98 && step != 99) return;
  // Measured and picked points are both kept in micrometres, whatever the display unit.
  double* s = TwoPointSamples + (step == 98 ? 0 : 4);
  s[0] = MachinePosition[0];
  s[1] = MachinePosition[1];
  s[2] = pickedX;
  s[3] = pickedY;
  if (step == 99) ComputeTwoPointAngleScale(PointOneFromDevice, PointTwoFromDevice, TwoPointSamples);
}

void TQuorvex::ComputeTwoPointAngleScale(bool firstFromDevice, bool secondFromDevice, const double samples[8]) {
  const double offX = Prm(P::XNULLOFFS), offY = Prm(P::YNULLOFFS);
  double m1x = samples[0], m1y = samples[1], g1x = samples[2], g1y = samples[3];
  double m2x = samples[4], m2y = samples[5], g2x = samples[6], g2y = samples[7];
  // 1, 2
  if (firstFromDevice) m1x -= offX, m1y -= offY;
  if (secondFromDevice) m2x -= offX, m2y -= offY;
  ProtocolLine("Messung m 2 Punkten");
  Line("2Punkte,dM1: %ld , %ld", m1x, m1y);
  Line("2Punkte,dG1: %ld , %ld", g1x, g1y);
  Line("2Punkte,dM2: %ld , %ld", m2x, m2y);
  Line("2Punkte,dG2: %ld , %ld", g2x, g2y);
  // 3, 4
  const double dmx = m2x - m1x, dmy = m2y - m1y, dgx = g2x - g1x, dgy = g2y - g1y;
  const double lm = std::hypot(dmx, dmy), lg = std::hypot(dgx, dgy);
  // Both the measured and the picked distance must be at least 10000, so two points 8000 apart are
  // rejected and no parameter changes.
  if (lm < 10000 || lg < 10000) {
    ProtocolLine("2Punkte,Messung ungültig");
    return;
  }
  // 5: the stored angle enters as it is (inside its range a fold by a quarter turn never acts).
  const double w0 = Prm(P::WTAST);
  // 6, 7
  double wm = std::acos(dmx / lm) * 100, wg = std::acos(dgx / lg) * 100;
  if (dmy < 0) wm = -wm;
  if (dgy < 0) wg = -wg;
  Value("2Punkte,wM: %4.7f", wm);
  Value("2Punkte,wG: %4.7f", wg);
  // The scale is fixed at 1, so both stored scales become 1000; the ratio lm / lg is only logged.
  const double s = 1.0;
  Value("2Punkte,skalXY: %4.7f", lm / lg);
  TwoPointScaleX = TwoPointScaleY = int32_t(s * 1000);
  // 8, 9
  Prm(P::WTAST) = int32_t(std::trunc((wm - wg) * 57.295827908797776 + w0));
  PositionRefreshRequest = 1;
  JobReloadRequest = 1;
  // 10, 11: the second picked point turned by the correction about the zero point.
  const double ux = Prm(P::UX), uy = Prm(P::UY);
  const double nx = g2x - ux, ny = g2y - uy;
  const double snx = nx * s, sny = ny * s;
  const double r = std::hypot(snx, sny);
  double px = ux, py = uy, angle = 0;
  if (r > 0) {
    angle = std::acos(snx / r);
    if (sny < 0) angle = -angle;
    px = ux + r * std::cos(angle + (wm - wg) * 0.01);
    py = uy + r * std::sin(angle + (wm - wg) * 0.01);
  }
  // 12
  Line("2Punkte,NG2_X_Y: %ld, %ld", nx, ny);
  Line("2Punkte,NG2_Sk_X_Y: %ld, %ld", snx, sny);
  {
    char text[96];
    std::snprintf(text, sizeof text, "2Punkte,NG2_Sk_Betrag: %ld", long(r));
    ProtocolLine(text);
  }
  Value("2Punkte,NG2_Wink: %4.7f", angle);
  Line("2Punkte,params16/17: %ld, %ld", ux, uy);
  Line("2Punkte,NG2_Neu_X_Y: %ld, %ld", px - ux, py - uy);
  Line("2Punkte,xy: %ld, %ld", px, py);
  Value("2Punkte,Wink: %4.7f", Prm(P::WTAST));
  // 13, 14, 15
  if (secondFromDevice) px += offX, py += offY;
  ShiftZeroToPoint(px, py);
  ParamsModified = 1;
}
