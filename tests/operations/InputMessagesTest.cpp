/*
 * Tests the input-message window. Raised records in InputMessageTable are picked up by
 * UpdateInputMessages, which puts the lowest active slot into EMeldForm, and the form's timer then
 * shows it modally. The fixture gives every record the text "Meldung n", with n being the slot
 * plus one, and swaps in its own Shift-key probe and modal answerer, so each close is scripted.
 * UpdateInputMessages(1) is the showing pass. UpdateInputMessages(0) only reports whether the job
 * run must stop. The derived fixture feeds controller reply bytes through ReceivePump, so inputs
 * raise and clear messages, even while the form's modal loop is running.
 */
#include "operations/InputMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "app/ShiftKeyState.h"
#include "app/ThreadedTimer.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/EMeldForm.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"

namespace {

// Fixture that switches the feature on, resets every record with text "Meldung n", and routes the
// Shift-key state through the shift field.
class InputMessageWindow : public testing::Test {
 protected:
  void SetUp() override {
    InputMessagesOn = 1;
    for (int i = 0; i < kInputMessageRecords; ++i) {
      InputMessageTable[i] = InputMessageRecord{};
      InputMessageTable[i].text = "Meldung " + std::to_string(i + 1);
    }
    SetShiftKeyProbe([this] { return shift; });
  }
  void TearDown() override {
    SetShiftKeyProbe(nullptr);
    SetModalAnswerer(nullptr);
    // TearDown frees any form a test left and resets ShownMessageSlot, so the next test starts
    // with no message shown.
    delete EMeldForm;
    ShownMessageSlot = -1;
  }
  // The window's timer shows it; the user closes it at once.
  void ShowAndClose() {
    ASSERT_NE(EMeldForm, nullptr);
    // The answerer clicks OK inside the modal call and hands back the dialog's own result, as a
    // real close would.
    SetModalAnswerer([](QDialog* d) {
      static_cast<TEMeldForm*>(d)->OKBtnClick();
      return d->result();
    });
    EMeldForm->EMeldTimer1Timer();
    SetModalAnswerer(nullptr);
  }
  QString ShownText() const { return EMeldForm ? EMeldForm->Label1->text() : QString("(none)"); }

  bool shift = false;
};

// Slots 4 and 1 are raised and slot 1 is shown because it is lower. A close without Shift leaves
// it active. A close with Shift acknowledges it, and the next update moves on to slot 4, "Meldung
// 5".
TEST_F(InputMessageWindow, OnlyTheLowestActiveMessageIsShownAndComesBackUntilAcknowledged) {
  RaiseInputMessage(4);
  RaiseInputMessage(1);
  EXPECT_EQ(UpdateInputMessages(1), 0);
  EXPECT_EQ(ShownMessageSlot, 1);
  EXPECT_EQ(ShownText(), "Meldung 2");
  TEMeldForm* first = EMeldForm;
  EXPECT_EQ(UpdateInputMessages(1), 0);
  EXPECT_EQ(EMeldForm, first) << "one window while it is open";

  ShowAndClose();
  UpdateInputMessages(1);
  EXPECT_EQ(ShownMessageSlot, 1) << "closed without Shift: it comes back";
  EXPECT_EQ(ShownText(), "Meldung 2");
  EXPECT_EQ(InputMessageTable[1].acknowledged, 0);

  shift = true;
  ShowAndClose();
  UpdateInputMessages(1);
  EXPECT_EQ(InputMessageTable[1].active, 0);
  EXPECT_EQ(InputMessageTable[1].acknowledged, 1);
  EXPECT_EQ(ShownMessageSlot, 4) << "the next message follows";
  EXPECT_EQ(ShownText(), "Meldung 5");
}

TEST_F(InputMessageWindow, AcknowledgedOnlyByShiftOrQuitOnClose) {
  struct Case {
    bool shift;
    int32_t quitOnClose;
    bool acknowledged;
  } const cases[] = {{false, 0, false}, {true, 0, true}, {false, 1, true}, {true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shift) + "/" + std::to_string(c.quitOnClose));
    InputMessageTable[0] = InputMessageRecord{};
    InputMessageTable[0].quitOnClose = c.quitOnClose;
    shift = c.shift;
    RaiseInputMessage(0);
    UpdateInputMessages(1);
    ShowAndClose();
    UpdateInputMessages(1);
    EXPECT_EQ(InputMessageTable[0].acknowledged, c.acknowledged ? 1 : 0);
    EXPECT_EQ(InputMessageTable[0].active, c.acknowledged ? 0 : 1);
    EXPECT_EQ(EMeldForm != nullptr, !c.acknowledged);
    delete EMeldForm;
    ShownMessageSlot = -1;
  }
}

