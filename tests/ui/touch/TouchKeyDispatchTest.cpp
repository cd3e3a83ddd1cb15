// The touch window's key cycle as decision and execution: each key, in each layout and side
// panel state, against a port that records what the dispatch asks and calls.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/TouchKeyDispatch.h"

// gtest finds this overload by argument lookup and uses it to print a TouchKeyCall in failure
// messages: the op as its integer value, then a and b, then " from " and the sender only when
// sender is not null.
void PrintTo(const TouchKeyCall& c, std::ostream* os) {
  *os << "op " << static_cast<int>(c.op) << " (" << c.a << ", " << c.b << ")" << (c.sender ? " from " : "")
      << (c.sender ? c.sender : "");
}

namespace {
using F = TouchKeyFact;
using Op = TouchKeyOp;
using Calls = std::vector<TouchKeyCall>;

// Values of the USBKEYPAD parameter that select the key layout; the table below also shows that 0
// and 5 behave as the numeric layout, and that 2 does not take Shift.
constexpr int32_t kPavlen = 4, kNumeric = 3, kNoKeys = 1;
// Function keys are counted from VK_F1, so F3 is VK_F1 + 2 and F9 is VK_F1 + 8.
constexpr int32_t kF3 = VK_F1 + 2, kF4 = VK_F1 + 3, kF8 = VK_F1 + 7, kF9 = VK_F1 + 8;
// Relies on the Windows codes VK_NUMPAD0 to VK_NUMPAD9 being consecutive, so Numpad(7) is
// VK_NUMPAD0 + 7.
constexpr int32_t Numpad(int n) { return VK_NUMPAD0 + n; }

// Stands in for the window: a fact is true only while it is in the set, and every call the
// dispatch makes is appended in order, so a test can compare the whole sequence.
class RecordingPort : public TouchKeyPort {
 public:
  // A fact that is absent from the set is false, so an empty set means an idle window with the
  // panel closed.
  bool Fact(TouchKeyFact f) override { return facts.count(f) != 0; }
  void Run(const TouchKeyCall& c) override { calls.push_back(c); }
  std::set<TouchKeyFact> facts;
  Calls calls;
};

// Fixture shared by every test; the parameters and globals it resets are process-wide, so each
// test starts from the same values whatever ran before it.
class TouchKeys : public testing::Test {
 protected:
  void SetUp() override {
    // Zero for every parameter the tests change: layout, key orientation, Z direction, resume,
    // numpad-5 move and lift.
    for (int p : {P::USBKEYPAD, P::TO, P::ZAXDIS, P::RESUME, P::NO5MOVE0, P::TLIFT}) ParamTable[p].value = 0;
    KeyCodeTable[100] = VK_NUMLOCK;
    FastJogModifier = 0;
    AxesMoving = 0;
    TouchUiActive = true;
  }
  // One key-down in the layout, with the side panel open or closed.
  bool Down(int32_t layout, bool open, int32_t key) {
    // The layout is read from the parameter table on each key, so one fixture can switch layouts
    // between calls.
    ParamTable[P::USBKEYPAD].value = layout;
    if (open)
      port.facts.insert(F::PanelOpen);
    else
      port.facts.erase(F::PanelOpen);
    // Returns whether the key was consumed; false lets the key go on to the focused control.
    return TouchKeyDispatch(port, fields).ChildKey(key);
  }
  // A release also gets a new dispatch, so its behaviour depends only on fields, facts and globals
  // left by the key-down.
  void Up(int32_t key) { TouchKeyDispatch(port, fields).KeyUp(key); }

