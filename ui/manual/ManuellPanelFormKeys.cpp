// The manual dialog's form key stage (the keys the child-key stage passed on, before the
// focused control sees them), its help key and the release rule.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <string>

#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

namespace {

int32_t Par(int n) { return ParamTable[n].value; }

// Layouts 3, 4 and 5 of USBKEYPAD use the KeyCodeTable scheme in FormKeyDown and KeypadJog. Any
// other value falls back to the numeric pad and the letter keys.
bool KeypadLayout345() {
  const int32_t layout = Par(P::USBKEYPAD);
  return layout == 3 || layout == 4 || layout == 5;
}

// The keypad code of KeyCodeTable entry n, or of either entry of a pair.
bool Entry(int32_t key, int n) { return KeyCodeTable[n] == key; }
bool Entries(int32_t key, int a, int b) { return Entry(key, a) || Entry(key, b); }

// The raster index the space bar steps to, by RASTEDIT; past the box's last item it wraps.
int32_t NextRasterIndex(int32_t index, int32_t rule, int32_t count) {
  int32_t next = index;
  // Rule 0 cycles 0 to 9 and rule 1 cycles 0 to 5. Rule 2 goes 0 to 6 and 9 to 0, otherwise adding
  // one. Any other rule keeps the index.
  switch (rule) {
    case 0: next = index == 9 ? 0 : index + 1; break;
    case 1: next = index == 5 ? 0 : index + 1; break;
    case 2: next = index == 0 ? 6 : index == 9 ? 0 : index + 1; break;
    default: break;
  }
  // With rule 2, index 0 and a box of 5 items, the step gives 6, which is out of range, so 0 is
  // returned.
  return next >= 0 && next < count ? next : 0;
}

}  // namespace

void TManuellPanel::FormKeyDown(QObject*, int32_t& key, Qt::KeyboardModifiers shift) {
  // Only the first press of a held key passes, until FormKeyUp clears LastFormKey.
  if (key == LastFormKey) return;
  LastFormKey = static_cast<uint16_t>(key);
  ProtocolLine("FormKeyDown");
  const bool fast = FastJogModifier != 0;
  const bool editing = EditFieldFocused();
  const bool handwheel = ShownInDialog(HandradPanel);
  if (key == VK_F1) OpenHelp();
  if (key == VK_ESCAPE) {
    // While axes move, Esc only stops them and stays unconsumed. When idle it asks to close and
    // zeroes key, so no later step acts on it.
    if (AxesMoving) {
      KeepMoveOnRelease = 0;
      KeyRequests->StopManBtn();
    } else {
      CloseRequested = 1;
      key = 0;
    }
  }
  bool zeroMoveStarted = false;
  if (!handwheel && KeypadLayout345()) {
    // Keypad entries act only while no edit field has focus.
    if (!editing) {
      if (Entries(key, 113, 114) || Entry(key, 102)) {
        // Entries 113/114 address kind 1, entry 102 kind 4. When fast, 102 sets kind 4 if
        // HRTOOLLIFT is nonzero, else 24; e.g. 102 with HRTOOLLIFT 0 sends SetZeropoint(24).
        const bool xy = !Entry(key, 102);
        if (!fast) {
          KeyRequests->MoveToZeropoint(xy ? 1 : 4);
          // The zero move must outlive the key: the flag stops FormKeyUp from ending it, and
          // zeroMoveStarted keeps the reset below from clearing the flag.
          KeepMoveOnRelease = 1;
          zeroMoveStarted = true;
        } else {
          KeyRequests->SetZeropoint(xy ? 1 : Par(P::HRTOOLLIFT) ? 4 : 24);
          StoreKeyZeroPoint();
        }
        // Marks the key as handled, so the jog stage below skips it until FormKeyUp clears the
        // mark.
        KeyMoveStarted = 1;
      } else if (Entry(key, 117)) {
        // With the fast modifier a reference run is requested. Without it, the job starts only if
        // the main window's start button exists and is enabled.
        if (fast)
          RequestReference();
        else if (Quorvex && Quorvex->StartBtn && Quorvex->StartBtn->isEnabled())
          RequestJobStart();
      } else if (Entry(key, 101)) {
        if (fast)
          ToggleSpindleBox();
        else
          ToggleCoolantBox();
      }
    }
  } else if (key == 'S') {
    // On the handwheel page or other layouts, S and K toggle spindle and coolant. In the touch UI
    // with pAnfahrenMenue shown, S goes to bZasterNullZClick instead.
    if (TouchUiActive && ShownInDialog(pAnfahrenMenue))
      bZasterNullZClick();
    else
      ToggleSpindleBox();
  } else if (key == 'K') {
    ToggleCoolantBox();
  }
  // Alt with F4 (three past F1) is swallowed before any later step sees it.
  if (key == VK_F1 + 3 && (shift & Qt::AltModifier)) key = 0;
  if (key == VK_SPACE) {
    // Space steps the raster box by RASTEDIT, e.g. rule 1 at index 5 gives 0. It then sends the
    // new index and consumes the key.
    RasterBox->setCurrentIndex(NextRasterIndex(RasterBox->currentIndex(), Par(P::RASTEDIT), RasterBox->count()));
    KeyRequests->SetJogRaster(RasterBox->currentIndex());
    key = 0;
  }
  // Any other key drops a keep-on-release left from an earlier key. NumericPadJog runs later and
  // may set it again.
  if (!zeroMoveStarted) KeepMoveOnRelease = 0;
  if (key == VK_ESCAPE) {
    if (AxesMoving) {
      KeyRequests->StopManBtn();
    } else {
      CloseRequested = 1;
      key = 0;
    }
  }
  // With FIRK set, an open guard blocks all jogging and the F5/F6 zero-point keys below.
  if (Par(P::FIRK) && GuardOpen) return;
  const bool modifierKey = key == VK_CONTROL || key == VK_SHIFT;
  if (!handwheel && KeypadLayout345()) {
    // Ctrl, Shift and entry 100 (whose release ends fast jog in FormKeyUp) never jog. No jog
    // starts while KeyMoveStarted marks an earlier key's move.
    if (!editing && !modifierKey && !Entry(key, 100) && !KeyMoveStarted) KeypadJog(key, fast);
  } else if (!editing && !modifierKey && !KeyMoveStarted) {
    NumericPadJog(key, shift);
  }
  // F5 and F6 set zero-point kinds 13 and 14 on any layout.
  if (key == VK_F1 + 4) KeyRequests->SetZeropoint(13);
  if (key == VK_F1 + 5) KeyRequests->SetZeropoint(14);
}

