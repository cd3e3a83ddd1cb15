/*
 * Drives the question box TFrage through Ask(kind) and checks, kind by kind, the caption, texts,
 * offered answers, layout, placement, answering and protocol line, and what it does to the state
 * stack. The fixture fills the caption and question texts the kinds use. AskWith makes a box,
 * points Frage at it and runs an optional setup before Ask. It answers the modal showing through a
 * callback that sees the open box, then deletes the box and clears Frage. Answers come from
 * clicks, key presses, the ErrorQuit register read by ZustandDispatch, and a help question 17
 * opened over an outer box; ProtocolCapture gathers the lines the tests read.
 */
#include "app/QuestionBox.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QTimer>

#include "app/BoxImage.h"
#include "app/DocumentOpen.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// Sends only a press, with no release, straight to the widget; sendEvent delivers it before
// returning, so the box's key handling has run when Key returns.
void Key(QWidget* w, int qtKey) {
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

class QuestionBox : public testing::Test {
 protected:
  void SetUp() override {
    SetText(5, 0, "Frage");
    SetText(5, 4, "Information");
    SetText(6, 46, "Programm beenden?");
    SetText(6, 20, "Referenzfahrt starten?");
    SetText(6, 108, "Job abbrechen?");
    SetText(6, 109, "Der Job wird beendet");
    SetText(6, 163, "Parameter gesichert");
    SetText(6, 164, "unter neuem Namen");
    SetText(6, 174, "Firmware-Update empfohlen");
    SetText(6, 256, "Weiter?");
    SetText(6, 260, "Messdatei fehlt");
    SetText(6, 72, "Trotzdem starten?");
    SetText(7, 44, "Hilfedatei fehlt");
  }
  // Asks a kind on a new box, as every asker does, and lets the test look at the open box.
  int32_t AskWith(int32_t kind, const std::function<int(TFrage&)>& whileOpen,
                  const std::function<void(TFrage&)>& before = nullptr) {
    auto* box = new TFrage(nullptr);
    // Frage points at this box for the whole Ask; the help test checks that a nested box takes it
    // over and gives it back.
    Frage = box;
    if (before) before(*box);
    // While answers lives, the modal showing hands the dialog to the callback instead of waiting
    // for the user; the callback returns the result it left on the box.
    ModalAnswers answers([&](QDialog* d) { return whileOpen(*static_cast<TFrage*>(d)); });
    const int32_t result = box->Ask(kind);
    delete box;
    Frage = nullptr;
    return result;
  }
  ProtocolCapture protocol;
};

// Left edge of an answer image inside the box, used to check the layout columns.
int Left(const TBoxImage* a) { return a->x(); }

TEST_F(QuestionBox, KindsSetTextsAnswersLayoutAndProtocol) {
  struct Case {
    int32_t kind;
    int32_t forceHoming;
    const char* caption;
    const char* question;
    const char* second;
    bool ok, no, cancel;
    int okLeft, noLeft, cancelLeft;  // -1: not shown
    const char* protocol;
  } const cases[] = {
      {1, 0, "Frage", "Programm beenden?", "", true, true, false, 180, 240, -1, "6,46 - Programm beenden?"},
      {3, 0, "Frage", "Referenzfahrt starten?", "", true, true, false, 180, 240, -1, "6,20 - Referenzfahrt starten?"},
      {3, 1, "Frage", "Referenzfahrt starten?", "", true, false, false, 210, -1, -1,
       "6,20 - Referenzfahrt starten?"},
      {11, 0, "Frage", "Job abbrechen?", "Der Job wird beendet", true, false, true, 147, -1, 271,
       "6,108 + 6,109 - Job abbrechen?"},
      {15, 0, "Frage", "Parameter gesichert", "unter neuem Namen", true, false, false, 210, -1, -1,
       "6,163 + 6,164 - Parameter gesichert"},
      {27, 0, "Information", "Firmware-Update empfohlen", "", true, false, false, 210, -1, -1,
       " - Firmware-Update empfohlen"},
      {33, 0, "Information", "Weiter?", "", true, true, false, 180, 240, -1, "6,256 - Weiter?"},
  };
  for (const Case& c : cases) {
    // Kind and force-homing flag joined into one trace id, e.g. 31 for kind 3 with FORCEHOM 1.
    SCOPED_TRACE(c.kind * 10 + c.forceHoming);
    // FORCEHOM changes kind 3: with it set No is not offered and OK moves from 180 to 210, the
    // place a lone answer takes.
    ParamTable[P::FORCEHOM].value = c.forceHoming;
    const int32_t result = AskWith(c.kind, [&](TFrage& box) {
      // While open the box has ZsQuestion pushed; after Ask it is popped again, leaving ZsIdle at
      // depth 0.
      EXPECT_EQ(CurrentZustand, ZsQuestion);
      EXPECT_EQ(box.windowTitle(), c.caption);
      EXPECT_EQ(box.LFrage->text(), c.question);
      EXPECT_EQ(box.Label2->text(), c.second);
      EXPECT_EQ(box.LFrage->font().pointSize(), 12);
      EXPECT_EQ(box.OffersOk(), c.ok);
      EXPECT_EQ(box.OffersNo(), c.no);
      EXPECT_EQ(box.OffersCancel(), c.cancel);
      // OK is offered highlighted.
      EXPECT_TRUE(box.ImageOK->isHidden());
      EXPECT_FALSE(box.ImageOKEnabled->isHidden());
      EXPECT_EQ(Left(box.ImageOKEnabled), c.okLeft);
      if (c.no) {
        EXPECT_EQ(Left(box.ImageNo), c.noLeft);
      }
      if (c.cancel) {
        EXPECT_EQ(Left(box.ImageCancel), c.cancelLeft);
      }
      // The plain buttons stay hidden; the answers are offered as images.
      EXPECT_TRUE(box.B1Frage->isHidden() && box.B2Frage->isHidden() && box.B3Frage->isHidden());
      // Clicks OK, the answer the check after the loop expects from every case.
      box.B1FrageClick();
      return box.result();
    });
    EXPECT_EQ(result, QuestionOk);
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(ZustandDepth, 0);
    // BoxFormExists is 0 again once Ask has returned.
    EXPECT_EQ(BoxFormExists, 0);
    // The line names the text ids used, joined by " + " when a second line is shown, then " - "
    // and the question; kind 27 has no ids before the dash.
    EXPECT_EQ(protocol.WithoutTraces().back(), c.protocol);
  }
}

TEST_F(QuestionBox, EveryKindOffersItsAnswersUnderItsCaptionWithItsTexts) {
  struct Case {
    int32_t kind;
    const char* answers;  // O OK, N No, C Cancel
    bool information;     // caption (5,4) instead of (5,0)
    const char* pairs;    // the texts' ids in the protocol line
  } const cases[] = {
      {1, "ON", false, "6,46"},   {2, "ON", false, "6,61"},   {3, "ON", false, "6,20"},
      {4, "ON", false, "6,101"},  {5, "ON", false, "6,132"},  {6, "ON", false, "6,68"},
      {7, "ON", false, "6,69"},   {8, "ON", false, "6,128"},  {9, "ON", false, "6,46"},
      {10, "ON", false, "6,72"},  {11, "OC", false, "6,108 + 6,109"}, {12, "ON", false, "6,119"},
      {13, "ON", false, "6,24"},  {14, "O", false, "6,123"},  {15, "O", false, "6,163 + 6,164"},
      {16, "O", false, "7,42 + 7,43"}, {17, "O", false, "7,44"}, {18, "ON", false, "4,403"},
      {19, "O", false, "4,404"},  {20, "O", true, "4,411"},   {21, "O", true, "6,168"},
      {22, "ON", true, "4,424"},  {23, "ON", true, "6,169"},  {25, "OC", true, "3,23 + "},
      {26, "ON", true, "4,447 + 4,448"}, {27, "O", true, ""},  {28, "O", true, "4,458"},
      {29, "O", true, "6,181 + 6,182"}, {32, "O", true, "6,212 + 6,213"}, {33, "ON", true, "6,256"},
      {34, "ON", true, "6,257"},  {35, "O", true, "2,103 + 2,104"}, {36, "O", true, "6,260"},
      {37, "O", true, "6,267"},   {38, "ON", false, "6,270"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    AskWith(c.kind, [&](TFrage& box) {
      std::string offered;
      if (box.OffersOk()) offered += 'O';
      if (box.OffersNo()) offered += 'N';
      if (box.OffersCancel()) offered += 'C';
      EXPECT_EQ(offered, c.answers);
      EXPECT_EQ(box.windowTitle(), c.information ? "Information" : "Frage");
      // The comma operator clicks OK first and then returns the result that click set.
      return box.B1FrageClick(), box.result();
    });
    const std::string line = protocol.WithoutTraces().back();
    // Only the ids before " - " are compared; kind 25 ends in "3,23 + " because its detail id is
    // empty unless the caller sets DetailTextId.
    EXPECT_EQ(line.substr(0, line.find(" - ")), c.pairs);
  }
}

TEST_F(QuestionBox, CallerLinesAndTheMeasuringFileName) {
  // Kind 25: the caller's line with its detail text id; kind 36: the window's info text.
  AskWith(
      25, [](TFrage& box) { return box.B1FrageClick(), box.result(); },
      [](TFrage& box) {
        // Texts set on the box before Ask are kept by kind 25: the caller's question is shown and
        // its DetailTextId completes the protocol line.
        box.LFrage->setText("Fahren zu Nullpunkt");
        box.DetailTextId = "3,31";
      });
  EXPECT_EQ(protocol.WithoutTraces().back(), "3,23 + 3,31 - Fahren zu Nullpunkt");

  // Kind 36 takes its second line from the classic main window's InfoText and shows it in 10-point
  // type.
  TQuorvex classic;
  classic.InfoText = "/data/mess.MES";
  ZustandOp(POP, 0);  // the window's connection check
  AskWith(36, [](TFrage& box) {
    EXPECT_EQ(box.Label2->text(), "/data/mess.MES");
    EXPECT_EQ(box.Label2->font().pointSize(), 10);
    return box.B1FrageClick(), box.result();
  });
  EXPECT_EQ(protocol.WithoutTraces().back(), "6,260 - /data/mess.MES");
}

// Whether Ask pushes ZsQuestion depends on kind and current state: kind 28 pushes nothing here,
// and with ZsQuestion already on top kind 14 neither pushes nor pops.
TEST_F(QuestionBox, QuestionStateIsPushedOnlyWhereTheKindAndStateAskForIt) {
  // Kind 28 pushes nothing.
  AskWith(28, [](TFrage& box) {
    EXPECT_EQ(CurrentZustand, ZsIdle);
    return box.B1FrageClick(), box.result();
  });
  EXPECT_EQ(ZustandDepth, 0);
  // A caller that pushed 14 itself keeps it: the box pushes and pops nothing.
  ZustandOp(PUSH, ZsQuestion);
  AskWith(14, [](TFrage& box) {
    EXPECT_EQ(ZustandDepth, 1);
    return box.B1FrageClick(), box.result();
  });
  EXPECT_EQ(CurrentZustand, ZsQuestion);
  EXPECT_EQ(ZustandDepth, 1);
}

TEST_F(QuestionBox, RemoteAnswersActOnTheShownAnswers) {
  struct Case {
    int32_t kind;
    int32_t value;
    int32_t expected;  // 0: the box stays open
  } const cases[] = {
      {1, 1, QuestionOk},  {1, 2, QuestionNo},     {1, 3, 0},           {1, 4, QuestionOk},
      {11, 2, 0},          {11, 3, QuestionCancel}, {11, 7, QuestionOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.value);
    // A stale 9 left in ErrorQuit must not answer the box; the first check inside shows Ask has
    // cleared it.
    SetRegInt(RegValueId::ErrorQuit, 9);  // the next question starts at 0
    const int32_t result = AskWith(c.kind, [&](TFrage& box) {
      EXPECT_EQ(RegInt(RegValueId::ErrorQuit), 0);
      ZustandDispatch();  // 0: no remote answer
      EXPECT_EQ(box.result(), 0);
      // 1 answers OK, 2 No, 3 Cancel and 4 OK; a value for an answer the kind does not show leaves
      // the box open, so kind 1 ignores 3 and kind 11, without No, ignores 2. Kind 11 takes 7 as
      // OK.
      SetRegInt(RegValueId::ErrorQuit, c.value);
      ZustandDispatch();
      EXPECT_EQ(box.result(), c.expected);
      // A box the value left open is closed with OK so Ask can return.
      if (box.result() == 0) box.B1FrageClick();
      return box.result();
    });
    EXPECT_EQ(result, c.expected ? c.expected : QuestionOk);
    EXPECT_EQ(RegInt(RegValueId::ErrorQuit), c.value);  // the answer leaves it for the asker
  }
}

TEST_F(QuestionBox, KeysByKeypad) {
  // Table entries 124 and 117 are given the letters S and G; with keypad 3 an S ends in No and
  // with keypad 5 a G ends in OK.
  KeyCodeTable[124] = 'S';
  KeyCodeTable[117] = 'G';
  struct Case {
    int32_t keypad;
    int32_t kind;
    int qtKey;
    int32_t expected;
    const char* line;  // a protocol line the key writes, or ""
  } const cases[] = {
      {0, 1, Qt::Key_Escape, QuestionNo, ""},
      {0, 1, Qt::Key_Return, QuestionOk, ""},
      {4, 11, Qt::Key_Escape, QuestionCancel, ""},  // Cancel shown
      {4, 1, Qt::Key_Escape, QuestionNo, ""},
      {4, 1, Qt::Key_P, QuestionNo, ""},
      {4, 1, Qt::Key_F3, QuestionOk, ""},
      {1, 1, Qt::Key_Space, QuestionOk, "Tolmik Keypad - Frage- 32OK gedrückt"},
      {3, 1, Qt::Key_Backspace, QuestionOk, ""},
      {3, 1, Qt::Key_S, QuestionNo, ""},
      {5, 1, Qt::Key_G, QuestionOk, ""},
      {3, 1, Qt::Key_Return, QuestionOk, "Numeric Keypad - Frage- 13OK gedrückt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keypad * 1000 + c.qtKey % 1000);
    // USBKEYPAD selects the keypad handling. A key that does not answer falls back to
    // B3FrageClick, which for kind 1 ends in No, so a No result does not by itself show that a key
    // answered.
    ParamTable[P::USBKEYPAD].value = c.keypad;
    const int32_t result = AskWith(c.kind, [&](TFrage& box) {
      Key(&box, c.qtKey);
      if (box.result() == 0) box.B3FrageClick();  // the key did not answer
      return box.result();
    });
    EXPECT_EQ(result, c.expected);
    // The lines name the keypad, the key code and the answer taken.
    if (*c.line) {
      EXPECT_TRUE(protocol.Has(c.line));
    }
  }
}

// With keypad 1 the right arrow moves focus as Tab does, from OK to No, and Space then takes the
// focused answer rather than OK.
TEST_F(QuestionBox, TolmikKeypadSelectsTheFocusedAnswerAfterItsTabKey) {
  ParamTable[P::USBKEYPAD].value = 1;
  const int32_t result = AskWith(1, [](TFrage& box) {
    box.show();  // focus needs a shown box
    box.ImageOKEnabled->setFocus();
    Key(&box, Qt::Key_Right);  // Tab: on to No
    EXPECT_EQ(box.focusWidget(), box.ImageNo);
    Key(&box, Qt::Key_Space);
    return box.result();
  });
  EXPECT_EQ(result, QuestionNo);
  EXPECT_TRUE(protocol.Has("Tolmik Keypad - Frage- 39Linkspfeil als Tab gedrückt"));
  EXPECT_TRUE(protocol.Has("Tolmik Keypad - Frage- 32Nein gedrückt"));
}

TEST_F(QuestionBox, PlacementOnAFixedScreen) {
  TFNewQuorvex touch;
  touch.svManuell->setGeometry(100, 200, 50, 600);
  touch.svManuell->setProperty("OpenedWidth", 300);
  TouchManualPanelOpen = 1;
  MonitorWidth = 1920;  // the second monitor: 1920 wide from x 1920, 1080 high
  MonitorLeft = 1920;
  MonitorHeight = 1080;
  // The touch box is 470 by 141. For kind 3 it is centred on the manual panel opened to its full
  // width: x 100 + 300/2 - 235 = 15, y 200 + 600/2 - 70 = 430. Kinds 27 and 1 go to the middle of
  // the monitor: 1920 + 960 - 235 = 2645, 540 - 70 = 470.
  struct Case {
    bool touchUi;
    int32_t kind;
    QPoint at;
  } const cases[] = {
      {true, 3, QPoint(100 + 150 - 235, 200 + 300 - 70)},  // over the manual side panel
      {true, 27, QPoint(1920 + 960 - 235, 540 - 70)},      // centred on the monitor
      {true, 1, QPoint(1920 + 960 - 235, 540 - 70)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TouchUiActive = c.touchUi;
    AskWith(c.kind, [&](TFrage& box) {
      // The same size holds for each kind, which the expected positions halve.
      EXPECT_EQ(box.size(), QSize(470, 141));
      EXPECT_EQ(box.pos(), c.at);
      return box.B1FrageClick(), box.result();
    });
  }
  // Without the touch interface the box is centred on the main form, unless the program closes.
  TouchUiActive = false;
  // On the classic window the box is centred on the main form's frame, with the halves of 470 and
  // 141 taken from its size.
  TQuorvex classic;
  ZustandOp(POP, 0);
  classic.setGeometry(100, 100, 1000, 800);
  MonitorWidth = 1920;  // the window takes the monitor it is on; the test keeps its own
  MonitorLeft = 1920;
  MonitorHeight = 1080;
  AskWith(1, [&](TFrage& box) {
    const QRect main = classic.frameGeometry();
    EXPECT_EQ(box.pos(), QPoint(main.x() + (main.width() - 470) / 2, main.y() + (main.height() - 141) / 2));
    return box.B1FrageClick(), box.result();
  });
  // With ExitFromTouch set the box goes back to the middle of the monitor although the classic
  // window is there.
  ExitFromTouch = 1;
  AskWith(1, [&](TFrage& box) {
    EXPECT_EQ(box.pos(), QPoint(1920 + 960 - 235, 540 - 70));
    return box.B1FrageClick(), box.result();
  });
}

TEST_F(QuestionBox, HiddenByNoMessageWindowItIsAnsweredFromOutside) {
  NoMessageWindow = true;
  auto* box = new TFrage(nullptr);
  Frage = box;
  bool hiddenWhileOpen = false;
  // Answered from outside once the box has hidden itself, however long its showing takes.
  QTimer outside;
  outside.setInterval(10);
  QObject::connect(&outside, &QTimer::timeout, [&] {
    // Waits until the box reports it is hidden; then records that it is hidden and answers through
    // ErrorQuit 4, which kind 1 takes as OK.
    if (!box->HiddenInvisibly()) return;
    hiddenWhileOpen = box->isHidden();
    SetRegInt(RegValueId::ErrorQuit, 4);
    outside.stop();
  });
  outside.start();
  EXPECT_EQ(box->Ask(1), QuestionOk);  // the real modal showing: no answerer
  EXPECT_TRUE(hiddenWhileOpen);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  delete box;
  Frage = nullptr;
}

// Kind 28 under NoMessageWindow returns OK without showing: the callback never runs, and neither
// the box mark nor a state is left behind.
TEST_F(QuestionBox, KindTwentyEightUnderNoMessageWindowTakesItsOnlyAnswerAtOnce) {
  NoMessageWindow = true;
  bool shown = false;
  const int32_t result = AskWith(28, [&](TFrage& box) {
    shown = true;
    return box.B1FrageClick(), box.result();
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(result, QuestionOk);
  EXPECT_EQ(BoxFormExists, 0);
  EXPECT_EQ(ZustandDepth, 0);
}

TEST_F(QuestionBox, HelpQuestionLeavesTheOuterBoxAnswerable) {
  std::vector<std::string> opened;
  // Records the paths to open instead of opening documents.
  SetDocumentOpener([&](const std::string& path) { opened.push_back(path); });
  PdfDir = qvtest::MakeTempDir("pdf");
  TFrage* outer = nullptr;
  int helpAsked = 0;
  const int32_t result = AskWith(10, [&](TFrage& box) {
    // The nested question 17 reaches the same callback; while it is open Frage points at it, and
    // OK closes only that box.
    if (box.Kind == 17) {
      ++helpAsked;
      EXPECT_EQ(Frage, &box);
      return box.B1FrageClick(), box.result();
    }
    outer = &box;
    Key(&box, Qt::Key_F1);  // no help file: question 17 over this one
    // Once question 17 is answered Frage points at the outer box again, whose ZsQuestion is still
    // the only stack entry.
    EXPECT_EQ(Frage, outer);
    EXPECT_EQ(CurrentZustand, ZsQuestion);
    EXPECT_EQ(ZustandDepth, 1);
    // ErrorQuit 2 answers the outer box No through the dispatcher, showing it can still be
    // answered after the help question.
    SetRegInt(RegValueId::ErrorQuit, 2);
    ZustandDispatch();
    return box.result();
  });
  EXPECT_EQ(helpAsked, 1);
  EXPECT_EQ(result, QuestionNo);
  EXPECT_TRUE(opened.empty());

  // With the help file there it is opened instead.
  qvtest::WriteFile(PdfDir + "90027.pdf", "%PDF");
  // With 90027.pdf present in PdfDir, F1 on kind 27 hands that path to the opener and asks no help
  // question.
  AskWith(27, [&](TFrage& box) {
    Key(&box, Qt::Key_F1);
    return box.B1FrageClick(), box.result();
  });
  EXPECT_EQ(opened, (std::vector<std::string>{PdfDir + "90027.pdf"}));
  // Removes the recording opener so it does not carry over to later tests.
  SetDocumentOpener(nullptr);
}

}  // namespace
