/*
 * Checks ShowError end to end. It drives the modal error box through a scripted answerer and
 * records what the box showed and the program state while it was open. It then compares the log
 * file, the protocol, the registry values, the state stack, the controller link and the ERR file
 * before and after the box closes. The fixture loads the German error texts of section 2 and
 * switches logging on for each test.
 */
#include "app/ErrorDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/BoxImage.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/SettingsStore.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/PtyPeer.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// What the open error box shows, and the program's state while it is open.
struct SeenBox {
  // Fields start at -1 or false, so a box that never opened shows as a mismatch rather than a
  // match.
  QString title, text;
  bool stopHidden = false, okShown = false, cancelShown = false;
  int32_t state = -1, errorNo = -1, errorQuit = -1, isLive = -1;
};

class ErrorDisplay : public testing::Test {
 protected:
  void SetUp() override {
    // Section 2 holds the error texts. Error numbers do not map one-to-one onto text ids: error 7
    // uses text 6 and error 58 uses text 49.
    SetText(2, 0, "Fehler");
    SetText(2, 1, "Kommando für diesen Modus ungültig");
    SetText(2, 4, "Geschwindigkeit ungültig");
    SetText(2, 6, "Fehler in der Parameterdatei");
    SetText(2, 17, "Unbekannter Fehler");
    SetText(2, 22, "Maschine gestoppt - bitte quittieren");
    SetText(2, 26, "Steuerungsfehler");
    SetText(2, 29, "Fehler im Kern");
    SetText(2, 49, "Fehler in der Datei, Zeile");
    SetText(2, 64, "Datei nicht gefunden: ");
    SetText(2, 77, "USB-Zeitüberschreitung");
    ParamTable[P::LOG].value = 1;
    LogFileName = qvtest::ScratchDir() + "QUORVEX.LOG";
  }
  // Shows the error and answers its box with OK, noting what it showed.
  SeenBox Show(int32_t number, int32_t detail = 0, const char* text = nullptr) {
    SeenBox seen;
    // Runs while the box's modal loop is open. It copies the labels, button visibility, state and
    // registry values, then presses OK.
    ModalAnswers answers([&](QDialog* d) {
      auto* box = static_cast<TFahrMeldung*>(d);
      seen.title = box->Label1->text();
      seen.text = box->Label2->text();
      seen.stopHidden = box->ImageStop->isHidden();
      seen.okShown = !box->ImageOK->isHidden();
      seen.cancelShown = !box->ImageAbbruch->isHidden() && !box->Label2->isHidden();
      seen.state = CurrentZustand;
      seen.errorNo = RegInt(RegValueId::ErrorNo);
      seen.errorQuit = RegInt(RegValueId::ErrorQuit);
      seen.isLive = RegInt(RegValueId::IsLive);
      box->ImageOKClick();
      return d->result();
    });
    // Nonzero starting values let the test see that ShowError sets both to 0 while the box is
    // open.
    SetRegInt(RegValueId::IsLive, 1);
    SetRegInt(RegValueId::ErrorQuit, 5);
    ShowError(number, detail, text);
    return seen;
  }
  std::string LastLogText() const {
    const auto lines = SplitLines(qvtest::ReadFile(LogFileName));
    // Skips the 19-character date stamp and the three spaces after it.
    return lines.empty() ? "" : lines.back().substr(22);  // after "DD.MM.YYYY hh:mm:ss   "
  }
  ProtocolCapture protocol;
};