void TManuellPanel::KeypadJog(int32_t key, bool fast) {
  static constexpr struct {
    int a, b;
    JogButtonKind direction;
  } kPairs[] = {{111, 112, JogButtonKind::XMinus}, {115, 116, JogButtonKind::XPlus}, {106, 107, JogButtonKind::YPlus},
                {120, 121, JogButtonKind::YMinus}, {104, 105, JogButtonKind::XMYP},  {108, 109, JogButtonKind::XPYP},
                {118, 119, JogButtonKind::XMYM},   {122, 123, JogButtonKind::XPYM}};
  // Each direction has two table entries; only the first matching pair jogs.
  bool matched = false;
  for (const auto& p : kPairs)
    if (!matched && Entries(key, p.a, p.b)) {
      KeyJog(p.direction, fast);
      matched = true;
    }
  // The Pavlen keypad has Z and the fourth axis the other way round.
  const bool pavlen = Par(P::USBKEYPAD) == 4;
  const bool zUp = Par(P::ZAXDIS) == 0;
  // Entry 110 on layout 3 with ZAXDIS 0 gives (true != false) == true, so Z moves positive. On
  // layout 4 the same key moves it negative.
  if (!matched && (Entry(key, 110) || Entry(key, 103)))
    KeyJogAxis(2, (Entry(key, 110) != pavlen) == zUp, fast);
  else if (!matched && FourthAxisOn && (Entries(key, 127, 128) || Entries(key, 125, 126)))
    KeyJogAxis(3, Entries(key, 127, 128) != pavlen, fast);
  // Set even when no key matched, so FormKeyUp still runs its stop rule on release.
  KeyMoveStarted = 1;
}

