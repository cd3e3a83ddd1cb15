// The manual dialog's child-key stage: every key press passes here before the focused
// control. By the keypad layout a key jogs, moves to or sets a zero point, switches an output
// or asks for a page, a menu or the dialog's end.
#include <QCheckBox>
#include <QComboBox>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// Reads the current value of parameter n from ParamTable.
int32_t Par(int n) { return ParamTable[n].value; }

// The numeric-pad digit keys follow VK_NUMPAD0 in a row, so digit 4 compares against VK_NUMPAD4.
bool IsNumpad(int32_t key, int digit) { return key == VK_NUMPAD0 + digit; }

// The screen direction of a jog key (the numeric-pad digits only where the table takes them).
bool DirectionOfKey(int32_t key, bool numpad, JogButtonKind& direction) {
  struct Entry {
    int32_t key;
    int digit;
    JogButtonKind direction;
  };
  static constexpr Entry kEntries[] = {{VK_LEFT, 4, JogButtonKind::XMinus}, {VK_RIGHT, 6, JogButtonKind::XPlus},
                                       {VK_UP, 8, JogButtonKind::YPlus},    {VK_DOWN, 2, JogButtonKind::YMinus},
                                       {VK_HOME, 7, JogButtonKind::XMYP},   {VK_PRIOR, 9, JogButtonKind::XPYP},
                                       {VK_END, 1, JogButtonKind::XMYM},    {VK_NEXT, 3, JogButtonKind::XPYM}};
  for (const Entry& e : kEntries)
    if (key == e.key || (numpad && IsNumpad(key, e.digit))) {
      direction = e.direction;
      return true;
    }
  return false;
}

enum class Layout { Pavlen, Numeric, Tolmik, None };

// USBKEYPAD 4 selects Pavlen, 3 or 5 selects Numeric and 1 selects Tolmik. Any other value gives
// None, and then only the default table acts.
Layout LayoutOf(int32_t keypad) {
  switch (keypad) {
    case 4: return Layout::Pavlen;
    case 3:
    case 5: return Layout::Numeric;
    case 1: return Layout::Tolmik;
    default: return Layout::None;
  }
}

// One key through one layout's table. Handle() runs the layout's entry and says whether the
// key was consumed; Default() runs the default table for a key the layout left alone.
class ChildKeyTables {
 public:
  // The layout's code key_ is worked out once here. received_ is kept for the log lines and the
  // default table.
  ChildKeyTables(TManuellPanel& d, int32_t received, Layout layout)
      : d_(d), received_(received), layout_(layout), key_(LookUpCode(received, layout)) {}

  bool Handle();
  bool Default();
  const std::string& Text() const { return text_; }

 private:
  // Only Tolmik with USLAYOUT set swaps 'Y' and 'Z', so a received 'Y' acts as 'Z'. All other keys
  // and layouts pass through unchanged.
  static int32_t LookUpCode(int32_t key, Layout layout) {
    if (layout != Layout::Tolmik || !Par(P::USLAYOUT)) return key;
    return key == 'Y' ? 'Z' : key == 'Z' ? 'Y' : key;
  }
  bool Modified() const { return FastJogModifier != 0; }
  bool Numeric() const { return layout_ == Layout::Numeric; }
  // A panel entry counts only in the touch UI and only while that panel is visible within the
  // dialog.
  bool TouchPanel(const QWidget* panel) const { return TouchUiActive && d_.ShownInDialog(panel); }
  // "Log at once": the line goes out before the action, which may close the dialog.
  void LogNow(const char* text) {
    text_ = text;
    ProtocolLine(Prefix(layout_) + std::to_string(received_) + text_);
  }
  void Started() { KeyMoveStarted = 1; }
  void Keep() { d_.KeepMoveOnRelease = 1; }
  // Every move-to request also sets KeepMoveOnRelease. Set-and-store does not; it writes into the
  // work offset only while the offsets group is shown.
  void MoveTo(int32_t kind, const char* text) {
    text_ = text;
    d_.KeyRequests->MoveToZeropoint(kind);
    Keep();
  }
  void SetAndStore(int32_t kind, const char* text) {
    text_ = text;
    d_.KeyRequests->SetZeropoint(kind);
    d_.StoreKeyZeroPoint();
  }
  bool JogKey();
  bool FourthAxisKey();
  bool ModifierKey();
  bool ZeroKey();
  bool OutputKey();
  bool NumericOnlyKey();
  bool PavlenOnlyKey();
  bool TolmikOnlyKey();
  // Pavlen N with the modifier: to zero XY unless the machine stands on it already.
  bool OnZeroPointXY() const;

