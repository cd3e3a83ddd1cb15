/*
 * The run dialog shown during a job, with feed and spindle override buttons, continue, restart and
 * stop buttons, a single-step box and hidden picture buttons. Its controls are built in code on
 * the design size. The position is stored when the dialog is destroyed and restored in FormCreate.
 * Key presses on any child pass through eventFilter, first to ChildKey (keypad kind from
 * USBKEYPAD) and then to FormKeyDown. In 3D printing mode, continue toggles a pause and the
 * spindle buttons report press and release. Closing is refused until ClosePermission is set.
 */
#include "run/dialogs/PlottenPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/ProgramCursor.h"
#include "app/ProgramGlobals.h"
#include "components/FormTimer.h"
#include "components/Image.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "platform/VirtualKeys.h"
#include "run/JobRun.h"
#include "run/JobRunView.h"
#include "run/RunControl.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"

TPlottenPanel* PlottenPanel = nullptr;

namespace {
constexpr int kMinWidth = 349, kMinHeight = 201;

int32_t Param(int n) { return ParamTable[n].value; }
bool Shown(const QWidget* w) { return w && !w->isHidden(); }
void ShowInFront(QWidget* w) {
  w->show();
  w->raise();
}
QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

QPushButton* NewButton(QWidget* owner, const char* name, const char* caption, int x, int y, int w, int h) {
  auto* b = new QPushButton(QString::fromUtf8(caption), owner);
  b->setObjectName(name);
  b->setGeometry(x, y, w, h);
  // Enter is the run's key (continue), never a click of whichever button is the default.
  b->setAutoDefault(false);
  return b;
}

QLabel* NewLabel(QWidget* owner, const char* name, const char* caption, int x, int y, int w, int h, int tag = 0) {
  auto* l = new QLabel(QString::fromUtf8(caption), owner);
  l->setObjectName(name);
  l->setGeometry(x, y, w, h);
  if (tag) l->setProperty("Tag", tag);
  return l;
}

TImage* NewImage(QWidget* owner, const char* name, bool visible) {
  auto* i = new TImage(owner);
  i->setObjectName(name);
  i->setGeometry(0, 0, owner->width(), owner->height());
  i->setVisible(visible);
  return i;
}

QFrame* NewPanel(QWidget* owner, const char* name, int x) {
  auto* p = new QFrame(owner);
  p->setObjectName(name);
  p->setGeometry(x, 0, 40, 40);
  p->hide();
  return p;
}
}  // namespace

// The global is set before the controls are built, so the handlers reached from FormCreate already
// see this dialog.
TPlottenPanel::TPlottenPanel(QWidget* owner) : QDialog(owner) {
  setObjectName("PlottenPanel");
  setWindowTitle(QString::fromUtf8("Arbeitsprozeß"));
  PlottenPanel = this;
  RunMark = RunDialogOpen;
  resize(kMinWidth, kMinHeight);  // the design size; the controls are placed on it
  BuildControls();
  FormCreate();
}

// The position stored here is what FormCreate reads back. The global is cleared only if it still
// points here, so a newer dialog stays registered.
TPlottenPanel::~TPlottenPanel() {
  RegWriteValue(RegValueId::JobLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::JobTop, y(), 0, nullptr);
  ProtocolLine("Plot dialog end");
  if (PlottenPanel == this) PlottenPanel = nullptr;
}