  RecordingPort port;
  TouchKeyFields fields;
  // Collects the protocol texts; only the protocol test reads them, through Texts().
  ProtocolCapture protocol;
};

// A state the table reads: facts of the window, the fast-jog modifier, moving axes.
struct State {
  std::set<TouchKeyFact> facts;
  bool fast = false;
  bool moving = false;
};
const State kIdle{};
// A start needs both JobLoaded and StartGateOpen; "N- F3 with start gate closed" shows that
// JobLoaded alone starts nothing.
const State kLoaded{{F::JobLoaded, F::StartGateOpen}};
const State kRunning{{F::JobRunning, F::JobLoaded, F::StartGateOpen}};
const State kFast{{}, true};
const State kMoving{{}, false, true};
// A job that is running with moving axes, without JobLoaded; on the numeric layout with the panel
// open this is the only state in which an unmapped key is consumed, and it stops the job.
const State kRunningMoving{{F::JobRunning}, false, true};

struct KeyCase {
  const char* name;
  int32_t layout;
  bool open;
  int32_t key;
  State state;
  // Expected return of ChildKey, checked on its own because many keys are consumed with no call at
  // all.
  bool consumed;
  Calls calls;
};

// Case names start with P for Pavlen or N for numeric, then + for an open panel or - for a closed
// one.
TEST_F(TouchKeys, KeyTableByLayoutPanelAndKey) {
  // Opening and closing the panel are the same op; only the sender name tells them apart.
  const TouchKeyCall openPanel{Op::Panel3Click, 0, 0, "ImagePfeilRechts"};
  const TouchKeyCall closePanel{Op::Panel3Click, 0, 0, "ImagePfeilLinksEnabled"};
  const TouchKeyCall stop{Op::StopBtnClick};
  const TouchKeyCall start{Op::ImageStartClick};
  // VK_CLEAR is the code Windows sends for numpad 5 when NumLock is off, which is why "N+ numpad 5
  // with modifier" presses VK_CLEAR.
  const KeyCase cases[] = {
      // Pavlen, panel closed.
      {"P- backspace", kPavlen, false, VK_BACK, kLoaded, false, {}},
      {"P- tab", kPavlen, false, VK_TAB, kIdle, false, {}},
      {"P- clear without modifier", kPavlen, false, VK_CLEAR, kIdle, true, {}},
      {"P- enter", kPavlen, false, VK_RETURN, kIdle, false, {}},
      {"P- shift", kPavlen, false, VK_SHIFT, kIdle, true, {}},
      {"P- alt", kPavlen, false, VK_MENU, kIdle, true, {}},
      {"P- esc without job", kPavlen, false, VK_ESCAPE, kIdle, true, {stop}},
      {"P- arrow opens the panel", kPavlen, false, VK_LEFT, kIdle, true, {openPanel}},
      {"P- arrow during a job", kPavlen, false, VK_LEFT, kRunning, true, {}},
      {"P- numpad 9 opens", kPavlen, false, Numpad(9), kIdle, true, {openPanel}},
      {"P- insert", kPavlen, false, VK_INSERT, kIdle, false, {}},
      {"P- delete", kPavlen, false, VK_DELETE, kIdle, false, {}},
      {"P- K", kPavlen, false, 'K', kIdle, false, {}},
      {"P- S", kPavlen, false, 'S', kIdle, false, {}},
      {"P- W opens", kPavlen, false, 'W', kIdle, true, {openPanel}},
      {"P- numpad + opens", kPavlen, false, VK_ADD, kIdle, true, {openPanel}},
      {"P- numpad *", kPavlen, false, VK_MULTIPLY, kIdle, false, {}},
      {"P- numpad /", kPavlen, false, VK_DIVIDE, kIdle, false, {}},
      {"P- F3 starts", kPavlen, false, kF3, kLoaded, true, {start}},
      {"P- F4", kPavlen, false, kF4, kIdle, true, {{Op::ImageNullFahrenButtonClick}}},
      {"P- F8", kPavlen, false, kF8, kIdle, true, {{Op::ImageReferenzButtonClick}}},
      {"P- F9", kPavlen, false, kF9, kIdle, true, {{Op::ImageParkButtonClick}}},
      {"P- F8 during a job", kPavlen, false, kF8, kRunning, true, {}},
      {"P- F9 while moving", kPavlen, false, kF9, kMoving, true, {}},
      {"P- other key", kPavlen, false, 'A', kRunningMoving, false, {}},
      // Pavlen, panel open.
      {"P+ backspace", kPavlen, true, VK_BACK, kLoaded, false, {}},
      {"P+ clear", kPavlen, true, VK_CLEAR, kIdle, false, {}},
      {"P+ enter", kPavlen, true, VK_RETURN, kIdle, false, {}},
      {"P+ esc closes the panel", kPavlen, true, VK_ESCAPE, kIdle, true, {closePanel}},
      {"P+ esc while moving", kPavlen, true, VK_ESCAPE, kMoving, true, {{Op::StopManBtn}}},
      {"P+ esc during a job", kPavlen, true, VK_ESCAPE, kRunningMoving, true, {stop}},
      {"P+ arrow jogs", kPavlen, true, VK_LEFT, kIdle, true, {{Op::JogSlow, 0, 0}}},
      {"P+ insert", kPavlen, true, VK_INSERT, kIdle, true, {{Op::JogSlow, 3, 1}}},
      {"P+ numpad 0", kPavlen, true, Numpad(0), kIdle, true, {{Op::JogSlow, 3, 1}}},
      {"P+ delete", kPavlen, true, VK_DELETE, kIdle, true, {{Op::JogSlow, 3, 0}}},
      {"P+ K", kPavlen, true, 'K', kIdle, true, {{Op::KuehlerSignalClick}}},
      {"P+ S", kPavlen, true, 'S', kIdle, true, {{Op::SpindelSignalClick}}},
      {"P+ N sets XYZ", kPavlen, true, 'N', kIdle, true, {{Op::SetZeropoint, 0}}},
      {"P+ W", kPavlen, true, 'W', kIdle, true, {{Op::MoveToZeropoint, 20}}},
      {"P+ X", kPavlen, true, 'X', kIdle, true, {{Op::MoveToZeropoint, 2}}},
      {"P+ Y", kPavlen, true, 'Y', kIdle, true, {{Op::MoveToZeropoint, 3}}},
      {"P+ Z", kPavlen, true, 'Z', kIdle, true, {{Op::MoveToZeropoint, 4}}},
      {"P+ numpad -", kPavlen, true, VK_SUBTRACT, kIdle, true, {{Op::JogSlow, 2, 0}}},
      {"P+ numpad *", kPavlen, true, VK_MULTIPLY, kIdle, false, {}},
      {"P+ F3 starts later and ends manual mode", kPavlen, true, kF3, kLoaded, true,
       {{Op::RequestPendingStart}, {Op::BitBtn1Click}}},
      {"P+ F3 with modifier sets the park position", kPavlen, true, kF3, kFast, true, {{Op::SetZeropoint, 5}}},
      {"P+ F3 while moving", kPavlen, true, kF3, {{F::JobLoaded, F::StartGateOpen}, false, true}, true, {}},
      {"P+ F4", kPavlen, true, kF4, kIdle, true, {{Op::ImageNullFahrenButtonClick}}},
      // Numeric, panel closed.
      {"N- backspace starts", kNumeric, false, VK_BACK, kLoaded, true, {start}},
      {"N- backspace starts while moving", kNumeric, false, VK_BACK, {{F::JobLoaded, F::StartGateOpen}, false, true},
       true, {start}},
      {"N- tab", kNumeric, false, VK_TAB, kIdle, false, {}},
      {"N- numpad 5", kNumeric, false, Numpad(5), kIdle, true, {{Op::ImageNullFahrenButtonClick}}},
      {"N- numpad 5 with modifier", kNumeric, false, Numpad(5), kFast, true, {}},
      {"N- N during a job", kNumeric, false, 'N', kRunning, true, {}},
      {"N- enter", kNumeric, false, VK_RETURN, kIdle, true, {stop}},
      {"N- esc", kNumeric, false, VK_ESCAPE, kIdle, true, {stop}},
      {"N- arrow opens", kNumeric, false, VK_DOWN, kIdle, true, {openPanel}},
      {"N- numpad 2 during a job", kNumeric, false, Numpad(2), kRunning, true, {}},
      {"N- insert", kNumeric, false, VK_INSERT, kIdle, false, {}},
      {"N- S", kNumeric, false, 'S', kIdle, false, {}},
      {"N- Z opens", kNumeric, false, 'Z', kIdle, true, {openPanel}},
      {"N- numpad - opens", kNumeric, false, VK_SUBTRACT, kIdle, true, {openPanel}},
      {"N- F3", kNumeric, false, kF3, kLoaded, true, {start}},
      {"N- F3 with start gate closed", kNumeric, false, kF3, {{F::JobLoaded}}, true, {}},
      {"N- F3 while moving", kNumeric, false, kF3, {{F::JobLoaded, F::StartGateOpen}, false, true}, true, {}},
      {"N- F3 with the motion box", kNumeric, false, kF3, {{F::JobLoaded, F::StartGateOpen, F::MotionBoxShown}}, true,
       {{Op::CloseMotionBox}}},
      {"N- F3 with modifier homes", kNumeric, false, kF3, kFast, true, {{Op::ImageReferenzButtonClick}}},
      {"N- F9", kNumeric, false, kF9, kIdle, true, {{Op::ImageParkButtonClick}}},
      {"N- other key while a job moves", kNumeric, false, 'A', kRunningMoving, false, {}},
      // Numeric, panel open.
      {"N+ backspace starts", kNumeric, true, VK_BACK, kLoaded, true, {start}},
      {"N+ backspace with modifier homes", kNumeric, true, VK_BACK, kFast, true, {{Op::ImageReferenzButtonClick}}},
      {"N+ tab", kNumeric, true, VK_TAB, kIdle, true, {}},
      {"N+ numpad 5 moves XY", kNumeric, true, Numpad(5), kIdle, true, {{Op::bFahrenXClick, 0, 0, "bFahrenXYEnabled"}}},
      {"N+ numpad 5 with modifier sets XY", kNumeric, true, VK_CLEAR, kFast, true,
       {{Op::b0SetzenXClick, 0, 0, "b0SetzenManuellXYEnabled"}}},
      {"N+ enter closes", kNumeric, true, VK_RETURN, kIdle, true, {closePanel}},
      {"N+ enter while moving", kNumeric, true, VK_RETURN, kMoving, true, {{Op::StopManBtn}}},
      {"N+ esc", kNumeric, true, VK_ESCAPE, kIdle, true, {stop, {Op::BitBtn2Click}}},
      {"N+ esc may pause", kNumeric, true, VK_ESCAPE, {{F::JobRunning, F::PauseAllowed}}, true,
       {{Op::ImageStartPauseClick, 0, 0, "ImageStartPause"}}},
      {"N+ esc when paused", kNumeric, true, VK_ESCAPE, {{F::JobRunning, F::PauseAllowed, F::PauseShown}}, true, {stop}},
      {"N+ arrow jogs", kNumeric, true, VK_UP, kIdle, true, {{Op::JogSlow, 1, 1}}},
      {"N+ insert", kNumeric, true, VK_INSERT, kIdle, true, {{Op::JogSlow, 3, 0}}},
      {"N+ numpad point", kNumeric, true, VK_DECIMAL, kIdle, true, {{Op::JogSlow, 3, 1}}},
      {"N+ K", kNumeric, true, 'K', kIdle, true, {{Op::InvertCheckBox, 0}}},
      {"N+ S", kNumeric, true, 'S', kIdle, true, {{Op::InvertCheckBox, 1}}},
      {"N+ N moves XY", kNumeric, true, 'N', kIdle, true, {{Op::MoveToZeropoint, 1}}},
      {"N+ X", kNumeric, true, 'X', kIdle, true, {{Op::MoveToZeropoint, 2}}},
      {"N+ numpad * moves Z", kNumeric, true, VK_MULTIPLY, kIdle, true, {{Op::MoveToZeropoint, 4}}},
      {"N+ numpad * with modifier sets Z", kNumeric, true, VK_MULTIPLY, kFast, true,
       {{Op::b0SetzenXClick, 0, 0, "b0SetzenManuellZ"}}},
      {"N+ numpad +", kNumeric, true, VK_ADD, kIdle, true, {{Op::JogSlow, 2, 1}}},
      {"N+ numpad / coolant", kNumeric, true, VK_DIVIDE, kIdle, true, {{Op::ToggleSwitch, 0}}},
      {"N+ numpad / spindle", kNumeric, true, VK_DIVIDE, kFast, true, {{Op::ToggleSwitch, 1}}},
      {"N+ F3", kNumeric, true, kF3, kLoaded, true, {start}},
      {"N+ F8", kNumeric, true, kF8, kIdle, true, {{Op::ImageReferenzButtonClick}}},
      {"N+ other key passes", kNumeric, true, 'A', kIdle, false, {}},
      {"N+ other key passes while only axes move", kNumeric, true, 'A', kMoving, false, {}},
      {"N+ other key passes during a job at rest", kNumeric, true, 'A', kRunning, false, {}},
      {"N+ other key stops a moving job", kNumeric, true, 'A', kRunningMoving, true, {stop}},
      {"N+ F1 stops a moving job", kNumeric, true, VK_F1, kRunningMoving, true, {stop}},
      // A layout without keys, and the function keys of every layout.
      {"none: arrow", kNoKeys, false, VK_LEFT, kIdle, false, {}},
      {"none: arrow, panel open", kNoKeys, true, VK_LEFT, kIdle, false, {}},
      {"none: esc", kNoKeys, true, VK_ESCAPE, kRunningMoving, false, {}},
      {"none: F3", kNoKeys, false, kF3, kLoaded, false, {}},
      {"layout 2: shift", 2, false, VK_SHIFT, kIdle, false, {}},
      {"none: F2", kNoKeys, false, VK_F1 + 1, kIdle, true, {{Op::ImageDateiOeffnenClick}}},
      {"none: F5", kNoKeys, true, VK_F1 + 4, kIdle, true, {{Op::Manuell1Click}}},
      {"none: F7", kNoKeys, false, VK_F1 + 6, kIdle, true, {{Op::ImageEditClick}}},
      {"Pavlen: F5", kPavlen, true, VK_F1 + 4, kRunning, true, {{Op::Manuell1Click}}},
      {"numeric: F2", kNumeric, false, VK_F1 + 1, kRunningMoving, true, {{Op::ImageDateiOeffnenClick}}},
      {"layout 0 is numeric", 0, true, VK_MULTIPLY, kIdle, true, {{Op::MoveToZeropoint, 4}}},
      {"layout 5 is numeric", 5, false, VK_BACK, kLoaded, true, {start}},
  };
  // Every case starts from its own facts, empty calls, fresh fields and the case's modifier and
  // motion, so no case depends on an earlier one.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    port.facts = c.state.facts;
    port.calls.clear();
    fields = {};
    FastJogModifier = c.state.fast ? 1 : 0;
    AxesMoving = c.state.moving ? 1 : 0;
    // RESUME is set to 0 so that a stop key on a running job stops it instead of pausing it.
    ParamTable[P::RESUME].value = 0;
    EXPECT_EQ(Down(c.layout, c.open, c.key), c.consumed);
    EXPECT_EQ(port.calls, c.calls);
    // Every key, consumed or not, is stored as the last key code except F2, F5 and F7, which leave
    // it 0.
    EXPECT_EQ(fields.LastKeyCode, c.key == VK_F1 + 1 || c.key == VK_F1 + 4 || c.key == VK_F1 + 6 ? 0 : c.key);
    // Only F5, which opens the manual window through Manuell1Click, marks the manual dialog as
    // opened from the touch window.
    EXPECT_EQ(fields.ManualDialogFromTouch, c.key == VK_F1 + 4 ? 1 : 0);
  }
}


