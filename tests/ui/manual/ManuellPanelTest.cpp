#include "ui/manual/ManuellPanel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/RegistryValues.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ScreenCheck.h"
#include "ui/manual/ManualPageState.h"

namespace {

void SaveShot(QWidget* w, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/ui/manual/artifacts";
  QDir().mkpath(dir);
  ASSERT_TRUE(w->grab().save(dir + "/" + name + ".png"));
}

class ManualDialog : public testing::Test {
 protected:
  ManualDialog() {
    ControllerOffline = 1;
    NoRegistry = false;
    // A stored position is taken only when it lies on the screen.
    const int32_t screen[6] = {1920, 1080, 1920, 1080, 0, 0};
    std::copy(screen, screen + 6, ScreenMetrics);
    ScreenLayoutChanged = false;
    ParamTable[P::WINDOWRES].value = 0;
  }
  ~ManualDialog() override {
    SetModalAnswerer(nullptr);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    LastManualPage = -1;
    ManualByKey = 0;
  }
  TManuellPanel panel;
};

TEST_F(ManualDialog, ManualModeShowsTheDialogThroughItsTimerAndEndClosesIt) {
  ZustandOp(PUSH, ZsManual);
  for (int i = 0; i < 20 && ManuellZustand != 74; ++i) ManuellStep();
  ASSERT_EQ(ManuellZustand, 74);
  ASSERT_TRUE(panel.Timer1->isActive());
  ASSERT_EQ(DialogShowPending, 1);
  MachinePosition[0] = 12500;
  int shown = 0;
  SetModalAnswerer([&](QDialog* d) {
    ++shown;
    EXPECT_EQ(d, &panel);
    d->show();
    // The machine goes on stepping while the dialog is open.
    EXPECT_EQ(ManuellStep(), 74);
    ManualEngine.InvalidatePositionCache();
    ShowManualPosition(0);
    EXPECT_EQ(panel.AbsPosX->text(), "12.500");
    EXPECT_TRUE(panel.FahrPanel->isVisible());
    SaveShot(d, "page0");
    for (int page = 1; page < TManuellPanel::kPages; ++page) {
      panel.ShowPage(page);
      panel.ShowPageButtons();
      SaveShot(d, QString("page%1").arg(page));
    }
    panel.gbNullpunktEinstellung->show();
    panel.gbNullpunktEinstellung->raise();
    SaveShot(d, "zero-points");
    panel.ShowPage(1);
    panel.ShowPageButtons();
    // A lit page button stays lit while its page is open.
    EXPECT_TRUE(panel.GezFahrBtnEnabled->isVisible());
    EXPECT_FALSE(panel.GezFahrBtn->isVisible());
    panel.move(40, 50);
    panel.ImageEnde->click();
    return d->result();
  });
  panel.Timer1Timer();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(panel.Timer1->isActive());
  EXPECT_EQ(ManuellZustand, 0);
  EXPECT_EQ(ZustandDepth, 0);
  EXPECT_EQ(LastManualPage, 1);
  // A second tick shows nothing: once per stay in manual mode.
  panel.Timer1Timer();
  EXPECT_EQ(shown, 1);
  MachinePosition[0] = 0;
}

TEST_F(ManualDialog, EndWhileAMoveRunsKeepsTheDialog) {
  SetModalAnswerer([&](QDialog* d) {
    d->show();
    ManuellZustand = 15;
    panel.ImageEnde->click();
    EXPECT_TRUE(d->isVisible());
    ManuellZustand = 74;
    panel.reject();  // Esc
    return d->result();
  });
  ZustandOp(PUSH, ZsManual);
  for (int i = 0; i < 20 && ManuellZustand != 74; ++i) ManuellStep();
  panel.Timer1Timer();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(ZustandDepth, 0);
}

TEST_F(ManualDialog, StartPage) {
  struct Case {
    int32_t last;
    uint8_t byKey;
    int page;
  };
  const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {3, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last * 10 + c.byKey);
    panel.ShowPage(0);
    LastManualPage = c.last;
    ManualByKey = c.byKey;
    panel.show();
    QWidget* const pages[] = {panel.FahrPanel,   panel.GezFahrPanel,   panel.HandradPanel,
                              panel.KantenPanel, panel.SoftstickPanel, panel.pAbtastPplatte};
    for (int i = 0; i < TManuellPanel::kPages; ++i) EXPECT_EQ(pages[i]->isVisible(), i == c.page) << i;
    EXPECT_EQ(ManualByKey, 0);
    panel.hide();
  }
  // The probe-plate page: the pages stay as the last close left them.
  panel.ShowPage(4);
  LastManualPage = 5;
  panel.show();
  EXPECT_TRUE(panel.SoftstickPanel->isVisible());
  panel.hide();
}

TEST_F(ManualDialog, FormShowStartsWithEndlessJogging) {
  SetJogRaster(4);
  panel.RasterBox->setCurrentIndex(4);
  panel.show();
  EXPECT_EQ(GetJogRaster(), 0);
  EXPECT_EQ(panel.RasterBox->currentIndex(), 0);
  panel.hide();
}

}  // namespace