void TPlottenPanel::BuildControls() {
  QFont big = font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  Label1 = NewLabel(this, "Label1", "^^", 316, 8, 24, 18);
  Label2 = NewLabel(this, "Label2", "0%", 12, 30, 200, 30);
  Label2->setFont(big);
  Label3 = NewLabel(this, "Label3", "Vorschub", 12, 72, 90, 22, 60100);
  Label5 = NewLabel(this, "Label5", "Spindel", 12, 104, 90, 22, 60002);
  Label4 = NewLabel(this, "Label4", "100%", 110, 72, 60, 22);
  Label6 = NewLabel(this, "Label6", "100%", 110, 104, 60, 22);
  Label7 = NewLabel(this, "Label7", "Arbeitsprozeß läuft...", 12, 8, 290, 18);
  BtnFOMinus = NewButton(this, "BtnFOMinus", "-", 240, 68, 44, 28);
  BtnFOPlus = NewButton(this, "BtnFOPlus", "+", 292, 68, 44, 28);
  BtnSOPlus = NewButton(this, "BtnSOPlus", "+", 292, 100, 44, 28);
  BtnSOMinus = NewButton(this, "BtnSOMinus", "-", 240, 100, 44, 28);
  WeiterBtn = NewButton(this, "WeiterBtn", "Fortsetzen", 12, 160, 104, 32);
  ResetBtn = NewButton(this, "ResetBtn", "Neustart", 122, 160, 104, 32);
  CBEinzelschritt = new QCheckBox(QStringLiteral("Einzelschritt"), this);
  CBEinzelschritt->setObjectName("CBEinzelschritt");
  CBEinzelschritt->setGeometry(12, 134, 200, 22);
  CBEinzelschritt->setEnabled(false);
  StopBtn = NewButton(this, "StopBtn", "Stop", 232, 160, 104, 32);
  StopBtn->setProperty("Tag", 30001);
  // The picture buttons of the left job panel's look; the classic dialog keeps them hidden.
  PanelStop = NewPanel(this, "PanelStop", 0);
  ImageLeftJobStopEnabled = NewImage(PanelStop, "ImageLeftJobStopEnabled", false);
  ImageLeftJobAbbruch = NewImage(PanelStop, "ImageLeftJobAbbruch", true);
  ImageLeftJobAbbruchEnabled = NewImage(PanelStop, "ImageLeftJobAbbruchEnabled", false);
  ImageLeftJobStop = NewImage(PanelStop, "ImageLeftJobStop", true);
  PanelStart = NewPanel(this, "PanelStart", 40);
  ImageLeftJobPauseEnabled = NewImage(PanelStart, "ImageLeftJobPauseEnabled", false);
  ImageLeftJobPause = NewImage(PanelStart, "ImageLeftJobPause", true);
  ImageLeftJobPause->SetHint(QStringLiteral("Job unterbrechen"));
  ImageLeftJobStartEnabled = NewImage(PanelStart, "ImageLeftJobStartEnabled", false);
  ImageLeftJobStart = NewImage(PanelStart, "ImageLeftJobStart", true);
  ImageLeftJobStartDisabled = NewImage(PanelStart, "ImageLeftJobStartDisabled", false);
  PanelReset = NewPanel(this, "PanelReset", 80);
  ImageReset = NewImage(PanelReset, "ImageReset", true);
  ImageResetDisabled = NewImage(PanelReset, "ImageResetDisabled", false);
  ImageResetEnabled = NewImage(PanelReset, "ImageResetEnabled", false);
  SetInvisible = NewFormTimer(this, 1, &TPlottenPanel::SetInvisibleTimer);

  // The four override buttons share one click handler, which tells them apart by sender. Both
  // spindle buttons send their release to BtnSOPlusMouseUp, which reports 0 for either.
  for (QPushButton* b : {BtnFOMinus, BtnFOPlus, BtnSOPlus, BtnSOMinus})
    VclEvents::OnClick(b, [this](QObject* s) { BtnFOMinusClick(s); });
  connect(BtnSOPlus, &QPushButton::pressed, this, &TPlottenPanel::BtnSOPlusMouseDown);
  connect(BtnSOMinus, &QPushButton::pressed, this, &TPlottenPanel::BtnSOMinusMouseDown);
  connect(BtnSOPlus, &QPushButton::released, this, &TPlottenPanel::BtnSOPlusMouseUp);
  connect(BtnSOMinus, &QPushButton::released, this, &TPlottenPanel::BtnSOPlusMouseUp);
  VclEvents::OnClick(WeiterBtn, [this](QObject*) { WeiterBtnClick(); });
  for (TImage* i : {ImageLeftJobPauseEnabled, ImageLeftJobPause, ImageLeftJobStartEnabled, ImageLeftJobStart})
    i->OnClick = [this](QObject*) { WeiterBtnClick(); };
  VclEvents::OnClick(ResetBtn, [this](QObject*) { ResetBtnClick(); });
  for (TImage* i : {ImageReset, ImageResetEnabled}) i->OnClick = [this](QObject*) { ResetBtnClick(); };
  VclEvents::OnClick(StopBtn, [this](QObject* s) { StopBtnClick(s); });
  for (TImage* i : {ImageLeftJobStopEnabled, ImageLeftJobAbbruch, ImageLeftJobAbbruchEnabled, ImageLeftJobStop})
    i->OnClick = [this](QObject* s) { StopBtnClick(s); };
  VclEvents::OnClick(CBEinzelschritt, [this](QObject*) { CBEinzelschrittClick(); });
  BindHover(ImageLeftJobAbbruch, ImageLeftJobAbbruchEnabled, nullptr);
  BindHover(ImageLeftJobStop, ImageLeftJobStopEnabled, nullptr);
  BindHover(ImageLeftJobPause, ImageLeftJobPauseEnabled, nullptr);
  BindHover(ImageLeftJobStart, ImageLeftJobStartEnabled, ImageLeftJobStartDisabled);
  BindHover(ImageReset, ImageResetEnabled, ImageResetDisabled);
  // Only the children that exist at this point get the filter; it lets keys reach the run's
  // handlers while a button has focus. Mouse tracking delivers the move events that reset the
  // cursor.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }
  setMouseTracking(true);
}

