// Tool-length measuring through the command channel, the in-process control core and the
// simulated controller's tool-length sensor, on the manual clock.
#include <QPushButton>
#include <string>

#include "app/QuestionBox.h"
#include "operations/ConnectionFacts.h"
#include "operations/ToolMeasure.h"
#include "platform/TextFile.h"
#include "run/JobRun.h"
#include "settings/ParamFileSave.h"
#include "sim/SimSettings.h"
#include "tests/operations/ThroughTheCore.h"
#include "ui/aux/Werkwaehlenform.h"

namespace {
using LineList = std::vector<std::string>;

// The shipped core file with the tool changer switched on.
void WriteCoreFileWithChanger(const std::string& folder) {
  // Reads the shipped core file and turns its first RES4=0 into RES4=1, replacing 6 characters. It
  // requires RES13=1 to be present and writes the result atomically under folder/resources.
  std::string text;
  ASSERT_TRUE(ReadFileBytes(qvtest::SourceDir() + "/resources/WVELKOR.SYS", text));
  const size_t at = text.find("RES4=0");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 6, "RES4=1");
  ASSERT_NE(text.find("RES13=1"), std::string::npos);
  std::filesystem::create_directories(folder + "resources");
  ASSERT_TRUE(WriteFileAtomic(folder + "resources/WVELKOR.SYS", text));
}

// SetUp replaces the core file copied by the base fixture with the changer variant before Connect,
// then homes the machine. The measuring station sits at the simulator's sensor X and Y, with an
// approach height 3000 short of the sensor top. Tool 3 is active and has no stored length.
class ToolMeasureAgainstSim : public ThroughTheCore {
 protected:
  void SetUp() override {
    ThroughTheCore::SetUp();
    LenFileName = ExeDir + "QUORVEX.LEN";
    WriteCoreFileWithChanger(ExeDir);
    ParamTable[P::LKMESS].value = 1;
    ParamTable[P::SEP].value = 0;
    Connect();
    ZustandOp(PUSH, ZsHoming);
    ASSERT_TRUE(RunWhile(ZsHoming));
    ASSERT_EQ(MachineHomed, 1);
    const SimSettings sim;
    sensorTop = sim.toolSensorTop;
    ParamTable[P::WLENX].value = sim.toolSensorX;
    ParamTable[P::WLENY].value = sim.toolSensorY;
    ParamTable[P::WLENZ].value = sim.toolSensorTop - 3000;
    ParamTable[P::LSCHNELL].value = 0;
    ParamTable[P::ATCZN0].value = 0;
    ParamTable[P::OEM].value = 0;
    ParamTable[P::GM2Z].value = 2000;
    ParamTable[P::GR1Z].value = 10000;
    ParamTable[P::WLEN1 + 2].value = 0;
    ActiveTool = JobTool = 3;
    errors.clear();
  }
  // Marks the protocol before the request, so Sent and Logged see only its lines. Fails with the
  // substate reached if tool change is still on the stack after RunWhile's default number of
  // beats.
  void Request(int32_t code) {
    mark = protocol.Texts().size();
    ToolCommand = code;
    ZustandOp(PUSH, ZsToolChange);
    ASSERT_TRUE(RunWhile(ZsToolChange)) << "stays in " << ToolChangeSubstate;
  }
  // The lines sent since the request, of the kinds given by their starts.
  LineList Sent(std::initializer_list<std::string> starts) const {
    LineList out;
    const auto t = protocol.Texts();
    for (size_t i = mark; i < t.size(); ++i)
      for (const std::string& s : starts)
        if (t[i].rfind(s, 0) == 0) {
          out.push_back(t[i]);
          break;
        }
    return out;
  }
  // Tool t's length is at WLEN1 + t - 1, so tool 3 reads WLEN1 + 2.
  int32_t Length(int32_t tool) const { return ParamTable[P::WLEN1 + tool - 1].value; }
  bool Logged(const std::string& text) const {
    const auto t = protocol.Texts();
    return std::find(t.begin() + static_cast<long>(mark), t.end(), text) != t.end();
  }
  bool JobCancelled() const { return Logged("Cancel job"); }
  // Stores z as the long value of LastToolLength, the height the spindle check starts its probe
  // from.
  void SetLastTripHeight(int32_t z) { RegWriteValue(RegValueId::LastToolLength, 0, z, nullptr); }

  int32_t sensorTop = 0;
  size_t mark = 0;
};

TEST_F(ToolMeasureAgainstSim, TheConnectionCheckSwitchesChangerAndMeasuringOn) {
  EXPECT_EQ(ToolChangerOn, 1);
  EXPECT_EQ(ToolMeasuringOn, 1);
}

