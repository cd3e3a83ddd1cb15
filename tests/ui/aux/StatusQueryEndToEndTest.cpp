// The status command of the Service menu on the real road: sequencer, command channel,
// in-process control core, link and simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <map>
#include <string>

#include "app/FormScaling.h"
#include "app/LanguageTexts.h"
#include "components/Image.h"
#include "core/host/CoreCounterKey.h"
#include "core/host/ReceivePump.h"
#include "platform/SettingsStore.h"
#include "tests/ui/aux/ProgramOnTheLink.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/StatusInformationDialog.h"
#include "ui/touch/FNewQuorvex.h"
#include "app/ThreadedTimer.h"

namespace {

// Builds a path in the artifacts directory, creating the directory first.
QString Artifact(const char* name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Fixture that runs the real program with its sequencer, channel and in-process core, and answers
// the modal dialogs in place of a user.
class StatusQueryOnTheLink : public ProgramOnTheLink {
 protected:
  void SetUp() override {
    ProgramOnTheLink::SetUp();
    // The controller keeps its machine and spindle run times.
    const std::string sys = ExeDir + "resources/WVELKOR.SYS";
    // The system file is edited before StartProgram so that the program reads BSZ=12 when it
    // starts. The assertion stops SetUp if the "BSZ=0" entry is not there.
    std::string text = qvtest::ReadFile(sys);
    const size_t at = text.find("BSZ=0");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 5, "BSZ=12");
    qvtest::WriteFile(sys, text);
    StartProgram();
    ASSERT_TRUE(CheckDone());
    LoadShippedTexts();
    // Any dialog other than the status dialog is closed with 1. For the status dialog, the show is
    // counted, each label's text is kept by object name, and onDialog is run. The dialog is then
    // closed with 1, unless onDialog has already hidden it with a nonzero result.
    answer = [this](QDialog* d) {
      auto* dialog = qobject_cast<TSteuerung*>(d);
      if (!dialog) {
        d->done(1);
        return 1;
      }
      ++shown;
      for (QLabel* l : dialog->findChildren<QLabel*>()) labels[l->objectName().toStdString()] = l->text().toStdString();
      if (onDialog) onDialog(*dialog);
      if (dialog->isVisible() || dialog->result() == 0) dialog->done(1);
      return 1;
    };
  }
  // The controller's own answer to a line, taken through the channel.
  std::string Ask(const char* line) {
    // The flag is cleared first, so the wait ends only on a reply to this line. The reply is
    // returned without its CR and anything after it.
    ReplyReceived = 0;
    TQuorvex::ControllerChannel.SendString(line);
    EXPECT_TRUE(BeatUntil([] { return ReplyReceived != 0; }));
    std::string reply = LastReplyLine();
    return reply.substr(0, reply.find('\r'));
  }
  // The Service menu's status command, until the dialog has been shown and the state popped.
  void RunStatusCommand() {
    ASSERT_TRUE(window->Steuerung1->isEnabled());
    const int before = shown;
    window->Steuerung1->trigger();
    // Waits for one more dialog than before, with the state stack empty and idle again, so the
    // whole query has finished, including the pop.
    EXPECT_TRUE(BeatUntil([&] { return shown > before && CurrentZustand == ZsIdle && ZustandDepth == 0; }));
  }

  int shown = 0;
  std::map<std::string, std::string> labels;
  std::function<void(TSteuerung&)> onDialog;
};

TEST_F(StatusQueryOnTheLink, TheServiceCommandShowsTheControllersAnswersAndTheCounters) {
  const std::string version = Ask("@V\r");
  // The core's stored value of 360000 s for WVELKORBSZ4 is shown as "100:00:00" in Label12, and
  // counter 901 at 5415 s is shown as "01:30:15".
  store::WriteDword(CoreCounterKey(), "WVELKORBSZ4", 360000);
  SetBDZ(901, 5415);
  SetBDZ(905, 12);
  ParamTable[P::LOG].value = 1;
  LogFileName = qvtest::ScratchDir() + "QUORVEX.LOG";
  // A 3000-byte log with logging on is shown as "2 kB": 3000 / 1024 is 2.93, and the fraction is
  // dropped.
  qvtest::WriteFile(LogFileName, std::string(3000, 'x'));
  // As the installed program lays its forms out.
  FormScalingOn = 1;
  onDialog = [](TSteuerung& d) {
    EXPECT_FALSE(d.ImageEnde->isHidden());
    EXPECT_TRUE(d.grab().toImage().save(Artifact("status-dialog-classic.png")));
  };
  RunStatusCommand();
  // The fixture does not reset the scaling flag, so it is switched off again here.
  FormScalingOn = 0;
  ASSERT_EQ(shown, 1);
  // "@V" + version + blank + date.
  const size_t blank = version.find(' ');
  ASSERT_NE(blank, std::string::npos);
  // Label6 takes the characters from just after "@V" up to the first blank, and Label7 takes the
  // rest after the blank.
  EXPECT_EQ(labels["Label6"], version.substr(2, blank - 2));
  EXPECT_EQ(labels["Label7"], version.substr(blank + 1));
  EXPECT_EQ(labels["Label8"], std::to_string(ControllerIdNumber));
  EXPECT_EQ(labels["lUSBHardwareString"],
            TSteuerung::HardwareText(ControllerHardwareNumber, ControllerIdNumber).toStdString());
  EXPECT_TRUE(QRegularExpression("^\\d+:\\d\\d:\\d\\d$").match(QString::fromStdString(labels["Label1"])).hasMatch())
      << labels["Label1"];
  EXPECT_EQ(labels["Label12"], "100:00:00");
  EXPECT_EQ(labels["Label13"], "0/0");
  EXPECT_EQ(labels["Label20"], "inactive");
  EXPECT_EQ(labels["Label22"], "2 kB");
  EXPECT_EQ(labels["Label17"], VersionText());
  EXPECT_EQ(labels["Label18"], BuildDateText());
  EXPECT_EQ(labels["lbmzg"], "01:30:15");
  EXPECT_EQ(labels["lbssg"], "12");
  // After the dialog the special function state is back at 0 and the dialog has been deleted.
  EXPECT_EQ(SpecialFunctionState, 0);
  EXPECT_EQ(Steuerung, nullptr);
}

TEST_F(StatusQueryOnTheLink, InTheTouchWindowTheDialogIsPlacedInItsMenuArea) {
  // The monitor is set to the touch window's design size. The mirror timer is stopped so that only
  // the test's beats drive the program.
  MonitorWidth = TFNewQuorvex::kDesignWidth;
  MonitorHeight = TFNewQuorvex::kDesignHeight;
  auto touch = std::make_unique<TFNewQuorvex>();
  touch->show();
  touch->MirrorTimer->SetEnabled(false);
  TouchUiActive = true;
  FormScalingOn = 1;
  SetBDZ(901, 5415);
  // The placement is checked inside the dialog, while it is still open. The dialog is closed
  // through its end picture, and the graphic panel must return after that.
  onDialog = [&touch](TSteuerung& d) {
    const QPoint origin = touch->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(d.height(), touch->MenuArea.height());
    EXPECT_TRUE(touch->pGrafiShow->isHidden());
    d.show();
    QImage shot = touch->grab().toImage();
    {
      QPainter p(&shot);
      p.drawImage(d.pos() - origin, d.grab().toImage());
    }
    EXPECT_TRUE(shot.save(Artifact("status-dialog-touch-program.png")));
    d.ImageEnde->Click();
  };
  touch->bSteuerungClick();
  EXPECT_TRUE(BeatUntil([&] { return shown > 0 && CurrentZustand == ZsIdle && ZustandDepth == 0; }));
  EXPECT_EQ(labels["lbmzg"], "01:30:15");
  EXPECT_FALSE(touch->pGrafiShow->isHidden()) << "the graphic is back";
  // The touch flags are globals, so they are reset before the window is released.
  TouchUiActive = false;
  FormScalingOn = 0;
  touch.reset();
}

TEST_F(StatusQueryOnTheLink, OlderControllersAndLoggingOffShowNotAvailable) {
  SetBDZ(902, 4242);
  store::WriteDword(CoreCounterKey(), "WVELKORBSZ4", 7200);
  ParamTable[P::LOG].value = 0;
  const struct {
    int32_t version;
    const char *machine, *spindle, *underruns;
  } cases[] = {{11999, "n/a", "4242", "n/a"}, {12001, nullptr, "2:00:00", "n/a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    ControllerVersion = c.version;
    labels.clear();
    RunStatusCommand();
    if (c.machine) EXPECT_EQ(labels["Label1"], c.machine);
    EXPECT_EQ(labels["Label12"], c.spindle);
    EXPECT_EQ(labels["Label13"], c.underruns);
    EXPECT_EQ(labels["Label20"], "n/a");
    EXPECT_EQ(labels["Label22"], "n/a");
  }
}

// The double click is sent from inside the dialog. The protocol must then show the restart and the
// DLL reset, and the controller must be online again.
TEST_F(StatusQueryOnTheLink, TheControllerNumberRestartsTheLinkAfterTheDialog) {
  onDialog = [](TSteuerung& d) {
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), d.Label8->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.Label8, &click);
  };
  RunStatusCommand();
  EXPECT_TRUE(protocol.Has("Commands : Restart"));
  EXPECT_TRUE(protocol.Has("DLL Reset"));
  EXPECT_EQ(ControllerOffline, 0);
}

}  // namespace