// Entering the plain picture raises the lit one over it, so the leave is seen on the lit picture.
// Leaving it hides the lit picture again, except while keepWhileVisible is shown.
void TPlottenPanel::BindHover(TImage* plain, TImage* lit, TImage* keepWhileVisible) {
  plain->OnMouseEnter = [lit](QObject*) { ShowInFront(lit); };
  lit->OnMouseLeave = [plain, lit, keepWhileVisible](QObject*) {
    if (Shown(keepWhileVisible)) return;
    lit->hide();
    plain->raise();
  };
}

void TPlottenPanel::FormCreate() {
  UseProgramArrowCursor(this);
  // Never smaller than the design size, whatever the dialog already has.
  resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
  setMinimumSize(kMinWidth, kMinHeight);
  int32_t left = 0, top = 0;
  const bool hasLeft = RegReadValue(RegValueId::JobLeft, &left, nullptr, nullptr, 0);
  LoadTexte(this);
  ShowTextIdHints(this);
  if (Printing3DActive) {
    WeiterBtn->setText(Text(3, 47));
    Label5->setText(Text(6, 129));
    StopBtn->setText(Text(3, 3));
    WeiterBtn->setEnabled(true);
    Label3->setText(Text(4, 361));
    BtnSOPlus->setEnabled(false);
    BtnSOMinus->setEnabled(false);
  }
  const bool hasTop = RegReadValue(RegValueId::JobTop, &top, nullptr, nullptr, 0);
  // Left and top are read separately; a missing value keeps the current coordinate.
  if (hasLeft || hasTop) move(hasLeft ? left : x(), hasTop ? top : y());
  if (Printing3DActive) {
    ProtocolLine("Plot dialog 3DP");
    CBEinzelschritt->hide();
    Label6->hide();
  } else {
    ProtocolLine("Plot dialog");
    // The single-step box starts disabled and is enabled only when the run is already in
    // single-step mode.
    if (SingleStepMode) {
      CBEinzelschritt->setChecked(true);
      CBEinzelschritt->setEnabled(true);
    }
  }
  // With no message window or the touch interface, the timer hides the dialog shortly after
  // creation. showEvent starts it again, so the dialog stays hidden each time it is shown.
  if (NoMessageWindow || TouchUiActive) SetInvisible->start();
  ImageLeftJobStart->SetHint(Text(6, 206));
  ImageLeftJobStartEnabled->SetHint(Text(6, 206));
  ImageReset->SetHint(Text(6, 207));
  ImageResetEnabled->SetHint(Text(6, 207));
  for (TImage* i : {ImageLeftJobStopEnabled, ImageLeftJobAbbruch, ImageLeftJobAbbruchEnabled, ImageLeftJobStop})
    i->SetHint(Text(6, 208));
}

