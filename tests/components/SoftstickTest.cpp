/*
 * Exercises TSoftstick, an on-screen stick drawn into a plain widget. A left press in the middle
 * half of the picture starts a drag and moves the pointer to the picture's centre. Each later move
 * passes one deflection per axis, from -1000 to 1000, together with the level read at that moment.
 * A release passes zero at level zero and brings back the resting picture. The fixture installs
 * recording callbacks for the pointer mover, the shown picture and the axis output, so each test
 * checks plain vectors. The static hold helpers are tested on their own with two labels.
 */
#include "components/Softstick.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/CursorPosition.h"
#include "tests/support/MouseEvents.h"

namespace {

using Shape = TSoftstick::Shape;

using qvtest::MouseAt;

// A stick on a plain widget, recording the deflections it passes on and the pointer moves.
class SoftstickDrag : public testing::Test {
 protected:
  void SetUp() override {
    // Pointer moves are recorded into cursor instead of moving the real pointer, so the jump to
    // the centre at the start of a drag can be compared by value.
    SetCursorMover([this](int x, int y) { cursor.push_back(QPoint(x, y)); });
  }
  // Resets the mover so the recorder, which captures this fixture, is not called after the fixture
  // is gone.
  void TearDown() override { SetCursorMover(nullptr); }
  // The picture is resized before the stick is built so that its centre and quarters come from the
  // size the test asks for. Each call allocates a new stick, so a test that calls Make twice
  // deletes the first stick before doing so.
  TSoftstick& Make(Shape shape, QSize size) {
    picture.resize(size);
    stick = new TSoftstick(
        &picture, shape, [this](const QPixmap& p) { shown = p.toImage(); },
        [this](int32_t axis, int32_t d, int32_t l) { calls.push_back(std::to_string(axis) + " " + std::to_string(d) + " " + std::to_string(l)); });
    // These lambdas read the fixture fields at each call, so a test can change level or the holds
    // between events and the next move uses the new values.
    stick->Level = [this] { return level; };
    stick->HoldX = [this] { return holdX; };
    stick->HoldY = [this] { return holdY; };
    // Drawn once before any event, so shown already holds the resting picture that later checks
    // compare against.
    stick->Draw(5);
    return *stick;
  }
  // Hands over the calls collected so far and empties the list, so each check sees only what the
  // last events passed on.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  QWidget picture;
  TSoftstick* stick = nullptr;
  QImage shown;
  std::vector<std::string> calls;
  std::vector<QPoint> cursor;
  // The default level; it is why the expected strings end in " 2".
  int32_t level = 2;
  bool holdX = false, holdY = false;
};

TEST_F(SoftstickDrag, APressStartsADragOnlyWithTheLeftButtonInTheMiddleHalf) {
  struct Case {
    Shape shape;
    QPoint at;
    Qt::MouseButton button;
    bool drags;
  };
  // 101 x 81: the quarters are 25 and 75 across, 20 and 60 down, both inclusive.
  const Case cases[] = {
      {Shape::Pad, {25, 20}, Qt::LeftButton, true},    {Shape::Pad, {75, 60}, Qt::LeftButton, true},
      {Shape::Pad, {24, 40}, Qt::LeftButton, false},   {Shape::Pad, {76, 40}, Qt::LeftButton, false},
      {Shape::Pad, {50, 19}, Qt::LeftButton, false},   {Shape::Pad, {50, 61}, Qt::LeftButton, false},
      {Shape::Pad, {50, 40}, Qt::RightButton, false},  {Shape::Pad, {50, 40}, Qt::MiddleButton, false},
      {Shape::Upright, {0, 40}, Qt::LeftButton, true}, {Shape::Upright, {50, 10}, Qt::LeftButton, false},
      {Shape::Across, {50, 0}, Qt::LeftButton, true},  {Shape::Across, {10, 40}, Qt::LeftButton, false},
  };
  // The Upright cases press at x = 0 and the Across cases at y = 0 and still drag, so a bar only
  // checks the middle half along the direction it runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.shape) << " at " << c.at.x() << "," << c.at.y());
    TSoftstick& s = Make(c.shape, QSize(101, 81));
    // Cleared because the previous iteration may have recorded a jump.
    cursor.clear();
    MouseAt(&picture, QEvent::MouseButtonPress, c.at, c.button);
    EXPECT_EQ(s.Dragging(), c.drags);
    // The pointer jumps to the picture's centre for the drag.
    EXPECT_EQ(cursor, c.drags ? std::vector<QPoint>{picture.mapToGlobal(QPoint(50, 40))} : std::vector<QPoint>{});
    // A move to the far corner passes calls only if the press started a drag.
    MouseAt(&picture, QEvent::MouseMove, QPoint(100, 80));
    EXPECT_EQ(Take().empty(), !c.drags) << "a move without a drag passes nothing";
    // The release ends any drag, and Take throws away the zero deflections it passes, so the next
    // iteration starts empty.
    MouseAt(&picture, QEvent::MouseButtonRelease, QPoint(100, 80));
    Take();
    delete stick;
  }
}