// The TO parameter turns the jog keys: each arrow and paging key, and its numpad twin, must give
// the same jog under each orientation.
TEST_F(TouchKeys, JogKeysFollowTheKeyOrientation) {
  // Index i of keys and twins is the same physical direction, for example VK_PRIOR and numpad 9.
  const int32_t keys[8] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_HOME, VK_END, VK_NEXT};
  const int32_t twins[8] = {Numpad(4), Numpad(8), Numpad(6), Numpad(2), Numpad(9), Numpad(7), Numpad(1), Numpad(3)};
  // Axis and direction of a single-axis jog; a diagonal by its direction number.
  const TouchKeyCall xm{Op::JogSlow, 0, 0}, xp{Op::JogSlow, 0, 1}, ym{Op::JogSlow, 1, 0}, yp{Op::JogSlow, 1, 1};
  // Diagonals are numbered 0 to 3 as +X+Y, -X+Y, -X-Y and +X-Y; the protocol test confirms Home at
  // TO 0 as "-X +Y".
  const TouchKeyCall pp{Op::JogDiagonal, 0, 0}, mp{Op::JogDiagonal, 1, 0}, mm{Op::JogDiagonal, 2, 0},
      pm{Op::JogDiagonal, 3, 0};
  // One row per TO value: the eight jogs expected for keys[0..7].
  const struct {
    int32_t to;
    TouchKeyCall jog[8];
  } rows[] = {
      {0, {xm, yp, xp, ym, pp, mp, mm, pm}}, {1, {yp, xp, ym, xm, pm, pp, mp, mm}},
      {2, {xp, ym, xm, yp, mm, pm, pp, mp}}, {3, {ym, xm, yp, xp, mp, mm, pm, pp}},
      {7, {xm, yp, xp, ym, pp, mp, mm, pm}}, {-1, {xm, yp, xp, ym, pp, mp, mm, pm}},
  };
  // TO 7 and TO -1 give the same jogs as TO 0, so values outside 0 to 3 fall back to the unturned
  // layout; at TO 2, for example, Left jogs X plus instead of X minus.
  for (const auto& row : rows) {
    ParamTable[P::TO].value = row.to;
    for (int i = 0; i < 8; ++i) {
      for (int32_t key : {keys[i], twins[i]}) {
        SCOPED_TRACE(testing::Message() << "TO " << row.to << " key " << key);
        port.calls.clear();
        fields = {};
        // Numeric layout with the panel open, where every one of these keys must be consumed.
        EXPECT_TRUE(Down(kNumeric, true, key));
        EXPECT_EQ(port.calls, Calls{row.jog[i]});
        // A jog key marks a held jog and leaves NoStopOnKeyUp clear, so its release will send a
        // stop.
        EXPECT_EQ(fields.JogKeyDown, 1);
        EXPECT_EQ(fields.NoStopOnKeyUp, 0);
      }
    }
  }
}