// Only the non-touch path sets the dialog guard and ClosePermission. On the touch path, StopBtn
// and the other senders (pictures, keys) differ only in the logged line. Every path ends in
// CancelJob; in 3D printing, JobPaused is cleared first.
void TPlottenPanel::StopBtnClick(QObject* sender) {
  const char* line;
  if (!TouchUiActive) {
    ProtocolLine("Plotten-Dialog Stop-Button");
    GuardTick = Tick;
    if (Quorvex) Quorvex->DialogGuard = 1;
    ClosePermission = 1;
    line = Printing3DActive ? "Job canceled 2" : "Job canceled 1";
  } else if (sender == StopBtn) {
    line = Printing3DActive ? "Job canceled 4" : "Job canceled 3";
  } else {
    line = Printing3DActive ? "Job canceled 6" : "Job canceled 5";
  }
  if (Printing3DActive) JobPaused = 0;
  WriteLogFile("Job canceled");
  ProtocolLine(line);
  CancelJob();
}

// Feed override steps by 1 and spindle override by 2; the spindle steps are ignored while 3D
// printing.
void TPlottenPanel::BtnFOMinusClick(QObject* sender) {
  if (sender == BtnFOMinus) HandleJobOverrideKey(-1);
  if (sender == BtnFOPlus) HandleJobOverrideKey(1);
  if (Printing3DActive) return;
  if (sender == BtnSOMinus) HandleJobOverrideKey(-2);
  if (sender == BtnSOPlus) HandleJobOverrideKey(2);
}

// In 3D printing the first press pauses by cancelling the job with JobPaused set to 1, and the
// next press clears the flag and resumes. Outside 3D printing every press resumes.
void TPlottenPanel::WeiterBtnClick() {
  if (Printing3DActive) {
    if (JobPaused == 0) {
      JobPaused = 1;
      WriteLogFile("Job paused");
      ProtocolLine("Plotten-Dialog Weiter-Button");
      CancelJob();
      return;
    }
    JobPaused = 0;
  }
  RequestJobResume();
}

void TPlottenPanel::ResetBtnClick() { RequestJobRestart(); }

void TPlottenPanel::CBEinzelschrittClick() {
  const bool on = CBEinzelschritt->isChecked();
  // Switched off, single step stays off for the rest of this run.
  if (!on) CBEinzelschritt->setEnabled(false);
  ShowSingleStep(on, false);
}

// The hold codes are 1 for plus, 2 for minus and 0 for release, sent only while 3D printing.
void TPlottenPanel::BtnSOPlusMouseDown() {
  if (Printing3DActive) SpindleButtonHold(1);
}

void TPlottenPanel::BtnSOMinusMouseDown() {
  if (Printing3DActive) SpindleButtonHold(2);
}

void TPlottenPanel::BtnSOPlusMouseUp() {
  if (Printing3DActive) SpindleButtonHold(0);
}

// One-shot use: the timer stops itself before hiding the dialog.
void TPlottenPanel::SetInvisibleTimer() {
  SetInvisible->stop();
  hide();
}