 public:
  // The None layout gives an empty prefix.
  static std::string Prefix(Layout layout) {
    switch (layout) {
      case Layout::Pavlen: return "Pavlen Keypad ";
      case Layout::Numeric: return "Numeric Keypad ";
      case Layout::Tolmik: return "Tolmik Keypad ";
      default: return "";
    }
  }

 private:
  TManuellPanel& d_;
  const int32_t received_;
  const Layout layout_;
  const int32_t key_;
  std::string text_;
};

// The first table that claims the key wins, so the order matters. Modifiers are checked first and
// never reach the move tables. Example: 'E' on Tolmik is refused by OutputKey and ZeroKey and is
// then taken by TolmikOnlyKey.
bool ChildKeyTables::Handle() {
  if (layout_ == Layout::None) return false;
  return ModifierKey() || JogKey() || FourthAxisKey() || OutputKey() || ZeroKey() || NumericOnlyKey() ||
         PavlenOnlyKey() || TolmikOnlyKey();
}

bool ChildKeyTables::ModifierKey() {
  // Tab counts as a modifier except on Pavlen. ModifierSetByKey records the received code, not the
  // swapped one.
  const bool tab = key_ == VK_TAB && layout_ != Layout::Pavlen;
  if (key_ != VK_SHIFT && key_ != VK_CONTROL && key_ != VK_MENU && key_ != VK_NUMLOCK && !tab) return false;
  FastJogModifier = 1;
  d_.ModifierSetByKey = received_;
  text_ = "Shift bzw. Numlock gedrückt";
  return true;
}

bool ChildKeyTables::JogKey() {
  JogButtonKind direction;
  // Numeric-pad digits count as jog keys only on the Numeric layout.
  if (!DirectionOfKey(key_, Numeric(), direction)) return false;
  const bool fast = Modified();
  const JogButtonRequest r = RequestOfJogButton(direction, fast, Par(P::TO), false, false, false);
  d_.KeyRequests->Jog(r);
  Started();
  const char* const speed = fast ? " schnell fahren" : " langsam fahren";
  // A diagonal gets its text from the low two bits of r.direction. Non-Numeric layouts append "
  // rechts". Numeric appends a space only for the up-right key at slow speed with TO equal to 2.
  if (r.axis == JogButtonRequest::kDiagonal) {
    static const char* const kDiagonal[4] = {"+X +Y", "-X +Y", "-X -Y", "+X -Y"};
    text_ = std::string(kDiagonal[r.direction & 3]) + speed;
    const bool upRight = key_ == VK_PRIOR || IsNumpad(key_, 9);
    if (!Numeric())
      text_ += " rechts";
    else if (upRight && Par(P::TO) == 2 && !fast)
      text_ += " ";
    return true;
  }
  const bool up = key_ == VK_UP || IsNumpad(key_, 8);
  // With r.axis 1 and r.plus set, a slow numeric-pad 8 logs "Y langsam fahren hoch". The same
  // request on Pavlen logs "... rechts".
  const char* const way = !r.plus ? " links" : (Numeric() && up) ? " hoch" : " rechts";
  text_ = std::string(r.axis == 0 ? "X" : "Y") + speed + way;
  return true;
}

