// The manual dialog's page contents that its life cycle sets: the jog buttons, the
// targeted-move coordinate choice, the edge-finder and probe-plate fields and the softstick
// pads.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "components/Image.h"
#include "components/MillimetreFields.h"
#include "components/Softstick.h"
#include "components/VclEvents.h"
#include "components/VarEdit.h"
#include "manual/ManualMove.h"
#include "manual/SoftstickSpeed.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/JogButtonRequest.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"

namespace {

// A jog button at its place on its panel: the XY block on a grid of five rows and columns
// (fast buttons on the inner ring, slow ones outside, the centre free), the Z column, the
// fourth-axis row.
struct JogButton {
  // A pointer to the panel's member, so one table both stores each built button and lets
  // JogButtonDirection match it.
  QPushButton* TManuellPanel::*button;
  const char *name, *glyph;
  // Grid cells, multiplied by kJogPitch into pixels.
  int column, row;
  JogButtonKind direction;
  bool fast;
};

// With a 41-pixel pitch and 34-pixel buttons, neighbours are 7 pixels apart, and a five-cell side
// spans 4 * 41 + 34 = 198 pixels.
constexpr int kJogSize = 34;
constexpr int kJogPitch = 41;
using D = JogButtonKind;

// Sixteen buttons; cell (2, 2) is left empty.
const JogButton kXYButtons[] = {
    {&TManuellPanel::BtnXMYPSlow, "BtnXMYPSlow", "↖", 0, 0, D::XMYP, false},
    {&TManuellPanel::BtnYPlusSlow, "BtnYPlusSlow", "↑", 2, 0, D::YPlus, false},
    {&TManuellPanel::BtnXPYPSlow, "BtnXPYPSlow", "↗", 4, 0, D::XPYP, false},
    {&TManuellPanel::BtnXMYPFast, "BtnXMYPFast", "⇖", 1, 1, D::XMYP, true},
    {&TManuellPanel::BtnYPlusFast, "BtnYPlusFast", "⇑", 2, 1, D::YPlus, true},
    {&TManuellPanel::BtnXPYPFast, "BtnXPYPFast", "⇗", 3, 1, D::XPYP, true},
    {&TManuellPanel::BtnXMinusSlow, "BtnXMinusSlow", "←", 0, 2, D::XMinus, false},
    {&TManuellPanel::BtnXMinusFast, "BtnXMinusFast", "⇐", 1, 2, D::XMinus, true},
    {&TManuellPanel::BtnXPlusFast, "BtnXPlusFast", "⇒", 3, 2, D::XPlus, true},
    {&TManuellPanel::BtnXPlusSlow, "BtnXPlusSlow", "→", 4, 2, D::XPlus, false},
    {&TManuellPanel::BtnXMYMFast, "BtnXMYMFast", "⇙", 1, 3, D::XMYM, true},
    {&TManuellPanel::BtnYMinusFast, "BtnYMinusFast", "⇓", 2, 3, D::YMinus, true},
    {&TManuellPanel::BtnXPYMFast, "BtnXPYMFast", "⇘", 3, 3, D::XPYM, true},
    {&TManuellPanel::BtnXMYMSlow, "BtnXMYMSlow", "↙", 0, 4, D::XMYM, false},
    {&TManuellPanel::BtnYMinusSlow, "BtnYMinusSlow", "↓", 2, 4, D::YMinus, false},
    {&TManuellPanel::BtnXPYMSlow, "BtnXPYMSlow", "↘", 4, 4, D::XPYM, false},
};

// Without ZAXDIS negative Z is up: the Z- buttons lie on top.
const JogButton kZButtons[] = {
    {&TManuellPanel::BtnZMinusSlow, "BtnZMinusSlow", "↑", 0, 0, D::ZMinus, false},
    {&TManuellPanel::BtnZMinusFast, "BtnZMinusFast", "⇑", 0, 1, D::ZMinus, true},
    {&TManuellPanel::BtnZPlusFast, "BtnZPlusFast", "⇓", 0, 3, D::ZPlus, true},
    {&TManuellPanel::BtnZPlusSlow, "BtnZPlusSlow", "↓", 0, 4, D::ZPlus, false},
};

// Columns 0, 1, 3 and 4 leave the middle cell of the row empty, as in the Z column.
const JogButton kFourthAxisButtons[] = {
    {&TManuellPanel::Btn4MinusSlow, "Btn4MinusSlow", "←", 0, 0, D::FourMinus, false},
    {&TManuellPanel::Btn4MinusFast, "Btn4MinusFast", "⇐", 1, 0, D::FourMinus, true},
    {&TManuellPanel::Btn4PlusFast, "Btn4PlusFast", "⇒", 3, 0, D::FourPlus, true},
    {&TManuellPanel::Btn4PlusSlow, "Btn4PlusSlow", "→", 4, 0, D::FourPlus, false},
};

// Visits XY, then Z, then fourth axis, so JogButtons returns its 24 buttons in that order.
template <typename F>
void ForEachJogButton(F f) {
  for (const JogButton& b : kXYButtons) f(b);
  for (const JogButton& b : kZButtons) f(b);
  for (const JogButton& b : kFourthAxisButtons) f(b);
}

}  // namespace

