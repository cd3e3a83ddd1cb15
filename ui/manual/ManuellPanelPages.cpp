// The manual dialog's page contents that its life cycle sets: the jog buttons, the
// targeted-move coordinate choice, the edge-finder and probe-plate fields and the softstick
// pads.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "components/Image.h"
#include "components/MillimetreFields.h"
#include "components/SoftstickPad.h"
#include "components/VarEdit.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"

namespace {

// A jog button: axis 0..3 with its sign, or a diagonal (axis -1, direction 0 X+Y+,
// 1 X-Y+, 2 X-Y-, 3 X+Y-). Pressed it jogs, released it stops.
struct JogButton {
  QPushButton* TManuellPanel::*button;
  const char *name, *glyph;
  int x, y;
  int32_t axis, plus, fast;
};

constexpr int kJogSize = 38;

// The XY cross on a grid of five columns and rows (the centre stays free), Z beside it.
constexpr int kCol[5] = {30, 72, 114, 156, 198};
constexpr int kRow[5] = {40, 82, 124, 166, 208};
constexpr int kZColumn = 292;

const JogButton kJogButtons[] = {
    {&TManuellPanel::BtnXMinusFast, "BtnXMinusFast", "⇐", kCol[0], kRow[2], 0, 0, 1},
    {&TManuellPanel::BtnXMinusSlow, "BtnXMinusSlow", "←", kCol[1], kRow[2], 0, 0, 0},
    {&TManuellPanel::BtnXPlusSlow, "BtnXPlusSlow", "→", kCol[3], kRow[2], 0, 1, 0},
    {&TManuellPanel::BtnXPlusFast, "BtnXPlusFast", "⇒", kCol[4], kRow[2], 0, 1, 1},
    {&TManuellPanel::BtnYPlusFast, "BtnYPlusFast", "⇑", kCol[2], kRow[0], 1, 1, 1},
    {&TManuellPanel::BtnYPlusSlow, "BtnYPlusSlow", "↑", kCol[2], kRow[1], 1, 1, 0},
    {&TManuellPanel::BtnYMinusSlow, "BtnYMinusSlow", "↓", kCol[2], kRow[3], 1, 0, 0},
    {&TManuellPanel::BtnYMinusFast, "BtnYMinusFast", "⇓", kCol[2], kRow[4], 1, 0, 1},
    // Without ZAXDIS negative Z is up: the Z- buttons lie on top.
    {&TManuellPanel::BtnZMinusFast, "BtnZMinusFast", "⇑", kZColumn, kRow[0], 2, 0, 1},
    {&TManuellPanel::BtnZMinusSlow, "BtnZMinusSlow", "↑", kZColumn, kRow[1], 2, 0, 0},
    {&TManuellPanel::BtnZPlusSlow, "BtnZPlusSlow", "↓", kZColumn, kRow[3], 2, 1, 0},
    {&TManuellPanel::BtnZPlusFast, "BtnZPlusFast", "⇓", kZColumn, kRow[4], 2, 1, 1},
    {&TManuellPanel::BtnXPYPSlow, "BtnXPYPSlow", "↗", kCol[3], kRow[1], -1, 0, 0},
    {&TManuellPanel::BtnXPYPFast, "BtnXPYPFast", "⇗", kCol[4], kRow[0], -1, 0, 1},
    {&TManuellPanel::BtnXMYPSlow, "BtnXMYPSlow", "↖", kCol[1], kRow[1], -1, 1, 0},
    {&TManuellPanel::BtnXMYPFast, "BtnXMYPFast", "⇖", kCol[0], kRow[0], -1, 1, 1},
    {&TManuellPanel::BtnXMYMSlow, "BtnXMYMSlow", "↙", kCol[1], kRow[3], -1, 2, 0},
    {&TManuellPanel::BtnXMYMFast, "BtnXMYMFast", "⇙", kCol[0], kRow[4], -1, 2, 1},
    {&TManuellPanel::BtnXPYMSlow, "BtnXPYMSlow", "↘", kCol[3], kRow[3], -1, 3, 0},
    {&TManuellPanel::BtnXPYMFast, "BtnXPYMFast", "⇘", kCol[4], kRow[4], -1, 3, 1},
};

// The fourth axis's row, in its own panel.
const JogButton kFourthAxisButtons[] = {
    {&TManuellPanel::Btn4MinusFast, "Btn4MinusFast", "⇐", 30, 6, 3, 0, 1},
    {&TManuellPanel::Btn4MinusSlow, "Btn4MinusSlow", "←", 72, 6, 3, 0, 0},
    {&TManuellPanel::Btn4PlusSlow, "Btn4PlusSlow", "→", 150, 6, 3, 1, 0},
    {&TManuellPanel::Btn4PlusFast, "Btn4PlusFast", "⇒", 192, 6, 3, 1, 1},
};

void Jog(const JogButton& b) {
  if (b.axis < 0) JogDiagonal(b.plus, b.fast);
  else if (b.fast) JogFast(b.axis, b.plus);
  else JogSlow(b.axis, b.plus);
}

}  // namespace

