// The technology and accessory pages as a user sees them after choosing a technology, saved
// for a look (artifacts/params-*.png beside the test program's working folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "tests/ui/params/ShippedTexts.h"

namespace {

// Opens the dialog with a set of technology parameters stored as 1, so the technology pages have
// content, and saves grabs of the whole dialog as PNG files.
class TechnologyScreenshots : public ParamsDialogFixture {
 protected:
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    LoadShippedTexts();
    // These are set before the dialog is created and shown.
    for (int n : {P::MCR, P::MCT, P::MCD, P::MCP, P::MC3, P::MCL, P::MCS, P::MDG}) ParamTable[n].value = 1;
    dialog = std::make_unique<TPagesDlg>();
    dialog->show();
    QApplication::processEvents();
  }
  // Hides the dialog before the base fixture's teardown runs.
  void TearDown() override {
    dialog->hide();
    ParamsDialogFixture::TearDown();
  }
  // Reaches the sheet as a user would (the nested tab's parent sheet first), then grabs the whole
  // dialog. mkpath succeeds when the folder already exists, and ASSERT stops the test if the
  // folder or the file cannot be written.
  void Save(const char* sheet, const char* file) {
    QWidget* page = dialog->Sheet(sheet);
    if (QTabWidget* pc = dialog->PageControlOf(page); pc != dialog->ParamFenster) dialog->ShowSheet(pc->parentWidget());
    dialog->SetTabVisible(page, true);
    dialog->ShowSheet(page);
    QApplication::processEvents();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
    ASSERT_TRUE(dialog->grab().save(QStringLiteral("artifacts/%1").arg(file)));
  }
};

// A pending LASERMINPWM edit plus grey levels on with black at 15 and white at 95; the middle
// slider must be enabled and vertical before the picture is saved.
TEST_F(TechnologyScreenshots, LaserWithGreyLevels) {
  ParamTable[P::LASERMINPWM].editValue = 10;
  dialog->cbTechnologieLaser->setChecked(true);
  VclEvents::SetChecked(dialog->cbGrauStufen, true);
  dialog->tbSchwarz->setValue(15);
  dialog->tbWeiss->setValue(95);
  EXPECT_TRUE(dialog->tbGrau->isEnabled());
  EXPECT_EQ(dialog->tbGrau->orientation(), Qt::Vertical);
  Save("TSTechnologieLaser", "params-technology-laser-grey-levels.png");
}

TEST_F(TechnologyScreenshots, PlasmaWithTorchHeightControl) {
  dialog->cbTechnologiePlasma->setChecked(true);
  dialog->findChild<QRadioButton*>("RBZHKAnalog")->setChecked(true);
  // Choosing the analog torch-height radio must enable VEZHKAEOff.
  EXPECT_TRUE(dialog->Control("VEZHKAEOff")->isEnabled());
  Save("TSTechnologiePlasma", "params-technology-plasma-torch-height.png");
}

TEST_F(TechnologyScreenshots, Tangential) {
  dialog->cbTechnologieTangential->setChecked(true);
  VclEvents::SetChecked(dialog->CBTangens, true);
  // Ticking CBTangens enables the tool choice shown in the picture.
  EXPECT_TRUE(dialog->CBT2alle->isEnabled());
  Save("TSTechnologieTangential", "params-technology-tangential.png");
}

TEST_F(TechnologyScreenshots, AccessoriesAndFourthAxis) {
  for (QCheckBox* b : {dialog->CBMLaser, dialog->CBMPlasma, dialog->CBM4Achse, dialog->cbAutomatischerWechsler})
    VclEvents::SetChecked(b, true);
  Save("TSMaschineFunktionen", "params-accessories.png");
  // Ticking CBM4Achse makes the fourth-axis tab visible, which this checks before that sheet is
  // saved as a second picture.
  EXPECT_TRUE(dialog->TabVisible(dialog->Sheet("TSMaschineAchse4")));
  Save("TSMaschineAchse4", "params-fourth-axis.png");
}

}  // namespace