// Returns the first table entry whose member equals the button. When none matches, it returns
// false and leaves direction and fast untouched.
bool TManuellPanel::JogButtonDirection(const QObject* button, JogButtonKind& direction, bool& fast) const {
  bool found = false;
  ForEachJogButton([&](const JogButton& b) {
    if (found || this->*b.button != button) return;
    direction = b.direction;
    fast = b.fast;
    found = true;
  });
  return found;
}

void TManuellPanel::BuildJogButtons() {
  // A 198x198 XY block, a 34x198 Z column at x 270, and a fourth-axis row 268 pixels wide.
  Panel4 = Make<QWidget>(FahrPanel, "Panel4", 24, 30, 4 * kJogPitch + kJogSize, 4 * kJogPitch + kJogSize);
  Panel3 = Make<QWidget>(FahrPanel, "Panel3", 270, 30, kJogSize, 4 * kJogPitch + kJogSize);
  Panel2 = Make<QWidget>(FahrPanel, "Panel2", 24, 262, 4 * kJogPitch + kJogSize + 70, 46);
  const auto make = [this](const JogButton& b, QWidget* parent, int left) {
    QPushButton* button = Button(parent, b.name, b.glyph, left + b.column * kJogPitch, b.row * kJogPitch, kJogSize,
                                 kJogSize);
    this->*b.button = button;
    WireJogButton(button);
  };
  for (const JogButton& b : kXYButtons) make(b, Panel4, 0);
  for (const JogButton& b : kZButtons) make(b, Panel3, 0);
  // The 35-pixel offset leaves room for the minus label at x 4. The plus label sits at 35 + 198 +
  // 4 = 237.
  for (const JogButton& b : kFourthAxisButtons) make(b, Panel2, 35);
  const QPoint xy = Panel4->pos();
  // The X labels sit beside the middle row, 2 * 41 + 6 = 88 pixels below the block's top edge. The
  // Y and Z labels sit 24 pixels above or directly below their block.
  Label1->setGeometry(xy.x() - 22, xy.y() + 2 * kJogPitch + 6, 22, 22);
  Label2->setGeometry(xy.x() + Panel4->width() + 2, xy.y() + 2 * kJogPitch + 6, 24, 22);
  Label3->setGeometry(xy.x() + 2 * kJogPitch + 8, xy.y() - 24, 24, 22);
  Label4->setGeometry(xy.x() + 2 * kJogPitch + 8, xy.y() + Panel4->height(), 24, 22);
  Label5->setGeometry(Panel3->x() + 6, Panel3->y() - 24, 24, 22);
  Label6->setGeometry(Panel3->x() + 6, Panel3->y() + Panel3->height(), 24, 22);
  lManuellAchsbezeichnungMinusAchse4->setParent(Panel2);
  lManuellAchsbezeichnungMinusAchse4->setGeometry(4, 8, 30, 22);
  lManuellAchsbezeichnungPlusAchse4->setParent(Panel2);
  lManuellAchsbezeichnungPlusAchse4->setGeometry(35 + 4 * kJogPitch + kJogSize + 4, 8, 30, 22);
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, lManuellAchsbezeichnungMinusAchse4,
                        lManuellAchsbezeichnungPlusAchse4})
    WireJogLabel(label);
  // The jog page itself is wired as well as its labels.
  WireJogLabel(FahrPanel);
}

std::vector<QWidget*> TManuellPanel::JogButtons() const {
  std::vector<QWidget*> all;
  ForEachJogButton([&](const JogButton& b) { all.push_back(this->*b.button); });
  return all;
}

