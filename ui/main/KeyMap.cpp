// The key map of the main window: keys pressed while one of its controls has the focus turn
// into jogs, zero and park moves and job commands by the keypad kind, the left panel and the
// key orientation, before the focused control sees them.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <string>

#include "app/ProgramStateStack.h"
#include "app/WorkOffsets.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "platform/VirtualKeys.h"
#include "run/JobRun.h"
#include "run/JobStartValues.h"
#include "run/dialogs/PlottenPanel.h"
#include "run/ThcKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/UsbKeypadCodes.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManualPageState.h"

namespace {
int32_t Prm(int p) { return ParamTable[p].value; }

bool Visible(const QWidget* w) { return w && w->isVisible(); }

// axis indexes X, Y, Z and the fourth axis as 0 to 3, the same order as JogText's names; plus is 1
// for the positive direction.
struct AxisJog {
  int32_t axis, plus;
};

// The arrow keys (with their numeric-block twins where the table takes them) by the key
// orientation TO.
bool ArrowJog(int32_t key, bool numpad, AxisJog& jog) {
  // Each table is indexed by TO & 3. With TO 0, left jogs X minus and up jogs Y plus. With TO 1,
  // left becomes Y plus and up becomes X plus, and each step turns the map by a quarter.
  static const AxisJog kLeft[4] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
  static const AxisJog kUp[4] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  static const AxisJog kRight[4] = {{0, 1}, {1, 0}, {0, 0}, {1, 1}};
  static const AxisJog kDown[4] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
  const int to = Prm(P::TO) & 3;
  // The numeric-block digits 4, 8, 6 and 2 count only when numpad is true; Pavlen with the left
  // panel passes false.
  if (key == VK_LEFT || (numpad && key == VK_NUMPAD0 + 4)) jog = kLeft[to];
  else if (key == VK_UP || (numpad && key == VK_NUMPAD0 + 8)) jog = kUp[to];
  else if (key == VK_RIGHT || (numpad && key == VK_NUMPAD0 + 6)) jog = kRight[to];
  else if (key == VK_DOWN || (numpad && key == VK_NUMPAD0 + 2)) jog = kDown[to];
  else return false;
  return true;
}

bool DiagonalJog(int32_t key, bool numpad, int32_t& direction) {
  // Direction values follow DiagonalText: 0 is +X +Y, 1 is -X +Y, 2 is -X -Y and 3 is +X -Y. With
  // TO 0, PageUp or 9 gives 0 and Home or 7 gives 1.
  static const int32_t kPrior[4] = {0, 3, 2, 1}, kNext[4] = {3, 2, 1, 0}, kEnd[4] = {2, 1, 0, 3},
                       kHome[4] = {1, 0, 3, 2};
  const int to = Prm(P::TO) & 3;
  if (key == VK_PRIOR || (numpad && key == VK_NUMPAD0 + 9)) direction = kPrior[to];
  else if (key == VK_NEXT || (numpad && key == VK_NUMPAD0 + 3)) direction = kNext[to];
  else if (key == VK_END || (numpad && key == VK_NUMPAD0 + 1)) direction = kEnd[to];
  else if (key == VK_HOME || (numpad && key == VK_NUMPAD0 + 7)) direction = kHome[to];
  else return false;
  return true;
}

// Compares the key code with each letter of the null-terminated string, so only upper-case letters
// can match.
bool IsLetterIn(int32_t key, const char* letters) {
  for (const char* c = letters; *c; ++c)
    if (key == *c) return true;
  return false;
}

// The keys that open the manual mode where no left panel jogs.
bool OpensManual(int32_t key, bool withE) {
  AxisJog jog;
  int32_t diagonal;
  return ArrowJog(key, true, jog) || DiagonalJog(key, true, diagonal) || IsLetterIn(key, "WXYZ") ||
         (withE && key == 'E') || key == VK_ADD || key == VK_SUBTRACT;
}

// Used only on the handwheel page, where any of these keys switches to the left manual panel.
bool IsJogKey(int32_t key) {
  AxisJog jog;
  int32_t diagonal;
  return ArrowJog(key, true, jog) || DiagonalJog(key, true, diagonal) || key == VK_ADD || key == VK_SUBTRACT;
}

// True when the job run is on top, or when a macro is on top with the job run beneath it.
bool DuringJobRun() {
  return ZustandOp(REQUEST, 0) == ZsJobRun || (ZustandOp(REQUEST, 0) == ZsMacro && ZustandOp(REQLAST, 0) == ZsJobRun);
}

// jog.axis must lie in 0 to 3, since it indexes the four-name table unchecked.
std::string JogText(const AxisJog& jog, bool fast) {
  static const char* const kAxis[4] = {" X", " Y", " Z", " 4.Achse"};
  return std::string(kAxis[jog.axis]) + (fast ? " schnell" : " langsam") + (jog.plus ? " fahren rechts" : " fahren links");
}

std::string DiagonalText(int32_t direction, bool fast) {
  static const char* const kDir[4] = {" +X +Y", " -X +Y", " -X -Y", " +X -Y"};
  return std::string(kDir[direction & 3]) + (fast ? " schnell fahren rechts" : " langsam fahren rechts");
}

// One object is built per key press in ChildKey. It holds the window, the key and the left manual
// panel pointer read at construction. Each public method returns whether the key was consumed.
class KeyTables {
 public:
  KeyTables(TQuorvex& w, int32_t key) : w_(w), key_(key), side_(LeftManuellClass) {}

