// The levelling switch and the measuring-file commands of the classic main window.
#include "ui/main/LevellingImages.h"

#include <QAction>

#include "components/Image.h"

#include "job/JobLoadFlags.h"
#include "operations/SurfaceMap.h"
#include "preview/PreviewReload.h"
#include "settings/ParamFiles.h"
#include "settings/UserLevels.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/params/PagesDlg.h"

namespace {

using qvtest::CommandTest;

// Fixture for the levelling image switch. It reads which images are visible and whether a click
// redrew the job.
class Levelling : public CommandTest {
 protected:
  // Which of the three images is shown: off, on, on without the grid.
  std::vector<bool> Shown() {
    // isVisibleTo the main window reports the images' own visibility, so the check holds even if
    // the window itself is not on screen.
    return {W().imLevellingOff->isVisibleTo(&W()), W().imLevellingOn->isVisibleTo(&W()),
            W().imLevellingOnGitterOff->isVisibleTo(&W())};
  }
  // Clicks (or refreshes) and tells whether the job was drawn again.
  bool Redrawn(QObject* sender) {
    // The preview reload flag is raised first. A redraw consumes it, so a flag back at 0 means the
    // job was drawn again.
    ParamReloadFlags[kPreviewReloadFlag] = 1;
    imLevellingOnClick(W(), sender);
    return ParamReloadFlags[kPreviewReloadFlag] == 0;
  }
  // AUTOMESSST holds the mode: 0 off, 1 on, 2 on without the grid.
  int32_t& Mode() { return ParamTable[P::AUTOMESSST].value; }
};

// Clicks step the mode 0 to 1 to 2 and back to 0. Only the steps that turn the correction on (0 to
// 1) or off (2 to 0) redraw. Layers are 3 with the grid and 0 without it.
TEST_F(Levelling, ThreeClicksReturnToTheStartAndRedrawOnlyWhenTheCorrectionTurns) {
  W().JobLoaded = 1;
  Mode() = 0;
  SurfaceCorrectionShown = 0;
  struct Step {
    int32_t mode;
    std::vector<bool> images;
    uint8_t correction;
    int32_t layers;
    bool redrawn;
  };
  const Step steps[] = {{1, {false, true, false}, 1, 3, true},
                        {2, {false, false, true}, 1, 0, false},
                        {0, {true, false, false}, 0, 0, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.mode);
    EXPECT_EQ(Redrawn(W().imLevellingOff), s.redrawn);
    EXPECT_EQ(Mode(), s.mode);
    EXPECT_EQ(Shown(), s.images);
    EXPECT_EQ(SurfaceCorrectionOn, s.correction);
    EXPECT_EQ(SurfaceMapLayers, s.layers);
  }
  // Without a job nothing is drawn.
  W().JobLoaded = 0;
  // Without a loaded job the mode still advances from 0 to 1, but nothing is redrawn.
  EXPECT_FALSE(Redrawn(W().imLevellingOn));
  EXPECT_EQ(Mode(), 1);
}

TEST_F(Levelling, TheRefreshShowsTheModeAndTheOperatorGetsTheNotice) {
  TPagesDlg dialog(&W());
  Mode() = 2;
  SurfaceCorrectionOn = 0;
  SurfaceMapLayers = 1;
  // With PagesDlg as sender, the call only refreshes: mode 2 is kept, and its image, correction
  // and layer count are applied.
  imLevellingOnClick(W(), PagesDlg);
  EXPECT_EQ(Mode(), 2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(SurfaceCorrectionOn, 1);
  EXPECT_EQ(SurfaceMapLayers, 0) << "on, without drawing the grid";
  // A mode outside 0-2 changes nothing, on a click or a refresh.
  Mode() = 5;
  // Mode 5 is outside 0 to 2, so neither a refresh nor a click may change the mode or the images.
  imLevellingOnClick(W(), PagesDlg);
  imLevellingOnClick(W(), W().imLevellingOn);
  EXPECT_EQ(Mode(), 5);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  // At the operator level: only the notice, on a click and on a refresh.
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  Mode() = 0;
  imLevellingOnClick(W(), W().imLevellingOff);
  imLevellingOnClick(W(), PagesDlg);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{37, 37}));
  EXPECT_EQ(Mode(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(Levelling, LoadingAMeasuringFileSwitchesItOnAndUnloadingKeepsTheMode) {
  const std::string folder = qvtest::MakeTempDir("mes");
  const std::string mes = qvtest::WriteFile(folder + "plate.MES",
                                            "2\r\n2\r\n0\r\n1000\r\n0\r\n1000\r\n1000\r\n1000\r\n0\r\n"
                                            "X:0 Y:0 Z:10\r\nX:1000 Y:0 Z:20\r\nX:0 Y:1000 Z:30\r\nX:1000 Y:1000 Z:40\r\n");
  std::string chosen = mes;
  // Only the file-open dialog is answered here. It must be asked with kind 4 and gets the current
  // value of chosen. Every other dialog goes to the default answerer.
  SetModalAnswerer([&](QDialog* d) {
    if (d != FOpen) return Answer(d);
    EXPECT_EQ(W().OpenDialogKind, 4);
    W().OpenDialogFile = QString::fromStdString(chosen);
    W().OpenDialogResult = 1;
    return 1;
  });
  // Unloading with mode 2: every image goes, the correction ends, the mode stays.
  Mode() = 2;
  W().EntferneMessdaten->setEnabled(true);
  // Unloading hides all three images, ends the correction and the loaded map, and disables its own
  // menu item. The stored mode stays 2.
  W().EntferneMessdatenClick();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(SurfaceCorrectionOn, 0);
  EXPECT_EQ(SurfaceMapLoaded, 0);
  EXPECT_EQ(Mode(), 2);
  EXPECT_FALSE(W().EntferneMessdaten->isEnabled());

  // A file that does not open changes nothing.
  chosen = folder + "missing.MES";
  // Marks the protocol so that LoggedSince checks only lines written after this point.
  const size_t mark = Mark();
  // A missing file must leave the mode at 2 and write no load line.
  W().LadeMessdatenDateiClick();
  EXPECT_EQ(Mode(), 2);
  EXPECT_FALSE(LoggedSince(mark, "Load MES file"));

  // Run once without and once with a job. Loading sets mode 1 with the grid, loads a two-column
  // map and enables unloading. Only with a job is the map flagged as changed.
  for (uint8_t job : {0, 1}) {
    SCOPED_TRACE(int(job));
    chosen = mes;
    W().JobLoaded = job;
    SurfaceMapChanged = 0;
    Mode() = 2;
    const size_t before = Mark();
    W().LadeMessdatenDateiClick();
    EXPECT_TRUE(LoggedSince(before, "Load MES file"));
    EXPECT_TRUE(LoggedSince(before, mes));
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(SurfaceCorrectionOn, 1);
    EXPECT_EQ(SurfaceMapLayers, 3);
    EXPECT_EQ(SurfaceMapLoaded, 1);
    EXPECT_EQ(SurfaceMap.columns, 2);
    if (job) EXPECT_EQ(SurfaceMapChanged, 1) << "the corrected list is rebuilt";
    EXPECT_TRUE(W().EntferneMessdaten->isEnabled());
    std::string last;
    // The full path of the loaded file is stored as the last measuring directory value.
    RegReadValue(RegValueId::LastMessDir, nullptr, nullptr, &last);
    EXPECT_EQ(last, mes);
  }
  W().JobLoaded = 0;
  // A final unload must free the map, leaving 0 columns.
  W().EntferneMessdatenClick();
  EXPECT_EQ(SurfaceMap.columns, 0) << "the map is freed";
}

}  // namespace
