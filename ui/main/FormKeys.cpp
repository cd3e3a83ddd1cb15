// The window's own key handlers (and those of the controls bound to them), the shortcut
// note, the key catcher's help key, and the routing of the toolkit's key events to them and
// to the key map.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QWindowStateChangeEvent>
#include <string>

#include "app/HelpDocument.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "components/Image.h"
#include "components/KeyGrabber.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "platform/ProgramPaths.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/MainKeyState.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManualPageState.h"

int32_t LastShortCutKey = 0;
uint8_t KeyAltDown = 0, KeyShiftDown = 0;
// Nothing switches the automatic transfer on yet; the zero point then waits for the next
// parameter transfer.
uint8_t ParamAutoTransfer = 0;

namespace {
int32_t Prm(int p) { return ParamTable[p].value; }
bool Visible(const QWidget* w) { return w && w->isVisible(); }

constexpr int32_t kMainHelpNumber = 10200;
constexpr int32_t kJogPageHelpNumber = 10201;

int32_t VirtualKeyOf(const QKeyEvent* e) {
  return VirtualKeyFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
}

// The work-offset fields take the window's key-down handler as their own.
class BoundKeys : public QObject {
 public:
  explicit BoundKeys(TQuorvex* w) : QObject(w), w_(w) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    int32_t key = VirtualKeyOf(static_cast<QKeyEvent*>(e));
    if (key == 0) return false;
    w_->FormKeyDown(watched, key);
    return key == 0;
  }

 private:
  TQuorvex* w_;
};

bool InNumericMoveSet(int32_t key) {
  for (int n = 104; n <= 123; ++n)
    if (n != 110 && n != 113 && n != 114 && n != 117 && KeyCodeTable[n] == key) return true;
  return false;
}
}  // namespace

void TQuorvex::FormKeyDown(QObject*, int32_t& key) {
  const bool jogPageFocused = pLeftManuell && focusWidget() && pLeftManuell->isAncestorOf(focusWidget());
  const QVariant tag = property("Tag");
  const int32_t helpNumber = jogPageFocused ? kJogPageHelpNumber : (tag.isValid() ? tag.toInt() : kMainHelpNumber);
  const std::string helpFile = PdfDir + std::to_string(helpNumber) + ".pdf";
  const bool jobPage = Visible(pLeft) && Visible(pLeftJob);
  switch (key) {
    case VK_RETURN: case 'S':
      if (jobPage && (Visible(ImageLeftJobStart) || Visible(ImageLeftJobStartEnabled))) WeiterBtnClick();
      key = 0;
      break;
    case VK_ESCAPE:
      if (Visible(pLeft)) {
        if (Visible(pLeftManuell) && !JobRunning) {
          PanelMoveActive = 0;
          if (LeftManuellClass) LeftManuellClass->StopManBtn();
        } else {
          StopBtnClick();
        }
      }
      key = 0;
      break;
    case 'R':
      if (jobPage && (Visible(ImageReset) || Visible(ImageResetEnabled))) ResetBtnClick();
      key = 0;
      break;
    case VK_F1: {
      const std::string handbook = ExeDir + ManualFileName.toStdString();
      if (FileExists(helpFile) || FileExists(handbook)) key = 0;
      OpenHelpOrAsk(helpFile, handbook, this);
      return;
    }
    default:
      break;
  }
  const int32_t keypad = Prm(P::USBKEYPAD);
  if (key == 0 || (keypad != 3 && keypad != 4 && keypad != 5)) return;
  const int32_t startKey = KeyCodeTable[117];
  if (CurrentZustand == ZsQuestion && Frage && HandwheelAnswerMode && key == startKey) {
    Frage->B1FrageClick();
    key = 0;
    return;
  }
  if (key == startKey) {
    key = 0;
    if (FastJogKey) {
      FastJogKey = 0;
      if (!JobRunning) Referenz1Click();
    } else if (StartBtn && StartBtn->isEnabled()) {
      Start1Click();
    }
    return;
  }
  if (!EditFieldFocused() && InNumericMoveSet(key)) {
    key = 0;
    ManualByKey = 1;
    Manuell1Click();
  }
}