  bool Pavlen();
  bool Tolmik();
  bool Numeric();
  bool NoKeypad();

 private:
  bool PavlenLeftPanel();
  bool PavlenNoPanel();
  bool NumericLeftPanel(std::string& text);
  bool NumericNoPanel(std::string& text);
  bool NumericStops(std::string& text, const std::string& prefix);
  // FastJogKey picks the speed; with no manual panel the jog is dropped.
  void Jog(const AxisJog& jog) {
    if (!side_) return;
    if (w_.FastJogKey)
      side_->JogFast(jog.axis, jog.plus);
    else
      side_->JogSlow(jog.axis, jog.plus);
  }
  // ZAXDIS flips the sense of Z: with ZAXDIS 0, up gives plus 0, and with ZAXDIS non-zero, up
  // gives plus 1.
  void JogZ(bool up) { Jog({2, (up == (Prm(P::ZAXDIS) != 0)) ? 1 : 0}); }
  void SetZero(int32_t kind) {
    if (side_) side_->SetZeropoint(kind);
  }
  void MoveZero(int32_t kind) {
    if (side_) side_->MoveToZeropoint(kind);
  }
  void StoreWorkOffsetAfterZero();
  void ToggleOutput(QCheckBox* box, THemisphereButton* lamp);
  void Log(const char* prefix, const char* text) { ProtocolLine(prefix + std::to_string(key_) + text); }
  void OpenManual(const char* prefix, bool byKey) {
    Log(prefix, "Manuell Fenster öffnen");
    if (byKey) ManualByKey = 1;
    w_.Manuell1Click();
  }
  bool StartEnabled() const { return w_.StartBtn && w_.StartBtn->isEnabled(); }
  // Continue is offered when the job page is visible and its continue button is enabled.
  bool ContinueOffered() const { return Visible(w_.pLeftJob) && w_.WeiterBtn && w_.WeiterBtn->isEnabled(); }

