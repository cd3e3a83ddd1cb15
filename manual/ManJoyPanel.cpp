// The joystick dialog: its controls, the layout per device, the positions, the axis buttons,
// the stop and end buttons and the timer of its one modal display.
#include "manual/ManJoyPanel.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickJog.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/manual/DialogControls.h"

// Set by the constructor. The destructor clears it only while it still points to that dialog.
TManJoyPanel* ManJoyPanel = nullptr;

namespace {

// Point sizes of a free and a blocked axis button. ToggleJoyAxis switches between them, so the
// font is the only sign of the block.
constexpr int kFreeFont = 16, kBlockedFont = 6;

void SetPointSize(QWidget* w, int points, bool bold = false) {
  QFont f = w->font();
  f.setPointSize(points);
  f.setBold(bold);
  w->setFont(f);
}

// Converts millimetres to the display unit and prints three decimals in a field of six, so 12.5 mm
// shows as "12.500".
QString PositionText(double millimetres) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f", LengthToDisplayUnit(millimetres));
  return QString::fromLatin1(text);
}

// The fourth axis's letter by X4PROG; this dialog knows no letter beyond C.
QString FourthAxisName() {
  static const char kLetters[] = "UVWABC";
  // An X4PROG value from 0 to 5 picks a letter; any other value falls back to U.
  const int32_t n = ParamTable[P::X4PROG].value;
  return QString(QChar(n >= 0 && n <= 5 ? kLetters[n] : 'U'));
}

// A puck on a stand: the sign that a 3D mouse is ready.
QPixmap SpaceMousePicture(QSize size) {
  // The pixmap starts transparent and is drawn fresh for whatever size the image asks for.
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(70, 70, 80));
  p.drawRoundedRect(QRectF(w * 0.1, h * 0.62, w * 0.8, h * 0.28), 6, 6);
  p.setBrush(QColor(40, 120, 210));
  p.drawEllipse(QRectF(w * 0.25, h * 0.12, w * 0.5, h * 0.55));
  return pm;
}

}  // namespace

// The controls must exist before FormCreate, which moves the window, may set up the 3D mouse,
// focuses BitBtn1 and starts the timer.
TManJoyPanel::TManJoyPanel(QWidget* parent) : QDialog(parent) {
  setObjectName("ManJoyPanel");
  setProperty("Tag", 50011);
  setWindowTitle(QStringLiteral("Manuell Fahren (Joystick)"));
  BuildControls();
  ManJoyPanel = this;
  FormCreate();
}

TManJoyPanel::~TManJoyPanel() {
  // FormDestroy saves the window position and closes the 3D-mouse connection before the global
  // pointer is cleared.
  FormDestroy();
  if (ManJoyPanel == this) ManJoyPanel = nullptr;
}