// Request 103 measures tool 3 from the dialog, once with the slow probe only and once with the
// fast pre-probe first. The length must land within 300 of the sensor top, be mirrored into
// LastToolLength, mark the parameters modified and set WLDONE. The slow probe goes by $I86 or $E86
// depending on ControllerInputMoves. The dialog measurement retracts with $E3,Z0 and makes no X/Y
// return.
TEST_F(ToolMeasureAgainstSim, TheDialogMeasurementStoresTheSensorsTripHeight) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast pre-probe" : "slow probe only");
    ParamTable[P::LSCHNELL].value = fast;
    ParamTable[P::WLEN1 + 2].value = 0;
    ParamsModified = 0;
    Request(103);
    EXPECT_EQ(errors, std::vector<int32_t>{});
    // The sensor trips at its top; the brake stops within a few micrometres of it.
    EXPECT_NEAR(Length(3), sensorTop, 300);
    int32_t stored = 0, storedLong = 0;
    ASSERT_TRUE(RegReadValue(RegValueId::LastToolLength, &stored, &storedLong, nullptr, 0));
    EXPECT_EQ(storedLong, Length(3));
    EXPECT_EQ(ParamsModified, 1);
    EXPECT_EQ(ParamTable[P::WLDONE].value, 1);
    const LineList probes = Sent({"$E86", "$I86", "$E92"});
    ASSERT_FALSE(probes.empty());
    // With the fast pre-probe, the first probe must be the $E92 move; without it, any $ line may
    // come first.
    EXPECT_EQ(probes.front().rfind(fast ? "$E92,z999999" : "$", 0), 0u);
    const std::string slow = ControllerInputMoves ? "$I86,z999999" : "$E86,z999999";
    EXPECT_NE(std::find(probes.begin(), probes.end(), slow), probes.end());
    EXPECT_FALSE(Sent({"@B"}).empty()) << "the host brakes at contact";
    EXPECT_EQ(Sent({"$E3"}), LineList{"$E3,Z0"});
    EXPECT_TRUE(Sent({"$E1", "$E2"}).empty()) << "no return from the dialog";
    EXPECT_EQ(MachinePosition[2], 0);
  }
}

// With OEM 6 the probe goes to WLENMAXZ as an absolute Z target. The LEN file then holds tool,
// length, UZ and SURBL, each line ending in CR LF.
TEST_F(ToolMeasureAgainstSim, OemSixProbesToTheAbsoluteTargetAndWritesTheLenFile) {
  ParamTable[P::OEM].value = 6;
  ParamTable[P::WLENMAXZ].value = sensorTop + 5000;
  ParamTable[P::UZ].value = 1234;
  ParamTable[P::SURBL].value = 500;
  Request(103);
  EXPECT_FALSE(Sent({"$E86,Z" + std::to_string(sensorTop + 5000)}).empty());
  std::string text;
  ASSERT_TRUE(ReadFileBytes(LenFileName, text));
  const std::string expected = "3\r\n" + std::to_string(Length(3)) + "\r\n" + std::to_string(ParamTable[P::UZ].value) + "\r\n500\r\n";
  EXPECT_EQ(text, expected);
}