  TQuorvex& w_;
  const int32_t key_;
  TLeftManuellClass* const side_;
};

// Acts only while the multiple-zero button is visible. StoringWorkOffset is raised for the store
// call, the active zero is copied from UX, UY and UZ, and all four axis displays are refreshed.
void KeyTables::StoreWorkOffsetAfterZero() {
  if (!Visible(w_.bMultipleZero)) return;
  ParamsModified = 1;
  w_.StoringWorkOffset = 1;
  StoreWorkOffset(ActiveWorkOffset);
  w_.StoringWorkOffset = 0;
  ActiveZeroX = Prm(P::UX);
  ActiveZeroY = Prm(P::UY);
  ActiveZeroZ = Prm(P::UZ);
  for (int axis = 0; axis < 4; ++axis) ShowManualPosition(axis);
  RefreshWorkOffsetFields();
}

void KeyTables::ToggleOutput(QCheckBox* box, THemisphereButton* lamp) {
  if (!box) return;
  box->setChecked(!box->isChecked());
  // The lamp turns green when the box ends up checked and blue when it is unchecked.
  if (lamp) lamp->SetFaceColor(box->isChecked() ? QColor(0, 255, 0) : QColor(0, 0, 255));
}

// ---- The Pavlen keypad.

bool KeyTables::Pavlen() { return Prm(P::LEFTP) == 1 ? PavlenLeftPanel() : PavlenNoPanel(); }

// Modifier keys only set FastJogKey. Most handlers read it and clear it, so a modifier changes
// just the next key until the modifier's release also clears it.
bool KeyTables::PavlenLeftPanel() {
  static const char* const kPrefix = "Pavlen Keypad - Main- ";
  const bool fast = w_.FastJogKey != 0;
  AxisJog jog;
  int32_t diagonal;
  switch (key_) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_NUMLOCK:
      w_.FastJogKey = 1;
      return true;
    case VK_ESCAPE:
      // Esc stops only a running job, but it always sets KeyJogActive so FormKeyUp handles the
      // release.
      if (w_.JobRunning) {
        Log(kPrefix, "Stop Plot");
        w_.StopBtnClick();
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_INSERT: case VK_DELETE:
      // Insert jogs the fourth axis plus and Delete jogs it minus, always at slow speed, because
      // FastJogKey is cleared only after the jog.
      Jog({3, key_ == VK_INSERT ? 1 : 0});
      w_.FastJogKey = 0;
      w_.KeyJogActive = 1;
      return true;
    case 'K':
      ToggleOutput(w_.KuehlerSignal, w_.alKuehlerSignal);
      return true;
    case 'S':
      ToggleOutput(w_.SpindelSignal, w_.alSpindelSignal);
      return true;
    case 'N': {
      w_.FastJogKey = 0;
      // A fast N moves to kind 1 when the reported X or Y differs from the zero point (the active
      // zero with USEMULTIPLE0, otherwise UX and UY), else to kind 4. For example, reported (0, 0)
      // with zero (0, 0) gives kind 4.
      if (fast) {
        const bool multiple = Prm(P::USEMULTIPLE0) != 0;
        const int32_t zx = multiple ? ActiveZeroX : Prm(P::UX), zy = multiple ? ActiveZeroY : Prm(P::UY);
        MoveZero(ReportedPosition[0] != zx || ReportedPosition[1] != zy ? 1 : 4);
        w_.PanelMoveActive = 1;
      } else {
        // A slow N sets the zero. PanelMoveActive is raised only when TLIFT is non-zero, and it
        // keeps FormKeyUp from stopping the manual move on release.
        SetZero(0);
        if (Prm(P::TLIFT)) w_.PanelMoveActive = 1;
        StoreWorkOffsetAfterZero();
      }
      w_.KeyJogActive = 1;
      return true;
    }
    case 'W': case 'X': case 'Y': case 'Z': {
      static const int32_t kKind[4] = {20, 2, 3, 4};
      // W maps to index 0 and kind 20; X, Y and Z map to key - 'X' + 1, giving kinds 2, 3 and 4.
      MoveZero(kKind[key_ == 'W' ? 0 : key_ - 'X' + 1]);
      w_.PanelMoveActive = 1;
      w_.KeyJogActive = 1;
      return true;
    }
    case VK_ADD: case VK_SUBTRACT:
      JogZ(key_ == VK_ADD);
      w_.FastJogKey = 0;
      w_.KeyJogActive = 1;
      return true;
    case VK_F1 + 2:  // F3
      // F3 does nothing while axes move. When fast, it sets zero kind 5; when slow, it continues
      // the job if continue is offered and otherwise starts it, provided start is enabled.
      if (!AxesMoving) {
        if (fast) {
          w_.FastJogKey = 0;
          SetZero(5);
          w_.PanelMoveActive = 1;
        } else if (StartEnabled()) {
          if (ContinueOffered()) {
            Log(kPrefix, "Job fortführen");
            w_.WeiterBtnClick();
          } else {
            Log(kPrefix, "Job Starten");
            w_.Start1Click();
          }
        }
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_F1 + 7:  // F8
      Log(kPrefix, "Referenz fahren");
      if (!w_.JobRunning) w_.Referenz1Click();
      return true;
    case VK_F1 + 8:  // F9
      MoveZero(5);
      w_.PanelMoveActive = 1;
      w_.KeyJogActive = 1;
      return true;
    default:
      break;
  }
  // Diagonals are tried before arrows, with numpad false, so only the named navigation keys jog on
  // this keypad.
  if (DiagonalJog(key_, false, diagonal)) {
    if (side_) side_->JogDiagonal(diagonal, fast ? 1 : 0);
    w_.FastJogKey = 0;
    w_.KeyJogActive = 1;
    return true;
  }
  if (ArrowJog(key_, false, jog)) {
    Jog(jog);
    w_.FastJogKey = 0;
    w_.KeyJogActive = 1;
    return true;
  }
  return false;
}

// Without the left panel, jog keys open the manual window instead, and N acts only while fast is
// held.
bool KeyTables::PavlenNoPanel() {
  static const char* const kPrefix = "Pavlen Keypad - Main- ";
  switch (key_) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_NUMLOCK:
      w_.FastJogKey = 1;
      return true;
    case VK_INSERT: case VK_DELETE:
      if (FourthAxisOn) OpenManual(kPrefix, false);
      return true;
    case 'N':
      if (w_.FastJogKey) {
        w_.FastJogKey = 0;
        Log(kPrefix, "Nullpunkt XY - anfahren");
        w_.NullpunktXY1Click();
      }
      return true;
    case VK_F1 + 2:
      Log(kPrefix, "Job Starten");
      w_.Start1Click();
      return true;
    case VK_F1 + 7:
      Log(kPrefix, "Referenz fahren");
      if (!w_.JobRunning) w_.Referenz1Click();
      return true;
    case VK_F1 + 8:
      Log(kPrefix, "Parkposition anfahren");
      w_.Parken1Click();
      return true;
    default:
      break;
  }
  if (OpensManual(key_, false)) {
    OpenManual(kPrefix, true);
    return true;
  }
  return false;
}

// ---- The Tolmik keypad (with or without the left panel).

bool KeyTables::Tolmik() {
  static const char* const kPrefix = "Tolmik Keypad - Main- ";
  switch (key_) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_NUMLOCK:
      w_.FastJogKey = 1;
      Log(kPrefix, "Shift bzw. Numlock gedrückt");
      return true;
    case VK_SPACE:
      if (AxesMoving) {
        // Space stops a manual move when the manual state is on top, or when the left manual panel
        // is visible and LEFTP is non-zero; it also clicks the plot panel's stop button when that
        // panel exists. Both act only while axes move.
        if (ZustandOp(REQUEST, 0) == ZsManual || (Visible(w_.pLeftManuell) && Prm(P::LEFTP))) {
          Log(kPrefix, "Stop fahren");
          StopManBtn();
        }
        if (PlottenPanel) {
          Log(kPrefix, "Stop plotten");
          if (PlottenPanel->StopBtn) PlottenPanel->StopBtn->click();
        }
      }
      return true;
    case VK_INSERT: case VK_DELETE:
      if (FourthAxisOn) OpenManual(kPrefix, false);
      return true;
    case 'N':
      if (w_.FastJogKey) {
        Log(kPrefix, "Nullpunkt XY - anfahren");
        w_.NullpunktXY1Click();
      }
      return true;
    case 'S':
      // S opens the manual window when the machine is homed or offline, and otherwise starts
      // homing unless a job is running.
      if (MachineHomed || ControllerOffline) {
        w_.Manuell1Click();
        Log(kPrefix, "Manuell Fenster öffnen");
      } else {
        if (!w_.JobRunning) w_.Referenz1Click();
        Log(kPrefix, "Referenz fahren");
      }
      return true;
    case VK_F1 + 8:
      Log(kPrefix, "Parkposition anfahren");
      w_.Parken1Click();
      return true;
    default:
      break;
  }
  // withE is true here, so E also opens the manual window on this keypad.
  if (OpensManual(key_, true)) {
    OpenManual(kPrefix, true);
    return true;
  }
  return false;
}