bool ChildKeyTables::FourthAxisKey() {
  // On Numeric, numeric-pad 0 and the decimal key join Insert and Delete.
  bool insert = key_ == VK_INSERT, remove = key_ == VK_DELETE;
  if (Numeric()) {
    insert = insert || IsNumpad(key_, 0);
    remove = remove || key_ == VK_DECIMAL;
  }
  if (!insert && !remove) return false;
  // Pavlen: Insert plus; the numeric and Tolmik keypads the other way round.
  const bool plus = (layout_ == Layout::Pavlen) == insert;
  d_.KeyJogAxis(3, plus, Modified());
  text_ = std::string("4.Achse") + (Modified() ? " schnell fahren " : " langsam fahren ") + (plus ? "rechts" : "links");
  Started();
  return true;
}

// 'S' and 'K' return without Started. 'A' and 'M' are refused unless the touch save panel is
// visible, and then pass on to the later tables and the default table.
bool ChildKeyTables::OutputKey() {
  switch (key_) {
    case 'K':
      d_.ToggleCoolantBox();
      text_ = "Kühlung an/aus";
      return true;
    case 'S':
      if (layout_ != Layout::Tolmik && TouchPanel(d_.pAnfahrenMenue)) {
        // This branch sets no text, so only the prefix is logged.
        d_.bZasterNullZClick();
        return true;
      }
      d_.ToggleSpindleBox();
      text_ = "Spinde an/aus";
      return true;
    case 'A':
      if (!TouchPanel(d_.pSpeichernMenue)) return false;
      d_.bParkPositionClick();
      return true;
    case 'M':
      if (!TouchPanel(d_.pSpeichernMenue)) return false;
      d_.bZTiefeClick();
      return true;
    case 'E':
      if (layout_ == Layout::Tolmik || !TouchPanel(d_.pAnfahrenMenue)) return false;
      d_.bTasterZTiefeClick();
      return true;
    case 'R':
      if (layout_ == Layout::Tolmik || !TouchPanel(d_.pAnfahrenMenue)) return false;
      d_.bTasterMaxZTiefeClick();
      return true;
    default: return false;
  }
}

// With multiple zero points on, the active work offset is the reference; otherwise the UX and UY
// parameters are. The match is exact after unit conversion, for example X 12000 against zero 12000
// gives dx 0.
bool ChildKeyTables::OnZeroPointXY() const {
  const bool multiple = Par(P::USEMULTIPLE0) != 0;
  const int32_t zeroX = multiple ? ActiveZeroX : Par(P::UX), zeroY = multiple ? ActiveZeroY : Par(P::UY);
  const double dx = LengthToDisplayUnit((ReportedPosition[0] - zeroX) * 0.001);
  const double dy = LengthToDisplayUnit((ReportedPosition[1] - zeroY) * 0.001);
  return dx == 0 && dy == 0;
}

// The kind numbers are 0 XYZ, 1 XY, 2 X, 3 Y, 4 Z, 5 park position and 20 probe block Z, the same
// numbers the menus store. Each case that breaks ends in Started.
bool ChildKeyTables::ZeroKey() {
  const bool tolmik = layout_ == Layout::Tolmik;
  switch (key_) {
    case 'W': MoveTo(20, "Tasterblock Z"); break;
    case 'X':
    case 'Y': {
      const int32_t kind = key_ == 'X' ? 2 : 3;
      // Only Tolmik with the modifier sets and stores the zero point; every other press moves to
      // it.
      if (tolmik && Modified())
        SetAndStore(kind, kind == 2 ? "Nullsetzen X" : "Nullsetzen Y");
      else
        MoveTo(kind, kind == 2 ? "Nullfahren X" : "Nullfahren Y");
      break;
    }
    case 'Z':
      if (tolmik && Modified()) {
        SetAndStore(4, "Nullsetzen Z");
        if (Par(P::TLIFT) != 0) Keep();
        break;
      }
      if (TouchPanel(d_.pSpeichernMenue)) {
        d_.bMaxZTiefeClick();
        // Only the Tolmik table counts the panel entry as a started move.
        if (tolmik) Started();
        return true;
      }
      MoveTo(4, "Nullfahren Z");
      break;
    // On Pavlen, modifier plus N moves to XY first. A second press, once the machine stands on the
    // XY zero point, moves to Z.
    case 'N':
      if (tolmik) return false;
      if (Numeric()) {
        if (Modified())
          SetAndStore(1, "Nullsetzen XY");
        else
          MoveTo(1, " - Nullfahren XY");
      } else if (!Modified()) {
        SetAndStore(0, "Nullsetzen XYZ");
        if (Par(P::TLIFT) != 0) Keep();
      } else if (OnZeroPointXY()) {
        MoveTo(4, "Nullfahren Z");
      } else {
        MoveTo(1, " - Nullfahren XY");
      }
      break;
    // Without the modifier, F3 on Numeric or Tolmik does nothing, yet it is still consumed and
    // marked as started.
    case VK_F1 + 2:  // F3
      if (layout_ == Layout::Pavlen && !Modified()) {
        if (Quorvex && Quorvex->StartBtn && Quorvex->StartBtn->isEnabled()) {
          LogNow("Job Starten");
          d_.RequestJobStart();
        }
      } else if (Modified()) {
        text_ = "Parkposition setzen";
        d_.KeyRequests->SetZeropoint(5);
        if (layout_ == Layout::Pavlen) FastJogModifier = 0;
        Keep();
      }
      break;
    case VK_F1 + 8:  // F9
      MoveTo(5, layout_ == Layout::Pavlen ? "Parkposition fahren" : "Parkposition anfahren");
      break;
    default: return false;
  }
  Started();
  return true;
}