// Four buttons; the Z and diagonal lists below hold four and eight.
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
  // The three radio buttons are stacked 24 pixels apart at x 10.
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
  // Each field is built on its own page at x 70 with a 90x24 size; FormCreate fills in their
  // starting values.
  for (const auto& f : fields) {
    *f.field = NewMillimetreField(f.page, QString::fromLatin1(f.name));
    (*f.field)->setGeometry(70, f.y, 90, 24);
  }
  cbMitWinkel = Make<QCheckBox>(pAbtastPplatte, "cbMitWinkel", 10, 58, 200, 22);
  cbMitWinkel->setText("Mit Winkel");
  // Created on the dialog itself; FormCreate hides it.
  cbSetVideoParameter = Make<QCheckBox>(this, "cbSetVideoParameter", 615, 270, 40, 22);
  // The softstick: the XY pad, the Z bar and the fourth-axis bar, the axis locks and the
  // speed levels.
  Image1 = Make<TImage>(SoftstickPanel, "Image1", 10, 10, 220, 220);
  Image2 = Make<TImage>(SoftstickPanel, "Image2", 250, 10, 80, 220);
  Image3 = Make<TImage>(SoftstickPanel, "Image3", 10, 250, 220, 60);
  Label30 = Caption(SoftstickPanel, "Label30", "X", 112, 232, 20);
  Label31 = Caption(SoftstickPanel, "Label31", "Y", 232, 110, 20);
  Label32 = Caption(SoftstickPanel, "Label32", "lock", 232, 232, 30);
  // The X and Y labels pass the same two holds to ToggleHold in opposite order; the lock label
  // releases both.
  VclEvents::OnClick(static_cast<QWidget*>(Label30), [this](QObject*) { Label30Click(); });
  VclEvents::OnClick(static_cast<QWidget*>(Label31), [this](QObject*) { Label31Click(); });
  VclEvents::OnClick(static_cast<QWidget*>(Label32), [this](QObject*) { Label32Click(); });
  Panel9 = Make<QWidget>(SoftstickPanel, "Panel9", 262, 240, 82, 76);
  const struct {
    QRadioButton** radio;
    const char *name, *text;
    void (TManuellPanel::*click)();
  } levels[] = {{&RadioButton1, "RadioButton1", "langsam", &TManuellPanel::RadioButton1Click},
                {&RadioButton2, "RadioButton2", "mittel", &TManuellPanel::RadioButton2Click},
                {&RadioButton3, "RadioButton3", "schnell", &TManuellPanel::RadioButton3Click}};
  for (int i = 0; i < 3; ++i) {
    QRadioButton*& r = *levels[i].radio;
    r = Make<QRadioButton>(Panel9, levels[i].name, 2, 2 + 24 * i, 78, 22);
    r->setText(QString::fromLatin1(levels[i].text));
    // Each lambda captures its own member-function pointer, so every radio calls its own handler.
    VclEvents::OnClick(r, [this, click = levels[i].click](QObject*) { (this->*click)(); });
  }
  // The level, the holds and the fourth-axis flag are read through lambdas at each call, so later
  // changes to those globals take effect without rebuilding the set.
  TSoftstick::MakeSet(Softsticks, Image1, Image2, Image3,
                      {[](QWidget* picture, const QPixmap& p) { static_cast<TImage*>(picture)->SetPicture(p); },
                       [](int32_t axis, int32_t deflection, int32_t level) { SetSoftstickSpeed(axis, deflection, level); },
                       [] { return SoftstickLevel; }, [] { return SoftstickHoldX != 0; },
                       [] { return SoftstickHoldY != 0; }, [] { return FourthAxisOn != 0; }});
}

// Image3 stays unpainted without a fourth axis.
void TManuellPanel::DrawSoftstickPads() {
  // Pads are painted over the dialog's window colour.
  const QColor background = palette().color(QPalette::Window);
  for (int i = 0; i < 3; ++i)
    if (i < 2 || FourthAxisOn) Softsticks[i]->Draw(SoftstickKnobRadius, background);
}

void TManuellPanel::Label30Click() { TSoftstick::ToggleHold(SoftstickHoldY, Label31, 'Y', SoftstickHoldX, Label30, 'X'); }
void TManuellPanel::Label31Click() { TSoftstick::ToggleHold(SoftstickHoldX, Label30, 'X', SoftstickHoldY, Label31, 'Y'); }
void TManuellPanel::Label32Click() { TSoftstick::ReleaseHolds(SoftstickHoldX, SoftstickHoldY, Label30, Label31); }

// Looked up by name on every call. It is null without a main window or without such a box, and the
// callers check for that.
QCheckBox* TManuellPanel::MainPilotLaserBox() const {
  return Quorvex ? Quorvex->findChild<QCheckBox*>(QStringLiteral("cbUsePilotLaser")) : nullptr;
}

