// The touch window's work-offset strip, its side panel's zero-point table and the choice
// between machine and workpiece coordinates. The zero point itself is switched by the
// classic window; this keeps the touch controls in line with it.
#include <QPalette>
#include <QPushButton>

#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/ColorBut.h"
#include "components/SpeedButton.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {

const QColor kBlue(0, 0, 255), kBlack(0, 0, 0), kGray(128, 128, 128), kLime(0, 255, 0);

bool MultipleZeroPoints() { return ParamTable[P::USEMULTIPLE0].value == 1; }

// The caption stays readable on every face: light on black and blue, dark on lime and gray.
void PaintStripButton(TColorBut* button, const QColor& face) {
  button->SetColor(face);
  QPalette p = button->palette();
  p.setColor(QPalette::WindowText, qGray(face.rgb()) < 100 ? Qt::white : Qt::black);
  button->setPalette(p);
}

}  // namespace

void TFNewQuorvex::BindWorkOffsetControls() {
  for (int g = 53; g <= 59; ++g) {
    auto* button = qobject_cast<TColorBut*>(Control(QStringLiteral("cbG%1").arg(g)));
    if (g == 53)
      connect(button, &TColorBut::clicked, this, &TFNewQuorvex::cbG53Click);
    else
      connect(button, &TColorBut::clicked, this, [this, g] { cbGxxClick(g - 54); });
  }
  for (int n = 0; n < 6; ++n)
    connect(qobject_cast<QPushButton*>(Control(QStringLiteral("Button%1").arg(n + 1))), &QPushButton::clicked, this,
            [this, n] { ButtonNClick(n); });
  Image("ImageRelativ")->OnClick = [this](QObject*) { ImageRelativClick(); };
  Image("ImageAbsolut")->OnClick = [this](QObject*) { ImageAbsolutClick(); };
}

void TFNewQuorvex::RefreshPositionLabels() {
  for (int axis = 0; axis < 4; ++axis) UpdatePositionDisplay(axis, DisplayedPosition[axis]);
}

// The images change after the display mode was taken from them: the mode follows at the
// next call, which the classic window's selection makes at once.
void TFNewQuorvex::SelectWorkOffset(uint32_t kind) {
  auto strip = [this](int g) { return qobject_cast<TColorBut*>(Control(QStringLiteral("cbG%1").arg(g))); };
  if (MultipleZeroPoints()) {
    ShowMachineCoords = Image("ImageAbsolut")->isHidden() ? 0 : 1;
    RefreshPositionLabels();
    for (int g = 53; g <= 59; ++g) strip(g)->setEnabled(true);
    if (kind <= 5) {
      if (ZustandOp(REQUEST, 0) == ZsJobLoaded) {
        Image("ImageAbsolut")->hide();
        Image("ImageRelativ")->show();
      }
      for (int g = 53; g <= 59; ++g) PaintStripButton(strip(g), g == 54 + static_cast<int>(kind) ? kBlue : kBlack);
    } else if (kind == 6) {
      Image("ImageAbsolut")->show();
      Image("ImageRelativ")->hide();
      for (int g = 53; g <= 59; ++g) PaintStripButton(strip(g), g == 53 ? kBlue : kBlack);
    }
    return;
  }
  if (!Image("ImageAbsolut")->isHidden()) {
    ShowMachineCoords = 1;
    PaintStripButton(strip(54), kLime);
  } else {
    ShowMachineCoords = 0;
  }
  RefreshPositionLabels();
  for (int g : {53, 55, 56, 57, 58, 59}) {
    strip(g)->setEnabled(false);
    PaintStripButton(strip(g), kGray);
  }
}

void TFNewQuorvex::ApplyWorkOffset(uint32_t kind) {
  if (MultipleZeroPoints() && kind <= 6 && Quorvex) Quorvex->SelectWorkOffset(static_cast<int32_t>(kind));
}

void TFNewQuorvex::ShowWorkOffsetButtons(bool show) {
  for (int g = 53; g <= 59; ++g) Control(QStringLiteral("cbG%1").arg(g))->setVisible(show);
}

void TFNewQuorvex::cbGxxClick(int n) {
  SelectWorkOffset(static_cast<uint32_t>(n));
  ApplyWorkOffset(static_cast<uint32_t>(n));
  sbGXX->SetCaption(WorkOffsetCaption(n));
}

void TFNewQuorvex::cbG53Click() {
  if (MultipleZeroPoints()) {
    SelectWorkOffset(6);
    ApplyWorkOffset(6);
    sbGXX->SetCaption(WorkOffsetCaption(6));
    return;
  }
  // With one zero point the button switches between machine and workpiece coordinates.
  auto* g53 = qobject_cast<TColorBut*>(Control("cbG53"));
  if (g53->Color() == kBlue) {
    ShowMachineCoords = 1;
    Image("ImageAbsolut")->show();
    Image("ImageRelativ")->hide();
    PaintStripButton(g53, kLime);
  } else {
    ShowMachineCoords = 0;
    PaintStripButton(g53, kBlue);
    Image("ImageAbsolut")->hide();
    Image("ImageRelativ")->show();
  }
  RefreshPositionLabels();
}

void TFNewQuorvex::ButtonNClick(int n) {
  ActiveWorkOffset = n;
  cbGxxClick(n);
  Control("gbNullpunktEinstellung")->hide();
  for (const char* name : {"sbHandrad", "sbKantentaster", "sbSoftstick", "sbGezieltFahren", "sbManuell"})
    Control(name)->setEnabled(true);
}

void TFNewQuorvex::ImageRelativClick() {
  Image("ImageRelativ")->hide();
  Image("ImageAbsolut")->show();
  ShowMachineCoords = 1;
  RefreshPositionLabels();
}

void TFNewQuorvex::ImageAbsolutClick() {
  Image("ImageRelativ")->show();
  Image("ImageAbsolut")->hide();
  ShowMachineCoords = 0;
  RefreshPositionLabels();
}