// ---- The numeric keypad or the keyboard's numeric block.

// The stop actions of Esc and Enter with the left panel; they also act on an unreferenced
// machine, where a job can run (a run that homes by itself, or one started offline).
bool KeyTables::NumericStops(std::string& text, const std::string& prefix) {
  // Always returns true. A visible manual panel takes precedence and stops only a move in
  // progress. Otherwise Esc stops the job whenever the job page is visible, and Enter stops it
  // only while axes move.
  const auto now = [&](const char* t) {
    text = t;
    ProtocolLine(prefix + std::to_string(key_) + t);
  };
  if (Visible(w_.pLeftManuell)) {
    if (AxesMoving) {
      now(" Stop manuell fahren");
      if (side_) side_->StopManBtn();
    }
  } else if (key_ == VK_ESCAPE ? Visible(w_.pLeftJob) : (AxesMoving && Visible(w_.pLeftJob))) {
    now(" Stop plotten");
    w_.StopBtnClick();
  }
  return true;
}

bool KeyTables::Numeric() {
  const bool leftPanel = Prm(P::LEFTP) == 1;
  const std::string prefix = leftPanel ? "Numeric Keypad Left Panel " : "Numeric Keypad - Main- ";
  std::string text;
  bool handled;
  // On an unhomed machine with the left panel, only Esc and Enter act, and every key is consumed
  // so nothing jogs.
  if (leftPanel && !MachineHomed) {
    if (key_ == VK_ESCAPE || key_ == VK_RETURN) NumericStops(text, prefix);
    w_.KeyJogActive = 1;
    w_.ReferenceAsked = 0;
    return true;
  }
  handled = leftPanel ? NumericLeftPanel(text) : NumericNoPanel(text);
  // One line per press: a held key repeats without writing again.
  if (handled) {
    if (key_ != w_.LastLoggedKey) {
      w_.LastLoggedKey = key_;
      ProtocolLine(prefix + std::to_string(key_) + text);
    }
  } else if (AxesMoving && Visible(w_.pLeftJob)) {
    ProtocolLine(prefix + std::to_string(key_) + text + " Stop plotten");
    w_.StopBtnClick();
    handled = true;
  }
  return handled;
}