void TManJoyPanel::BuildControls() {
  resize(464, 331);
  Label1 = Make<QLabel>(this, "Label1", 8, 6, 448, 44);
  Label1->setAlignment(Qt::AlignCenter);
  SetPointSize(Label1, 24, true);

  // Both coordinate group boxes share one layout and differ only in name, title, tag, x offset and
  // their labels.
  struct Group {
    QGroupBox** box;
    const char *name, *title;
    int tag, x;
    QLabel **pos[4], **fourth;
    const char* names[4];
    const char* fourthName;
  };
  const Group groups[2] = {
      {&Maschinenkoordinaten, "Maschinenkoordinaten", "Maschinenkoordinaten", 60004, 8, {&AbsPosX, &AbsPosY, &AbsPosZ, &AbsPos4}, &Label2,
       {"AbsPosX", "AbsPosY", "AbsPosZ", "AbsPos4"}, "Label2"},
      {&Werkstueckkoordinaten, "Werkstueckkoordinaten", "Werkstückkoordinaten", 60005, 236, {&RelPosX, &RelPosY, &RelPosZ, &RelPos4}, &Label3,
       {"RelPosX", "RelPosY", "RelPosZ", "RelPos4"}, "Label3"}};
  for (const Group& g : groups) {
    *g.box = Make<QGroupBox>(this, g.name, g.x, 54, 220, 128);
    (*g.box)->setProperty("Tag", g.tag);
    (*g.box)->setTitle(QString::fromUtf8(g.title));
    static const char* const kLetters[3] = {"X", "Y", "Z"};
    for (int a = 0; a < 4; ++a) {
      // The rows are 25 pixels apart starting at 22, so the four rows sit at 22, 47, 72 and 97.
      // The fourth row's caption is made after the loop, under a name, so it can be renamed or
      // hidden.
      const int y = 22 + a * 25;
      if (a < 3) Caption(*g.box, "", kLetters[a], 12, y);
      *g.pos[a] = Make<QLabel>(*g.box, g.names[a], 40, y, 160, 22);
      (*g.pos[a])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      SetPointSize(*g.pos[a], 12);
    }
    *g.fourth = Caption(*g.box, g.fourthName, "4", 12, 22 + 3 * 25);
  }

  QPushButton** axisButtons[4] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4};
  QProgressBar** bars[4] = {&PBX, &PBY, &PBZ, &PB4};
  static const char* const kButtonNames[4] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"};
  static const char* const kButtonTexts[4] = {"X", "Y", "Z", "4"};
  static const char* const kBarNames[4] = {"PBX", "PBY", "PBZ", "PB4"};
  for (int a = 0; a < 4; ++a) {
    *axisButtons[a] = Button(this, kButtonNames[a], kButtonTexts[a], 8 + a * 56, 192, 50, 40);
    SetPointSize(*axisButtons[a], kFreeFont);
    QPushButton* b = *axisButtons[a];
    // One handler serves all four buttons; the lambda passes its button in as the sender.
    connect(b, &QPushButton::clicked, this, [this, b] { BitBtn1Click(b); });
    *bars[a] = Make<QProgressBar>(this, kBarNames[a], 8 + a * 56, 238, 50, 14);
    (*bars[a])->setTextVisible(false);
  }
  Image1 = Make<TImage>(this, "Image1", 240, 190, 64, 64);
  Image1->SetPicturePainter(SpaceMousePicture);
  // Hidden until SetUpSpaceMouse has opened a device.
  Image1->hide();

  stopbtn = Button(this, "stopbtn", "Stop", 236, 276, 104, 44);
  stopbtn->setProperty("Tag", 30001);
  endebtn = Button(this, "endebtn", "Ende", 352, 276, 104, 44);
  endebtn->setProperty("Tag", 30004);
  connect(stopbtn, &QPushButton::clicked, this, [this] { stopbtnClick(); });
  connect(endebtn, &QPushButton::clicked, this, [this] { endebtnClick(); });

  ManjoyTimer = new QTimer(this);
  ManjoyTimer->setObjectName("ManjoyTimer");
  // A one-second interval; each timeout calls ShowJoystickDialog.
  ManjoyTimer->setInterval(1000);
  connect(ManjoyTimer, &QTimer::timeout, this, [this] { ManjoyTimerTimer(); });
}

void TManJoyPanel::FormCreate() {
  int32_t left = 0, top = 0;
  // Left and top are applied separately and only when their read succeeds; otherwise the other
  // coordinate stays as it is.
  if (RegReadValue(RegValueId::ManualJoyLeft, &left, nullptr, nullptr, 0)) move(left, y());
  if (RegReadValue(RegValueId::ManualJoyTop, &top, nullptr, nullptr, 0)) move(x(), top);
  // JSTCK 4 selects the 3D mouse, and its connection is set up while the dialog is created.
  if (ParamTable[P::JSTCK].value == 4) SetUpSpaceMouse();
  BitBtn1->setFocus();
  ShowTextIdHints(this);
  ManjoyTimer->start();
}

void TManJoyPanel::FormDestroy() {
  RegWriteValue(RegValueId::ManualJoyLeft, x(), x(), nullptr);
  RegWriteValue(RegValueId::ManualJoyTop, y(), y(), nullptr);
  CloseSpaceMouse();
}

void TManJoyPanel::FormShow() {
  LoadTexte(this);
  ShowTextIdHints(this);
}

