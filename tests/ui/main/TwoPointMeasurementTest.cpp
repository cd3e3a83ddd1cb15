// The two-point angle measurement: a known rotation and offset, the short measurement, the
// device offsets, and the stored angle, the units and the zero-point pick as mended.
#include <cmath>

#include "app/ModalForms.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "job/JobLoadFlags.h"
#include "manual/HandwheelInput.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::PreviewWindowTest;

class TwoPoint : public PreviewWindowTest {
 protected:
  // The machine stands at each measured point when its pick is taken.
  void Measure(double m1x, double m1y, double g1x, double g1y, double m2x, double m2y, double g2x, double g2y) {
    MachinePosition[0] = int32_t(m1x), MachinePosition[1] = int32_t(m1y);
    W().StoreTwoPointSample(98, g1x, g1y);
    MachinePosition[0] = int32_t(m2x), MachinePosition[1] = int32_t(m2y);
    W().StoreTwoPointSample(99, g2x, g2y);
  }
  ProtocolCapture protocol_;
};

TEST_F(TwoPoint, AKnownRotationAndOffsetAreFound) {
  const double a = 5 * M_PI / 180;
  // The job's line from (10, 10) to (110, 10) mm lies turned by 5° from (50, 50) mm.
  const double m2x = 50000 + 100000 * std::cos(a), m2y = 50000 + 100000 * std::sin(a);
  Measure(50000, 50000, 10000, 10000, m2x, m2y, 110000, 10000);
  EXPECT_NEAR(ParamTable[P::WTAST].value, 500, 1);
  // The zero point moves so that the job's second point, turned by the angle, lies at the
  // machine's position.
  const double tx = 110000 * std::cos(a) - 10000 * std::sin(a), ty = 110000 * std::sin(a) + 10000 * std::cos(a);
  EXPECT_NEAR(ParamTable[P::UX].value, m2x - tx, 2);
  EXPECT_NEAR(ParamTable[P::UY].value, m2y - ty, 2);
  EXPECT_EQ(TwoPointScaleX, 1000);
  EXPECT_EQ(JobReloadRequest, 1);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_TRUE(protocol_.Has("Messung m 2 Punkten"));
  EXPECT_TRUE(protocol_.Has("2Punkte,dM1: 50000 , 50000"));
  EXPECT_TRUE(protocol_.Has("2Punkte,dG2: 110000 , 10000"));
  // A line pointing in −Y gives a negative angle.
  ParamTable[P::WTAST].value = 0;
  Measure(0, 0, 0, 0, 100000 * std::cos(a), -100000 * std::sin(a), 100000, 0);
  EXPECT_NEAR(ParamTable[P::WTAST].value, -500, 1);
}

TEST_F(TwoPoint, ShortMeasurementsChangeNothing) {
  ParamTable[P::WTAST].value = 123;
  ParamTable[P::UX].value = 777;
  Measure(0, 0, 0, 0, 9999, 0, 50000, 0);
  Measure(0, 0, 0, 0, 50000, 0, 0, 9000);
  EXPECT_EQ(ParamTable[P::WTAST].value, 123);
  EXPECT_EQ(ParamTable[P::UX].value, 777);
  EXPECT_TRUE(protocol_.Has("2Punkte,Messung ungültig"));
}

TEST_F(TwoPoint, TheDeviceOffsetComesOffTheMeasuredPointAndBackOntoTheTarget) {
  ParamTable[P::XNULLOFFS].value = 1000;
  ParamTable[P::YNULLOFFS].value = 2000;
  // Taken with the pilot laser, the second point is parallel to the picked line.
  PointTwoFromDevice = 1;
  Measure(0, 0, 0, 0, 101000, 2000, 100000, 0);
  PointTwoFromDevice = 0;
  EXPECT_EQ(ParamTable[P::WTAST].value, 0);
  EXPECT_NEAR(ParamTable[P::UX].value, 0, 1);
  EXPECT_NEAR(ParamTable[P::UY].value, 0, 1);
  // Without the flag the same numbers are a turned line.
  Measure(0, 0, 0, 0, 101000, 2000, 100000, 0);
  EXPECT_NE(ParamTable[P::WTAST].value, 0);
}

TEST_F(TwoPoint, MendedCases) {
  // The stored angle enters as it is: parallel lines keep 5.00°.
  ParamTable[P::WTAST].value = 500;
  Measure(0, 0, 0, 0, 100000, 0, 100000, 0);
  EXPECT_EQ(ParamTable[P::WTAST].value, 500);
  // Inch display: the measured points stay micrometres, as the picked ones are.
  ParamTable[P::EINH].value = 1;
  MachinePosition[0] = 254000;
  W().StoreTwoPointSample(98, 1, 2);
  EXPECT_DOUBLE_EQ(W().TwoPointSamples[0], 254000);
  // A second picked point on the zero point: the point is the zero point itself, no NaN.
  ParamTable[P::WTAST].value = 0;
  ParamTable[P::UX].value = 20000;
  ParamTable[P::UY].value = 30000;
  Measure(0, 0, -80000, 30000, 100000, 0, 20000, 30000);
  EXPECT_EQ(ParamTable[P::UX].value, 100000);
  EXPECT_EQ(ParamTable[P::UY].value, 0);
}

TEST_F(TwoPoint, ArmingHomesFirstOrRunsWithoutTheReference) {
  struct Case {
    const char* name;
    uint8_t homed, offline;
    int32_t switches, answer;  // answer: to the reference question, 0 when none is asked
    bool armed;
    int32_t pushed;  // the program state pushed, ZsIdle when none
  };
  const Case cases[] = {
      {"referenced", 1, 0, 1, 0, true, ZsIdle},
      {"offline", 0, 1, 1, 0, true, ZsIdle},
      {"not referenced, homing first", 0, 0, 1, QuestionOk, true, ZsHoming},
      {"not referenced, homing refused", 0, 0, 1, QuestionNo, false, ZsIdle},
      {"no reference switches", 0, 0, 0, 0, false, ZsCommand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::BackToIdle();
    AngleScaleStep = 0;
    MachineHomed = c.homed;
    ControllerOffline = c.offline;
    HomingAvailable = c.switches;
    CommandOp = 0;
    SoftLimitsActive = 1;
    HandwheelInput.HRGOTOREF = HandwheelInput.HRSTART = 1;
    int32_t asked = 0;
    ModalAnswers answers([&](QDialog* d) {
      auto* q = qobject_cast<TFrage*>(d);
      if (!q) return 0;
      asked = q->Kind;
      // The wheel's buttons must not answer the question with an old press.
      EXPECT_EQ(HandwheelInput.HRGOTOREF + HandwheelInput.HRSTART, 0);
      return static_cast<int>(c.answer);
    });
    W().sbWinkelSkalierungClick();
    EXPECT_EQ(asked, c.answer ? 3 : 0);
    EXPECT_EQ(AngleScaleStep == 999, c.armed);
    EXPECT_EQ(CurrentZustand, c.pushed);
    if (c.pushed == ZsCommand) {
      EXPECT_EQ(CommandOp, 1);
      EXPECT_EQ(SoftLimitsActive, 0);
      EXPECT_TRUE(protocol_.Has("No reference switches"));
    }
    if (AngleScaleStep == 999) W().bWinkelSkalierungAbbrechenClick();
  }
  qvtest::BackToIdle();
  ControllerOffline = 0;
}

}  // namespace
