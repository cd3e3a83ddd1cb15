// The touch window's graphic-function pictures, view buttons and tool-layer colour buttons:
// each hands its press to the classic window's handler of the same function.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/CursorPosition.h"
#include "components/ClockTimer.h"
#include "components/VclEvents.h"
#include "components/ColorBut.h"
#include "ui/main/Quorvex.h"
#include "ui/main/ToolGroupButton.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"
#include "ui/touch/TouchPreviewInput.h"

namespace {
using Handler = void (TFNewQuorvex::*)();

// Each picture with its highlighted twin (the same name with "Enabled").
const std::pair<const char*, Handler> kGraphicPictures[] = {
    {"vollbtn", &TFNewQuorvex::vollbtnClick},       {"sbOrbit", &TFNewQuorvex::sbOrbitClick},
    {"zoombtn", &TFNewQuorvex::zoombtnClick},       {"cbMove", &TFNewQuorvex::cbMoveClick},
    {"sbDrehenOben", &TFNewQuorvex::sbDrehenObenClick}, {"drehbtn", &TFNewQuorvex::drehbtnClick},
    {"ansichtbtn", &TFNewQuorvex::ansichtbtnClick}, {"sbScale", &TFNewQuorvex::sbScaleClick},
    {"acenterbtn", &TFNewQuorvex::acenterbtnClick}, {"a90btn", &TFNewQuorvex::a90btnClick},
    {"a100btn", &TFNewQuorvex::a100btnClick},       {"movebtn", &TFNewQuorvex::movebtnClick},
    {"aundobtn", &TFNewQuorvex::aundobtnClick},     {"sbGitter", &TFNewQuorvex::sbGitterClick},
    {"sbZAxis", &TFNewQuorvex::sbZAxisClick},       {"sbWinkelSkalierung", &TFNewQuorvex::sbWinkelSkalierungClick},
};

// Each entry's position is its tool number minus one: werk1Click and cbNextWerkzeugGroupClick walk
// k from 1 to 10 and read entry k-1, so "werk3" at index 2 is tool 3 and Quorvex->werk[3]. Both
// loops expect exactly ten entries.
const char* const kToolButtons[] = {"werk1", "werk2", "werk3", "werk4", "werk5", "werk6", "werk7", "werk8", "werk9",
                                    "werk10"};
}  // namespace

// A picture and its "Enabled" twin get the same handler, so a press works whichever of the two the
// hover shows at that moment. Names with no picture are skipped. Each lambda captures its own copy
// of the handler pointer.
void TFNewQuorvex::BindGraphicControls() {
  for (const auto& [base, handler] : kGraphicPictures)
    for (const QString& name : {QString::fromLatin1(base), QString::fromLatin1(base) + "Enabled"})
      if (TTouchImage* picture = Image(name)) picture->OnClick = [this, handler = handler](QObject*) { (this->*handler)(); };
  // The ten tool buttons, werk0 and CBLeerWege all go to werk1Click with the pressed button as
  // sender. werk1Click tells them apart only by comparing that pointer with Control(name).
  for (const char* name : kToolButtons)
    if (auto* b = qobject_cast<TColorBut*>(Control(name))) connect(b, &TColorBut::clicked, this, [this, b] { werk1Click(b); });
  for (const char* name : {"werk0", "CBLeerWege"})
    if (auto* b = qobject_cast<TColorBut*>(Control(name))) connect(b, &TColorBut::clicked, this, [this, b] { werk1Click(b); });
  // The group button has its own handler, which also copies the classic window's new tool captions
  // onto these buttons.
  if (auto* group = qobject_cast<TColorBut*>(Control("cbNextWerkzeugGroup")))
    connect(group, &TColorBut::clicked, this, &TFNewQuorvex::cbNextWerkzeugGroupClick);
  // The two-point bar, the angle box and field.
  bWinkelSkalierungStart = qobject_cast<QPushButton*>(Control("bWinkelSkalierungStart"));
  connect(bWinkelSkalierungStart, &QPushButton::clicked, this, &TFNewQuorvex::bWinkelSkalierungStartClick);
  connect(bWinkelSkalierungAbbrechen, &QPushButton::clicked, this, &TFNewQuorvex::bWinkelSkalierungAbbrechenClick);
  VclEvents::OnClick(qobject_cast<QCheckBox*>(Control("cbMitWinkel")), [this](QObject*) { cbMitWinkelClick(); });
  VclEvents::OnChange(qobject_cast<QLineEdit*>(Control("vWinkel")), [this](QObject*) { vWinkelChange(); });
  // The start pushes the run this long after its first steps.
  TwoPointPause = new TClockTimer(this);
  TwoPointPause->setObjectName("TwoPointPause");
  TwoPointPause->SetInterval(200);
  // Each tick of the 200 ms pause runs TwoPointPauseTimer, which the two-point start relies on to
  // go on with its run.
  TwoPointPause->OnTimer = [this](QObject*) { TwoPointPauseTimer(); };
  InstallPreviewInput(*this);
}