void TManJoyPanel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TManJoyPanel::keyPressEvent(QKeyEvent* event) {
  // Escape takes the same path as the Ende button.
  if (event->key() == Qt::Key_Escape) {
    endebtnClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TManJoyPanel::ShowDeviceLayout() {
  // 3D-mouse layout: title text 6/130, and a fourth axis that is either named by X4PROG or has its
  // labels hidden and its button and bar disabled.
  if (ParamTable[P::JSTCK].value == 4) {
    Label1->setText(QString::fromStdString(GetText(6, 130)));
    if (FourthAxisOn) {
      for (QLabel* l : {Label2, Label3}) l->setText(FourthAxisName());
      BitBtn4->setText(FourthAxisName());
    } else {
      for (QWidget* w : {Label2, Label3, AbsPos4, RelPos4}) w->hide();
      BitBtn4->setEnabled(false);
      PB4->setEnabled(false);
    }
    for (int32_t a = 0; a < 4; ++a) ShowJoyPosition(a);
    return;
  }
  // Joystick layout: the title is text 38 plus StickFunction (function 2 shows text 40), and the
  // axis buttons, bars and fourth-axis labels are hidden.
  Label1->setText(QString::fromStdString(GetText(6, 38 + StickJog.StickFunction)));
  for (QWidget* w : {Label2, Label3, AbsPos4, RelPos4}) w->hide();
  for (int32_t a = 0; a < 4; ++a) {
    AxisButton(a)->hide();
    AxisBar(a)->hide();
  }
  for (int32_t a = 0; a < 3; ++a) ShowJoyPosition(a);
}

void TManJoyPanel::ShowJoyPosition(int32_t axis) {
  // Out-of-range axes are ignored, and so is axis 3 while the fourth axis is off.
  if (axis < 0 || axis > 3 || (axis == 3 && !FourthAxisOn)) return;
  static const int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};
  QLabel* const machine[4] = {AbsPosX, AbsPosY, AbsPosZ, AbsPos4};
  QLabel* const work[4] = {RelPosX, RelPosY, RelPosZ, RelPos4};
  // Positions are thousandths of a millimetre. The workpiece value subtracts the axis's zero
  // parameter: 15000 with a zero of 5000 gives 15 mm and 10 mm before unit conversion.
  const int64_t position = MachinePosition[axis];
  machine[axis]->setText(PositionText(position * 0.001));
  work[axis]->setText(PositionText((position - ParamTable[kZero[axis]].value) * 0.001));
  // repaint paints the labels at once instead of waiting for the event loop.
  machine[axis]->repaint();
  work[axis]->repaint();
}

QPushButton* TManJoyPanel::AxisButton(int32_t axis) const {
  QPushButton* const b[4] = {BitBtn1, BitBtn2, BitBtn3, BitBtn4};
  // Masking keeps the index within 0..3, so axis 5 maps to button 2.
  return b[axis & 3];
}

QProgressBar* TManJoyPanel::AxisBar(int32_t axis) const {
  QProgressBar* const b[4] = {PBX, PBY, PBZ, PB4};
  return b[axis & 3];
}

void TManJoyPanel::ToggleJoyAxis(int32_t axis) {
  if (axis < 0 || axis > 3) return;
  uint8_t& blocked = StickJog.AxisBlocked[axis];
  // The flag flips between 0 and 1, and the font follows: 6 points when blocked, 16 when free.
  blocked = blocked ? 0 : 1;
  SetPointSize(AxisButton(axis), blocked ? kBlockedFont : kFreeFont);
}

// A sender that matches no axis button, such as another focused widget passed in by the 3D mouse,
// changes nothing.
void TManJoyPanel::BitBtn1Click(QObject* sender) {
  for (int32_t a = 0; a < 4; ++a)
    if (sender == AxisButton(a)) {
      ToggleJoyAxis(a);
      AxisButton(a)->setFocus();
    }
}

int32_t TManJoyPanel::FocusedAxis() const {
  for (int32_t a = 0; a < 4; ++a)
    if (focusWidget() == AxisButton(a)) return a;
  return -1;
}

// The button only asks for a stop; the jog machine carries it out.
void TManJoyPanel::stopbtnClick() { RequestJoystickStop(); }

// Closes the modal display with the Rejected result.
void TManJoyPanel::endebtnClick() { done(QDialog::Rejected); }

void TManJoyPanel::ManjoyTimerTimer() { ShowJoystickDialog(); }