void TManuellPanel::BuildJogButtons() {
  Panel2 = Make<QWidget>(FahrPanel, "Panel2", 0, 262, 280, 52);
  auto make = [this](const JogButton& b, QWidget* parent) {
    QPushButton* button = Button(parent, b.name, b.glyph, b.x, b.y, kJogSize, kJogSize);
    button->setFocusPolicy(Qt::NoFocus);
    this->*b.button = button;
    connect(button, &QPushButton::pressed, this, [&b] { Jog(b); });
    connect(button, &QPushButton::released, this, [] { StopMan(); });
  };
  for (const JogButton& b : kJogButtons) make(b, FahrPanel);
  for (const JogButton& b : kFourthAxisButtons) make(b, Panel2);
  Label1->setGeometry(6, kRow[2] + 8, 24, 22);
  Label2->setGeometry(kCol[4] + 42, kRow[2] + 8, 24, 22);
  Label3->setGeometry(kCol[3] + 8, kRow[0] + 8, 24, 22);
  Label4->setGeometry(kCol[3] + 8, kRow[4] + 8, 24, 22);
  Label5->setGeometry(kZColumn + 10, kRow[0] - 26, 24, 22);
  Label6->setGeometry(kZColumn + 10, kRow[4] + 40, 24, 22);
  lManuellAchsbezeichnungMinusAchse4->setParent(Panel2);
  lManuellAchsbezeichnungMinusAchse4->setGeometry(4, 14, 24, 22);
  lManuellAchsbezeichnungPlusAchse4->setParent(Panel2);
  lManuellAchsbezeichnungPlusAchse4->setGeometry(236, 14, 30, 22);
}

std::vector<QWidget*> TManuellPanel::JogButtons() const {
  std::vector<QWidget*> all;
  for (const JogButton& b : kJogButtons) all.push_back(this->*b.button);
  for (const JogButton& b : kFourthAxisButtons) all.push_back(this->*b.button);
  return all;
}

std::vector<QWidget*> TManuellPanel::FourthAxisJogButtons() const {
  return {Btn4MinusSlow, Btn4MinusFast, Btn4PlusSlow, Btn4PlusFast};
}

std::vector<QWidget*> TManuellPanel::ZJogButtons() const {
  return {BtnZMinusSlow, BtnZMinusFast, BtnZPlusSlow, BtnZPlusFast};
}

std::vector<QWidget*> TManuellPanel::DiagonalJogButtons() const {
  return {BtnXPYPSlow, BtnXPYPFast, BtnXMYPSlow, BtnXMYPFast, BtnXMYMSlow, BtnXMYMFast, BtnXPYMSlow, BtnXPYMFast};
}

void TManuellPanel::BuildPageFields() {
  // Targeted move: the coordinates the fields mean.
  const struct {
    QRadioButton** radio;
    const char *name, *text;
    int y;
  } radios[] = {{&RadioButton4, "RadioButton4", "Maschinenkoordinaten", 210},
                {&RadioButton5, "RadioButton5", "Werkstückkoordinaten", 234},
                {&RadioButton6, "RadioButton6", "Relativ", 258}};
  for (const auto& r : radios) {
    *r.radio = Make<QRadioButton>(GezFahrPanel, r.name, 10, r.y, 200, 22);
    (*r.radio)->setText(QString::fromUtf8(r.text));
  }
  // Edge finder: probe diameter and speed; probe plate: its diameter and the angle.
  const struct {
    TVarEdit** field;
    QWidget* page;
    const char* name;
    int y;
  } fields[] = {{&VETastDia, KantenPanel, "VETastDia", 20},
                {&VETastGes, KantenPanel, "VETastGes", 54},
                {&vAbtastPlatteDia, pAbtastPplatte, "vAbtastPlatteDia", 20},
                {&vWinkel, pAbtastPplatte, "vWinkel", 88}};
  for (const auto& f : fields) {
    *f.field = NewMillimetreField(f.page, QString::fromLatin1(f.name));
    (*f.field)->setGeometry(70, f.y, 90, 24);
  }
  cbMitWinkel = Make<QCheckBox>(pAbtastPplatte, "cbMitWinkel", 10, 58, 200, 22);
  cbMitWinkel->setText("Mit Winkel");
  connect(cbMitWinkel, &QCheckBox::toggled, this, [this](bool on) {
    // The angle field takes no change while the first showing is still being prepared.
    if (!FirstShowPending) vWinkel->setEnabled(on);
  });
  cbSetVideoParameter = Make<QCheckBox>(this, "cbSetVideoParameter", 615, 270, 40, 22);
  // The softstick: the XY pad, the Z bar and the fourth-axis bar, with their axis labels.
  Image1 = Make<TImage>(SoftstickPanel, "Image1", 10, 10, 220, 220);
  Image2 = Make<TImage>(SoftstickPanel, "Image2", 250, 10, 80, 220);
  Image3 = Make<TImage>(SoftstickPanel, "Image3", 10, 250, 220, 60);
  Label30 = Caption(SoftstickPanel, "Label30", "X", 112, 232, 20);
  Label31 = Caption(SoftstickPanel, "Label31", "Y", 232, 110, 20);
}

void TManuellPanel::DrawSoftstickPads() {
  const QColor background = palette().color(QPalette::Window);
  SoftstickKnob = DrawSoftstickPad(Image1, SoftstickPadShape::Round, SoftstickKnobRadius, background);
  DrawSoftstickPad(Image2, SoftstickPadShape::Upright, SoftstickKnobRadius, background);
  if (FourthAxisOn) DrawSoftstickPad(Image3, SoftstickPadShape::Across, SoftstickKnobRadius, background);
}

QCheckBox* TManuellPanel::MainPilotLaserBox() const {
  return Quorvex ? Quorvex->findChild<QCheckBox*>(QStringLiteral("cbUsePilotLaser")) : nullptr;
}

bool TManuellPanel::SpindleOutputAssigned() const { return PagesDlg && PagesDlg->SpindleOutputAssigned; }
bool TManuellPanel::CoolantOutputAssigned() const { return PagesDlg && PagesDlg->CoolantOutputAssigned; }