// Shift sets the fast modifier, which turns the next jog into its fast form; the Pavlen layout
// clears the modifier after each jog except a Z jog, while the numeric layout keeps it.
TEST_F(TouchKeys, ModifierChoosesFastAndThePavlenPanelClearsItAfterEachJog) {
  const struct {
    const char* name;
    // zaxdis reverses the Z direction of numpad + and -: VK_ADD on Pavlen gives direction 1 with
    // ZAXDIS 0 and direction 0 with ZAXDIS 1.
    int32_t layout, key, zaxdis;
    TouchKeyCall jog;
    // Expected FastJogModifier after the jog: 0 where the Pavlen layout clears it, 1 where it is
    // kept.
    uint8_t modifierAfter;
  } cases[] = {
      {"numeric arrow", kNumeric, VK_RIGHT, 0, {Op::JogFast, 0, 1}, 1},
      {"numeric diagonal", kNumeric, VK_PRIOR, 0, {Op::JogDiagonal, 0, 1}, 1},
      {"numeric fourth axis", kNumeric, VK_DELETE, 0, {Op::JogFast, 3, 1}, 1},
      {"Pavlen arrow", kPavlen, VK_RIGHT, 0, {Op::JogFast, 0, 1}, 0},
      {"Pavlen diagonal", kPavlen, Numpad(3), 0, {Op::JogDiagonal, 3, 1}, 0},
      {"Pavlen fourth axis", kPavlen, VK_DELETE, 0, {Op::JogFast, 3, 0}, 0},
      {"Pavlen Z keeps the modifier", kPavlen, VK_SUBTRACT, 0, {Op::JogFast, 2, 0}, 1},
      {"numpad - with ZAXDIS", kNumeric, VK_SUBTRACT, 1, {Op::JogFast, 2, 1}, 1},
      {"numpad + with ZAXDIS", kPavlen, VK_ADD, 1, {Op::JogFast, 2, 0}, 1},
      {"numpad + without ZAXDIS", kPavlen, VK_ADD, 0, {Op::JogFast, 2, 1}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port.calls.clear();
    fields = {};
    ParamTable[P::ZAXDIS].value = c.zaxdis;
    // Shift is consumed with the panel open in both layouts, and it is what sets the modifier for
    // the jog that follows.
    EXPECT_TRUE(Down(c.layout, true, VK_SHIFT));
    EXPECT_EQ(FastJogModifier, 1);
    EXPECT_TRUE(Down(c.layout, true, c.key));
    EXPECT_EQ(port.calls, Calls{c.jog});
    EXPECT_EQ(FastJogModifier, c.modifierAfter);
    // Cleared after each case so that the check after Shift in the next case shows that Shift set
    // the modifier.
    FastJogModifier = 0;
  }
}

// The protocol lines of one key-down: the entry line, then the fixed and built lines.
struct LineCase {
  const char* name;
  int32_t layout;
  bool open;
  int32_t key;
  State state;
  std::vector<std::string> lines;
};

TEST_F(TouchKeys, ProtocolWritesTheEntryLineAndTheBuiltTextsByTheirRule) {
  // Written first for every key-down, whatever the layout or the key.
  const std::string entry = "MainformNew:WndProc";
  // Built lines are a layout prefix, the decimal key code and a key text, for example 100 for
  // numpad 4; Pavlen with the panel open writes most of its keys with no built line.
  const LineCase cases[] = {
      {"numeric open jog", kNumeric, true, Numpad(4), kIdle, {entry, "Numeric Keypad New Design100X langsam fahren links"}},
      {"numeric open diagonal", kNumeric, true, VK_HOME, kFast, {entry, "Numeric Keypad New Design36-X +Y schnell fahren rechts"}},
      {"numeric open fourth axis", kNumeric, true, VK_INSERT, kIdle, {entry, "Numeric Keypad New Design454.Achse langsam fahren links"}},
      {"numeric open Z", kNumeric, true, VK_SUBTRACT, kIdle, {entry, "Numeric Keypad New Design109Z nach Oben"}},
      {"numeric open go-to", kNumeric, true, 'W', kIdle, {entry, "Numeric Keypad New Design87Tasterblock Z"}},
      {"numeric open check box", kNumeric, true, 'K', kIdle, {entry, "Numeric Keypad New Design75Kühlung an/aus"}},
      {"numeric open key without text", kNumeric, true, VK_ESCAPE, kIdle, {entry, "Numeric Keypad New Design"}},
      {"numeric open modifier", kNumeric, true, VK_TAB, kIdle, {entry, "Numeric Keypad New Design9Shift bzw. Numlock gedrückt"}},
      {"numeric open passing key", kNumeric, true, 'A', kIdle, {entry}},
      {"numeric closed open panel", kNumeric, false, VK_LEFT, kIdle, {entry, "Numeric Keypad - Main- New Design 37Manuell Fenster öffnen"}},
      {"numeric closed open panel during a job", kNumeric, false, VK_LEFT, kRunning, {entry}},
      {"numeric closed alt", kNumeric, false, VK_MENU, kIdle, {entry, "Numeric Keypad - Main- New Design 18Shift bzw. Numlock gedrückt"}},
      {"numeric closed zero key", kNumeric, false, 'N', kIdle, {entry}},
      {"numeric closed stop A", kNumeric, false, VK_RETURN, kIdle, {entry, "Num keypad Taste 13"}},
      {"numeric closed stop C", kNumeric, false, VK_ESCAPE, kRunning, {entry}},
      {"numeric closed start", kNumeric, false, VK_BACK, kLoaded, {entry, "Numeric Keypad - Main- New Design 8Job Starten"}},
      {"numeric closed F4", kNumeric, false, kF4, kIdle, {entry, "Numeric Keypad - Main- New Design 115Nullposition XY anfahren"}},
      {"Pavlen closed shift", kPavlen, false, VK_SHIFT, kIdle, {entry, "Pavlen Keypad 16Shift bzw. Numlock gedrückt"}},
      {"Pavlen open shift", kPavlen, true, VK_SHIFT, kIdle, {entry}},
      {"Pavlen open alt", kPavlen, true, VK_MENU, kIdle, {entry}},
      {"Pavlen closed start", kPavlen, false, kF3, kLoaded, {entry, "Pavlen Keypad 114Job Starten#"}},
      {"Pavlen closed homing", kPavlen, false, kF3, kFast, {entry, "Pavlen Keypad 114Referenz fahren"}},
      {"Pavlen closed F8", kPavlen, false, kF8, kIdle, {entry, "Pavlen Keypad 119Referenzfahren"}},
      {"Pavlen closed F9", kPavlen, false, kF9, kIdle, {entry, "Pavlen Keypad 120Parkposition anfahren"}},
      {"Pavlen closed stop A", kPavlen, false, VK_ESCAPE, kIdle, {entry, "Pavlen keypad Taste 27"}},
      {"Pavlen closed stop A stops the move", kPavlen, false, VK_ESCAPE, {{F::ManualStateCurrent}, false, true},
       {entry, "Pavlen keypad Taste 27", "Pavlen Keypad 27Stop fahren"}},
      {"Pavlen closed zero key", kPavlen, false, VK_CLEAR, {{F::XYAwayFromZero}, true}, {entry}},
      {"Pavlen open jog", kPavlen, true, VK_LEFT, kIdle, {entry}},
      {"Pavlen open fourth axis", kPavlen, true, VK_INSERT, kIdle, {entry}},
      {"Pavlen open Z jog", kPavlen, true, VK_ADD, kIdle, {entry}},
      {"Pavlen open go-to", kPavlen, true, 'X', kIdle, {entry}},
      {"Pavlen open N", kPavlen, true, 'N', kIdle, {entry}},
      {"Pavlen open spindle", kPavlen, true, 'S', kIdle, {entry}},
      {"Pavlen open park position", kPavlen, true, kF3, kFast, {entry}},
      {"Pavlen open start", kPavlen, true, kF3, kLoaded, {entry, "Pavlen Keypad 114Job Starten"}},
      {"Pavlen open stop B exits", kPavlen, true, VK_ESCAPE, kIdle,
       {entry, "Pavlen keypad Taste 27", "Pavlen Keypad 27Exit Manuell fahren"}},
      {"Pavlen open stop B stops the move", kPavlen, true, VK_ESCAPE, kMoving,
       {entry, "Pavlen keypad Taste 27", "Pavlen Keypad 27Stop fahren"}},
      {"Pavlen open stop B stops the job", kPavlen, true, VK_ESCAPE, kRunning, {entry, "Pavlen keypad Taste 27"}},
      {"no layout keys", kNoKeys, false, VK_LEFT, kIdle, {entry}},
      {"F5", kPavlen, false, VK_F1 + 4, kIdle, {entry}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture keeps every line from earlier cases, so only the lines added after this index
    // belong to the key-down under test.
    const size_t before = protocol.Texts().size();
    port.facts = c.state.facts;
    fields = {};
    FastJogModifier = c.state.fast ? 1 : 0;
    AxesMoving = c.state.moving ? 1 : 0;
    // The return value is ignored here; this test checks only the lines written.
    Down(c.layout, c.open, c.key);
    const std::vector<std::string> all = protocol.Texts();
    // The iterator is offset by the earlier count, cast to the difference type, to take the tail
    // of the captured lines.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.lines);
  }
}

// A held key repeats its key-down; only the first is taken, and its release ends the jog.
TEST_F(TouchKeys, AHeldKeyIsTakenOnceAndItsReleaseStopsTheJog) {
  EXPECT_TRUE(Down(kNumeric, true, VK_LEFT));
  // The repeats of the held key go to the focused control.
  EXPECT_FALSE(Down(kNumeric, true, VK_LEFT));
  // Repeats make no call and are not consumed, because fields still hold the held key between the
  // fresh dispatch objects.
  EXPECT_FALSE(Down(kNumeric, true, VK_LEFT));
  EXPECT_EQ(port.calls, (Calls{{Op::JogSlow, 0, 0}}));
  Up(VK_LEFT);
  // The release sends StopMan and clears both the last key code and the held-jog mark.
  EXPECT_EQ(port.calls, (Calls{{Op::JogSlow, 0, 0}, {Op::StopMan}}));
  EXPECT_EQ(fields.LastKeyCode, 0);
  EXPECT_EQ(fields.JogKeyDown, 0);
  // Released, the key is taken again; a second release without a jog stops nothing.
  EXPECT_TRUE(Down(kNumeric, true, VK_LEFT));
  Up(VK_LEFT);
  Up(VK_LEFT);
  // Four calls in all, jog, stop, jog, stop: the second release finds no held jog and adds
  // nothing.
  EXPECT_EQ(port.calls.size(), 4u);
}

// A release sends StopMan only after a jog it should end; go-to and zero moves set NoStopOnKeyUp,
// so their release sends nothing.
TEST_F(TouchKeys, ReleaseStopsOnlyWhatAKeyJogStarted) {
  const struct {
    const char* name;
    bool fast;
    int32_t key;
    // Runs between the press and the release, to change the facts or the UI mode that the release
    // reads.
    std::function<void()> beforeRelease;
    // Whether the release must add exactly one StopMan call.
    bool stops;
  } cases[] = {
      {"jog", false, VK_UP, nullptr, true},
      {"go-to key", false, 'X', nullptr, false},
      {"numpad 5 zero move", false, Numpad(5), nullptr, false},
      {"numpad * zero move", false, VK_MULTIPLY, nullptr, false},
      {"N zero move", false, 'N', nullptr, false},
      {"zero set with modifier", true, VK_MULTIPLY, nullptr, true},
      {"Z lift running", false, VK_UP, [this] { port.facts.insert(F::ZeroMoveRunning); }, false},
      {"panel closed before the release", false, VK_UP, [this] { port.facts.erase(F::PanelOpen); }, false},
      {"classic interface, panel closed", false, VK_UP,
       [this] { TouchUiActive = false, port.facts.erase(F::PanelOpen); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port.facts = {F::PanelOpen};
    port.calls.clear();
    fields = {};
    // Restored on every case because the last case turns the touch interface off.
    TouchUiActive = true;
    FastJogModifier = c.fast ? 1 : 0;
    EXPECT_TRUE(Down(kNumeric, true, c.key));
    if (c.beforeRelease) c.beforeRelease();
    const size_t calls = port.calls.size();
    Up(c.key);
    // Counts only the calls added by the release, so calls made by the press do not count.
    EXPECT_EQ(port.calls.size() - calls, c.stops ? 1u : 0u);
    if (c.stops) {
      EXPECT_EQ(port.calls.back(), TouchKeyCall{Op::StopMan});
    }
    EXPECT_EQ(fields.JogKeyDown, 0);
    // Whether or not a stop was sent, the release clears both marks, so a later key starts clean.
    EXPECT_EQ(fields.NoStopOnKeyUp, 0) << "lasts for one release";
  }
}

// Shift, Control and NumLock set the fast modifier on the Pavlen layout, and releasing each one
// clears it together with the last key code.
TEST_F(TouchKeys, ModifierReleaseRules) {
  for (int32_t key : {VK_SHIFT, VK_CONTROL, VK_NUMLOCK}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Down(kPavlen, true, key));
    EXPECT_EQ(FastJogModifier, 1);
    EXPECT_EQ(fields.LastKeyCode, key);
    Up(key);
    EXPECT_EQ(FastJogModifier, 0);
    EXPECT_EQ(fields.LastKeyCode, 0);
  }
  // Alt sets nothing, and its release clears nothing and stops no jog.
  FastJogModifier = 1;
  // With the modifier already set, Up jogs fast: JogFast on Y plus, the first call in the list
  // checked at the end.
  EXPECT_TRUE(Down(kNumeric, true, VK_UP));
  EXPECT_TRUE(Down(kNumeric, true, VK_MENU));
  EXPECT_EQ(FastJogModifier, 1);
  Up(VK_MENU);
  EXPECT_EQ(FastJogModifier, 1);
  // The jog started by Up is still held after Alt is released, because Alt's release stops
  // nothing.
  EXPECT_EQ(fields.JogKeyDown, 1);
  // The numeric layout's Tab sets the modifier; its release is an ordinary key's.
  Up(VK_UP);
  EXPECT_TRUE(Down(kNumeric, true, VK_TAB));
  Up(VK_TAB);
  // Tab's release leaves the modifier set, unlike Shift's.
  EXPECT_EQ(FastJogModifier, 1);
  // Calls are never cleared in this test, so this also shows that the modifier keys made no calls:
  // only Up's fast jog and its stop were recorded.
  EXPECT_EQ(port.calls, (Calls{{Op::JogFast, 1, 1}, {Op::StopMan}}));
}

// Stop key A is Esc on the Pavlen layout and Enter on the numeric layout, both with the panel
// closed.
TEST_F(TouchKeys, StopKeyAPausesThenStopsAndStopsAJobThatCannotPause) {
  const struct {
    const char* name;
    // Value of the RESUME parameter; with 1 a running job is paused, and with 0 it is stopped.
    int32_t resume;
    std::set<TouchKeyFact> facts;
    Calls calls;
  } cases[] = {
      {"no job", 1, {}, {{Op::StopBtnClick}}},
      {"running, RESUME 1", 1, {F::JobRunning}, {{Op::ImageStartPauseClick, 0, 0, "ImageStartPause"}}},
      {"paused, RESUME 1", 1, {F::JobRunning, F::JobPausedByTouch}, {{Op::StopBtnClick}}},
      {"running, RESUME 0", 0, {F::JobRunning}, {{Op::StopBtnClick}}},
      {"moving in manual mode", 0, {F::ManualStateCurrent}, {{Op::StopManBtn}, {Op::StopBtnClick}}},
  };
  // Every case must give the same calls on both layouts.
  for (int32_t layout : {kPavlen, kNumeric}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " layout " << layout);
      ParamTable[P::RESUME].value = c.resume;
      port.facts = c.facts;
      port.calls.clear();
      fields = {};
      // The manual-move case needs moving axes; every other case runs with the axes at rest.
      AxesMoving = c.facts.count(F::ManualStateCurrent) ? 1 : 0;
      EXPECT_TRUE(Down(layout, false, layout == kPavlen ? VK_ESCAPE : VK_RETURN));
      EXPECT_EQ(port.calls, c.calls);
    }
  }
}

// Zero keys choose between moving to zero and setting zero; with the multiple-zero view shown, a
// set also stores the work offset and refreshes its fields.
TEST_F(TouchKeys, ZeroKeysTakeTheXYTestAndTheWorkOffsetStore) {
  const TouchKeyCall store{Op::StoreWorkOffset}, refresh{Op::RefreshWorkOffsetFields};
  const Calls positions = {{Op::ShowManualPosition, 0}, {Op::ShowManualPosition, 1}, {Op::ShowManualPosition, 2},
                           {Op::ShowManualPosition, 3}};
  // Concatenates two call lists, to build the expected sequences below.
  auto with = [](Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Distinct position values, so each UpdatePositionDisplay call can be checked against its own
  // axis, for example axis 2 with 33.
  DisplayedPosition[0] = 11, DisplayedPosition[1] = 22, DisplayedPosition[2] = 33, DisplayedPosition[3] = 44;
  const Calls shown = {{Op::UpdatePositionDisplay, 0, 11}, {Op::UpdatePositionDisplay, 1, 22},
                       {Op::UpdatePositionDisplay, 2, 33}, {Op::UpdatePositionDisplay, 3, 44}};
  const struct {
    const char* name;
    int32_t layout;
    bool open;
    int32_t key;
    bool fast;
    std::set<TouchKeyFact> facts;
    // tlift is the lift parameter: "Pavlen N+ sets with a lift" with 5 expects NoStopOnKeyUp set,
    // while 0 leaves it clear. no5move0 1 turns numpad 5 and Clear into consumed keys with no call
    // on the numeric layout with the panel open.
    int32_t tlift, no5move0;
    Calls calls;
    // positionMove is the expected NoStopOnKeyUp after the key-down; modifierAfter shows that
    // Pavlen zero keys clear the modifier while the numeric layout keeps it.
    uint8_t positionMove, modifierAfter;
  } cases[] = {
      {"Pavlen clear, away", kPavlen, false, VK_CLEAR, true, {F::XYAwayFromZero}, 0, 0,
       {{Op::ImageNullFahrenButtonClick}}, 1, 0},
      {"Pavlen N, at zero: Z", kPavlen, false, 'N', true, {}, 0, 0, {{Op::NullpunktXY1Click, 0, 0, "bFahrenZ"}}, 1, 0},
      {"Pavlen numpad 5 during a job", kPavlen, false, Numpad(5), true, {F::JobRunning}, 0, 0, {}, 0, 0},
      {"numeric N-, modifier", kNumeric, false, 'N', true, {}, 0, 0, {}, 0, 1},
      {"Pavlen N+, modifier, away", kPavlen, true, 'N', true, {F::XYAwayFromZero}, 0, 0, {{Op::MoveToZeropoint, 1}}, 1, 0},
      {"Pavlen N+, modifier, at zero", kPavlen, true, 'N', true, {}, 0, 0, {{Op::MoveToZeropoint, 4}}, 1, 0},
      {"Pavlen N+ sets", kPavlen, true, 'N', false, {}, 0, 0, {{Op::SetZeropoint, 0}}, 0, 0},
      {"Pavlen N+ sets with a lift", kPavlen, true, 'N', false, {}, 5, 0, {{Op::SetZeropoint, 0}}, 1, 0},
      {"Pavlen N+ sets and stores", kPavlen, true, 'N', false, {F::MultipleZeroShown}, 0, 0,
       with(with({{Op::SetZeropoint, 0}, store}, positions), {refresh}), 0, 0},
      {"numeric N+ sets and stores", kNumeric, true, 'N', true, {F::MultipleZeroShown}, 0, 0,
       with({{Op::SetZeropoint, 1}, store, refresh}, shown), 0, 1},
      {"numeric N+ sets", kNumeric, true, 'N', true, {}, 0, 0, with({{Op::SetZeropoint, 1}}, shown), 0, 1},
      {"numeric numpad 5 sets and stores", kNumeric, true, Numpad(5), true, {F::MultipleZeroShown}, 0, 0,
       with(with({{Op::b0SetzenXClick, 0, 0, "b0SetzenManuellXYEnabled"}, store}, positions), {refresh}), 0, 1},
      {"numeric numpad 5 with NO5MOVE0", kNumeric, true, Numpad(5), false, {}, 0, 1, {}, 0, 0},
      {"numeric clear with NO5MOVE0", kNumeric, true, VK_CLEAR, true, {}, 0, 1, {}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port.facts = c.facts;
    port.calls.clear();
    fields = {};
    FastJogModifier = c.fast ? 1 : 0;
    ParamTable[P::TLIFT].value = c.tlift;
    ParamTable[P::NO5MOVE0].value = c.no5move0;
    EXPECT_TRUE(Down(c.layout, c.open, c.key));
    // The order differs by layout: Pavlen stores, shows positions 0 to 3, then refreshes, while
    // the numeric layout stores, refreshes, then updates the position display.
    EXPECT_EQ(port.calls, c.calls);
    EXPECT_EQ(fields.NoStopOnKeyUp, c.positionMove);
    EXPECT_EQ(FastJogModifier, c.modifierAfter);
  }
}

// A focused field and the handwheel page both take priority over the key table.
TEST_F(TouchKeys, FieldsAndTheHandwheelPageShieldTheKeys) {
  port.facts = {F::PanelOpen, F::FieldFocused};
  // With a field focused, every listed key, F5 included, is passed on with no call and no stored
  // key code.
  for (int32_t key : {VK_LEFT, Numpad(5), int32_t{'N'}, VK_ESCAPE, VK_F1 + 4}) EXPECT_FALSE(Down(kNumeric, true, key)) << key;
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(fields.LastKeyCode, 0);
  port.facts = {F::PanelOpen, F::HandwheelPageShown};
  // On the handwheel page, the Pavlen jog keys are consumed and open the manual handwheel control
  // in place of jogging.
  for (int32_t key : {VK_LEFT, VK_NEXT, Numpad(7), VK_ADD, VK_SUBTRACT}) {
    port.calls.clear();
    EXPECT_TRUE(Down(kPavlen, true, key)) << key;
    EXPECT_EQ(port.calls, Calls{{Op::sbManuellClick}}) << key;
  }
  port.calls.clear();
  // Keys other than jog keys are passed on with no call on that page, Insert included, although
  // Insert jogs the fourth axis on the open Pavlen panel.
  for (int32_t key : {VK_ESCAPE, int32_t{'X'}, Numpad(5), VK_INSERT}) EXPECT_FALSE(Down(kPavlen, true, key)) << key;
  EXPECT_TRUE(port.calls.empty());
  // No handwheel-page key marks a held jog, so no release would send a stop.
  EXPECT_EQ(fields.JogKeyDown, 0);
}

}  // namespace