TEST_F(SoftstickDrag, DragsAreClampedToThePictureAndHoldsKeepAnAxis) {
  TSoftstick& s = Make(Shape::Pad, QSize(100, 80));  // centre 50, 40
  MouseAt(&picture, QEvent::MouseButtonPress, QPoint(50, 40));
  struct Step {
    QPoint to;
    bool holdX, holdY;
    int32_t x, y;
    QPoint knob;
  };
  const Step steps[] = {
      {{75, 20}, false, false, 500, 500, {75, 20}},      // up is positive
      {{300, 300}, false, false, 1000, -1000, {100, 80}},
      {{-5, -9}, false, false, -1000, 1000, {0, 0}},
      {{51, 39}, false, false, 20, 25, {51, 39}},        // truncated towards zero
      {{90, 70}, true, false, 20, -750, {51, 70}},       // x held
      {{10, 10}, false, true, -800, -750, {10, 70}},     // y held
  };
  // With a half-width of 50 and a half-height of 40: moving to (75, 20) gives 25 / 50 × 1000 = 500
  // for x and 20 / 40 × 1000 = 500 for y, because up counts as positive. (300, 300) is clamped to
  // (100, 80), which gives 1000 and -1000. With x held, (90, 70) keeps x at 20, its knob x stays
  // 51, and y becomes -30 / 40 × 1000 = -750.
  for (const Step& st : steps) {
    SCOPED_TRACE(testing::Message() << st.to.x() << "," << st.to.y());
    holdX = st.holdX, holdY = st.holdY;
    MouseAt(&picture, QEvent::MouseMove, st.to);
    EXPECT_EQ(Take(), (std::vector<std::string>{"1 " + std::to_string(st.x) + " 2", "2 " + std::to_string(st.y) + " 2"}));
    EXPECT_EQ(s.Knob(), st.knob);
  }
  // The level is read at each move; the release passes 0 at level 0 for both axes, any button.
  level = 1;
  holdX = holdY = false;
  MouseAt(&picture, QEvent::MouseMove, QPoint(50, 0));
  // At level 1, (50, 0) is straight above the centre, so x passes 0 and y passes 40 / 40 × 1000 =
  // 1000.
  EXPECT_EQ(Take(), (std::vector<std::string>{"1 0 1", "2 1000 1"}));
  MouseAt(&picture, QEvent::MouseButtonRelease, QPoint(50, 0), Qt::RightButton);
  EXPECT_EQ(Take(), (std::vector<std::string>{"1 0 0", "2 0 0"}));
  EXPECT_EQ(s.Knob(), QPoint(50, 40));
  // A second release with no drag under way, followed by a move, must pass nothing.
  MouseAt(&picture, QEvent::MouseButtonRelease, QPoint(50, 0));
  MouseAt(&picture, QEvent::MouseMove, QPoint(10, 10));
  EXPECT_TRUE(Take().empty()) << "nothing without a drag";
}

// Upright on 40 × 100 has its centre at (20, 50). The move to (3, 130) is clamped to y = 100,
// which gives 50 / 50 × 1000 = 1000 on axis 3. The knob stays on the centre line at x = 20.
TEST_F(SoftstickDrag, TheBarsDriveOneAxisAlongTheirCentreLine) {
  TSoftstick& z = Make(Shape::Upright, QSize(40, 100));
  MouseAt(&picture, QEvent::MouseButtonPress, QPoint(20, 50));
  MouseAt(&picture, QEvent::MouseMove, QPoint(3, 130));
  EXPECT_EQ(Take(), (std::vector<std::string>{"3 1000 2"})) << "down is positive";
  EXPECT_EQ(z.Knob(), QPoint(20, 100));
  MouseAt(&picture, QEvent::MouseButtonRelease, QPoint(3, 130));
  EXPECT_EQ(Take(), (std::vector<std::string>{"3 0 0"}));
  delete stick;

  TSoftstick& fourth = Make(Shape::Across, QSize(100, 40));
  bool present = false;
  // While Enabled returns false, a press starts no drag; once it returns true, the same press
  // does.
  fourth.Enabled = [&] { return present; };
  MouseAt(&picture, QEvent::MouseButtonPress, QPoint(50, 20));
  MouseAt(&picture, QEvent::MouseMove, QPoint(25, 20));
  EXPECT_FALSE(fourth.Dragging());
  EXPECT_TRUE(Take().empty()) << "no fourth axis, no drag";
  present = true;
  MouseAt(&picture, QEvent::MouseButtonPress, QPoint(50, 20));
  MouseAt(&picture, QEvent::MouseMove, QPoint(25, 3));
  // The move to (25, 3) gives (25 - 50) / 50 × 1000 = -500 on axis 4. The y of the move is
  // ignored, so the knob stays at y = 20.
  EXPECT_EQ(Take(), (std::vector<std::string>{"4 -500 2"}));
  EXPECT_EQ(fourth.Knob(), QPoint(25, 20));
}

