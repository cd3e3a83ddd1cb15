/*
 * Checks teach-in in two layers: the line formatters for axis words, feed, points and arcs in
 * DIN/ISO, HPGL and drill format, then the teach-in state machine driven through its dialog. The
 * dialog runs modally, so a scripted modal answerer does the work inside it, with two exceptions.
 * Manual mode is played by writing MachinePosition and popping the state stack, as the operator's
 * confirmation does. Dialogs of the save loop go to the boxes answerer. Globals shared with the
 * code under test (TeachState, TeachOrigin, TeachLastPoint, MachinePosition, the state stack) are
 * reset in SetUp, and each session must push ZsTeachIn, step once to create the form and then fire
 * Timer1Timer.
 */
#include "operations/TeachIn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <functional>

#include "app/MotionMessageBox.h"
#include "app/QuestionBox.h"
#include "components/VarEdit.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "operations/TeachInLines.h"
#include "operations/TeachinForm.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"
#include "tests/support/StateStackReset.h"

namespace {

using Lines = std::vector<std::string>;

// FormatAxisWord writes the letter, then value minus origin in micrometres as millimetres with
// three decimals and a trailing space: 12050 - 0 gives X12.050, and 0 - 5 gives X-0.005. The last
// case needs a difference outside int32: INT32_MIN - INT32_MAX is -4294967295, written
// X-4294967.295.
TEST(TeachInAxisWords, MillimetresWithThreeDecimalsAndTheSignAfterTheLetter) {
  struct Case {
    int32_t value, origin;
    const char* word;
  } const cases[] = {
      {12050, 0, "X12.050 "}, {-1500, 0, "X-1.500 "}, {5, 0, "X0.005 "}, {0, 5, "X-0.005 "},
      {0, 0, "X0.000 "},      {1000, 3000, "X-2.000 "}, {INT32_MIN, INT32_MAX, "X-4294967.295 "},
  };
  for (const Case& c : cases) {
    // Starting from a non-empty word checks that the call replaces its contents rather than
    // appending to them.
    std::string word = "stale";
    FormatAxisWord(word, 'X', c.value, c.origin);
    EXPECT_EQ(word, c.word) << c.value << " - " << c.origin;
  }
  // FourthAxisLetter maps 0 to 6 onto U, V, W, A, B, C, E; 7 and -1 both fall back to U.
  const char letters[] = {'U', 'V', 'W', 'A', 'B', 'C', 'E', 'U', 'U'};
  const int32_t x4prog[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(FourthAxisLetter(x4prog[i]), letters[i]) << x4prog[i];
}

// Whole values drop the decimals (12.0 gives F12), and any other value keeps two (0.5 gives
// F0.50). Ties go to the even hundredth: 1.125 gives F1.12, and 1.135 gives F1.14.
TEST(TeachInFeedLine, HundredthsRoundedHalfToEven) {
  EXPECT_EQ(TeachFeedLine(12.0), "F12");
  EXPECT_EQ(TeachFeedLine(12.05), "F12.05");
  EXPECT_EQ(TeachFeedLine(0.5), "F0.50");
  EXPECT_EQ(TeachFeedLine(1.125), "F1.12");
  EXPECT_EQ(TeachFeedLine(1.135), "F1.14");
}

// The rules are the format, the flag that turns HPGL's PD into PA, the fourth-axis switch and its
// letter. The second argument picks G01 over G00 (PD over PU), and the last one forces every axis
// word. Otherwise only axes that differ from last get a word, written relative to origin.
TEST(TeachInPointLines, OnlyChangedAxesAndHpglUnits) {
  TeachLineRules din{TeachDin, false, true, 'A'};
  const TeachPoint origin{{1000, 1000, 0, 0}};
  const TeachPoint last{{5000, 2000, -300, 0}};
  // Only Y changed: 3500 - 1000 origin gives Y2.500.
  EXPECT_EQ(TeachPointLine(din, true, TeachPoint{{5000, 3500, -300, 0}}, last, origin, false), "G01 Y2.500 ");
  EXPECT_EQ(TeachPointLine(din, false, TeachPoint{{5000, 2000, -300, 90000}}, last, origin, false), "G00 A90.000 ");
  din.fourthAxis = false;
  // With the fourth axis off its change is ignored, so the line holds the G word alone.
  EXPECT_EQ(TeachPointLine(din, true, TeachPoint{{5000, 2000, -300, 90000}}, last, origin, false), "G01 ");
  // Forced words against origin: X 5000-1000 gives 4.000, Y 2000-1000 gives 1.000, and Z -300
  // gives -0.300. There is no A word because the fourth axis is off.
  EXPECT_EQ(TeachPointLine(din, true, last, last, origin, true), "G01 X4.000 Y1.000 Z-0.300 ");
  const TeachLineRules hpgl{TeachHpgl, false, false, 'U'};
  // HPGL divides by 25. 970-1000 = -30 gives -1.2, and 1049-1000 = 49 gives 1.96; both are
  // truncated, to -1 and 1.
  EXPECT_EQ(TeachPointLine(hpgl, false, TeachPoint{{970, 1049, 0, 0}}, last, origin, false), "PU-1,1;")
      << "25 micrometre units, cut toward zero";
  EXPECT_EQ(TeachPointLine(hpgl, true, TeachPoint{{26000, 51000, 0, 0}}, last, origin, false), "PD1000,2000;");
  const TeachLineRules melsuda{TeachHpgl, true, false, 'U'};
  EXPECT_EQ(TeachPointLine(melsuda, true, TeachPoint{{26000, 51000, 0, 0}}, last, origin, false), "PA1000,2000;");
  const TeachLineRules drill{TeachDrill, false, false, 'U'};
  // Drill lines keep micrometres without decimals: -4000-1000 gives -5000, and 1500-1000 gives
  // 500.
  EXPECT_EQ(TeachPointLine(drill, true, TeachPoint{{-4000, 1500, 0, 0}}, last, origin, false), "X-5000Y500");
}

TEST(TeachInArcLines, StraightArcsBecomeLinesAndTheDirectionPicksG02OrG03) {
  const TeachPoint origin;
  const TeachPoint a{{0, 0, 0, 0}}, b{{5000, 5000, 0, 0}}, c{{10000, 0, 0, 0}}, onLine{{10000, 10000, 0, 0}};
  const TeachLineRules din{TeachDin, false, false, 'U'};
  EXPECT_EQ(TeachArcLine(din, a, b, c, origin), "G02 X10.000 Y0.000 I5.000 J0.000 ") << "clockwise over the top";
  EXPECT_EQ(TeachArcLine(din, c, b, a, origin), "G03 X0.000 Y0.000 I-5.000 J0.000 ");
  EXPECT_EQ(TeachArcLine(din, a, b, onLine, origin), "G01 X10.000 Y10.000 ");
  EXPECT_EQ(TeachArcLine(din, a, a, c, origin), "G01 X10.000 ") << "start and middle alike";
  const TeachPoint lowered{{10000, 0, -2000, 0}};
  EXPECT_EQ(TeachArcLine(din, a, b, lowered, origin), "G02 X10.000 Y0.000 I5.000 J0.000 Z-2.000 ");
  const TeachLineRules hpgl{TeachHpgl, false, false, 'U'};
  // HPGL arcs give middle and end in 25 micrometre units: (5000,5000) becomes 200,200 and
  // (10000,0) becomes 400,0.
  EXPECT_EQ(TeachArcLine(hpgl, a, b, c, origin), "AT200,200,400,0;");
  EXPECT_EQ(TeachArcLine(hpgl, a, b, onLine, origin), "PD400,400;") << "equally spaced on a line";
  const TeachLineRules melsuda{TeachHpgl, true, false, 'U'};
  // With the PA flag and the middle equal to the end, a straight PA to that point is written.
  EXPECT_EQ(TeachArcLine(melsuda, a, b, b, origin), "PA200,200;");
  // Drill format has no arc line, so the result is empty.
  EXPECT_EQ(TeachArcLine(TeachLineRules{TeachDrill, false, false, 'U'}, a, b, c, origin), "");
}

// The teach-in machine with its dialog; manual mode is played by the test: it moves the
// machine and pops, as the operator's confirmation does.
class TeachInRun : public testing::Test {
 protected:
  // Resets the parameters, the state stack and every teach-in global this fixture reads. Each test
  // starts idle, with the controller marked offline and the machine at zero.
  void SetUp() override {
    ResetParamTable();
    qvtest::BackToIdle();
    TeachState = 0;
    TeachOrigin = TeachLastPoint = TeachPoint{};
    TeachMode = 0;
    ManualTeachMode = 0;
    ControllerOffline = 1;
    ControllerErrorNo = 0;
    FourthAxisOn = 0;
    for (int a = 0; a < 4; ++a) MachinePosition[a] = 0;
    ClearEventCodes();
  }
  // Drops the scripted answerer so it cannot be called with this test's captured references after
  // the test ends.
  void TearDown() override {
    SetModalAnswerer(nullptr);
    qvtest::BackToIdle();
  }

  // Runs teach-in from its start; work acts in the open dialog. Dialogs of the save loop go
  // to boxes().
  void Session(const std::function<void(TTeachinForm&)>& work) {
    // The first step after the push creates TeachinForm. The dialog only runs modally once
    // Timer1Timer fires below, and from then on the answerer acts.
    ZustandOp(PUSH, ZsTeachIn);
    TeachInStep();
    ASSERT_NE(TeachinForm, nullptr);
    // Inside the modal call, two steps bring teach-in to where its buttons work, then work runs. A
    // dialog still not accepted is closed through the end button so the modal call can return.
    SetModalAnswerer([&](QDialog* d) {
      if (d == TeachinForm) {
        TeachInStep();
        TeachInStep();
        work(*TeachinForm);
        if (TeachinForm->result() != QDialog::Accepted) TeachinForm->EndeBtnClick();
        return TeachinForm->result();
      }
      return boxes ? boxes(d) : 0;
    });
    // Returns once the modal dialog has closed. Teach-in then sits in state 20, and one more step
    // destroys the form and leaves the state stack idle.
    TeachinForm->Timer1Timer();
    EXPECT_EQ(TeachState, 20);
    TeachInStep();
    EXPECT_EQ(TeachinForm, nullptr);
    EXPECT_EQ(CurrentZustand, ZsIdle);
  }
  // The operator jogs to the point and confirms it.
  void JogTo(int32_t x, int32_t y, int32_t z = 0, int32_t u = 0) {
    // Valid only after a button step has pushed manual mode. Popping it stands for the operator's
    // confirmation, and the following step records the point.
    ASSERT_EQ(CurrentZustand, ZsManual);
    const int32_t p[4] = {x, y, z, u};
    std::copy(p, p + 4, MachinePosition);
    ZustandOp(POP, 0);
    TeachInStep();
  }
  // A button that asks for a jog, the step that pushes manual mode and the jog.
  void Point(QPushButton* button, int32_t x, int32_t y, int32_t z = 0) {
    button->click();
    TeachInStep();
    // The mode requested for the jog is expected to be the current TeachMode plus 2.
    EXPECT_EQ(ManualTeachMode, TeachMode + 2);
    JogTo(x, y, z);
  }
  static Lines Listed(const TTeachinForm& f) { return f.ProgramLines(); }

  // Answers every dialog other than the teach-in form; while it is empty, those dialogs get 0.
  std::function<int(QDialog*)> boxes;
};

// Records the same path in HPGL, drill and DIN/ISO. It is a rapid to (10,5) mm, a lowered chain to
// (20,5) at Z -1 and on to (20,10), ended by confirming the same point again, then an arc through
// (25,15) to (30,10). HPGL divides micrometres by 25, so 10000 becomes 400, and the arc centre
// (25,10) gives I5 J0 in DIN.
TEST_F(TeachInRun, EachFormatRecordsItsLines) {
  struct Case {
    QRadioButton* TTeachinForm::*format;
    Lines lines;
  } const cases[] = {
      {&TTeachinForm::rbHPGL,
       {"IN;PA;PU;", "SP1;", "SP2;", "PU400,200;", "PD800,200;", "PD800,400;", "AT1000,600,1200,400;", "PU;", "SP;", "   "}},
      {&TTeachinForm::rbBohren,
       {"%drill", "T1", "T2", "X10000Y5000", "X20000Y5000", "X20000Y10000", "M30", "   "}},
      {&TTeachinForm::rbDINISO,
       {"%prog", "G90 G71 G17", "T1 M6", "T2 M6", "G00 X10.000 Y5.000 ", "G01 X20.000 Z-1.000 ", "G01 Y10.000 ",
        "G02 X30.000 Y10.000 I5.000 J0.000 ", "M3", "M7", "F12.05", "M30", "   "}},
  };
  for (const Case& c : cases) {
    Lines recorded;
    // Each case starts at zero because the previous case left the machine at (30000,10000).
    for (int a = 0; a < 4; ++a) MachinePosition[a] = 0;
    boxes = [](QDialog*) { return QDialog::Rejected; };  // the save dialog at the end: cancelled
    Session([&](TTeachinForm& f) {
      (f.*c.format)->setChecked(true);
      f.Button1->click();
      f.RadioButton[1]->setChecked(true);
      Point(f.Button3, 10000, 5000);
      // From here the points are recorded as cutting moves: PD in HPGL, G01 with a Z word in DIN.
      f.RadioButton12->setChecked(true);
      Point(f.Button3, 20000, 5000, -1000);
      EXPECT_EQ(CurrentZustand, ZsManual) << "lowered, the chain goes on";
      JogTo(20000, 10000, -1000);
      JogTo(20000, 10000, -1000);  // confirmed without a move: the chain ends
      EXPECT_EQ(TeachState, 10);
      ASSERT_TRUE(f.Button7->isEnabled());
      // Button7 starts an arc: its jog is the middle point, after which manual mode 4 asks for the
      // end.
      Point(f.Button7, 25000, 15000, -1000);
      EXPECT_EQ(ManualTeachMode, 4);
      JogTo(30000, 10000, -1000);
      EXPECT_EQ(ManualTeachMode, 3) << "the next arc begins at once";
      JogTo(30000, 10000, -1000);
      EXPECT_EQ(TeachState, 10);
      // Only DIN gets the check boxes and the feed, which appear as M3, M7 and F12.05 before M30.
      if (f.Format() == TeachDin) {
        f.CheckBox1->setChecked(true);
        f.CheckBox2->setChecked(true);
        f.VarEdit1->setText("12.05");
        f.VarEdit1Change();
      }
      // Button6 closes the program with PU; SP; or M30. In every format the three-space line
      // follows.
      f.Button6->click();
      recorded = Listed(f);
    });
    EXPECT_EQ(recorded, c.lines);
  }
}

// MELSUDA makes pen-down moves PA lines. Button2 teaches the origin at (100000, 50000, -7000) in
// manual mode 1, so the later point at 102500 becomes (2500/25, 0), written PA100,0. Checking
// RadioButton12 and then RadioButton11 writes PD; and PU;.
TEST_F(TeachInRun, TheOriginAndMelsudaLinesAndAJogWithoutAMove) {
  ParamTable[P::MELSUDA].value = 1;
  Lines recorded;
  boxes = [](QDialog*) { return QDialog::Rejected; };
  Session([&](TTeachinForm& f) {
    f.Button2->click();
    TeachInStep();
    EXPECT_EQ(ManualTeachMode, 1);
    JogTo(100000, 50000, -7000);
    EXPECT_EQ(TeachOrigin.a[0], 100000);
    f.Button1->click();
    TeachInStep();  // follows the machine
    Point(f.Button3, 100000, 50000, -7000);
    EXPECT_EQ(TeachState, 10) << "nothing moved, nothing recorded";
    Point(f.Button3, 102500, 50000, -7000);
    f.RadioButton12->setChecked(true);
    f.RadioButton11->setChecked(true);
    recorded = Listed(f);
  });
  EXPECT_EQ(recorded, (Lines{"IN;PA;PU;", "SP1;", "PA100,0;", "PD;", "PU;", "   "}));
}

// With the controller online, state 2 has a query pending. The test drains it, plays the reply,
// pumps it in and steps twice. That must show exactly one error box carrying error 262 and end
// teach-in.
TEST_F(TeachInRun, ALimitSwitchAtTheStartShowsError262AndEndsTeachIn) {
  OpenCoreChannel channel;
  ControllerOffline = 0;
  ProtocolCapture protocol;
  int errors = 0;
  boxes = [&](QDialog* d) {
    ++errors;
    EXPECT_EQ(RegInt(RegValueId::ErrorNo), 262);
    static_cast<TFahrMeldung*>(d)->ImageOKClick();
    return d->result();
  };
  ZustandOp(PUSH, ZsTeachIn);
  TeachInStep();
  SetModalAnswerer([&](QDialog* d) {
    if (d != TeachinForm) return boxes(d);
    TeachInStep();
    EXPECT_EQ(TeachState, 2);
    while (QueryBytesWaiting()) ReadQueryByte();
    // The reply is fed byte by byte, including the carriage return that ends it.
    for (char ch : std::string("@Y0010\r")) PutReplyByte(static_cast<uint8_t>(ch));
    ReceivePump();
    TeachInStep();
    TeachInStep();
    return d->result();
  });
  TeachinForm->Timer1Timer();
  EXPECT_EQ(errors, 1);
  TeachInStep();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(TeachinForm, nullptr);
}

// Teach-in asks for the switches with @Y. This reply moves it to state 10, where each step copies
// MachinePosition into TeachLastPoint.
TEST_F(TeachInRun, SwitchesAtRestLetTeachInFollowTheMachine) {
  OpenCoreChannel channel;
  ControllerOffline = 0;
  ZustandOp(PUSH, ZsTeachIn);
  TeachInStep();
  SetModalAnswerer([&](QDialog* d) {
    TeachInStep();
    std::string sent;
    while (QueryBytesWaiting()) sent += static_cast<char>(ReadQueryByte());
    EXPECT_EQ(sent, "@Y\r");
    for (char ch : std::string("@Y1000\r")) PutReplyByte(static_cast<uint8_t>(ch));
    ReceivePump();
    TeachInStep();
    EXPECT_EQ(TeachState, 10);
    MachinePosition[1] = 4321;
    TeachInStep();
    EXPECT_EQ(TeachLastPoint.a[1], 4321);
    // A controller error closes the dialog.
    ControllerErrorNo = 5;
    // The step consumes the error number, leaving it 0, and closes the dialog so the modal call
    // returns.
    TeachInStep();
    EXPECT_EQ(ControllerErrorNo, 0);
    return d->result();
  });
  TeachinForm->Timer1Timer();
  TeachInStep();
  EXPECT_EQ(TeachinForm, nullptr);
}

// Runs a drill session that records the header and the tool line, then presses save. Each dialog
// of the save loop takes the next answer, and the test demands that every answer was used.
class TeachInSave : public TeachInRun {
 protected:
  // The session records one line; the save loop answers come from the list, in order.
  void SaveWith(std::vector<std::function<int(QDialog*)>> answers) {
    size_t next = 0;
    // shown counts every dialog, and any dialog past the end of the list gets 0. The references
    // stay valid because Session returns before this function does.
    boxes = [&](QDialog* d) {
      ++shown;
      if (next >= answers.size()) return 0;
      return answers[next++](d);
    };
    Session([&](TTeachinForm& f) {
      f.rbBohren->setChecked(true);
      f.Button1->click();
      f.BitBtn1->click();
      EXPECT_EQ(TeachSaved, 1);
    });
    EXPECT_EQ(next, answers.size());
  }
  // first: the dialog's first showing, which proposes the format's name.
  static std::function<int(QDialog*)> Choose(const std::string& path, bool first = false) {
    // Picks path in the file dialog and accepts it. On the first showing it also checks the
    // proposed name, read from the dialog's fileNameEdit child.
    return [path, first](QDialog* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return 0;
      const auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (first) EXPECT_TRUE(name && name->text() == "TEACHIN.DRL") << "the format's default name";
      dialog->selectFile(QString::fromStdString(path));
      return static_cast<int>(QDialog::Accepted);
    };
  }
  // Clicks the question box button for answer (B1 for Ok, B2 for No, B3 for Cancel) and returns
  // the result that click set.
  static std::function<int(QDialog*)> Answer(int32_t answer) {
    return [answer](QDialog* d) {
      auto* box = qobject_cast<TFrage*>(d);
      EXPECT_NE(box, nullptr);
      if (!box) return 0;
      if (answer == QuestionOk) box->B1FrageClick();
      if (answer == QuestionNo) box->B2FrageClick();
      if (answer == QuestionCancel) box->B3FrageClick();
      return d->result();
    };
  }
  // Checks the error number behind the box and closes it with OK.
  static std::function<int(QDialog*)> ErrorBox(int32_t number) {
    return [number](QDialog* d) {
      EXPECT_EQ(RegInt(RegValueId::ErrorNo), number);
      static_cast<TFahrMeldung*>(d)->ImageOKClick();
      return d->result();
    };
  }

  std::string dir = qvtest::MakeTempDir("teach");
  int shown = 0;
};

// First run: the existing file draws a question, No reopens the file dialog, and Cancel on the
// second question ends the loop with the file unchanged. Second run: Ok overwrites it with the
// lines joined by CR LF, the three-space end line included. Third run: a new name is written
// without a question, and its folder is stored as LastMessDir.
TEST_F(TeachInSave, AnExistingFileIsOverwrittenOnOkKeptOnCancelAndNoChoosesAgain) {
  const std::string first = dir + "old.drl", second = dir + "new.drl";
  qvtest::WriteFile(first, "old\r\n");
  SaveWith({Choose(first, true), Answer(QuestionNo), Choose(first), Answer(QuestionCancel)});
  EXPECT_EQ(qvtest::ReadFile(first), "old\r\n");
  SaveWith({Choose(first, true), Answer(QuestionOk)});
  EXPECT_EQ(qvtest::ReadFile(first), "%drill\r\nT1\r\n   \r\n");
  SaveWith({Choose(second)});
  EXPECT_EQ(qvtest::ReadFile(second), "%drill\r\nT1\r\n   \r\n");
  std::string folder;
  RegReadValue(RegValueId::LastMessDir, nullptr, nullptr, &folder);
  EXPECT_EQ(folder, dir);
}

// A path inside a folder that does not exist cannot be written. It gives error 41 and then the
// file dialog again, where a valid name succeeds.
TEST_F(TeachInSave, AFileThatCannotBeWrittenGivesError41AndTheDialogAgain) {
  SaveWith({Choose(dir + "missing/prog.drl", true), ErrorBox(41), Choose(dir + "prog.drl")});
  EXPECT_EQ(qvtest::ReadFile(dir + "prog.drl"), "%drill\r\nT1\r\n   \r\n");
}

// Ending a started, unsaved program shows the save dialog once, and answering 0 lets teach-in end.
TEST_F(TeachInSave, EndingWithoutSavingOffersTheDialogOnce) {
  boxes = [&](QDialog*) {
    ++shown;
    return 0;
  };
  Session([](TTeachinForm& f) {
    f.Button1->click();
    f.EndeBtn->click();
  });
  EXPECT_EQ(shown, 1);
}

// Saves a picture of the dialog holding one DIN line for inspection. TeachSaved is set, as BitBtn1
// sets it, before the session ends.
TEST_F(TeachInSave, TheDialogLooksRight) {
  Session([](TTeachinForm& f) {
    f.rbDINISO->setChecked(true);
    f.Button1->click();
    f.TeachInsertLine("G00 X10.000 Y5.000 ");
    f.show();
    QDir().mkpath(OPERATIONS_ARTIFACT_DIR);
    f.grab().save(QStringLiteral(OPERATIONS_ARTIFACT_DIR "TeachIn.png"));
    f.hide();
    TeachSaved = 1;
  });
}

}  // namespace
