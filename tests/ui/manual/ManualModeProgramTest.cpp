// The program's own windows and heartbeat against the simulated controller, in real time:
// the main window's manual command opens the dialog, which shows the controller's positions;
// each page and the zero-point table are saved as pictures for a look
// (<build>/tests/ui/manual/artifacts/); Ende leaves manual mode and the program is idle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <cstdio>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/PositionRefresh.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/ui/main/screens/RunUntil.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/main/Quorvex.h"
#include "tests/ui/manual/ManualDialogInput.h"
#include "ui/manual/ManuellPanel.h"

namespace {
using qvtest::RunUntil;

void SaveShot(QWidget* w, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
  QDir().mkpath(dir);
  ASSERT_TRUE(w->grab().save(dir + "/" + name + ".png"));
}

// A left-button press and release on a jog button.
void Click(QWidget* w) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) qvtest::Mouse(w, type);
}

using qvtest::Shown;

}  // namespace

TEST(ManualModeProgram, TheManualCommandOpensTheDialogWithThePositionsAndEndMakesTheProgramIdle) {
  UseInternalCore = 1;
  LoadShippedTexts();
  TQuorvex classic;
  TManuellPanel manual;
  classic.show();
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }, 20000));
  ASSERT_EQ(ControllerOffline, 0);
  MachineHomed = 1;
  // A fresh store holds 0 in the remote step request, which the first beat in manual mode takes as a
  // request for endless jogging; the test's own raster must not race with it.
  RegWriteValue(RegValueId::ManEndless, -1, 0, nullptr);
  int shown = 0;
  SetModalAnswerer([&](QDialog* d) {
    if (d != &manual) return 1;
    ++shown;
    d->show();
    EXPECT_TRUE(RunUntil([] { return ManuellZustand == 6; }, 5000)) << ManuellZustand;
    // The heartbeat goes on inside the dialog: the readouts follow the controller.
    EXPECT_TRUE(RunUntil([&] { return manual.AbsPosX->text().toStdString() == Shown(MachinePosition[0]); }, 3000));
    EXPECT_EQ(manual.AbsPosY->text().toStdString(), Shown(MachinePosition[1]));
    EXPECT_EQ(manual.AbsPosZ->text().toStdString(), Shown(MachinePosition[2]));
    EXPECT_NE(MachinePosition[0], 0);
    // A raster step of 1 mm by a jog button, the set-zero picture, another step and the
    // move-to-zero picture back.
    manual.RasterBox->setCurrentIndex(3);
    manual.RasterBoxChange();
    const int32_t x0 = MachinePosition[0];
    Click(manual.BtnXPlusSlow);
    EXPECT_TRUE(RunUntil([&] { return ManuellZustand == 6 && MachinePosition[0] == x0 + 1000; }, 5000))
        << MachinePosition[0] - x0;
    const int depth = ZustandDepth;
    manual.b0SetzenX->Click();
    EXPECT_EQ(ParamTable[P::UX].value, x0 + 1000);
    // Setting a zero asks the controller for its positions first; a press before that ends is not a jog.
    EXPECT_TRUE(RunUntil([&] { return PositionRefreshRequest == 0 && ZustandDepth == depth && ManuellZustand == 6; }, 5000));
    Click(manual.BtnXPlusSlow);
    EXPECT_TRUE(RunUntil([&] { return ManuellZustand == 6 && MachinePosition[0] == x0 + 2000; }, 5000))
        << ManuellZustand << " " << MachinePosition[0] - x0;
    manual.bFahrenX->Click();
    EXPECT_TRUE(RunUntil([&] { return MachinePosition[0] == x0 + 1000; }, 8000)) << MachinePosition[0] - x0;
    EXPECT_EQ(manual.RelPosX->text().toStdString(), Shown(0));
    SaveShot(d, "page0");
    for (int page = 1; page < TManuellPanel::kPages; ++page) {
      manual.ShowPage(page);
      manual.ShowPageButtons();
      RunUntil([] { return false; }, 50);
      SaveShot(d, QString("page%1").arg(page));
    }
    manual.ShowPage(0);
    manual.gbNullpunktEinstellung->show();
    manual.gbNullpunktEinstellung->raise();
    SaveShot(d, "zero-points");
    manual.ManuellBtnClick();
    manual.ImageEnde->Click();
    return d->result();
  });
  classic.Manuell1Click();
  ASSERT_TRUE(RunUntil([&] { return shown == 1 && !manual.isVisible(); }, 15000));
  EXPECT_TRUE(RunUntil([] { return CurrentZustand == ZsIdle && ZustandDepth == 0; }, 5000)) << CurrentZustand;
  EXPECT_EQ(ManuellZustand, 0);
  SetModalAnswerer(nullptr);
  classic.SystemTimer->SetEnabled(false);
}