TEST_F(InputMessageWindow, TheJobRunIsStoppedOnlyByAnActiveStoppingMessage) {
  struct Case {
    uint8_t on;
    int32_t active, stopJob;
    int32_t result;
  } const cases[] = {{1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    InputMessagesOn = c.on;
    InputMessageTable[7].active = c.active;
    InputMessageTable[7].stopJob = c.stopJob;
    EXPECT_EQ(UpdateInputMessages(0), c.result) << int(c.on) << c.active << c.stopJob;
    EXPECT_EQ(EMeldForm, nullptr) << "the job run's pass shows nothing";
  }
  InputMessagesOn = 0;
  UpdateInputMessages(1);
  EXPECT_EQ(EMeldForm, nullptr) << "with the feature off nothing is shown";
}

// The first record points at a freshly saved PNG and gets a pixmap. The form is also grabbed to an
// artifact image. The second record's path does not exist, so its form shows the text with a null
// pixmap.
TEST_F(InputMessageWindow, APictureThatIsMissingLeavesTheWindowWithoutOne) {
  const std::string dir = qvtest::MakeTempDir("pictures");
  QImage door(120, 80, QImage::Format_RGB32);
  door.fill(Qt::darkRed);
  ASSERT_TRUE(door.save(QString::fromStdString(dir + "door.png")));
  InputMessageTable[0].picture = dir + "door.png";
  InputMessageTable[0].text = QString::fromUtf8("Tür offen").toStdString();
  InputMessageTable[1].picture = dir + "missing.png";
  RaiseInputMessage(0);
  UpdateInputMessages(1);
  ASSERT_NE(EMeldForm, nullptr);
  EXPECT_FALSE(EMeldForm->EMeldBild->pixmap().isNull());
  QDir().mkpath(OPERATIONS_ARTIFACT_DIR);
  EMeldForm->show();
  EMeldForm->grab().save(QStringLiteral(OPERATIONS_ARTIFACT_DIR "InputMessage.png"));
  EMeldForm->hide();
  delete EMeldForm;
  ShownMessageSlot = -1;
  ClearInputMessage(0);
  RaiseInputMessage(1);
  UpdateInputMessages(1);
  ASSERT_NE(EMeldForm, nullptr);
  EXPECT_TRUE(EMeldForm->EMeldBild->pixmap().isNull());
  EXPECT_EQ(ShownText(), "Meldung 2");
}

class InputMessagesFromTheController : public InputMessageWindow {
 protected:
  // All bytes go into the reply buffer first, and then one ReceivePump pass processes them.
  void Feed(const std::string& bytes) {
    for (char c : bytes) PutReplyByte(static_cast<uint8_t>(c));
    ReceivePump();
  }
  OpenCoreChannel channel;
};

TEST_F(InputMessagesFromTheController, AnInputThatFallsClosesItsWindowWhileItIsOpen) {
  // Tick and the link's last send, reply and probe times are set to one value before feeding.
  Tick = 100000;
  LastSendTime = LastReplyTime = LastProbeTime = Tick;
  Feed("=483\r");
  UpdateInputMessages(1);
  ASSERT_EQ(ShownMessageSlot, 2);
  int shown = 0;
  // The fall is fed from inside the modal call. The update must leave the running form alone and
  // only disable its timer. The update after the modal call returns frees it, and the slot ends
  // neither active nor acknowledged.
  SetModalAnswerer([&](QDialog* d) {
    ++shown;
    // The heartbeat runs on under the open window: the input falls.
    Feed("=739\r");
    UpdateInputMessages(1);
    EXPECT_EQ(EMeldForm, d) << "not freed inside its own modal loop";
    return d->result();
  });
  EMeldForm->EMeldTimer1Timer();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(EMeldForm->EMeldTimer1->Enabled());
  UpdateInputMessages(1);
  EXPECT_EQ(EMeldForm, nullptr);
  EXPECT_EQ(ShownMessageSlot, -1);
  EXPECT_EQ(InputMessageTable[2].active, 0);
  EXPECT_EQ(InputMessageTable[2].acknowledged, 0);
}

TEST_F(InputMessagesFromTheController, AWindowNotYetShownIsNeverShownOnceTheInputFell) {
  Tick = 100000;
  LastSendTime = LastReplyTime = LastProbeTime = Tick;
  Feed("=481\r");
  UpdateInputMessages(1);
  ASSERT_NE(EMeldForm, nullptr);
  Feed("=737\r");
  UpdateInputMessages(1);
  int shown = 0;
  SetModalAnswerer([&](QDialog* d) {
    ++shown;
    return d->result();
  });
  // The guard allows for the update having already freed the form. Either way, the modal answerer
  // must never run.
  if (EMeldForm) EMeldForm->EMeldTimer1Timer();
  EXPECT_EQ(shown, 0);
  UpdateInputMessages(1);
  EXPECT_EQ(EMeldForm, nullptr);
}

}  // namespace