void TManuellPanel::NumericPadJog(int32_t& key, Qt::KeyboardModifiers shift) {
  // Here Ctrl, not FastJogModifier, selects fast jog.
  const bool ctrl = (shift & Qt::ControlModifier) != 0;
  static constexpr struct {
    int digit;
    JogButtonKind direction;
  } kDigits[] = {{4, JogButtonKind::XMinus}, {6, JogButtonKind::XPlus}, {8, JogButtonKind::YPlus},
                 {2, JogButtonKind::YMinus}, {7, JogButtonKind::XMYP},  {9, JogButtonKind::XPYP},
                 {1, JogButtonKind::XMYM},   {3, JogButtonKind::XPYM}};
  for (const auto& d : kDigits)
    if (key == VK_NUMPAD0 + d.digit) KeyJog(d.direction, ctrl);
  if (key == VK_ADD || key == VK_SUBTRACT) KeyJogAxis(2, (key == VK_ADD) == (Par(P::ZAXDIS) == 0), ctrl);
  if (FourthAxisOn && (key == VK_DECIMAL || key == VK_NUMPAD0)) KeyJogAxis(3, key == VK_NUMPAD0, ctrl);
  KeyMoveStarted = 1;
  // Only F4, F9 and X, Y, Z map to a kind. F3 and F5 to F8 send nothing here, but still set the
  // keep flag.
  const bool zeroKey = (key >= VK_F1 + 2 && key <= VK_F1 + 8) || key == 'X' || key == 'Y' || key == 'Z';
  if (zeroKey) {
    if (AnfahrenButton && AnfahrenButton->isEnabled()) {
      // The swap goes through the reference, so FormKeyDown also sees the swapped key.
      if (Par(P::USLAYOUT) && (key == 'Y' || key == 'Z')) key = key == 'Y' ? 'Z' : 'Y';
      // Layout 1 sets with Ctrl, other layouts with Shift. E.g. Shift+X on layout 0 sends
      // SetZeropoint(2), while X alone sends MoveToZeropoint(2).
      const bool set = Par(P::USBKEYPAD) == 1 ? ctrl : (shift & Qt::ShiftModifier) != 0;
      const int32_t kind = key == VK_F1 + 8   ? 5
                           : key == VK_F1 + 3 ? 1
                           : key == 'X'       ? 2
                           : key == 'Y'       ? 3
                           : key == 'Z'       ? 4
                                              : -1;
      if (kind >= 0) {
        if (set)
          KeyRequests->SetZeropoint(kind);
        else
          KeyRequests->MoveToZeropoint(kind);
      }
    }
    // This runs after FormKeyDown's reset, so FormKeyUp leaves the move running.
    KeepMoveOnRelease = 1;
  }
}

void TManuellPanel::FormKeyUp(QObject*, int32_t key, Qt::KeyboardModifiers) {
  LastChildKey = 0;
  LastFormKey = 0;
  // Tab and NumLock set the modifier with some layouts: their release clears it too.
  const bool setter = ModifierSetByKey != 0 && key == ModifierSetByKey;
  // A modifier release only ends fast jog. It returns before the stop rule, so a running jog
  // continues.
  if (Entry(key, 100) || key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU || setter) {
    FastJogModifier = 0;
    ModifierSetByKey = 0;
    return;
  }
  if (!KeyMoveStarted) return;
  KeyMoveStarted = 0;
  // Manual states 18 to 21 and 80 to 83 are stopped even when AxesMoving is clear.
  if (!KeepMoveOnRelease && isVisible() && !ToolLiftRunning) {
    if (AxesMoving) KeyRequests->StopMan();
    const int32_t state = GetManuellZustand();
    if ((state >= 18 && state <= 21) || (state >= 80 && state <= 83)) KeyRequests->StopMan();
  }
  KeepMoveOnRelease = 0;
}

// ---- Help.

std::string TManuellPanel::PageHelpFile() const {
  const char* letter = "";
  // The first shown page in this order picks the letter. With Tag 7 and KantenPanel shown, the
  // file is PdfDir plus "7c.pdf"; with none shown, it is "7.pdf".
  if (ShownInDialog(GezFahrPanel))
    letter = "a";
  else if (SoftstickShown)
    letter = "b";
  else if (ShownInDialog(KantenPanel))
    letter = "c";
  else if (ShownInDialog(HandradPanel))
    letter = "d";
  else if (ShownInDialog(pAbtastPplatte))
    letter = "e";
  else if (ShownInDialog(gbNullpunktEinstellung))
    letter = "f";
  return PdfDir + std::to_string(property("Tag").toInt()) + letter + ".pdf";
}

void TManuellPanel::OpenHelp() {
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  // The page's own file comes before the program manual, with PdfDir and ExeDir as the places to
  // look.
  OpenHelpChainWithinOrAsk({PageHelpFile(), manual}, {PdfDir, ExeDir}, this);
}