// Both cases keep the stored 4711 and still retract. An approach ending on the sensor (500 past
// its top) gives error 105 and keeps tool 3. An absolute target 1000 short of the top is never
// reached, which gives 106 and tool 0.
TEST_F(ToolMeasureAgainstSim, AnAlreadySwitchedSensorAndAMissedSensorStoreNothing) {
  struct Case {
    const char* name;
    int32_t approachHeight, target;  // target 0: the relative probe move
    int32_t error, toolAfter;
  };
  const Case cases[] = {
      {"the approach ends on the sensor", sensorTop + 500, 0, 105, 3},
      {"the probe target lies above the sensor", sensorTop - 3000, sensorTop - 1000, 106, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    ActiveTool = JobTool = 3;
    ParamTable[P::WLENZ].value = c.approachHeight;
    ParamTable[P::OEM].value = c.target ? 6 : 0;
    ParamTable[P::WLENMAXZ].value = c.target;
    ParamTable[P::WLEN1 + 2].value = 4711;
    Request(103);
    EXPECT_EQ(errors, std::vector<int32_t>{c.error});
    EXPECT_EQ(Length(3), 4711);
    EXPECT_EQ(ActiveTool, c.toolAfter);
    EXPECT_EQ(Sent({"$E3"}), LineList{"$E3,Z0"}) << "it retracts all the same";
  }
}

// Checks compare the new trip height with tool 3's stored length under a tolerance of 200: t + 50
// passes, while t + 2000 fails with 106 and cancels the job. Requests 703, 903 and 803 are the
// checks after a grab, before a release and with an empty spindle. None of them stores a length,
// and each returns to its start with exactly one X/Y move.
TEST_F(ToolMeasureAgainstSim, ChecksCompareWithTheStoredLength) {
  struct Case {
    const char* name;
    int32_t request, spindle, stored;
    std::vector<int32_t> errors;
    bool jobCancelled;
  };
  const int32_t t = sensorTop;
  const Case cases[] = {
      {"after a grab, within tolerance", 703, 3, t + 50, {}, false},
      {"after a grab, off by more than the tolerance", 703, 3, t + 2000, {106}, true},
      {"before a release, within reach", 903, 3, t, {}, false},
      {"before a release, the tool is shorter", 903, 3, t - 3000, {106}, true},
      {"spindle empty: fails on contact", 803, 3, t, {106}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    ActiveTool = JobTool = c.spindle;
    ParamTable[P::WLEN1 + 2].value = c.stored;
    ParamTable[P::LCHKTOL].value = 200;
    Request(c.request);
    EXPECT_EQ(errors, c.errors);
    const auto texts = protocol.Texts();
    EXPECT_EQ(std::find(texts.begin() + static_cast<long>(mark), texts.end(), "Cancel job") != texts.end(), c.jobCancelled);
    EXPECT_EQ(Length(3), c.stored) << "a check stores nothing";
    EXPECT_EQ(Sent({"$E1", "$E2"}).size(), 1u) << "the check returns to its start";
  }
}
// Request 403 measures during a job. The length is stored and the end logged, the machine goes
// back to X 0 Y 0, and the job is not cancelled.
TEST_F(ToolMeasureAgainstSim, TheJobMeasurementStoresTheLengthAndReturnsToItsStartPoint) {
  Request(403);
  EXPECT_EQ(errors, std::vector<int32_t>{});
  EXPECT_NEAR(Length(3), sensorTop, 300);
  EXPECT_TRUE(Logged("Measuring tool end"));
  // Homed at X 0, Y 0: the way back is longest in X.
  EXPECT_EQ(Sent({"$E1", "$E2"}), LineList{"$E1,X0,Y0"});
  EXPECT_EQ(MachinePosition[0], 0);
  EXPECT_EQ(MachinePosition[1], 0);
  EXPECT_FALSE(JobCancelled());
}

// The absolute target 1000 short of the sensor is never reached. The result is error 106, tool 0
// active, the error and the job cancel logged, and tool 3's length kept. SURBL must stay 500
// because the dropped tool 0 has no length entry.
TEST_F(ToolMeasureAgainstSim, AJobMeasurementWithoutContactDropsTheToolAndCancelsTheJob) {
  ParamTable[P::OEM].value = 6;
  ParamTable[P::WLENMAXZ].value = sensorTop - 1000;
  ParamTable[P::WLEN1 + 2].value = 4711;
  ParamTable[P::SURBL].value = 500;
  Request(403);
  EXPECT_EQ(errors, std::vector<int32_t>{106});
  EXPECT_EQ(ActiveTool, 0);
  EXPECT_TRUE(Logged("Vermessen Tool=0 Error"));
  EXPECT_TRUE(JobCancelled());
  EXPECT_EQ(Length(3), 4711);
  EXPECT_EQ(ParamTable[P::SURBL].value, 500) << "tool 0 has no length entry";
}

TEST_F(ToolMeasureAgainstSim, TheSpindleCheckFailsWhenTheSensorSwitchesNearTheLastTripHeight) {
  struct Case {
    const char* name;
    int32_t request;  // 503: the job's check; 1: a put-back followed by the changer's check
    int32_t lastTrip;
    bool fails, jobCancelled;
  };
  const int32_t t = sensorTop;
  const Case cases[] = {
      {"empty spindle: the sensor stays free", 503, t - 5000, false, false},
      {"a tool still in the spindle switches the sensor", 503, t, true, true},
      {"no trip height known", 503, 0, true, true},
      {"after a put-back the failure is only reported", 1, t, true, false},
      {"after a put-back with an empty spindle", 1, t - 5000, false, false},
  };
  ParamTable[P::ATCRC].value = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    ActiveTool = JobTool = 3;
    ParamTable[P::ATCRCMAN].value = c.request == 1;
    ParamTable[P::OEM].value = c.request == 1 ? 6 : 0;
    SetLastTripHeight(c.lastTrip);
    Request(c.request);
    EXPECT_EQ(errors, c.fails ? std::vector<int32_t>{104} : std::vector<int32_t>{});
    EXPECT_EQ(Logged("ATC Check Error"), c.fails && c.request != 1);
    EXPECT_EQ(JobCancelled(), c.jobCancelled);
    if (c.lastTrip != 0) {
      // From ATCRC above the last trip height down to 0.1 mm beyond it.
      EXPECT_FALSE(Sent({"$E3,Z" + std::to_string(c.lastTrip - 2000)}).empty());
      EXPECT_FALSE(Sent({"$E86,z2100"}).empty());
    } else {
      EXPECT_TRUE(Sent({"$E86"}).empty()) << "nothing to compare: no probe";
    }
  }
}

// Request 2 measures with the laser probe. With MCL, UL and KLABFRAGE set, questions of kinds 18
// and 19 are asked. No or Cancel to the first ends without motion, and Cancel also sets
// LaserMeasureCancelled; No to the second measures but keeps UZ. A zero that is set lies the focus
// height KLFOCUSZH (2000) beyond the simulator's probe surface, within 300.
TEST_F(ToolMeasureAgainstSim, TheLaserMeasurementSetsTheZeroAtTheFocusHeightFromTheSurface) {
  struct Case {
    const char* name;
    bool questions;
    int32_t first, second;  // the answers to the two questions
    std::vector<int32_t> asked;
    bool zeroSet, moved, cancelled;
  };
  const Case cases[] = {
      {"without the questions", false, 0, 0, {}, true, true, false},
      {"both questions answered OK", true, QuestionOk, QuestionOk, {18, 19}, true, true, false},
      {"No to the first ends without motion", true, QuestionNo, 0, {18}, false, false, false},
      {"Cancel to the first marks the run's cancel", true, QuestionCancel, 0, {18}, false, false, true},
      {"No to the focus question keeps the zero", true, QuestionOk, QuestionNo, {18, 19}, false, true, false},
  };
  const SimSettings sim;
  ParamTable[P::KLFOCUSZH].value = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The measurement ends on the surface: homing lifts the probe off it again.
    ZustandOp(PUSH, ZsHoming);
    ASSERT_TRUE(RunWhile(ZsHoming));
    ParamTable[P::MCL].value = c.questions;
    ParamTable[P::UL].value = c.questions;
    ParamTable[P::KLABFRAGE].value = c.questions;
    ParamTable[P::UZ].value = 1234;
    std::vector<int32_t> asked;
    // Replaces the fixture's answerer, so in this test error boxes are accepted without being
    // recorded in errors.
    SetModalAnswerer([&](QDialog* d) {
      if (auto* q = dynamic_cast<TFrage*>(d)) {
        asked.push_back(q->Kind);
        return static_cast<int>(asked.size() == 1 ? c.first : c.second);
      }
      return static_cast<int>(QDialog::Accepted);
    });
    Request(2);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(LaserMeasureCancelled, c.cancelled);
    EXPECT_EQ(!Sent({"$I86", "$E86"}).empty(), c.moved);
    if (c.zeroSet) {
      // Up 10 mm from the surface, then down by those 10 mm and on by the focus height.
      EXPECT_NEAR(ParamTable[P::UZ].value, sim.probeSurface + 2000, 300);
      EXPECT_TRUE(Logged("Laser measuring end"));
    } else {
      EXPECT_EQ(ParamTable[P::UZ].value, 1234);
    }
  }
}
// MeasureButtons[2] is tool 3's button, and its click pushes the tool change state. After the run,
// the measured length must be saved as WLEN3 in QUORVEX.QVW.
TEST_F(ToolMeasureAgainstSim, AMeasureClickInTheToolDialogEndsInTheSavedToolFile) {
  ToolCount = 10;
  Twerkwaehlenform dialog;
  dialog.SpeedBtn1Click(dialog.MeasureButtons[2]);
  ASSERT_EQ(CurrentZustand, ZsToolChange);
  ASSERT_TRUE(RunWhile(ZsToolChange)) << "stays in " << ToolChangeSubstate;
  EXPECT_EQ(errors, std::vector<int32_t>{});
  EXPECT_NEAR(Length(3), sensorTop, 300);
  ASSERT_TRUE(SaveParamFiles(""));
  std::string text;
  ASSERT_TRUE(ReadFileBytes(ExeDir + "QUORVEX.QVW", text));
  EXPECT_NE(text.find("WLEN3=" + std::to_string(Length(3)) + "\r\n"), std::string::npos);
}
}  // namespace
