// The manual dialog's key routing: X11's repeat pairs of a held key, told apart from a real
// release by their shared time also when the toolkit does not mark them.
#include <QElapsedTimer>
#include <QPushButton>

#include "tests/ui/manual/DialogKeyFixture.h"

namespace {

using Lines = std::vector<std::string>;

class KeyRouting : public qvtest::DialogKeys {
 protected:
  void At(QEvent::Type type, int key, quint64 time) { qvtest::SendKey(&panel, type, key, {}, false, time); }
  // Lets the event loop run until the requests show a stop, or a second has gone.
  Lines WaitForStop() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000 && std::find(requests.log.begin(), requests.log.end(), "stop") == requests.log.end())
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return Taken();
  }
};

TEST_F(KeyRouting, UnmarkedRepeatPairsDoNotStopAHeldJogButItsReleaseDoes) {
  Layout(4);
  // The focus on a jog button: its own release handler must not see the pairs either.
  panel.BtnXPlusSlow->setFocus();
  At(QEvent::KeyPress, Qt::Key_Right, 1000);
  EXPECT_EQ(Taken(), Lines{"slow 0+"});
  AxesMoving = 1;
  for (quint64 t = 1500; t < 1700; t += 40) {
    At(QEvent::KeyRelease, Qt::Key_Right, t);
    At(QEvent::KeyPress, Qt::Key_Right, t);
  }
  QApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(Taken(), Lines{});
  EXPECT_EQ(KeyMoveStarted, 1);
  At(QEvent::KeyRelease, Qt::Key_Right, 1800);
  EXPECT_EQ(WaitForStop(), Lines{"stop"});
  EXPECT_EQ(KeyMoveStarted, 0);
  // A new press after the release jogs again.
  AxesMoving = 0;
  At(QEvent::KeyPress, Qt::Key_Right, 2000);
  EXPECT_EQ(Taken(), Lines{"slow 0+"});
}

TEST_F(KeyRouting, AnotherKeyDeliversAWaitingReleaseFirst) {
  Layout(4);
  At(QEvent::KeyPress, Qt::Key_Right, 1000);
  AxesMoving = 1;
  At(QEvent::KeyRelease, Qt::Key_Right, 1100);
  At(QEvent::KeyPress, Qt::Key_Left, 1102);
  EXPECT_EQ(Taken(), (Lines{"slow 0+", "stop", "slow 0-"}));
}

}  // namespace