// The box, the log and the protocol can differ. Error 228 shows text 26 but logs text 29. Error
// 999 appends its number to the box with " - " and to the log without a separator. Error 613 shows
// text 77 but logs the unknown-error text. For 64, the text becomes the title and the detail text
// the body.
TEST_F(ErrorDisplay, TextsOfTheTableInBoxLogAndProtocol) {
  struct Case {
    int32_t number, detail;
    const char* text;
    const char* title;
    const char* box;
    const char* log;
    const char* protocol;
  } const cases[] = {
      {1, 0, nullptr, "Fehler", "Kommando für diesen Modus ungültig", "*** ERROR *** Kommando für diesen Modus ungültig",
       "*** ERROR *** Kommando für diesen Modus ungültig"},
      {7, 0, "XY", "Fehler", "Fehler in der Parameterdatei - XY", "*** ERROR *** Fehler in der Parameterdatei",
       "Fehler in der Parameterdatei - XY"},
      {58, 17, nullptr, "Fehler", "Fehler in der Datei, Zeile - 17", "*** ERROR *** Fehler in der Datei, Zeile",
       "Fehler in der Datei, Zeile - 17"},
      {64, 0, "job.plt", "Datei nicht gefunden: ", "job.plt", "*** ERROR *** Datei nicht gefunden: job.plt",
       "*** ERROR *** Datei nicht gefunden: job.plt"},
      {228, 0, nullptr, "Fehler", "Steuerungsfehler", "*** ERROR *** Fehler im Kern", "*** ERROR *** Fehler im Kern"},
      {999, 0, nullptr, "Fehler", "Unbekannter Fehler - 999", "*** ERROR *** Unbekannter Fehler999",
       "Unbekannter Fehler - 999"},
      {613, 0, nullptr, "Fehler", "USB-Zeitüberschreitung", "*** ERROR *** Unbekannter Fehler613",
       "*** ERROR *** Unbekannter Fehler613"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const SeenBox seen = Show(c.number, c.detail, c.text);
    EXPECT_EQ(seen.title.toStdString(), c.title);
    EXPECT_EQ(seen.text.toStdString(), c.box);
    EXPECT_TRUE(seen.stopHidden);
    EXPECT_TRUE(seen.okShown);
    EXPECT_TRUE(seen.cancelShown);
    EXPECT_EQ(seen.state, ZsErrorMessage);
    EXPECT_EQ(seen.errorNo, c.number);
    EXPECT_EQ(seen.errorQuit, 0);
    EXPECT_EQ(seen.isLive, 0);
    EXPECT_EQ(LastLogText(), c.log);
    EXPECT_EQ(protocol.WithoutTraces().back(), c.protocol);
    // Everything is undone when the box closes.
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(ZustandDepth, 0);
    EXPECT_EQ(RegInt(RegValueId::ErrorNo), 0);
    EXPECT_EQ(Meldung, nullptr);
  }
}

// Error 100 chooses its text from the controller variant, kind flag, internal-core use and status
// bit 2. Each case also marks the link timed out and offline and clears MachineReady.
TEST_F(ErrorDisplay, ErrorOneHundredNamesTheLikelyCauseAndGoesOffline) {
  SetText(2, 8, "Keine Verbindung zur Steuerung");
  SetText(2, 43, "Kein Kern");
  SetText(2, 47, "Kern nicht bereit");
  SetText(2, 61, "USB unterbrochen");
  SetText(2, 72, "Netzwerk unterbrochen");
  struct Case {
    int32_t variant, kindFlag, internalCore;
    uint8_t statusBit2;
    const char* text;
  } const cases[] = {
      {5, 1, 1, 0, "Netzwerk unterbrochen"}, {3, 1, 1, 0, "USB unterbrochen"}, {3, 0, 1, 1, "Kern nicht bereit"},
      {0, 1, 1, 0, "Kein Kern"},             {0, 0, 0, 0, "Keine Verbindung zur Steuerung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ControllerVariant = c.variant;
    ControllerKindFlag = c.kindFlag;
    UseInternalCore = c.internalCore;
    StatusBit2Flag = c.statusBit2;
    LinkTimedOut = 0;
    ControllerOffline = 0;
    // Set to 1 first so that the reset to 0 is observable.
    store::WriteDword(RegProgramKey, "MachineReady", 1);
    const SeenBox seen = Show(100);
    EXPECT_EQ(seen.text.toStdString(), c.text);
    EXPECT_EQ(LastLogText(), std::string("*** ERROR *** ") + c.text);
    EXPECT_EQ(LinkTimedOut, 1);
    EXPECT_EQ(ControllerOffline, 1);
    EXPECT_EQ(store::ReadDword(RegProgramKey, "MachineReady").value_or(-1), 0);
  }
  // Restored so later tests talk to the external channel.
  UseInternalCore = 0;
  EXPECT_TRUE(protocol.Has("Connection offline"));
}

TEST_F(ErrorDisplay, ReferenceLosingErrorsDisableRehoming) {
  TQuorvex classic;
  TFNewQuorvex touch;
  // Pops the state the window pushed, so the stack starts empty.
  ZustandOp(POP, 0);  // the window's connection check
  ProgramTitle = "Quorvex V4 - USB";
  // Errors 4 and 214 both drop homing and disable the rehoming buttons in both windows. Only 214
  // also latches the machine stop.
  for (int32_t number : {4, 214}) {
    SCOPED_TRACE(number);
    classic.rehoming->setEnabled(true);
    touch.bPositionPruefen->setEnabled(true);
    ReferenceMonitorOn = 1;
    MachineHomed = RehomingPossible = 1;
    MachineStopLatched = 0;
    SidePanelErrorPending = 1;
    Show(number);
    EXPECT_FALSE(classic.rehoming->isEnabled());
    EXPECT_FALSE(touch.bPositionPruefen->isEnabled());
    EXPECT_EQ(ReferenceMonitorOn, 0);
    EXPECT_EQ(MachineHomed, 0);
    EXPECT_EQ(RehomingPossible, 0);
    EXPECT_EQ(MachineStopLatched, number == 214 ? 1 : 0);
    EXPECT_EQ(SidePanelErrorPending, 0);
  }
  // The error does not change the window title.
  EXPECT_EQ(classic.windowTitle(), "Quorvex V4 - USB");
}

TEST_F(ErrorDisplay, ErrorFourteenClosesTheMainWindow) {
  TQuorvex classic;
  ZustandOp(POP, 0);
  classic.show();
  Show(14);
  EXPECT_FALSE(classic.isVisible());
}


// The controller receives "@Q203,1\r" while the box is open and "@Q203,0\r" after it closes. Each
// message is 8 bytes long, hence the reads of 8.
TEST_F(ErrorDisplay, TheControllerIsToldWhileTheBoxIsOpen) {
  PtyPeer peer;
  ASSERT_FALSE(peer.DevicePath().empty());
  // Points COM1 at the pseudo-terminal so that the channel opened at index 0 writes to the peer.
  ASSERT_TRUE(store::WriteString("Software\\Talvio\\Quorvex\\SerialPorts", "COM1", peer.DevicePath()));
  UseInternalCore = 0;
  ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
  std::string whileOpen;
  ModalAnswers answers([&](QDialog* d) {
    whileOpen = peer.Read(8);
    static_cast<TFahrMeldung*>(d)->ImageOKClick();
    return d->result();
  });
  ShowError(4);
  EXPECT_EQ(whileOpen, "@Q203,1\r");
  EXPECT_EQ(peer.Read(8), "@Q203,0\r");
  TQuorvex::ControllerChannel.Close();
}

// With OEM 6 the ERR file holds the error number and text while the box is open and is removed
// when it closes.
TEST_F(ErrorDisplay, ErrFileExistsExactlyWhileTheBoxIsOpenInOemSix) {
  ErrFileName = qvtest::ScratchDir() + "QUORVEX.ERR";
  ParamTable[P::OEM].value = 6;
  std::string whileOpen;
  ModalAnswers answers([&](QDialog* d) {
    whileOpen = qvtest::ReadFile(ErrFileName);
    static_cast<TFahrMeldung*>(d)->ImageOKClick();
    return d->result();
  });
  ShowError(1);
  // "%d  %s" as the Windows text mode wrote it, the text in the 8-bit code page.
  EXPECT_EQ(whileOpen, "1  *** ERROR *** Kommando f\xFC"
                       "r diesen Modus ung\xFC"
                       "ltig\r\n");
  EXPECT_FALSE(std::filesystem::exists(ErrFileName));

  ParamTable[P::OEM].value = 0;
  // "none" proves the answerer ran and found no file, since reading a missing file gives an empty
  // string.
  whileOpen = "none";
  ShowError(1);
  EXPECT_EQ(whileOpen, "");  // no file outside OEM 6
}

// 0 and -1 count as quiet and leave the box open. Only a positive ErrorQuit closes it.
TEST_F(ErrorDisplay, RemoteCloseByErrorQuit) {
  // The box's own 100 ms timer: a positive ErrorQuit closes it and is reset.
  ModalAnswers answers([](QDialog* d) {
    auto* box = static_cast<TFahrMeldung*>(d);
    EXPECT_TRUE(box->Ms100Timer->isActive());
    for (int32_t quiet : {0, -1}) {
      SetRegInt(RegValueId::ErrorQuit, quiet);
      box->Ms100TimerTimer();
      EXPECT_EQ(d->result(), 0);
    }
    SetRegInt(RegValueId::ErrorQuit, 1);
    box->Ms100TimerTimer();
    EXPECT_EQ(Meldung, nullptr);
    EXPECT_FALSE(box->Ms100Timer->isActive());
    return d->result();
  });
  ShowError(4);
  EXPECT_EQ(RegInt(RegValueId::ErrorQuit), 0);
  EXPECT_EQ(RegInt(RegValueId::ErrorNo), 0);
  EXPECT_EQ(ZustandDepth, 0);

  // The dispatcher in state 18 does the same without resetting ErrorQuit.
  ModalAnswers byDispatcher([](QDialog* d) {
    SetRegInt(RegValueId::ErrorQuit, 2);
    ZustandDispatch();
    EXPECT_EQ(Meldung, nullptr);
    return d->result();
  });
  ShowError(4);
  EXPECT_EQ(RegInt(RegValueId::ErrorQuit), 2);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

// The inner box pushes depth 2 and then error 5. After it closes, the outer box pushes error 4 and
// then depth 1. Each box restores the previous error number and pops only its own push.
TEST_F(ErrorDisplay, NestedBoxesEachUndoTheirOwnPush) {
  TFahrMeldung* outerBox = nullptr;
  std::vector<int32_t> inner;
  ModalAnswers answers([&](QDialog* d) {
    auto* box = static_cast<TFahrMeldung*>(d);
    if (!outerBox) {
      outerBox = box;
      ShowError(5);  // a timer inside the first box's loop reports another error
      inner.push_back(RegInt(RegValueId::ErrorNo));
      inner.push_back(ZustandDepth);
      // The box below is the open error box again and can be closed from outside.
      EXPECT_EQ(Meldung, outerBox);
      SetRegInt(RegValueId::ErrorQuit, 1);
      box->Ms100TimerTimer();
      return d->result();
    }
    inner.push_back(ZustandDepth);
    inner.push_back(RegInt(RegValueId::ErrorNo));
    box->ImageOKClick();
    return d->result();
  });
  ShowError(4);
  EXPECT_EQ(inner, (std::vector<int32_t>{2, 5, 4, 1}));
  EXPECT_EQ(ZustandDepth, 0);
  EXPECT_EQ(RegInt(RegValueId::ErrorNo), 0);
}

// Filling the stack to kZustandStackSize and pushing once more opens the box without pushing an
// error state. The depth stays full and the current state stays ZsMacro.
TEST_F(ErrorDisplay, AFullStackShowsErrorThreeWithoutPushing) {
  for (int i = 0; i < kZustandStackSize; ++i) ZustandOp(PUSH, ZsMacro);
  int32_t depthWhileOpen = -1;
  ModalAnswers answers([&](QDialog* d) {
    depthWhileOpen = ZustandDepth;
    static_cast<TFahrMeldung*>(d)->ImageOKClick();
    return d->result();
  });
  ZustandOp(PUSH, ZsMacro);
  EXPECT_EQ(depthWhileOpen, kZustandStackSize);
  EXPECT_EQ(ZustandDepth, kZustandStackSize);
  EXPECT_EQ(CurrentZustand, ZsMacro);
}

}  // namespace