bool ChildKeyTables::NumericOnlyKey() {
  if (!Numeric()) return false;
  switch (key_) {
    case VK_ADD:
    case VK_SUBTRACT: {
      // A nonzero ZAXDIS reverses the Z direction: with ZAXDIS 0, Add jogs plus; with ZAXDIS 1,
      // Add jogs minus. The text stays the same either way.
      const bool plus = (key_ == VK_ADD) == (Par(P::ZAXDIS) == 0);
      d_.KeyJogAxis(2, plus, Modified());
      text_ = key_ == VK_ADD ? "Z nach Unten" : "Z nach Oben";
      break;
    }
    // Backspace with the modifier drives to the reference. Without it, a job is started only while
    // the main window's start button is enabled.
    case VK_BACK:
      if (Modified()) {
        LogNow("Referenz fahren");
        d_.RequestReference();
      } else if (Quorvex && Quorvex->StartBtn && Quorvex->StartBtn->isEnabled()) {
        LogNow("Job Starten");
        d_.RequestJobStart();
      }
      break;
    // Enter stops a running move; otherwise it ends the dialog.
    case VK_RETURN:
      if (AxesMoving) {
        LogNow("Stop fahren");
        d_.KeyRequests->StopManBtn();
      } else {
        LogNow("Exit Manuell fahren");
        d_.BitBtn1Click();
      }
      break;
    case VK_CLEAR:
    case VK_NUMPAD0 + 5:
      // With NO5MOVE0 set, the key is still consumed and marked as started, but it does nothing.
      if (Par(P::NO5MOVE0)) break;
      if (Modified())
        SetAndStore(1, "Nullsetzen XY");
      else
        MoveTo(1, " - Nullfahren XY");
      break;
    case VK_MULTIPLY:
      // HRTOOLLIFT chooses between kind 4 and kind 24.
      if (Modified())
        SetAndStore(Par(P::HRTOOLLIFT) ? 4 : 24, "Null setzen Z");
      else
        MoveTo(4, " - Nullfahren Z");
      break;
    case VK_DIVIDE:
      if (Modified()) {
        d_.ToggleSpindleBox();
        text_ = "Spinde an/aus";
      } else {
        d_.ToggleCoolantBox();
        text_ = "Kühlung an/aus";
      }
      // Switching an output returns without Started, as OutputKey does.
      return true;
    default: return false;
  }
  Started();
  return true;
}

bool ChildKeyTables::PavlenOnlyKey() {
  if (layout_ != Layout::Pavlen || key_ != VK_F1 + 7) return false;  // F8
  LogNow("Referenz fahren");
  d_.RequestReference();
  return true;
}

