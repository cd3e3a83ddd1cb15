/*
 * Tests the key grabber widget placed inside a dialog that counts the key presses reaching its own
 * handler. Each test sends synthetic key events straight to the grabber and records every key-down
 * and key-up handler call, with its translated virtual key and modifiers. It then checks both what
 * the handlers saw and whether the dialog saw anything. Before each test the fixture shows the
 * dialog, makes it active and gives the grabber focus; a second button gives Tab a control to move
 * to.
 */
#include "components/KeyGrabber.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <vector>

#include "platform/VirtualKeys.h"

namespace {
// A window that counts the keys its own key handling sees.
class Window : public QDialog {
 public:
  // Incremented before the event is passed on, so it counts every press that reaches the dialog,
  // including ones the base class ignores.
  int keysSeen = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    ++keysSeen;
    QDialog::keyPressEvent(e);
  }
};

struct Call {
  bool down;
  uint16_t key;
  Qt::KeyboardModifiers shift;
  bool operator==(const Call&) const = default;
};

// sendEvent delivers the event synchronously, so the handlers have run by the time Send returns.
void Send(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
  QKeyEvent e(type, key, mods, QString(), repeat);
  QApplication::sendEvent(w, &e);
}

class Catcher : public ::testing::Test {
 protected:
  void SetUp() override {
    grabber = new TKeyGrabber(&window);
    other = new QPushButton(QStringLiteral("Other"), &window);
    other->setGeometry(40, 40, 60, 20);
    grabber->OnKeyDown = [this](QObject* s, uint16_t& key, Qt::KeyboardModifiers shift) {
      EXPECT_EQ(s, grabber);
      calls.push_back({true, key, shift});
      key = 0;  // changes nothing
    };
    grabber->OnKeyUp = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers shift) {
      calls.push_back({false, key, shift});
    };
    window.resize(200, 100);
    window.show();
    QApplication::setActiveWindow(&window);
    grabber->setFocus();
    // Flushes pending show and focus events, so hasFocus is settled when a test starts.
    QApplication::processEvents();
  }
  Window window;
  TKeyGrabber* grabber = nullptr;
  QPushButton* other = nullptr;
  std::vector<Call> calls;
};
}  // namespace

TEST_F(Catcher, InvisibleButHoldsTheFocus) {
  TKeyGrabber fresh;
  // An unparented grabber keeps a size of 28x28, while the one placed in the window is 0x0 and
  // still holds the focus.
  EXPECT_EQ(fresh.size(), QSize(28, 28));
  EXPECT_EQ(grabber->size(), QSize(0, 0));
  EXPECT_TRUE(grabber->hasFocus());
}

TEST_F(Catcher, ArrowsAndOtherKeysGoToTheHandlersOnly) {
  Send(grabber, QEvent::KeyPress, Qt::Key_Left);
  Send(grabber, QEvent::KeyRelease, Qt::Key_Left);
  Send(grabber, QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
  Send(grabber, QEvent::KeyPress, Qt::Key_A, Qt::AltModifier);
  Send(grabber, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier);
  // F5 maps to VK_F1 + 4, and keypad 8 maps to VK_NUMPAD0 + 8, with the keypad flag left out of
  // the reported modifiers.
  const std::vector<Call> expected = {
      {true, VK_LEFT, Qt::NoModifier},
      {false, VK_LEFT, Qt::NoModifier},
      {true, uint16_t(VK_F1 + 4), Qt::ShiftModifier | Qt::ControlModifier},
      {true, 'A', Qt::AltModifier},
      {true, uint16_t(VK_NUMPAD0 + 8), Qt::NoModifier},
  };
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(window.keysSeen, 0) << "the window's own key handling sees none of them";
  EXPECT_TRUE(grabber->hasFocus()) << "arrow keys do not move the focus";
}

TEST_F(Catcher, HeldArrowRepeatsItsKeyDownAndIsReleasedOnce) {
  Send(grabber, QEvent::KeyPress, Qt::Key_Up);
  for (int i = 0; i < 3; ++i) {
    // Auto-repeat arrives as release and press pairs with the repeat flag set; the releases among
    // them are not reported, which leaves four downs and one final up.
    Send(grabber, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, true);
    Send(grabber, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, true);
  }
  Send(grabber, QEvent::KeyRelease, Qt::Key_Up);
  ASSERT_EQ(calls.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[size_t(i)], (Call{true, VK_UP, Qt::NoModifier}));
  EXPECT_EQ(calls[4], (Call{false, VK_UP, Qt::NoModifier}));
}

TEST_F(Catcher, WithoutHandlersKeysAreDropped) {
  grabber->OnKeyDown = nullptr;
  grabber->OnKeyUp = nullptr;
  Send(grabber, QEvent::KeyPress, Qt::Key_Right);
  Send(grabber, QEvent::KeyPress, Qt::Key_X);
  // The dialog still receives none of the keys when no handler is set.
  EXPECT_EQ(window.keysSeen, 0);
}

TEST_F(Catcher, TabReturnAndEscapeKeepTheirMeaningForTheWindow) {
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  ok->setDefault(true);
  ok->show();
  int okClicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
  // While a default button exists, Return clicks it instead of reaching the handler.
  Send(grabber, QEvent::KeyPress, Qt::Key_Return);
  EXPECT_EQ(okClicks, 1) << "Return presses the window's default button";

  ok->setDefault(false);
  Send(grabber, QEvent::KeyPress, Qt::Key_Return);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(calls, (std::vector<Call>{{true, VK_RETURN, Qt::NoModifier}})) << "no default button: the key is caught";

  Send(grabber, QEvent::KeyPress, Qt::Key_Escape);
  // Escape is left to the dialog, which closes, and the handler list stays at one call.
  EXPECT_FALSE(window.isVisible()) << "Escape closes the dialog";
  EXPECT_EQ(calls.size(), 1u);

  window.show();
  QApplication::setActiveWindow(&window);
  grabber->setFocus();
  ASSERT_TRUE(grabber->hasFocus());
  // Tab moves the focus on to the other button.
  Send(grabber, QEvent::KeyPress, Qt::Key_Tab);
  EXPECT_FALSE(grabber->hasFocus()) << "Tab moves on to the next control";
  EXPECT_EQ(calls.size(), 1u);
}