// Esc always stops. R and S act only while their pictures are shown, but they are consumed either
// way. Numpad 4 and 6 always change the feed; numpad 2 and 8 and the plus and minus keys act only
// outside 3D printing. Only Esc, R, S and the keypad stop keys report consumption; the others act
// and still pass on.
bool TPlottenPanel::FormKeyDown(int key) {
  // A key without a virtual-key number must not match an unassigned table entry.
  if (key == 0) return false;
  bool consumed = false;
  if (key == VK_ESCAPE) {
    StopBtnClick(this);
    consumed = true;
  } else if (key == 'R') {
    if (Shown(ImageReset) || Shown(ImageResetEnabled)) ResetBtnClick();
    consumed = true;
  } else if (key == 'S') {
    if (Shown(ImageLeftJobStart) || Shown(ImageLeftJobStartEnabled)) WeiterBtnClick();
    consumed = true;
  }
  if (!Printing3DActive) {
    // Plus and minus step by 3 while held; their release sends 10 from FormKeyUp.
    if (key == VK_ADD) HandleJobOverrideKey(3);
    if (key == VK_SUBTRACT) HandleJobOverrideKey(-3);
    if (key == VK_NUMPAD0 + 2) HandleJobOverrideKey(-2);
    if (key == VK_NUMPAD0 + 8) HandleJobOverrideKey(2);
  }
  if (key == VK_NUMPAD0 + 4) HandleJobOverrideKey(-1);
  if (key == VK_NUMPAD0 + 6) HandleJobOverrideKey(1);
  const int32_t kind = Param(P::USBKEYPAD);
  // Keypad kinds 3 and 4 stop on table entry 124, and kind 4 also on P. Each returns at once,
  // which skips the continue check below.
  if (kind == 3 && key == KeyCodeTable[124]) {
    ProtocolLine("StopBtn Num keypad");
    StopBtnClick(this);
    return true;
  }
  if (kind == 4 && (key == KeyCodeTable[124] || key == 'P')) {
    ProtocolLine("StopBtn Pavlen keypad");
    StopBtnClick(this);
    return true;
  }
  // This continue does not mark the key as consumed.
  if (key == KeyCodeTable[117]) WeiterBtnClick();
  return consumed;
}

void TPlottenPanel::FormKeyUp(int key) {
  if (!Printing3DActive && (key == VK_ADD || key == VK_SUBTRACT)) HandleJobOverrideKey(10);
}

// Kind 1 uses Space on the focused button, but stops whenever axes move, whatever has focus; right
// arrow or numpad 6 moves the focus. Kinds 0 and 2 use the standard keys and kinds 3 and 5 the
// numeric keypad. Every other kind, 4 among them, is left to FormKeyDown.
bool TPlottenPanel::ChildKey(int key) {
  bool handled = false;
  switch (Param(P::USBKEYPAD)) {
    case 1: {
      const std::string prefix = "Tolmik Keypad - Frage- " + std::to_string(key);
      if (key == VK_SPACE) {
        if (StopBtn->hasFocus() || AxesMoving) {
          ProtocolLine(prefix + "Stop Job gedrückt");
          StopBtnClick(this);
        } else if (WeiterBtn->hasFocus()) {
          ProtocolLine(prefix + "Weiter gedrückt");
          WeiterBtnClick();
        } else if (ResetBtn->hasFocus()) {
          ProtocolLine(prefix + "Reset gedrückt");
          ResetBtnClick();
        }
        handled = true;
      } else if (key == VK_RIGHT || key == VK_NUMPAD0 + 6) {
        ProtocolLine(prefix + "Linkspfeil als Tab gedrückt");
        focusNextChild();
        handled = true;
      }
      break;
    }
    case 0:
    case 2: ChildKeyStandard(key, handled); break;
    case 3:
    case 5: ChildKeyNumPad(key, handled); break;
    default: break;
  }
  return handled;
}