// Space is always consumed, but it stops only a move that runs under the manual request state. 'E'
// ends the dialog only while the axes stand, and counts as started either way.
bool ChildKeyTables::TolmikOnlyKey() {
  if (layout_ != Layout::Tolmik) return false;
  if (key_ == VK_SPACE) {
    if (AxesMoving && ZustandOp(REQUEST, 0) == ZsManual) {
      LogNow("Stop fahren");
      d_.KeyRequests->StopManBtn();
    }
    return true;
  }
  if (key_ != 'E') return false;
  if (!AxesMoving) {
    LogNow("Exit Manuell fahren");
    d_.BitBtn1Click();
  }
  Started();
  return true;
}

// The default table: the key as received, no log line. A key it acts on is consumed (the
// form stage would otherwise switch an output a second time).
bool ChildKeyTables::Default() {
  // The default table uses the key as received, so there is no Y/Z swap and no numeric-pad digits,
  // whatever the layout. With the None layout, every key lands here.
  const int32_t key = received_;
  const bool fast = Modified();
  JogButtonKind direction;
  if (DirectionOfKey(key, false, direction)) {
    d_.KeyJog(direction, fast);
    Started();
    return true;
  }
  // A panel entry acts, and returns true, only while its touch panel is shown.
  auto panelEntry = [this](const QWidget* panel, void (TManuellPanel::*click)()) {
    if (!TouchPanel(panel)) return false;
    (d_.*click)();
    return true;
  };
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_NUMLOCK:
      FastJogModifier = 1;
      d_.ModifierSetByKey = key;
      return true;
    case VK_INSERT:
    case VK_DELETE:
      // Insert jogs plus here, as on Pavlen.
      d_.KeyJogAxis(3, key == VK_INSERT, fast);
      Started();
      return true;
    case 'S':
      if (!panelEntry(d_.pAnfahrenMenue, &TManuellPanel::bZasterNullZClick)) d_.ToggleSpindleBox();
      return true;
    case 'K': d_.ToggleCoolantBox(); return true;
    case 'A': return panelEntry(d_.pSpeichernMenue, &TManuellPanel::bParkPositionClick);
    case 'M': return panelEntry(d_.pSpeichernMenue, &TManuellPanel::bZTiefeClick);
    case 'E': return panelEntry(d_.pAnfahrenMenue, &TManuellPanel::bTasterZTiefeClick);
    case 'R': return panelEntry(d_.pAnfahrenMenue, &TManuellPanel::bTasterMaxZTiefeClick);
    case 'N':
      // Without the modifier, N sets the XYZ zero point but does not store it into the work
      // offset.
      if (fast) {
        MoveTo(1, "");
      } else {
        d_.KeyRequests->SetZeropoint(0);
        if (Par(P::TLIFT) != 0) Keep();
      }
      break;
    case 'W': MoveTo(20, ""); break;
    case 'X': MoveTo(2, ""); break;
    case 'Y': MoveTo(3, ""); break;
    case 'Z':
      if (panelEntry(d_.pSpeichernMenue, &TManuellPanel::bMaxZTiefeClick)) return true;
      MoveTo(4, "");
      break;
    case VK_F1 + 2:  // F3
      if (fast) {
        d_.KeyRequests->SetZeropoint(5);
        Keep();
      }
      break;
    case VK_F1 + 8: MoveTo(5, ""); break;  // F9
    default: return false;
  }
  Started();
  return true;
}

// Every jog key, numeric-pad digits included, and the Z keys switch to the jog page.
bool IsPageSwitchKey(int32_t key) {
  JogButtonKind direction;
  return DirectionOfKey(key, true, direction) || key == VK_ADD || key == VK_SUBTRACT;
}

}  // namespace

