// The technology title of the main windows' function button from the stored values, after a
// machine profile and from the dialog's boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "components/SpeedButton.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "tests/ui/params/ShippedTexts.h"

namespace {

class TechnologyTitle : public ParamsDialogFixture {
 protected:
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    LoadShippedTexts();
  }
  std::string Title() const { return classic->sbActualFunction->Caption().toStdString(); }
  static std::string Joined(int s1, int i1, int s2, int i2) { return GetText(s1, i1) + " / " + GetText(s2, i2); }
};

TEST_F(TechnologyTitle, FromTheStoredValues) {
  struct Case {
    std::vector<int> on;  // stored 1, every other technology parameter 0
    std::string title;
    const char* ticked;  // the box the title ticks, or none
  };
  const std::vector<Case> cases = {
      {{P::UR, P::MCR, P::UL, P::MCL, P::UD}, Joined(3, 21, 1, 116), "cbTechnologieRundachse"},
      {{P::UR, P::MCR, P::UD, P::MCD}, Joined(3, 21, 4, 106), "cbTechnologieRundachse"},
      {{P::UR, P::MCR, P::UP, P::MCP}, Joined(3, 21, 3, 45), "cbTechnologieRundachse"},
      {{P::UT, P::MCT, P::UD, P::MCD}, Joined(4, 190, 4, 106), "cbTechnologieTangential"},
      {{P::UT, P::MCT}, GetText(4, 190), "cbTechnologieTangential"},
      {{P::UP, P::MCP}, GetText(3, 45), "cbTechnologiePlasma"},
      {{P::U3, P::MC3}, GetText(1, 115), "cbTechnologie3DDruck"},
      {{P::UL, P::MCL}, GetText(1, 116), "cbTechnologieLaser"},
      // Digitizing tests grinding's use parameter.
      {{P::US, P::MDG}, "DIG", "cbTechnologieDigitalisieren"},
      {{P::MDG}, GetText(2, 85), nullptr},
      {{P::UR}, GetText(2, 85), nullptr},
  };
  Open(true);
  const std::vector<int> all = {P::UR, P::MCR, P::UT, P::MCT, P::UD, P::MCD, P::UP, P::MCP, P::U3,
                                P::MC3, P::UL, P::MCL, P::US, P::MCS, P::MDG};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (int n : all) ParamTable[n].value = ParamTable[n].editValue = 0;
    for (int n : c.on) ParamTable[n].value = ParamTable[n].editValue = 1;
    dialog->FillingPages = 1;
    for (QCheckBox* b : dialog->findChildren<QCheckBox*>(QRegularExpression("^cbTechnologie"))) b->setChecked(false);
    dialog->FillingPages = 0;
    classic->sbActualFunction->hide();
    dialog->ShowTechnologyTitle();
    EXPECT_EQ(Title(), c.title);
    // With no technology the button keeps its visibility.
    EXPECT_EQ(classic->sbActualFunction->isHidden(), c.ticked == nullptr);
    if (c.ticked) EXPECT_TRUE(dialog->findChild<QCheckBox*>(c.ticked)->isChecked());
  }
}

TEST_F(TechnologyTitle, AfterAProfileTheAxesStayAndFromTheBoxesNothingIsTicked) {
  Open(true);
  for (int n : {P::UL, P::MCL}) ParamTable[n].value = ParamTable[n].editValue = 1;
  for (int n : {P::MCR}) ParamTable[n].value = ParamTable[n].editValue = 1;
  dialog->FillingPages = 1;
  dialog->cbTechnologieRundachse->setChecked(true);
  dialog->FillingPages = 0;
  // Rotary is not active by the stored values (UR 0): laser names the title; the profile
  // variant leaves the rotary box, the full one unticks it.
  dialog->ShowTechnologyTitleAfterProfileLoad();
  EXPECT_EQ(Title(), GetText(1, 116));
  EXPECT_TRUE(dialog->cbTechnologieRundachse->isChecked());
  dialog->ShowTechnologyTitle();
  EXPECT_FALSE(dialog->cbTechnologieRundachse->isChecked());

  // From the boxes: a technology box counts only with its accessory box; nothing is ticked.
  dialog->FillingPages = 1;
  for (QCheckBox* b : dialog->findChildren<QCheckBox*>(QRegularExpression("^cbTechnologie"))) b->setChecked(false);
  dialog->cbTechnologieTangential->setChecked(true);
  dialog->FillingPages = 0;
  VclEvents::SetChecked(dialog->CBMTangential, false);
  dialog->ShowTechnologyTitleFromBoxes();
  EXPECT_EQ(Title(), GetText(2, 85));
  EXPECT_FALSE(dialog->cbTechnologieLaser->isChecked());
  VclEvents::SetChecked(dialog->CBMTangential, true);
  dialog->ShowTechnologyTitleFromBoxes();
  EXPECT_EQ(Title(), GetText(4, 190));
  // Digitizing by its box and the edit value of MDG.
  dialog->FillingPages = 1;
  dialog->cbTechnologieTangential->setChecked(false);
  dialog->cbTechnologieDigitalisieren->setChecked(true);
  dialog->FillingPages = 0;
  ParamTable[P::MDG].editValue = 1;
  dialog->ShowTechnologyTitleFromBoxes();
  EXPECT_EQ(Title(), "DIG");
  ParamTable[P::MDG].editValue = 0;
  dialog->ShowTechnologyTitleFromBoxes();
  EXPECT_EQ(Title(), GetText(2, 85));
}

}  // namespace