void TPlottenPanel::ChildKeyStandard(int key, bool& handled) {
  // Control, plus, minus and table entry 100 are left to FormKeyDown. Only Esc and Return act
  // here: either one stops while axes move. At rest, Return continues only while the start picture
  // is shown, and Esc stays unhandled, so FormKeyDown stops the job anyway.
  if (key == VK_CONTROL || key == VK_ADD || key == VK_SUBTRACT || key == KeyCodeTable[100]) return;
  if (key != VK_ESCAPE && key != VK_RETURN) return;
  if (AxesMoving) {
    // The touch window's own stop and pause handlers stand in for this with the touch
    // interface; they come with that window.
    StopBtnClick(this);
    handled = true;
  } else if (key == VK_RETURN) {
    if (Shown(ImageLeftJobStart) || Shown(ImageLeftJobStartEnabled)) WeiterBtnClick();
    handled = true;
  }
}

void TPlottenPanel::ChildKeyNumPad(int key, bool& handled) {
  // In state 80, Backspace continues, Return restarts and Esc stops; every other key is left
  // unhandled.
  if (plzustand == 80) {
    if (key == VK_BACK) {
      WeiterBtnClick();
      ProtocolLine("NumPad-KP10 - Frage - Weiter");
    } else if (key == VK_RETURN) {
      ResetBtnClick();
      ProtocolLine("NumPad-KP10 - Frage - Reset");
    } else if (key == VK_ESCAPE) {
      StopBtnClick(this);
      ProtocolLine("NumPad-KP10 - Frage - ESC/Stop");
    } else {
      return;
    }
    handled = true;
    return;
  }
  struct Move {
    int key;
    QPushButton* button;
    const char* line;
  };
  const Move moves[] = {{VK_LEFT, BtnFOMinus, "NumPad-KP10 - läuft - left"},
                        {VK_UP, BtnSOPlus, "NumPad-KP10 - läuft - up"},
                        {VK_RIGHT, BtnFOPlus, "NumPad-KP10 - läuft - right"},
                        {VK_DOWN, BtnSOMinus, "NumPad-KP10 - läuft - down"}};
  // While the job runs, Return and Esc both stop. The arrow keys go through the override click
  // handler as if their button had been pressed.
  if (key == VK_RETURN || key == VK_ESCAPE) {
    StopBtnClick(this);
    ProtocolLine("NumPad-KP10 - läuft - Stop");
    handled = true;
    return;
  }
  for (const Move& m : moves)
    if (key == m.key) {
      BtnFOMinusClick(m.button);
      ProtocolLine(m.line);
      handled = true;
    }
}

bool TPlottenPanel::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = VirtualKeyFromQtKey(k->key(), k->modifiers() & Qt::KeypadModifier);
    // A key handled by ChildKey never reaches FormKeyDown, and a handled key is swallowed.
    if (ChildKey(key) || FormKeyDown(key)) return true;
  } else if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Auto-repeated releases are skipped, so a held plus key sends a single 10 when it is let go.
    if (!k->isAutoRepeat()) FormKeyUp(VirtualKeyFromQtKey(k->key(), k->modifiers() & Qt::KeypadModifier));
  } else if (e->type() == QEvent::MouseMove) {
    UseProgramArrowCursor(this);
  }
  return QDialog::eventFilter(watched, e);
}

void TPlottenPanel::keyPressEvent(QKeyEvent* e) {
  // Esc must not reject the dialog: the keys are the run's.
  FormKeyDown(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  e->accept();
}

void TPlottenPanel::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat()) FormKeyUp(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  e->accept();
}

void TPlottenPanel::closeEvent(QCloseEvent* e) {
  if (!ClosePermission) {
    e->ignore();
    return;
  }
  // An accepted close clears RunMark, which the constructor set from RunDialogOpen.
  RunMark = 0;
  e->accept();
}

void TPlottenPanel::showEvent(QShowEvent* e) {
  if (NoMessageWindow || TouchUiActive) SetInvisible->start();
  QDialog::showEvent(e);
}

void TPlottenPanel::mouseMoveEvent(QMouseEvent* e) {
  // The program's arrow cursor is set again on every move over the dialog.
  UseProgramArrowCursor(this);
  QDialog::mouseMoveEvent(e);
}