void TQuorvex::FormKeyPress(int32_t character) {
  const int32_t state = ZustandOp(REQUEST, 0);
  if (state != ZsIdle && state != ZsJobLoaded) return;
  if (character == 14) {  // Ctrl+N: the current position becomes the zero point
    const int params[3] = {P::UX, P::UY, P::UZ};
    for (int axis = 0; axis < 3; ++axis) {
      ParamEntry& e = ParamTable[params[axis]];
      const int32_t old = e.value;
      e.value = GetAxisPosition(axis);
      LogParamChange(16 + axis, old, e.value);
      e.dirty = 1;
    }
    PositionRefreshRequest = 1;
    ParamsModified = 1;
    JobRedrawRequest = 1;
    if (ParamAutoTransfer) {
      CommandOp = 25;
      ZustandOp(PUSH, ZsCommand);
    }
  } else if (character == 's' || character == 'k') {
    ZustandOp(PUSH, ZsManual);
    if (!MachineHomed && HomingAvailable && !GuardOpen) ZustandOp(PUSH, ZsHoming);
    if (RehomingPossible) SoftLimitsActive = Prm(P::MBC);
  }
}

// Only noted: the menu and the key map still see the key.
void TQuorvex::FormShortCut(int32_t key) { LastShortCutKey = key; }

void TQuorvex::KeyGrabber1KeyDown(int32_t key) {
  if (key != VK_F1) return;
  const QVariant tag = property("Tag");
  OpenHelpOrAsk(PdfDir + std::to_string(tag.isValid() ? tag.toInt() : kMainHelpNumber) + ".pdf", std::string(), this);
}

// ---- The toolkit's key events.

void TQuorvex::CreateKeyRouting() {
  setProperty("Tag", kMainHelpNumber);
  KeyGrabber1 = new TKeyGrabber(this);
  KeyGrabber1->setObjectName("KeyGrabber1");
  KeyGrabber1->OnKeyDown = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers) { KeyGrabber1KeyDown(key); };
  auto* bound = new BoundKeys(this);
  for (TVarEdit* field : {vNull1X, vNull1Y, vNull1Z, vNull14, vNull2X, vNull2Y, vNull2Z, vNull24, vNull3X, vNull3Y,
                          vNull3Z, vNull34, vNull4X, vNull4Y, vNull4Z, vNull44, vNull5X, vNull5Y, vNull5Z, vNull54,
                          vNull6X, vNull6Y, vNull6Z, vNull64})
    if (field) field->installEventFilter(bound);
  qApp->installEventFilter(this);
}

// A key for a control of this window: noted for the shortcuts, then offered to the key map
// before the control sees it. Releases reach the release handler too, so that a key jog ends
// whichever control had the focus.
bool TQuorvex::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type type = e->type();
  if (watched == this && type == QEvent::WindowBlocked && KeyJogActive) {
    KeyJogActive = 0;
    if (LeftManuellClass) LeftManuellClass->StopMan();
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->isWidgetType() || widget->window() != this) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const int32_t key = VirtualKeyOf(k);
  if (key == 0) return false;
  if (type == QEvent::ShortcutOverride) {
    FormShortCut(key);
    return false;
  }
  if (widget == this) return false;  // the window's own keys go to its handlers
  if (type == QEvent::KeyPress) return ChildKey(key);
  if (!k->isAutoRepeat()) FormKeyUp(key);
  return false;
}

void TQuorvex::keyPressEvent(QKeyEvent* e) {
  // Only the window's own keys: a key a control left unhandled is not the window's.
  if (focusWidget() && focusWidget() != this) return QMainWindow::keyPressEvent(e);
  int32_t key = VirtualKeyOf(e);
  if (key) FormKeyDown(this, key);
  if (key && !e->text().isEmpty()) FormKeyPress(e->text().at(0).unicode());
  if (key == 0) e->accept();
}

void TQuorvex::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat() || (focusWidget() && focusWidget() != this)) return QMainWindow::keyReleaseEvent(e);
  if (const int32_t key = VirtualKeyOf(e)) FormKeyUp(key);
}

void TQuorvex::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && KeyJogActive) {
    // A lost release must not leave the jog running.
    KeyJogActive = 0;
    if (LeftManuellClass) LeftManuellClass->StopMan();
  }
  if (e->type() == QEvent::WindowStateChange && isMaximized() && UsableScreenBottom > 0) {
    const QRect frame = frameGeometry();
    if (frame.bottom() + 1 > UsableScreenBottom)
      resize(width(), height() - (frame.bottom() + 1 - UsableScreenBottom));
  }
}