// Stores the current pointer position and sets CursorRestorePending so that position can be
// brought back later. The pointer then moves, on the same y, to 10 pixels inside the right edge of
// pGrafiShow, in screen coordinates. For example, x 100, width 800 and MonitorLeft 1920 give x =
// 2810.
void TFNewQuorvex::MovePointerAside() {
  int x = 0, y = 0;
  GetCursorPos(x, y);
  SavedCursorPos = QPoint(x, y);
  CursorRestorePending = 1;
  SetCursorPos(pGrafiShow->x() + pGrafiShow->width() + MonitorLeft - 10, y);
}

namespace {
// Switches the grid-move mode off only while the classic window has it on, and does so through the
// touch window's own off handler.
void GridMoveOff(TFNewQuorvex& w) {
  if (Quorvex && Quorvex->GridMoveMode) w.imMoveGitterOffClick();
}
// The classic handler, after the grid-move mode was switched off where the button asks.
void Classic(TFNewQuorvex& w, bool gridOff, void (TQuorvex::*handler)()) {
  if (gridOff) GridMoveOff(w);
  if (Quorvex) (Quorvex->*handler)();
}
// The classic view handler tells its functions apart by its own picture as sender.
void ClassicView(TFNewQuorvex& w, bool gridOff, TImage* TQuorvex::*picture) {
  if (gridOff) GridMoveOff(w);
  if (Quorvex) Quorvex->ansichtbtnClick(Quorvex->*picture);
}
}  // namespace

// Grid-move goes off first. The rotate-from-top handler follows, and it also moves the pointer
// aside. The full view then passes false because the grid is already off.
void TFNewQuorvex::vollbtnClick() {
  GridMoveOff(*this);
  sbDrehenObenClick();
  Classic(*this, false, &TQuorvex::vollbtnClick);
}
void TFNewQuorvex::sbOrbitClick() { Classic(*this, true, &TQuorvex::sbOrbitClick); }
void TFNewQuorvex::zoombtnClick() { Classic(*this, true, &TQuorvex::zoombtnClick); }
void TFNewQuorvex::cbMoveClick() { Classic(*this, true, &TQuorvex::cbMoveClick); }
void TFNewQuorvex::sbScaleClick() { Classic(*this, true, &TQuorvex::sbScaleClick); }
void TFNewQuorvex::movebtnClick() { Classic(*this, true, &TQuorvex::movebtnClick); }
void TFNewQuorvex::sbGitterClick() { Classic(*this, false, &TQuorvex::sbGitterClick); }
void TFNewQuorvex::sbZAxisClick() { Classic(*this, false, &TQuorvex::sbZAxisClick); }
void TFNewQuorvex::acenterbtnClick() { ClassicView(*this, true, &TQuorvex::acenterbtn); }
void TFNewQuorvex::a90btnClick() { ClassicView(*this, true, &TQuorvex::a90btn); }
void TFNewQuorvex::a100btnClick() { ClassicView(*this, true, &TQuorvex::a100btn); }
void TFNewQuorvex::aundobtnClick() { ClassicView(*this, true, &TQuorvex::aundobtn); }

// The pointer moves aside only when the classic window exists.
void TFNewQuorvex::sbDrehenObenClick() {
  Classic(*this, true, &TQuorvex::sbDrehenObenClick);
  if (Quorvex) MovePointerAside();
}

void TFNewQuorvex::drehbtnClick() {
  Classic(*this, true, &TQuorvex::drehbtnClick);
  if (Quorvex) MovePointerAside();
}

void TFNewQuorvex::ansichtbtnClick() {
  ClassicView(*this, false, &TQuorvex::ansichtbtn);
  if (Quorvex) MovePointerAside();
}

// Presses do nothing with no classic window, no loaded job or no sender. CBLeerWege maps to
// kRapidMovesButton, werk0 to kHighToolsButton, and werkN to N.
void TFNewQuorvex::werk1Click(QObject* sender) {
  if (!Quorvex || !Quorvex->JobLoaded || !sender) return;
  if (sender == Control("CBLeerWege")) {
    ToolLayerButtonAction(*Quorvex, kRapidMovesButton);
    return;
  }
  if (sender == Control("werk0")) {
    ToolLayerButtonAction(*Quorvex, kHighToolsButton);
    return;
  }
  for (int k = 1; k <= 10; ++k)
    if (sender == Control(kToolButtons[k - 1])) ToolLayerButtonAction(*Quorvex, k);
}

// Acts only while the classic group button exists and is enabled. After the classic window
// switches the group, each own tool button takes the caption of the matching classic werk[k] when
// that exists, and the group button takes its tooltip.
void TFNewQuorvex::cbNextWerkzeugGroupClick() {
  if (!Quorvex || !Quorvex->cbNextWerkzeugGroup || !Quorvex->cbNextWerkzeugGroup->isEnabled()) return;
  ::cbNextWerkzeugGroupClick(*Quorvex, this);
  for (int k = 1; k <= 10; ++k)
    if (auto* own = qobject_cast<TColorBut*>(Control(kToolButtons[k - 1])); own && Quorvex->werk[k])
      own->SetCaption(Quorvex->werk[k]->Caption());
  Control("cbNextWerkzeugGroup")->setToolTip(Quorvex->cbNextWerkzeugGroup->toolTip());
}
