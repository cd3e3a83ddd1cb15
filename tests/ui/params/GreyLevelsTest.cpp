// The grey-level calibration: slider moves keep white <= grey <= black within the laser's
// power bounds, an order left wrong by earlier input is repaired, typing leaves the slider.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSlider>
#include <string>

#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "tests/ui/params/ParamsDialogFixture.h"

namespace {

class GreyLevels : public ParamsDialogFixture {
 protected:
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    Open(false);
    ParamTable[P::LASERMINPWM].editValue = 20;
    ParamTable[P::LASERMAXPWM].editValue = 80;
  }
  // Levels and sliders in step, as the fill leaves them.
  void Start(int white, int grey, int black) {
    dialog->TrackBarSync = 1;
    for (auto [edit, bar, v] : {std::tuple{dialog->vWeiss, dialog->tbWeiss, white},
                                std::tuple{dialog->vGrau, dialog->tbGrau, grey},
                                std::tuple{dialog->vSchwarz, dialog->tbSchwarz, black}}) {
      edit->SetInitialWert(QVariant(v));
      bar->setValue(100 - v);
    }
    dialog->TrackBarSync = 0;
  }
  int Level(TVarEdit* e) const { return e->GetErgebnis().toInt(); }
  QSlider* Bar(char which) const {
    return which == 'w' ? dialog->tbWeiss : which == 'g' ? dialog->tbGrau : dialog->tbSchwarz;
  }
};

TEST_F(GreyLevels, DragsStopAtTheNeighboursAndTheBounds) {
  struct Case {
    char slider;
    int position;
    int white, grey, black;  // the edits after the drag
  };
  const Case cases[] = {
      {'w', 20, 50, 50, 70},   // above grey: stops at grey's position
      {'w', 100, 20, 50, 70},  // towards the bottom: stops at 100 - MIN
      {'w', 70, 30, 50, 70},   // between
      {'g', 5, 30, 70, 70},    // above black: stops at black
      {'g', 95, 30, 30, 70},   // below white: stops at white
      {'g', 40, 30, 60, 70},
      {'b', 0, 30, 50, 80},    // to the top: stops at 100 - MAX
      {'b', 90, 30, 50, 50},   // below grey: stops at grey
      {'b', 25, 30, 50, 75},
      {'b', -10, 30, 50, 80},  // past the range: the track bar clamps first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.slider) + " to " + std::to_string(c.position));
    Start(30, 50, 70);
    Bar(c.slider)->setValue(c.position);
    EXPECT_EQ(Level(dialog->vWeiss), c.white);
    EXPECT_EQ(Level(dialog->vGrau), c.grey);
    EXPECT_EQ(Level(dialog->vSchwarz), c.black);
    // Each slider stands at 100 - its level.
    EXPECT_EQ(Bar(c.slider)->value(),
              100 - (c.slider == 'w' ? c.white : c.slider == 'g' ? c.grey : c.black));
    EXPECT_LE(Level(dialog->vWeiss), Level(dialog->vGrau));
    EXPECT_LE(Level(dialog->vGrau), Level(dialog->vSchwarz));
  }
}

TEST_F(GreyLevels, AMoveRepairsAnOrderLeftByEarlierInput) {
  Start(30, 50, 70);
  // Typed over, not yet left: white above grey.
  dialog->vWeiss->SetInitialWert(QVariant(60));
  for (int position : {10, 30, 90}) {
    dialog->vWeiss->SetInitialWert(QVariant(60));
    dialog->tbWeiss->setValue(position);
    EXPECT_EQ(Level(dialog->vWeiss), 49) << position;
    EXPECT_EQ(dialog->tbWeiss->value(), 51) << position;
  }
  // Grey at or above black is put one below it; black at or below grey one above it.
  Start(30, 50, 70);
  dialog->vGrau->SetInitialWert(QVariant(75));
  dialog->tbGrau->setValue(45);
  EXPECT_EQ(Level(dialog->vGrau), 69);
  Start(30, 50, 70);
  dialog->vSchwarz->SetInitialWert(QVariant(40));
  dialog->tbSchwarz->setValue(20);
  EXPECT_EQ(Level(dialog->vSchwarz), 51);
}

TEST_F(GreyLevels, TypingLeavesTheSliderAndTheBoxSwitchesTheGroup) {
  Start(30, 50, 70);
  dialog->vGrau->setText("70");
  EXPECT_EQ(dialog->tbGrau->value(), 50);

  VclEvents::SetChecked(dialog->cbGrauStufen, true);
  for (const char* name : {"tbWeiss", "vGrau", "gbGrauStufen", "Label142", "lProzentSchwarz"})
    EXPECT_TRUE(dialog->Control(name)->isEnabled()) << name;
  VclEvents::SetChecked(dialog->cbGrauStufen, false);
  for (const char* name : {"tbWeiss", "tbSchwarz", "vGrau", "gbGrauStufen", "Label130", "lProzentWeiss"})
    EXPECT_FALSE(dialog->Control(name)->isEnabled()) << name;
  // The normalisation box runs the same rule, by the calibration box.
  VclEvents::SetChecked(dialog->cbNormierungGreyScale, !dialog->cbNormierungGreyScale->isChecked());
  EXPECT_FALSE(dialog->tbGrau->isEnabled());
}

}  // namespace
