// The step box and the softstick pad and sliders.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "app/LanguageTexts.h"
#include "components/Softstick.h"
#include "operations/ConnectionFacts.h"
#include "tests/ui/main/LeftPanelFixture.h"
#include "tests/support/MouseEvents.h"

namespace {
using qvtest::LeftPanelTest;
using Calls = std::vector<std::string>;
using LeftPanelStepBox = LeftPanelTest;
using LeftPanelSoftstick = LeftPanelTest;

// Covers the ten fixed items, free text typed into the box, the range accepted for it, and the
// double click back to the first item.
TEST_F(LeftPanelStepBox, ItemsTypedStepsAndTheirBounds) {
  QComboBox* box = W().RasterBox;
  ASSERT_EQ(box->count(), 10);
  EXPECT_EQ(box->itemText(6), "0.01 inch");
  box->setCurrentIndex(3);
  // Choosing item 3 sends SetJogRaster 3. Free text read on a change sends SetJogRaster -1, and no
  // item index is kept.
  W().RasterBoxChange();
  box->setEditText("7 mm");
  W().RasterBoxChange();
  EXPECT_EQ(side.Take(), (Calls{"SetJogRaster 3", "SetJogRaster -1"}));
  EXPECT_EQ(side.JogRasterIndex, 0);  // no item: endless
  struct Case {
    const char* text;
    const char* call;
  } const cases[] = {
      {"7 mm", "SetFreeJogStep 7000"},    {"10000 mm", "SetFreeJogStep 10000000"},
      {"0.001 mm", "SetFreeJogStep 1"},   {"10001 mm", "SetJogRaster 0"},
      {"0", "SetJogRaster 0"},            {"-2 mm", "SetJogRaster 0"},
      {"Schritt", "SetJogRaster 0"},
  };
  // The text the box must show whenever a typed step is rejected and the step falls back to item
  // 0.
  const QString endless = QString::fromStdString(GetText(6, 12));
  // Accepted steps are sent in micrometres and span 0.001 mm to 10000 mm, that is 1 to 10000000.
  // Anything above, zero, negative or not a number falls back to SetJogRaster 0 and shows the
  // endless text.
  for (const Case& c : cases) {
    box->setEditText(c.text);
    // KeyDown marks the text as edited so that Exit parses it. After Exit the edited mark must be
    // 0 again.
    W().RasterBoxKeyDown();
    W().RasterBoxExit();
    EXPECT_EQ(side.Take(), (Calls{c.call})) << c.text;
    EXPECT_EQ(W().StepBoxEdited, 0);
    if (std::string(c.call) == "SetJogRaster 0")
      EXPECT_EQ(box->currentText(), endless) << c.text;
    else
      EXPECT_EQ(box->currentText(), c.text);
  }
  // Leaving the box unedited parses nothing.
  box->setEditText("5 mm");
  // No KeyDown came first, so StepBoxEdited is 0 and Exit must send nothing.
  W().RasterBoxExit();
  EXPECT_TRUE(side.Take().empty());
  // A double click must return the box to item 0 and send SetJogRaster 0.
  W().RasterBoxDblClick();
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(side.Take(), (Calls{"SetJogRaster 0"}));
  // The check box is mirrored straight into ENDLESSRST in both directions.
  W().cbEndlosReset->setChecked(true);
  EXPECT_EQ(ParamTable[P::ENDLESSRST].value, 1);
  W().cbEndlosReset->setChecked(false);
  EXPECT_EQ(ParamTable[P::ENDLESSRST].value, 0);
}

using qvtest::MouseAt;

TEST_F(LeftPanelSoftstick, PadDeflectionsLocksAndRelease) {
  TImage* pad = W().Image2;
  pad->resize(170, 170);  // W/2 = 85, press zone 42..126
  W().DrawSoftstickPictures();
  // With RadioButton3 checked, every pad call carries 2 as its last argument.
  W().RadioButton3->setChecked(true);
  // A left press at (20,20) is outside the press zone and a right press is ignored, so neither
  // starts a drag and neither move may send a speed.
  MouseAt(pad, QEvent::MouseButtonPress, QPoint(20, 20));
  MouseAt(pad, QEvent::MouseMove, QPoint(100, 100));
  MouseAt(pad, QEvent::MouseButtonPress, QPoint(85, 85), Qt::RightButton);
  MouseAt(pad, QEvent::MouseMove, QPoint(100, 100));
  EXPECT_TRUE(side.Take().empty());
  // A left press at the centre (85,85) starts the drag.
  MouseAt(pad, QEvent::MouseButtonPress, QPoint(85, 85));
  // Clamped to the corner (170,0), which is 85 pixels right and 85 pixels up from the centre,
  // giving full speed 1000 on axes 1 and 2. Upward counts positive.
  MouseAt(pad, QEvent::MouseMove, QPoint(200, -30));  // clamped to the pad
  // (127-85)/85*1000 is 494.1 on X and -(120-85)/85*1000 is -411.8 on Y. Both are cut toward zero
  // to 494 and -411.
  MouseAt(pad, QEvent::MouseMove, QPoint(127, 120));
  EXPECT_EQ(side.Take(), (Calls{"SetSoftstickSpeed 1 1000 2", "SetSoftstickSpeed 2 1000 2",
                                "SetSoftstickSpeed 1 494 2", "SetSoftstickSpeed 2 -411 2"}));
  // "X" holds Y: only X follows, Y keeps its last value.
  W().Label30Click();
  // (43-85)/85*1000 gives -494 on X. Y is held at -411 and the knob's y stays at 120.
  MouseAt(pad, QEvent::MouseMove, QPoint(43, 10));
  EXPECT_EQ(side.Take(), (Calls{"SetSoftstickSpeed 1 -494 2", "SetSoftstickSpeed 2 -411 2"}));
  EXPECT_EQ(W().Softsticks[0]->Knob(), QPoint(43, 120));
  // Release sends 0 with last argument 0 on both axes, recentres the knob and ends the drag, so a
  // later move sends nothing.
  MouseAt(pad, QEvent::MouseButtonRelease, QPoint(43, 10));
  EXPECT_EQ(side.Take(), (Calls{"SetSoftstickSpeed 1 0 0", "SetSoftstickSpeed 2 0 0"}));
  EXPECT_EQ(W().Softsticks[0]->Knob(), QPoint(85, 85));
  EXPECT_FALSE(W().Softsticks[0]->Dragging());
  MouseAt(pad, QEvent::MouseMove, QPoint(100, 100));
  EXPECT_TRUE(side.Take().empty());
}

TEST_F(LeftPanelSoftstick, SlidersAndTheFourthAxis) {
  TImage* z = W().Image3;
  TImage* fourth = W().Image4;
  // Each slider is 170 pixels long, so its centre is at 85 along its length.
  z->resize(40, 170);
  fourth->resize(170, 40);
  W().DrawSoftstickPictures();
  // The fourth-axis picture must be empty while FourthAxisOn is unset.
  EXPECT_TRUE(fourth->Picture().isNull()) << "no fourth-axis picture without the axis";
  // With RadioButton2 checked, the slider calls carry 1 as their last argument.
  W().RadioButton2->setChecked(true);
  // A press at y 30 is outside the zone, so its move sends nothing. The press at y 90 starts the
  // drag, and moving to the bottom end, y 170, gives +1000 on axis 3.
  MouseAt(z, QEvent::MouseButtonPress, QPoint(20, 30));  // outside its zone
  MouseAt(z, QEvent::MouseMove, QPoint(0, 170));
  MouseAt(z, QEvent::MouseButtonPress, QPoint(20, 90));
  MouseAt(z, QEvent::MouseMove, QPoint(0, 170));
  MouseAt(z, QEvent::MouseButtonRelease, QPoint(0, 170));
  EXPECT_EQ(side.Take(), (Calls{"SetSoftstickSpeed 3 1000 1", "SetSoftstickSpeed 3 0 0"}));
  // The fourth-axis slider works only with a fourth axis.
  MouseAt(fourth, QEvent::MouseButtonPress, QPoint(85, 20));
  MouseAt(fourth, QEvent::MouseMove, QPoint(0, 20));
  EXPECT_TRUE(side.Take().empty());
  // Turning the axis on takes effect only after the pictures are drawn again.
  FourthAxisOn = 1;
  W().DrawSoftstickPictures();
  MouseAt(fourth, QEvent::MouseButtonPress, QPoint(85, 20));
  // Moving from the centre to x 0 is full deflection to the left: -1000 on axis 4.
  MouseAt(fourth, QEvent::MouseMove, QPoint(0, 20));
  MouseAt(fourth, QEvent::MouseButtonRelease, QPoint(0, 20));
  EXPECT_EQ(side.Take(), (Calls{"SetSoftstickSpeed 4 -1000 1", "SetSoftstickSpeed 4 0 0"}));
}

}  // namespace
