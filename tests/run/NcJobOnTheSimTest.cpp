// A DIN/ISO sample job on the real road: main window, command channel, in-process core, link
// and the simulated controller on the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "preview/PreviewViewState.h"
#include "run/JobRun.h"
#include "run/dialogs/Startab.h"
#include "components/VarEdit.h"
#include <QRadioButton>
#include "sim/SimController.h"
#include "sim/SimRegistration.h"
#include "tests/support/SampleFiles.h"
#include "tests/ui/aux/ProgramOnTheLink.h"

namespace {

class NcJobOnTheSim : public ProgramOnTheLink {
 protected:
  void LoadSample(const std::string& path) {
    StartProgram();
    ASSERT_TRUE(CheckDone());
    popNotices = false;
    window->LoadJobByName(QString::fromStdString(path));
    ASSERT_TRUE(BeatUntil([&] { return JobFileName == path && CurrentZustand == ZsJobLoaded && JobLoadState == 1; }, 20000));
  }
  static bool RunOnStack() {
    if (CurrentZustand == ZsJobRun) return true;
    for (int i = 0; i < ZustandDepth; ++i)
      if (ZustandStack[i] == ZsJobRun) return true;
    return false;
  }
};

TEST_F(NcJobOnTheSim, ACircleProgramRunsToItsEndAtItsLastPoint) {
  QV_SKIP_WITHOUT_SAMPLES("gcode");
  ASSERT_NO_FATAL_FAILURE(LoadSample(qvtest::SampleFolder("gcode") + "/straight_circle_d10mm.nc"));
  ASSERT_EQ(DataFormat, 3);
  window->Start1Click();
  ASSERT_TRUE(BeatUntil([] { return RunOnStack(); }, 2000));
  ASSERT_TRUE(BeatUntil([] { return !RunOnStack(); }, 400000)) << "state " << plzustand;
  BeatUntil([] { return false; }, 500);
  EXPECT_TRUE(protocol.Has("End job"));
  SimController* sim = RegisteredSimController();
  ASSERT_NE(sim, nullptr);
  // The program ends with "G00X11.358Y7.444" after the circle and "G00Z10.000".
  const int32_t x = ParamTable[P::UX].value + static_cast<int32_t>((11358 - JobOrigin.X) * JobScale.X);
  const int32_t y = ParamTable[P::UY].value + static_cast<int32_t>((7444 - JobOrigin.Y) * JobScale.Y);
  EXPECT_NEAR(sim->MachinePosition(0), x, 2);
  EXPECT_NEAR(sim->MachinePosition(1), y, 2);
  // The program's position is the controller's, converted from its steps.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(MachinePosition[axis], sim->MachinePosition(axis), 1) << axis;
}

// "Start ab..." from the menu at 50 %: the dialog's choice reaches the run, which seeks into the
// plotter job and ends at its last point.
TEST_F(NcJobOnTheSim, StartFromHalfWayThroughTheMenuRunsToTheJobsEnd) {
  QV_SKIP_WITHOUT_SAMPLES("hpgl");
  ASSERT_NO_FATAL_FAILURE(LoadSample(qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl"));
  answer = [](QDialog* d) {
    auto* dialog = qobject_cast<Tstartab*>(d);
    if (!dialog) return d->done(1), 1;
    dialog->RadioButton1->setChecked(true);
    dialog->VarEdit1->SetInitialWert(50.0);
    dialog->done(Tstartab::mrOk);
    return static_cast<int>(Tstartab::mrOk);
  };
  window->Startab1Click();
  ASSERT_TRUE(BeatUntil([] { return RunOnStack(); }, 2000));
  ASSERT_TRUE(BeatUntil([] { return !RunOnStack(); }, 400000)) << "state " << plzustand;
  EXPECT_TRUE(protocol.Has("Start from... (1) : 5000"));
  EXPECT_TRUE(protocol.Has("End job"));
  EXPECT_EQ(StartFromMode, 0);
  if (HasFailure()) for (const auto& l : protocol.Texts()) std::printf("protocol: %s\n", l.c_str());
}

}  // namespace
