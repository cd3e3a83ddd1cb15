// The tool machine's requests against a played controller.
#include <gtest/gtest.h>

#include "app/MotionMessageBox.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "operations/ToolChange.h"
#include "operations/ToolMeasure.h"
#include "run/JobRun.h"
#include "run/ToolInUse.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedOperation.h"
#include "ui/aux/Werkwaehlenform.h"
#include "ui/main/Quorvex.h"

namespace {
using LineList = std::vector<std::string>;

// Plays a homed controller with changer and measuring on, ten tools and variant 3. Pockets for
// tools 1 to 30 lie at X 100000 + t*10000, Y 5000, Z 30000, so tool 3's pocket is at X130000.
// Substate -2 is where every request is expected to end, and a loaded job lies below on the state
// stack.
class ToolChangePlayed : public PlayedOperation {
 protected:
  void SetUp() override {
    PlayedOperation::SetUp();
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    MacrosEnabled = 1;
    MacroState = 0;
    ToolCount = 10;
    ToolChangerOn = 1;
    ToolMeasuringOn = 1;
    MachineHomed = 1;
    FourthAxisOn = 0;
    ChangerUsesFourthAxis = 0;
    ControllerVariant = 3;
    ParamTable[P::TOP].value = 500;
    ParamTable[P::ATCZN0].value = 0;
    ParamTable[P::NOMESSTOOL].value = 0;
    for (int t = 1; t <= 30; ++t) {
      ParamTable[P::WWX1 + t - 1].value = 100000 + t * 10000;
      ParamTable[P::WWY1 + t - 1].value = 5000;
      ParamTable[P::WWZ1 + t - 1].value = 30000;
    }
    ParamTable[P::GEX].value = 50000;
    ParamTable[P::GMX].value = 40000;
    ParamTable[P::GEY].value = 30000;
    ParamTable[P::GMY].value = 60000;
    ParamTable[P::GEZ].value = 20000;
    ParamTable[P::GMZ].value = 20000;
    ParamTable[P::GM2Z].value = 2000;
    ParamTable[P::GR1Z].value = 8000;
    ParamTable[P::X4GE].value = 9000;
    SpeedSetupSent = 0;
    ToolChangeSubstate = -2;
    ActiveTool = JobTool = 0;
    ZustandOp(PUSH, ZsJobLoaded);
    // Homed and standing; a retract ends with the move-finished event.
    answers["@X\r"] = "@X04\r";
    answers["$E3,Z0\r"] = std::string("\r\x01");
  }
  // Deletes any motion message box a request created and nulls the global, so the next test starts
  // without one.
  void TearDown() override {
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    delete FahrMeldung;
    FahrMeldung = nullptr;
    PlayedOperation::TearDown();
  }
  // Fails with the substate reached if the tool change state is still on the stack after 5000
  // beats.
  void Request(int32_t code) {
    ToolCommand = code;
    ZustandOp(PUSH, ZsToolChange);
    ASSERT_TRUE(RunWhile(ZsToolChange, 5000)) << "stays in " << ToolChangeSubstate;
  }
  // The motion lines: job stream and positioning moves and pauses.
  LineList Motion() const {
    LineList out;
    for (const std::string& l : Lines())
      if (l[0] == 'V' || l[0] == 'W' || l.rfind("$E", 0) == 0) out.push_back(l);
    return out;
  }
  // Speed profile lines start with #; mode queries and mode settings start with @M.
  LineList StartLines() const {
    LineList out;
    for (const std::string& l : Lines())
      if (l[0] == '#' || l.rfind("@M", 0) == 0) out.push_back(l);
    return out;
  }
  // Walks back to the last @M line that sets a mode, skipping the bare query @M\r. Returns an
  // empty string when none was sent.
  std::string LastModeLine() const {
    const LineList l = Lines();
    for (size_t i = l.size(); i-- > 0;)
      if (l[i].rfind("@M", 0) == 0 && l[i] != "@M\r") return l[i];
    return {};
  }
  static void Macro(int n) { AppendMacroCommand(n, 35, 248, 0, 0); }
  // The protocol from the last Mark on.
  void Mark() { mark = protocol.Texts().size(); }
  // Searches from the mark on. min keeps the start in range if the protocol holds fewer texts than
  // the mark.
  bool Logged(const std::string& text) const {
    const auto t = protocol.Texts();
    return std::find(t.begin() + static_cast<long>(std::min(mark, t.size())), t.end(), text) != t.end();
  }
  size_t mark = 0;
};

// The expected motion for one pocket visit by tool t. Without atcZ it first rises to Z0, then
// moves to the pocket by V1 or V2, goes down to Z30000 and rises back to Z0; with atcZ the first
// rise is left out and the final line is another Z30000. A W10 pause follows each pocket height
// line, and for t=5 along X the move is V1,X150000,Y5000.
LineList Pocket(int32_t t, bool alongX, bool atcZ = false) {
  const std::string x = std::to_string(100000 + t * 10000);
  LineList l;
  if (!atcZ) l.push_back("V3,Z0\r");
  l.push_back("W10\r");
  l.push_back(std::string(alongX ? "V1" : "V2") + ",X" + x + ",Y5000\r");
  l.push_back("V3,Z30000\r");
  l.push_back("W10\r");
  l.push_back(atcZ ? "V3,Z30000\r" : "V3,Z0\r");
  l.push_back("W10\r");
  return l;
}

LineList Join(std::initializer_list<LineList> parts) {
  LineList out;
  for (const LineList& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each case runs one request from a given spindle tool, with the changer and macros 11, 12 and 19
// on or off. In these cases the last two digits name the tool: 305 changes to tool 5, 603 runs the
// macro of tool 3, and 107 measures tool 7. A change from 3 to 5 visits pocket 3 to put back, then
// pocket 5 to take, and a request needing no change sends no motion.
TEST_F(ToolChangePlayed, RequestsRunTheirPaths) {
  struct Case {
    const char* name;
    int32_t request, spindle;
    bool changer, macros;
    LineList motion;
    std::vector<std::string> protocolLines;
    int32_t toolAfter;
  };
  const Case cases[] = {
      {"change 3 to 5 through both pockets", 305, 3, true, true, Join({Pocket(3, true), Pocket(5, true)}),
       {"Macro before tool change", "New tool 0", "New tool 5", "Macro after tool change"}, 5},
      {"requested tool already in the spindle", 305, 5, true, true, {}, {}, 5},
      {"put back with no tool", 1, 0, true, true, {}, {}, 0},
      {"put back", 1, 4, true, false, Pocket(4, true), {"New tool 0"}, 0},
      {"tool macro without changer", 603, 1, false, true, {}, {"Macro tool 3"}, 1},
      {"tool number without a macro", 613, 1, false, true, {}, {}, 1},
      {"measuring request with the changer takes the tool first", 107, 0, true, false, Pocket(7, true), {"New tool 7", "Measuring tool"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Mark();
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    if (c.macros)
      for (int n : {11, 12, 19}) Macro(n);
    ToolChangerOn = c.changer;
    ActiveTool = JobTool = c.spindle;
    // The measuring request ends at the sensor, which this controller never reports free.
    answers["@I221\r"] = "@I221,1\r";
    Request(c.request);
    LineList motion = Motion();
    // Measuring requests (101 to 199) go on with probing moves after the pocket visit, so only the
    // prefix up to the expected length is compared.
    if (c.request > 100 && c.request < 200) motion.resize(std::min(motion.size(), c.motion.size()));
    EXPECT_EQ(motion, c.motion);
    for (const std::string& p : c.protocolLines) EXPECT_TRUE(Logged(p)) << p;
    EXPECT_EQ(ActiveTool, c.toolAfter);
    // Every case must end with job-stream mode @M2 set again, the request cleared and the substate
    // back at -2.
    EXPECT_EQ(LastModeLine(), "@M2\r");
    EXPECT_EQ(ToolCommand, 0);
    EXPECT_EQ(ToolChangeSubstate, -2);
    // The after-change macro must be logged only for a real change with changer and macros on,
    // which here means request 305 with a tool other than 5 in the spindle.
    const bool bracket = c.changer && c.macros && c.request == 305 && c.spindle != 5;
    EXPECT_EQ(Logged("Macro after tool change"), bracket);
  }
}

// With macros 11 to 14 set, their logs must come in the order before, release, grab, after.
TEST_F(ToolChangePlayed, MacroOrderBracketsTheChange) {
  for (int n : {11, 12, 13, 14}) Macro(n);
  ActiveTool = JobTool = 3;
  Request(305);
  const auto t = protocol.Texts();
  auto at = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
  EXPECT_LT(at("Macro before tool change"), at("Macro ATC release"));
  EXPECT_LT(at("Macro ATC release"), at("Macro ATC grab"));
  EXPECT_LT(at("Macro ATC grab"), at("Macro after tool change"));
  EXPECT_EQ(ActiveTool, 5) << "the grab macro's end makes the grabbed tool active";
}

// The first request sends the speed profile (#G lines). The second, in the same setup, sends only
// mode lines. After ResetToolChangeSetup with the fourth axis on, the profile goes out again, now
// with #G7 and #G8. The expected 8000, 6000, 4000 and 1800 are a fifth of 40000, 30000, 20000 and
// 9000.
TEST_F(ToolChangePlayed, SpeedProfilesGoOutOncePerDialog) {
  ActiveTool = 1;
  Request(301);
  const LineList first = StartLines();
  EXPECT_EQ(first, (LineList{"@M\r", "@M0\r", "#G1,40000\r", "#G4,8000\r", "#G2,30000\r", "#G5,6000\r", "#G3,20000\r",
                          "#G6,4000\r", "#G86,2000\r", "#G92,8000\r", "@M2\r", "@M2\r"}));
  sent.clear();
  Request(301);
  EXPECT_EQ(StartLines(), (LineList{"@M\r", "@M2\r", "@M2\r"}));
  sent.clear();
  FourthAxisOn = 1;
  ResetToolChangeSetup();
  MachineHomed = 0;
  answers["@X\r"] = "@X00\r";
  // Unhomed, with mode 1 reported, the request must restore @M1 instead of setting job-stream
  // mode.
  answers["@M\r"] = "@M01\r";
  Request(301);
  const LineList fourth = StartLines();
  EXPECT_NE(std::find(fourth.begin(), fourth.end(), "#G7,9000\r"), fourth.end());
  EXPECT_NE(std::find(fourth.begin(), fourth.end(), "#G8,1800\r"), fourth.end());
  EXPECT_EQ(std::count(fourth.begin(), fourth.end(), "@M2\r"), 0) << "no job-stream mode unhomed";
  EXPECT_EQ(LastModeLine(), "@M1\r") << "the finish restores the mode found";
}

// A reply that is not an @M line leaves no mode to restore, so @M2 is set.
TEST_F(ToolChangePlayed, AModeReplyOfAnotherKindRestoresJobStreamMode) {
  answers["@M\r"] = "?\r";
  answers["@X\r"] = "@X00\r";
  ActiveTool = 1;
  Request(301);
  EXPECT_EQ(LastModeLine(), "@M2\r");
}

// With ATCZN0 set, the pocket visit takes the atcZ form of Pocket, and the Z position reply
// decides whether a rise comes first.
TEST_F(ToolChangePlayed, ApproachHeightFollowsAtcZ) {
  ParamTable[P::ATCZN0].value = 1;
  // The spindle stands above the pocket height (Z grows downwards): no Z line first.
  answers["@PZ\r"] = "@PZ1000\r";
  ActiveTool = JobTool = 0;
  Request(302);
  EXPECT_EQ(Motion(), Pocket(2, true, true));
  sent.clear();
  // Below the pocket height it first rises to it.
  answers["@PZ\r"] = "@PZ50000\r";
  ActiveTool = JobTool = 0;
  Request(302);
  EXPECT_EQ(Motion().front(), "V3,Z30000\r");
  EXPECT_EQ(Motion().size(), Pocket(2, true, true).size() + 1);
}

// Pocket inputs are queried as @I200 plus the tool: @I204 before taking tool 4, @I203 before
// putting back tool 3. This happens only with controller variant 0 and assigned inputs. An empty
// pocket to take from gives error 102, and an occupied pocket to put into gives 101. An error
// leaves the spindle unchanged and sends no motion.
TEST_F(ToolChangePlayed, PocketTestsOnlyOnControllersOfKindZero) {
  struct Case {
    int32_t variant;
    bool assigned;
    const char* reply;
    int32_t spindle, request;
    std::vector<int32_t> errors;
    int32_t toolAfter;
    bool tested;
  };
  const Case cases[] = {
      {0, true, "@I204,1\r", 0, 304, {}, 4, true},     // the pocket to take from holds the tool
      {0, true, "@I204,0\r", 0, 304, {102}, 0, true},  // it is empty
      {0, true, "@I203,1\r", 3, 1, {101}, 3, true},    // the pocket to put into is taken
      {3, true, "@I204,0\r", 0, 304, {}, 4, false},
      {0, false, "@I204,0\r", 0, 304, {}, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.reply);
    sent.clear();
    errors.clear();
    ControllerVariant = c.variant;
    for (int t = 1; t <= 10; ++t) PocketInputAssigned[t] = c.assigned;
    // One reply serves both pocket queries; the case decides which query is sent.
    answers["@I203\r"] = answers["@I204\r"] = c.reply;
    ActiveTool = JobTool = c.spindle;
    Request(c.request);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(ActiveTool, c.toolAfter);
    EXPECT_EQ(WasSent("@I204\r") || WasSent("@I203\r"), c.tested);
    if (!c.errors.empty()) {
      EXPECT_TRUE(Motion().empty());
    }
  }
  // Clears the global array so later tests see no assigned inputs.
  for (int t = 1; t <= 10; ++t) PocketInputAssigned[t] = 0;
}

// Runs the grab up to substate 33, then reports controller error 36. The change must leave the
// stack, show error 236 and send @S. It must also close the open tool dialog and drop the homed
// and rehoming flags. With a job run below, ControllerErrorNo stays at 36 instead of being
// cleared.
TEST_F(ToolChangePlayed, ALimitDuringAGrabEndsTheChangeAndClosesTheDialog) {
  for (bool jobBelow : {false, true}) {
    SCOPED_TRACE(jobBelow ? "job run below" : "dialog");
    sent.clear();
    errors.clear();
    qvtest::BackToIdle();
    if (jobBelow) ZustandOp(PUSH, ZsJobRun);
    Twerkwaehlenform dialog;
    // Result 0 lets the test see the accept that closes the dialog.
    dialog.setResult(0);
    MachineHomed = RehomingPossible = 1;
    ActiveTool = JobTool = 0;
    ToolCommand = 302;
    ZustandOp(PUSH, ZsToolChange);
    ASSERT_TRUE(RunUntil([] { return ToolChangeSubstate == 33; }));
    ControllerErrorNo = 36;
    Beat();
    EXPECT_FALSE(OnStack(ZsToolChange));
    EXPECT_EQ(errors, (std::vector<int32_t>{236}));
    EXPECT_TRUE(WasSent("@S\r"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(MachineHomed, 0);
    EXPECT_EQ(RehomingPossible, 0);
    EXPECT_TRUE(protocol.Has("Limit or EStop"));
    EXPECT_EQ(ControllerErrorNo, jobBelow ? 36 : 0);
    ControllerErrorNo = 0;
    MachineHomed = 1;
  }
}

// StopToolChange is called directly at a given substate and request. It jumps to substate 110, or
// to 377 for substate 355 with request 801 or 901. The table also says whether the job is
// cancelled, and every stop logs the stop-button text.
TEST_F(ToolChangePlayed, StopRangesCancelTheJobOrNot) {
  struct Case {
    int32_t substate, request;
    int32_t next;
    bool cancelsJob;
  };
  const Case cases[] = {
      {85, 401, 110, true},   {99, 401, 110, false},  {104, 401, 110, false}, {185, 501, 110, true},
      {225, 1, 110, false},   {310, 2, 110, true},    {355, 701, 110, true},  {365, 901, 110, true},
      {355, 801, 377, false}, {355, 901, 377, false}, {32, 305, 110, false},  {60, 105, 110, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.substate << " " << c.request);
    Mark();
    ToolChangeSubstate = c.substate;
    ToolCommand = c.request;
    StopToolChange();
    EXPECT_EQ(ToolChangeSubstate, c.next);
    EXPECT_EQ(Logged("Cancel job"), c.cancelsJob);
    EXPECT_TRUE(Logged("Werkzeug-Auswahl Stop-Button"));
  }
}

// Stopped at substate 14 while the controller reports @X14, the change goes to substate 113 and
// brakes with @B. It finishes once the status reply is set back to SetUp's @X04. Tool 0 stays
// active because the put-back had already emptied the spindle, and @M2 is restored.
TEST_F(ToolChangePlayed, AStoppedChangeBrakesWaitsForStandstillAndFinishes) {
  ActiveTool = JobTool = 3;
  ToolCommand = 305;
  ZustandOp(PUSH, ZsToolChange);
  ASSERT_TRUE(RunUntil([] { return ToolChangeSubstate == 14; }));
  answers["@X\r"] = "@X14\r";
  StopToolChange();
  ASSERT_TRUE(RunUntil([] { return ToolChangeSubstate == 113; }));
  answers["@X\r"] = "@X04\r";
  ASSERT_TRUE(RunWhile(ZsToolChange));
  EXPECT_TRUE(WasSent("@B\r"));
  EXPECT_EQ(ActiveTool, 0) << "the put-back had already taken the tool out";
  EXPECT_EQ(LastModeLine(), "@M2\r");
}

// An empty answer to the mode query yields error 100 within 200 beats and leaves the tool change
// at substate 6.
TEST_F(ToolChangePlayed, AMissingReplyShowsError100AndGoesBackToTheDispatch) {
  ActiveTool = JobTool = 5;
  answers["@M\r"] = "";
  ToolCommand = 305;
  ZustandOp(PUSH, ZsToolChange);
  ASSERT_TRUE(RunUntil([this] { return !errors.empty(); }, 200));
  EXPECT_EQ(errors, (std::vector<int32_t>{100}));
  EXPECT_EQ(ToolChangeSubstate, 6);
  ControllerOffline = 0;
}

// Tool 4 without a length, tool 0 and tool 31 (past the 30 pockets set up) are checked by requests
// 704, 700 and 731. Each must end without motion and without querying the sensor input @I221.
TEST_F(ToolChangePlayed, ChecksOfAToolWithoutLengthEndWithoutMotion) {
  for (int32_t tool : {4, 0, 31}) {
    SCOPED_TRACE(tool);
    sent.clear();
    // WLEN1 + 3 is tool 4's length entry.
    ParamTable[P::WLEN1 + 3].value = 0;
    ActiveTool = JobTool = tool;
    Request(tool == 4 ? 704 : 700 + tool);
    EXPECT_TRUE(Motion().empty());
    EXPECT_FALSE(WasSent("@I221\r"));
  }
}
}  // namespace