TEST_F(SoftstickDrag, ThePictureIsRedrawnFromTheKnobsPlace) {
  TSoftstick& s = Make(Shape::Pad, QSize(100, 100));
  const QImage resting = s.Canvas();
  EXPECT_EQ(shown, resting) << "the picture is shown as drawn";
  EXPECT_EQ(QColor(resting.pixel(70, 30)), QColor(192, 192, 192)) << "silver pad";
  EXPECT_EQ(QColor(resting.pixel(1, 1)), QColor(Qt::white)) << "outside the pad";
  EXPECT_LT(qGray(resting.pixel(80, 50)), 100) << "the cross-hair";
  EXPECT_EQ(qGray(resting.pixel(55, 45)), 192) << "the pad beside the knob";
  MouseAt(&picture, QEvent::MouseButtonPress, QPoint(50, 50));
  MouseAt(&picture, QEvent::MouseMove, QPoint(80, 20));
  EXPECT_EQ(qGray(s.Canvas().pixel(65, 35)), 0) << "the rod from the centre";
  EXPECT_EQ(shown, s.Canvas());
  MouseAt(&picture, QEvent::MouseMove, QPoint(20, 80));
  // Each move redraws from the resting picture, so the rod drawn for the previous knob place
  // disappears.
  EXPECT_EQ(qGray(s.Canvas().pixel(65, 35)), 192) << "the old rod is gone";
  EXPECT_EQ(qGray(s.Canvas().pixel(35, 65)), 0);
  MouseAt(&picture, QEvent::MouseButtonRelease, QPoint(20, 80));
  // After the release the canvas matches the resting image pixel for pixel.
  EXPECT_EQ(s.Canvas(), resting);
  EXPECT_EQ(shown, resting);
}

TEST(SoftstickHolds, AtMostOneAxisIsHeldAndTheLabelsShowWhich) {
  QLabel x("X"), y("Y");
  int32_t holdX = 0, holdY = 0;
  // Only the exact grey 128, 128, 128 counts as grey; any other colour reads as black.
  auto look = [](const QLabel& l) {
    return l.text().toStdString() + (l.palette().color(QPalette::WindowText) == QColor(128, 128, 128) ? " grey" : " black");
  };
  // "X" holds Y, "Y" holds X.
  auto clickX = [&] { TSoftstick::ToggleHold(holdY, &y, 'Y', holdX, &x, 'X'); };
  auto clickY = [&] { TSoftstick::ToggleHold(holdX, &x, 'X', holdY, &y, 'Y'); };
  struct Step {
    std::function<void()> click;
    int32_t holdX, holdY;
    const char *xLook, *yLook;
  };
  const Step steps[] = {
      {clickX, 0, 1, "X black", "y grey"},
      {clickY, 1, 0, "x grey", "Y black"},
      {clickY, 0, 0, "X black", "Y black"},
      {clickY, 1, 0, "x grey", "Y black"},
      {clickX, 0, 1, "X black", "y grey"},
      {[&] { TSoftstick::ReleaseHolds(holdX, holdY, &x, &y); }, 0, 0, "X black", "Y black"},
  };
  // The steps show that a second click on the same label releases its hold, and that clicking the
  // other label moves the hold to the other axis, so both are never set at once.
  for (const Step& s : steps) {
    s.click();
    EXPECT_EQ(holdX, s.holdX);
    EXPECT_EQ(holdY, s.holdY);
    EXPECT_EQ(look(x), s.xLook);
    EXPECT_EQ(look(y), s.yLook);
  }
}

}  // namespace