bool TManuellPanel::WndProc(int32_t key) {
  ProtocolLine("ManuellForm:WndProc");
  // A key equal to LastChildKey skips both the menu step and the tables; only the page-switch
  // stage below still sees it.
  const bool fresh = key != LastChildKey;
  bool consumed = false;
  if (fresh) {
    // A fresh 'A' asks for the approach menu unless the save panel is shown, in which case the
    // tables take 'A' as the park-position entry.
    if (key == 'A' && !ShownInDialog(pSpeichernMenue)) {
      ApproachMenuRequested = 1;
      KeyMoveStarted = 1;
      consumed = true;
    } else if (key == 'P') {
      SaveMenuRequested = 1;
      KeyMoveStarted = 1;
      consumed = true;
    } else if (key == VK_ESCAPE) {
      EscapeKey();
      consumed = true;
    }
  }
  const bool editing = EditFieldFocused();
  // The tables run only with no edit field focused, the handwheel page hidden and a fresh key.
  if (!editing && !ShownInDialog(HandradPanel) && fresh) {
    LastChildKey = key;
    const Layout layout = LayoutOf(Par(P::USBKEYPAD));
    ChildKeyTables tables(*this, key, layout);
    // Handle() is written first so it runs even when the menu step has already consumed the key.
    consumed = tables.Handle() || consumed;
    // A key that neither step consumed goes to the default table, whose answer is returned
    // directly, skipping the log and the page-switch stage.
    if (!consumed) return tables.Default();
    const std::string& text = tables.Text();
    // For example, Pavlen and F8 log the prefix, the key code and "Referenz fahren". An empty text
    // logs the prefix alone.
    ProtocolLine(text.empty() ? ChildKeyTables::Prefix(layout)
                              : ChildKeyTables::Prefix(layout) + std::to_string(key) + text);
  }
  // The page-switch stage runs only while the jog page is hidden and no field is being edited.
  if (!ShownInDialog(FahrPanel) && !editing) {
    if (key == VK_ESCAPE) {
      EscapeKey();
      consumed = true;
    } else if (IsPageSwitchKey(key)) {
      consumed = true;
      ManuellBtnClick();
    }
  }
  return consumed;
}

// ---- What both key stages share.

bool TManuellPanel::ShownInDialog(const QWidget* w) const { return w && w->isVisibleTo(this); }

// A focused child of a listed field counts too. Null entries are skipped.
bool TManuellPanel::EditFieldFocused() const {
  const QWidget* focus = focusWidget();
  if (!focus) return false;
  const QWidget* const fields[] = {RasterBox, VarEdit1,         VarEdit2, VarEdit3,  VarEdit4, VarEdit5,
                                   VarEdit6,  vAbtastPlatteDia, vWinkel,  VETastDia, VETastGes};
  for (const QWidget* f : fields)
    if (f && (f == focus || f->isAncestorOf(focus))) return true;
  return false;
}

void TManuellPanel::KeyJog(JogButtonKind direction, bool fast) {
  KeyRequests->Jog(RequestOfJogButton(direction, fast, Par(P::TO), false, false, false));
}

// The request is built directly. Callers pass axis 2 for Z and axis 3 for the fourth axis.
void TManuellPanel::KeyJogAxis(int32_t axis, bool plus, bool fast) {
  KeyRequests->Jog({axis, plus ? 1 : 0, 0, fast ? 1 : 0});
}

// A running move is stopped, with KeepMoveOnRelease cleared first; a standing machine asks for the
// dialog to close instead.
void TManuellPanel::EscapeKey() {
  if (AxesMoving) {
    KeepMoveOnRelease = 0;
    KeyRequests->StopManBtn();
  } else {
    CloseRequested = 1;
  }
}

// The pending start is flagged, with its tick count reset, before the dialog is ended.
void TManuellPanel::RequestJobStart() {
  if (Quorvex) {
    Quorvex->PendingStartTicks = 0;
    Quorvex->PendingStart = 1;
  }
  BitBtn1Click();
}

void TManuellPanel::RequestReference() {
  if (Quorvex) Quorvex->PendingReference = 1;
  BitBtn1Click();
}

// The zero point is written into the work offset only while the G54..G59 group is visible.
void TManuellPanel::StoreKeyZeroPoint() {
  if (ShownInDialog(pGXX)) StoreSetZeroIntoWorkOffset(false, false);
}
