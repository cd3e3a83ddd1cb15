// Pictures of the stopwatch, the position display and the NC file list window, kept under the
// build folder to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListView>

#include "app/PositionDisplay.h"
#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/FileListWindow.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/NcListing.h"

namespace {

// Creates the artifacts folder if needed and returns the path of the named file in it.
QString Artifact(const char* name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Whether a picture holds the colour somewhere: what shows that a window drew its parts.
bool Holds(const QImage& shot, const QColor& colour) {
  // Scans the whole picture and stops at the first pixel of exactly that colour; no tolerance is
  // allowed.
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == colour) return true;
  return false;
}

class AuxWindowScreenshots : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    // The same screen and texts for every picture, so runs give comparable images.
    UseKnownScreen();
    LoadShippedTexts();
  }
};

TEST_F(AuxWindowScreenshots, StopwatchWhileCounting) {
  ShowStopwatch();
  // The timer is stopped so that only the explicit ticks below count.
  uhrform->ThreadedTimer1->SetEnabled(false);
  StopwatchCommand(3);
  // One tick per second: 3725 = 3600 + 2 * 60 + 5, shown as 01:02:05.
  for (int i = 0; i < 3725; ++i) uhrform->ThreadedTimer1Timer();
  const QImage shot = uhrform->grab().toImage();
  EXPECT_TRUE(shot.save(Artifact("stopwatch-counting.png")));
  EXPECT_TRUE(Holds(shot, Qt::red)) << "the digits turn red while counting";
  EXPECT_EQ(uhrform->Panel1->text(), "01:02:05");
  CloseStopwatch();
}

TEST_F(AuxWindowScreenshots, PositionDisplayWithAndWithoutTheFourthAxis) {
  MachinePosition[0] = 125500;
  MachinePosition[1] = 48250;
  MachinePosition[2] = -12000;
  MachinePosition[3] = 90000;
  ShowPositionDisplay();
  QImage shot = PosInfo->grab().toImage();
  EXPECT_TRUE(shot.save(Artifact("position-display.png")));
  // The two greys serve only as evidence that the display drew its parts.
  EXPECT_TRUE(Holds(shot, QColor(0xA0, 0xA0, 0xA4)));
  EXPECT_TRUE(Holds(shot, QColor(0xC0, 0xC0, 0xC0)));
  FourthAxisOn = 1;
  // The fourth axis is turned on, and then the Pos4 field must be visible.
  ParamTable[P::X4PROG].value = 3;
  ShowFourthAxisLetter();
  UpdatePositionDisplay(3, MachinePosition[3]);
  shot = PosInfo->grab().toImage();
  EXPECT_TRUE(shot.save(Artifact("position-display-fourth-axis.png")));
  EXPECT_FALSE(PosInfo->Pos4->isHidden());
  FourthAxisOn = 0;
  ClosePositionDisplay();
}

TEST_F(AuxWindowScreenshots, FileListOnAShortJobText) {
  // Twelve job lines are listed, and the source line table maps nine entries.
  classic->NcLines = QStringList{"%", "G90 G21", "G0 X0 Y0 Z5", "M3 S12000", "G1 Z-1 F300", "G1 X40 F800",
                                 "G1 Y30", "G1 X0", "G1 Y0", "G0 Z5", "M5", "M30"};
  NcListingReady = 1;
  ParamTable[P::NCFENSTER].value = 1;
  ShowFileList();
  ASSERT_NE(FileList, nullptr);
  classic->JobRunning = 1;
  SourceLineTable = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  SourceLineTableValid = 1;
  TrackFileListLine(6);
  const QImage shot = FileList->grab().toImage();
  EXPECT_TRUE(shot.save(Artifact("nc-file-list.png")));
  // The expected command text is "G1 X40 ", without the F800 of that job line.
  EXPECT_EQ(classic->CurrentCommandText, "G1 X40 ");
  // The list window and the line table are global, so they are cleared here for later tests.
  delete FileList;
  SourceLineTable.clear();
}

}  // namespace