// Action lines are written at once through now, while text carries the description that Numeric
// logs once per press.
bool KeyTables::NumericLeftPanel(std::string& text) {
  const std::string prefix = "Numeric Keypad Left Panel ";
  const auto now = [&](const char* t) {
    text = t;
    ProtocolLine(prefix + std::to_string(key_) + t);
  };
  const bool fast = w_.FastJogKey != 0;
  AxisJog jog;
  int32_t diagonal;
  switch (key_) {
    case VK_BACK:
      if (fast) {
        w_.FastJogKey = 0;
        now(" Referenz fahren");
        if (!w_.JobRunning) w_.Referenz1Click();
      } else if (StartEnabled()) {
        if (ContinueOffered()) {
          now(" Job fortführen");
          w_.WeiterBtnClick();
        } else {
          now(" Job Starten");
          w_.Start1Click();
        }
      } else {
        text = " Job Starten Taste ohne File";
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_TAB: case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_NUMLOCK:
      w_.FastJogKey = 1;
      text = " Shift bzw. Numlock gedrückt";
      return true;
    case VK_CLEAR: case VK_NUMPAD0 + 5: case 'N':
      // With NO5MOVE0 set, Clear and numeric 5 are swallowed without acting; N always acts.
      if (key_ != 'N' && Prm(P::NO5MOVE0)) return true;
      if (fast) {
        text = " Nullsetzen XY";
        SetZero(1);
        StoreWorkOffsetAfterZero();
      } else {
        text = " - Nullfahren XY";
        MoveZero(1);
        w_.PanelMoveActive = 1;
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_RETURN:
      NumericStops(text, prefix);
      // After the stop handling, Enter continues the job when axes are idle and the job page is
      // visible.
      if (!AxesMoving && Visible(w_.pLeftJob)) {
        now(" WeiterBtn Click");
        w_.WeiterBtnClick();
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_ESCAPE:
      NumericStops(text, prefix);
      w_.KeyJogActive = 1;
      return true;
    case VK_INSERT: case VK_NUMPAD0: case VK_DELETE: case VK_DECIMAL:
      // Insert and numeric 0 jog the fourth axis minus, and Delete and the decimal key jog it
      // plus, the opposite of the Pavlen table.
      jog = {3, (key_ == VK_DELETE || key_ == VK_DECIMAL) ? 1 : 0};
      text = JogText(jog, fast);
      Jog(jog);
      w_.KeyJogActive = 1;
      return true;
    case 'K':
      text = " Kühlung an/aus";
      ToggleOutput(w_.KuehlerSignal, w_.alKuehlerSignal);
      return true;
    case 'S':
      text = " Spinde an/aus";
      ToggleOutput(w_.SpindelSignal, w_.alSpindelSignal);
      return true;
    case 'W': case 'X': case 'Y': case 'Z': {
      static const int32_t kKind[4] = {20, 2, 3, 4};
      static const char* const kText[4] = {" Tasterblock Z", " Nullfahren X", " Nullfahren Y", " Nullfahren Z"};
      const int n = key_ == 'W' ? 0 : key_ - 'X' + 1;
      text = kText[n];
      MoveZero(kKind[n]);
      w_.PanelMoveActive = 1;
      w_.KeyJogActive = 1;
      return true;
    }
    // The Windows keys are consumed so the focused control never sees them.
    case VK_LWIN: case VK_RWIN:
      return true;
    case VK_MULTIPLY:
      if (fast) {
        text = " Null setzen Z";
        // When fast, the Z zero uses kind 4 with a panel move when HRTOOLLIFT or TLIFT is set, and
        // kind 24 otherwise.
        if (Prm(P::HRTOOLLIFT) || Prm(P::TLIFT)) {
          SetZero(4);
          w_.PanelMoveActive = 1;
        } else {
          SetZero(24);
        }
        StoreWorkOffsetAfterZero();
      } else {
        text = " - Nullfahren Z";
        MoveZero(4);
        w_.PanelMoveActive = 1;
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_ADD: case VK_SUBTRACT: {
      const bool down = key_ == VK_ADD;
      text = down ? " Z nach Unten" : " Z nach Oben";
      // During a job run, plus and minus never jog. With axes moving and ZHKENA 1, they set a THC
      // flag with direction +1 for plus and -1 for minus, which FormKeyUp clears on release;
      // otherwise only the text is emptied.
      if (DuringJobRun()) {
        if (AxesMoving && Prm(P::ZHKENA) == 1) {
          (down ? ThcZDown : ThcZUp) = 1;
          ThcKeyDirection = down ? 1 : -1;
          ThcKeysReleased = 0;
        } else {
          text.clear();
        }
        return true;
      }
      // Outside a run, plus calls JogZ(false) and minus calls JogZ(true), as their texts Z down
      // and Z up say.
      JogZ(!down);
      w_.KeyJogActive = 1;
      return true;
    }
    case VK_DIVIDE:
      if (fast) {
        text = " Spinde an/aus";
        ToggleOutput(w_.SpindelSignal, w_.alSpindelSignal);
      } else {
        text = " Kühlung an/aus";
        ToggleOutput(w_.KuehlerSignal, w_.alKuehlerSignal);
      }
      return true;
    case VK_F1 + 2:
      if (fast) {
        text = " Parkposition setzen";
        SetZero(5);
        w_.PanelMoveActive = 1;
      }
      w_.KeyJogActive = 1;
      return true;
    case VK_F1 + 8:
      text = " Parkposition anfahren";
      MoveZero(5);
      w_.PanelMoveActive = 1;
      w_.KeyJogActive = 1;
      return true;
    default:
      break;
  }
  if (DiagonalJog(key_, true, diagonal)) {
    if (!w_.JobRunning) {
      text = DiagonalText(diagonal, fast);
      if (side_) side_->JogDiagonal(diagonal, fast ? 1 : 0);
    }
    w_.KeyJogActive = 1;
    return true;
  }
  if (ArrowJog(key_, true, jog)) {
    if (w_.JobRunning) {
      // During a job run, arrows become override buttons: left is feed minus, up spindle plus,
      // right feed plus and down spindle minus. The row comes from the key, with any diagonal
      // already handled above.
      QPushButton* const overrides[4] = {w_.BtnFOMinus, w_.BtnSOPlus, w_.BtnFOPlus, w_.BtnSOMinus};
      const int row = key_ == VK_LEFT || key_ == VK_NUMPAD0 + 4 ? 0
                      : key_ == VK_UP || key_ == VK_NUMPAD0 + 8 ? 1
                      : key_ == VK_RIGHT || key_ == VK_NUMPAD0 + 6 ? 2 : 3;
      w_.BtnFOMinusClick(overrides[row]);
    } else {
      text = JogText(jog, fast);
      Jog(jog);
    }
    w_.KeyJogActive = 1;
    return true;
  }
  return false;
}

// Without the left panel, the numeric block opens the manual window for its jog keys and keeps
// only start, homing, stop, park and zero-approach actions here.
bool KeyTables::NumericNoPanel(std::string& text) {
  switch (key_) {
    case VK_BACK:
      if (w_.FastJogKey) {
        w_.FastJogKey = 0;
        text = "Referenz fahren";
        if (!w_.JobRunning) w_.Referenz1Click();
      } else if (StartEnabled()) {
        text = "Job Starten";
        w_.Start1Click();
      }
      return true;
    case VK_RETURN:
      if (AxesMoving && ZustandOp(REQUEST, 0) == ZsManual) {
        text = "Stop fahren";
        StopManBtn();
      }
      return true;
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_NUMLOCK:
      w_.FastJogKey = 1;
      text = "Shift bzw. Numlock gedrückt";
      return true;
    case VK_INSERT: case VK_DELETE:
      if (FourthAxisOn) {
        text = "Manuell Fenster öffnen";
        w_.Manuell1Click();
      }
      return true;
    case 'N':
      if (w_.FastJogKey) {
        text = "Nullpunkt XY - anfahren";
        w_.NullpunktXY1Click();
      }
      return true;
    case VK_F1 + 8:
      if (!AxesMoving) {
        text = "Parkposition anfahren";
        w_.Parken1Click();
      }
      return true;
    default:
      break;
  }
  if (OpensManual(key_, false)) {
    text = "Manuell Fenster öffnen";
    ManualByKey = 1;
    w_.Manuell1Click();
    return true;
  }
  return false;
}

// ---- No keypad: the job page's keys.

bool KeyTables::NoKeypad() {
  // Acts only while the job page is visible. When the run state reports 80, Enter continues and R
  // or F3 restart; otherwise Enter, like Esc and Space, stops the job.
  if (!Visible(w_.pLeftJob)) return false;
  const bool waiting = w_.JobRunning && GetJobRunState() == 80;
  switch (key_) {
    case VK_RETURN:
      ProtocolLine("Mainform Taste CR");
      if (waiting)
        w_.WeiterBtnClick();
      else
        w_.StopBtnClick();
      return true;
    case VK_ESCAPE: case VK_SPACE:
      ProtocolLine("Mainform Taste ESC/BLANK");
      w_.StopBtnClick();
      return true;
    case 'R': case VK_F1 + 2:
      ProtocolLine("Mainform Taste R");
      if (waiting) w_.ResetBtnClick();
      return true;
    default:
      return false;
  }
}
}  // namespace

// True when the focus is one of the listed fields or inside one of them, so typed keys reach that
// field and are not mapped.
bool TQuorvex::EditFieldFocused() const {
  const QWidget* focus = focusWidget();
  if (!focus) return false;
  for (const QWidget* field : {static_cast<const QWidget*>(RasterBox), static_cast<const QWidget*>(vGezPosX),
                               static_cast<const QWidget*>(vGezPosY), static_cast<const QWidget*>(vGezPosZ),
                               static_cast<const QWidget*>(vGezPos4),
                               static_cast<const QWidget*>(vGezGeschwindigkeit),
                               static_cast<const QWidget*>(vGezDrehzahl), static_cast<const QWidget*>(vAbtastPlatteDia),
                               static_cast<const QWidget*>(vWinkel), static_cast<const QWidget*>(VETastDia),
                               static_cast<const QWidget*>(VETastGes)})
    if (field && (focus == field || field->isAncestorOf(focus))) return true;
  return false;
}

// KeyGuard is set on every call. The keypad tables are skipped while an edit field has the focus
// or the handwheel page is shown. USBKEYPAD picks the table: 4 Pavlen, 1 Tolmik, 0, 3 and 5
// numeric, 2 none; any other value consumes nothing.
bool TQuorvex::ChildKey(int32_t key) {
  ProtocolLine("Mainform:WndProc");
  KeyGuard = 1;
  const bool handwheelPage = Visible(HandradPanel);
  bool consumed = false;
  if (!EditFieldFocused() && !handwheelPage) {
    KeyTables tables(*this, key);
    switch (Prm(P::USBKEYPAD)) {
      case 4:
        if (Prm(P::LEFTP) == 1 && !MachineHomed) {
          // Unreferenced: nothing may jog, but a running job can still be stopped.
          if (key == VK_ESCAPE) tables.Pavlen();
          KeyJogActive = 1;
          ReferenceAsked = 0;
          consumed = true;
        } else {
          consumed = tables.Pavlen();
        }
        break;
      case 1: consumed = tables.Tolmik(); break;
      case 0: case 3: case 5: consumed = tables.Numeric(); break;
      case 2: consumed = tables.NoKeypad(); break;
      default: break;
    }
  }
  // On the handwheel page, a jog key switches to the left manual panel and is consumed.
  if (handwheelPage && IsJogKey(key)) {
    bLeftManuellClick();
    consumed = true;
  }
  return consumed;
}

void TQuorvex::FormKeyUp(int32_t key) {
  KeyGuard = 1;
  // Clearing this lets the next press of the same key write its log line again.
  LastLoggedKey = 0;
  // Releasing plus or minus ends a THC key push only under the same conditions that started it in
  // NumericLeftPanel.
  if (DuringJobRun() && (key == VK_ADD || key == VK_SUBTRACT) && AxesMoving && Prm(P::ZHKENA) == 1 &&
      (ThcZUp || ThcZDown)) {
    ThcZUp = ThcZDown = 0;
    ThcKeysReleased = 1;
  }
  // Without the left panel, only releasing NumLock ends fast mode, and only for keypad kinds 3 and
  // 5.
  if (Prm(P::LEFTP) == 0) {
    const int32_t keypad = Prm(P::USBKEYPAD);
    if ((keypad == 3 || keypad == 5) && key == VK_NUMLOCK) FastJogKey = 0;
    return;
  }
  const int32_t keypad = Prm(P::USBKEYPAD);
  // KeyCodeTable[100] holds VK_NUMLOCK once SetUsbKeypadKeyCodes has run, so releasing it, a
  // modifier, or Tab on kinds 3 and 5 ends fast mode.
  if (key == KeyCodeTable[100] || key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU ||
      ((keypad == 3 || keypad == 5) && key == VK_TAB)) {
    FastJogKey = 0;
    return;
  }
  // The release after a key jog stops the manual move unless a Z lift or panel move is active. On
  // the job page, releasing S continues the job and releasing R restarts it, each only when its
  // images are visible.
  if (KeyJogActive) {
    KeyJogActive = 0;
    if (Visible(pLeft) && Visible(pLeftManuell) && !ZLiftActive && !PanelMoveActive) {
      if (LeftManuellClass) LeftManuellClass->StopMan();
    } else if (Visible(pLeft) && Visible(pLeftJob)) {
      if (key == 'S' && (Visible(ImageLeftJobStart) || Visible(ImageLeftJobStartEnabled))) WeiterBtnClick();
      if (key == 'R' && (Visible(ImageReset) || Visible(ImageResetEnabled))) ResetBtnClick();
    }
  }
  // Every release that gets this far clears PanelMoveActive, so it covers at most one press.
  PanelMoveActive = 0;
}

void TQuorvex::SetKeypadKeyCodes() { SetUsbKeypadKeyCodes(Prm(P::USBKEYPAD)); }

// Fills KeyCodeTable[100] to KeyCodeTable[128] in table order. For kind 4, entry 117 (kCodes[17],
// VK_BACK) becomes F3 and entry 124 (kCodes[24], VK_RETURN) becomes Esc.
void SetUsbKeypadKeyCodes(int32_t keypadKind) {
  static const int32_t kCodes[29] = {
      VK_NUMLOCK, VK_DIVIDE, VK_MULTIPLY, VK_SUBTRACT, VK_NUMPAD0 + 7, VK_HOME, VK_NUMPAD0 + 8, VK_UP,
      VK_NUMPAD0 + 9, VK_PRIOR, VK_ADD, VK_NUMPAD0 + 4, VK_LEFT, VK_NUMPAD0 + 5, VK_CLEAR, VK_NUMPAD0 + 6,
      VK_RIGHT, VK_BACK, VK_NUMPAD0 + 1, VK_END, VK_NUMPAD0 + 2, VK_DOWN, VK_NUMPAD0 + 3, VK_NEXT,
      VK_RETURN, VK_NUMPAD0, VK_INSERT, VK_DECIMAL, VK_DELETE};
  for (int n = 0; n < 29; ++n) KeyCodeTable[100 + n] = kCodes[n];
  if (keypadKind == 4) {
    KeyCodeTable[117] = VK_F1 + 2;
    KeyCodeTable[124] = VK_ESCAPE;
  }
}
