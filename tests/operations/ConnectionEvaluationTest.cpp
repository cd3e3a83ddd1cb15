/*
 * Tests how the connection check turns controller replies into marks, parameters and follow-up
 * steps. The ConnectionEvaluation fixture answers each unlisted line with a bare return, and Check
 * layers a test's replies over the answers map before running the check for 1200 beats. The cases
 * cover option marks, version and ramp cap with the firmware prompt, read values, own-core
 * overrides and the signal map, the override reset, the DFL query file, the machine-type file, the
 * reply parsers on their own, and the firmware update offer with its wait.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "operations/CommandList.h"
#include "operations/ConnectionFacts.h"
#include "operations/ConnectionReplies.h"
#include "operations/SignalAssigned.h"
#include "run/JobOverrides.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedController.h"
#include "tests/support/StateStackReset.h"
#include "app/MotionMessageBox.h"
#include "app/QuestionBox.h"

namespace {

using Answers = std::map<std::string, std::string>;

class ConnectionEvaluation : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    ExePath = ExeDir + "QUORVEX";
    otherwise = "\r";
    ParamTable[P::LKMESS].value = 1;
  }
  // The check with these answers on top of the acknowledgements, until its start-up chain.
  void Check(const Answers& extra) {
    // Later entries replace earlier ones for the same line, and the map keeps them across calls,
    // so looped cases reset answers first.
    for (const auto& [line, reply] : extra) answers[line] = reply;
    ControllerOffline = 1;
    StartConnectionCheck();
    Run(1200);
  }
};

const Answers kOptionsOn = {
    {"@V1\r", "@V1.80/64U\r"},       {"&I221\r", "&I221,002h,6,0\r"}, {"&C35\r", "&C35,7\r"},
    {"&C491\r", "&C491,1\r"},        {"&C490\r", "&C490,1\r"},        {"&C489\r", "&C489,1\r"},
    {"&I238\r", "&I238,001h,3,0\r"}, {"&I235\r", "&I235,001h,6,0\r"}, {"&C495\r", "&C495,2\r"},
    {"&C487\r", "&C487,1\r"},        {"&C47\r", "&C47,1\r"},          {"&C496\r", "&C496,1\r"},
    {"&C497\r", "&C497,1\r"},        {"&I222\r", "&I222,002h,1,0\r"}, {"@I222\r", "@I222,1\r"},
};

TEST_F(ConnectionEvaluation, TheOptionMarksFollowTheControllersAnswers) {
  struct Case {
    const char* name;
    Answers answers;
    int probe, probeOption, toolMeasuring, fourth, homeSwitch, homing, doubleHead, messages, rotary, tangential,
        changer, guard;
  };
  // Only &C35 changes, from 7 to 6; in the expectations the probe, probe-option and tool-measuring
  // marks drop to 0 and everything else stays on.
  Answers evenProbeDigit = kOptionsOn;
  evenProbeDigit["&C35\r"] = "&C35,6\r";
  // Two error replies and one zero assignment; these clear the probe marks, tool measuring, the
  // fourth-axis home switch and homing, and leave the rest on.
  Answers refused = kOptionsOn;
  refused["&I221\r"] = "*021\r";
  refused["&I238\r"] = "&I238,000h,0,0\r";
  refused["&I235\r"] = "*055\r";
  const Case cases[] = {
      {"everything on", kOptionsOn, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {"probe digit even", evenProbeDigit, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {"refused and unwired signals", refused, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1},
      {"nothing on", {{"&C495\r", "&C495,0\r"}, {"&C489\r", "&C489,0\r"}, {"&C496\r", "&C496,1\r"}},
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers = {{"@M\r", "@M0\r"}};
    // Set before each case, so a 0 in the expectation shows that the check itself cleared it; in
    // the nothing-on case the bare returns leave every mark at 0.
    ToolChangerOn = 1;
    Check(c.answers);
    ASSERT_NE(CurrentZustand, ZsCommand) << "the check ran to its start-up chain";
    EXPECT_EQ(ProbeInputAvailable, c.probe);
    EXPECT_EQ(ProbeOptionOn, c.probeOption);
    EXPECT_EQ(ToolMeasuringOn, c.toolMeasuring);
    EXPECT_EQ(FourthAxisOn, c.fourth);
    EXPECT_EQ(FourthAxisHomeSwitch, c.homeSwitch);
    EXPECT_EQ(HomingAvailable, c.homing);
    EXPECT_EQ(DoubleHeadOn, c.doubleHead);
    EXPECT_EQ(InputMessagesOn, c.messages);
    EXPECT_EQ(RotaryAxisOn, c.rotary);
    EXPECT_EQ(TangentialOn, c.tangential);
    EXPECT_EQ(ToolChangerOn, c.changer);
    EXPECT_EQ(GuardOpen, c.guard);
    qvtest::BackToIdle();
  }
}

TEST_F(ConnectionEvaluation, VersionRepliesSetTheKindAndTheRampCap) {
  struct Case {
    const char* reply;
    int32_t version, variant, inputMoves, ramp;
  };
  // Only 1.60.16 keeps the ramp of 900; 1.60.15, a reply without a third part (version 0) and
  // 1.80/64N all end at 700.
  const Case cases[] = {
      {"@V1.60.16\r", 16016, 0, 0, 900},
      {"@V1.60.15\r", 16015, 0, 0, 700},
      {"@V1.60\r", 0, 0, 0, 700},
      {"@V1.80/64N\r", 18064, 5, 1, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    answers = {{"@M\r", "@M0\r"}};
    ParamTable[P::RMPX].value = 900;
    ParamTable[P::RMPX].maxValue = 100000;
    FirmwareUpdateDue = 0;
    Check({{"@V1\r", c.reply}});
    EXPECT_EQ(ControllerVersion, c.version);
    EXPECT_EQ(ControllerVariant, c.variant);
    EXPECT_EQ(ControllerInputMoves, c.inputMoves);
    EXPECT_EQ(ParamTable[P::RMPX].value, c.ramp);
    // The firmware prompt comes only for a known version below 16204; version 0 gets the news
    // notice like a current one.
    EXPECT_EQ(CurrentZustand, c.version > 0 && c.version < 16204 ? ZsFirmwarePrompt : ZsNewsNotice);
    EXPECT_EQ(FirmwareUpdateDue, c.version > 0 && c.version < 16204);
    qvtest::BackToIdle();
  }
}

TEST_F(ConnectionEvaluation, ReadValuesAreStoredAsSentAndScaled) {
  Check({{"@V1\r", "@V1.80/64U\r"},
         {"&ZX\r", "&ZX,800\r"},
         {"&M\r", "&M12000\r"},
         {"&C23\r", "&C23,-55\r"},
         {"&C50\r", "&C50,-888\r"},
         {"&C45\r", "&C45,1\r"},
         {"&MY\r", "&MY,7000\r"},
         {"@V4\r", "@V666612345\r"},
         {"@V9\r", "@V4018040001\r"}});
  // &C23,-55 ends as TAKTLAENGE 5 and &C50,-888 as LPT1PORT 888, so some values are stored after
  // conversion rather than as read.
  EXPECT_EQ(ParamTable[P::AZX].value, 800);
  EXPECT_EQ(ParamTable[P::AZX].sentValue, 800);
  EXPECT_EQ(ParamTable[P::GMAX].value, 12000);
  EXPECT_EQ(ParamTable[P::TAKTLAENGE].value, 5);
  EXPECT_EQ(ParamTable[P::LPT1PORT].value, 888);
  EXPECT_EQ(ParamTable[P::TAKTINV].value, 1);
  EXPECT_EQ(ParamTable[P::GMY].value, 7000);
  // The identity 666612345 gives hardware number 12345 (the id modulo 666600000) and serial
  // 6612345.
  EXPECT_EQ(ControllerIdNumber, 666612345);
  EXPECT_EQ(ControllerHardwareNumber, 12345);
  EXPECT_EQ(ControllerSerialNumber, 6612345);
  // 4018040001 is above the int32 maximum of 2147483647, hence the unsigned literal.
  EXPECT_EQ(ControllerFirmwareVersion, 4018040001u);
  EXPECT_TRUE(protocol.Has("FWVersion : 4018040001"));
}

TEST_F(ConnectionEvaluation, OwnCoreControllersReportTheirOverridesAndRunTheSignalMap) {
  struct Case {
    const char* spindle;
    const char* feed;
    int32_t spindleOverride, feedOverride;
  };
  // @C0 and @O0 read as 100, 63 reads as 65, and 70 and 5 are kept as they are.
  for (const Case& c : {Case{"@C0\r", "@O63\r", 100, 65}, Case{"@C63\r", "@O0\r", 65, 100},
                        Case{"@C70\r", "@O5\r", 70, 5}}) {
    SCOPED_TRACE(c.spindle);
    answers = {{"@M\r", "@M0\r"}};
    sent.clear();
    ParamTable[P::OVRRESET].value = 0;
    ParamTable[P::NOGRAFIKECHTZ].value = 0;
    Check({{"@V1\r", "@V1.60.81\r"}, {"@C\r", c.spindle}, {"@O\r", c.feed}});
    EXPECT_EQ(SpindleOverride, c.spindleOverride);
    EXPECT_EQ(FeedOverride, c.feedOverride);
    // No assignment table yet: the signal map run sends only its set-up lines.
    EXPECT_EQ(SentAfter("&I171\r"), (std::vector<std::string>{"@C\r", "@M0\r", "#C40,2\r", "#C35,7\r", "#W\r",
                                                               "#C52,53\r", "#C65,1\r", "#W\r", "@M0\r"}));
    qvtest::BackToIdle();
  }
}

TEST_F(ConnectionEvaluation, TheOverrideResetSendsBothResets) {
  ParamTable[P::OVRRESET].value = 1;
  // @C80 is read, yet the reset sets both overrides to 100 and sends @C0 and @O0 straight after
  // the @C query.
  Check({{"@V1\r", "@V1.50.00\r"}, {"@C\r", "@C80\r"}});
  EXPECT_EQ(SpindleOverride, 100);
  EXPECT_EQ(FeedOverride, 100);
  const std::vector<std::string> after = SentAfter("@C\r");
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "@C0\r");
  EXPECT_EQ(after[1], "@O0\r");
}

TEST_F(ConnectionEvaluation, TheDflFileFillsTheQueryListUpTo147Entries) {
  {
    std::ofstream dfl(MakeExeFileName(ExePath, "DFL"), std::ios::binary);
    // A CRLF line, then a 50-character line that is refused, then &C901 to &C930 and an
    // unterminated &C999.
    dfl << "&C900\r\n" << std::string(50, 'A') << "\n";
    for (int i = 0; i < 30; ++i) dfl << "&C" << 901 + i << "\n";
    dfl << "&C999";
  }
  Check({});
  EXPECT_TRUE(protocol.Has("Commands : DFL line too long, refused"));
  const auto first = std::find(sent.begin(), sent.end(), "&C900\r");
  ASSERT_NE(first, sent.end());
  EXPECT_EQ(*(first - 1), "&I171\r");
  // 129 fixed queries and 18 lines of the file.
  EXPECT_EQ(*(first + 17), "&C917\r");
  // 147 minus 129 leaves 18 places. &C900 and &C901 to &C917 take them and the refused line takes
  // none, so &C918 onwards is never sent and @M0 follows &C917.
  EXPECT_EQ(*(first + 18), "@M0\r");
}

TEST_F(ConnectionEvaluation, AMachineTypeFileRunsTheSelectionAndThenTheCheckAgain) {
  std::ofstream(MakeExeFileName(ExePath, "MAT")) << "x\n";
  Check({{"@V1\r", "@V1.80/64U\r"}});
  // With a MAT file the machine-type selection sits on top of the news notice.
  EXPECT_EQ(CurrentZustand, ZsMachineType);
  ZustandOp(POP, 0);
  EXPECT_EQ(CurrentZustand, ZsNewsNotice);
  ZustandOp(POP, 0);
  // The third pop reaches the command state, where the check is queued again.
  ZustandOp(POP, 0);
  EXPECT_EQ(CurrentZustand, ZsCommand);
  sent.clear();
  Run(3);
  EXPECT_EQ(sent, std::vector<std::string>{"@M\r"}) << "the check starts again";
}

TEST_F(ConnectionEvaluation, OfflineTheMachineTypeSelectionIsSkipped) {
  std::ofstream(MakeExeFileName(ExePath, "MAT")) << "x\n";
  answers.clear();
  otherwise.clear();
  StartConnectionCheck();
  Run();
  // 501 ticks pass the 500-tick limit; offline, the news notice is on top and not the machine
  // type.
  Tick += 501;
  Run();
  EXPECT_EQ(ControllerOffline, 1);
  EXPECT_EQ(CurrentZustand, ZsNewsNotice);
}

TEST(ConnectionReplies, ReadsAreBoundedAndNeedTheirEcho) {
  ClearCommandList();
  AppendCommand("&I221\r");
  AppendCommand("&C35\r");
  AppendCommand("@O\r");
  struct Case {
    const char* signal;
    const char* c35;
    const char* o;
    bool assigned;
    char digit;
    bool hasO;
    int32_t oValue;
  };
  // The first case clamps 99999999999 to 2147483647. A 000h assignment, an error reply or the echo
  // &I22 for &I221 counts as unassigned. C35,3 without the & still yields the digit '3', and an
  // empty or non-numeric @O yields no value.
  for (const Case& c : {Case{"&I221,002h,6,0\r", "&C35,7\r", "@O99999999999\r", true, '7', true, 2147483647},
                        Case{"&I221,000h,0,0\r", "&C35,\r", "@O\r", false, 0, false, 0},
                        Case{"*021\r", "*021\r", "@Ox\r", false, 0, false, 0},
                        Case{"&I22,005h,1,0\r", "C35,3\r", "@O-5\r", false, '3', true, -5}}) {
    SCOPED_TRACE(c.signal);
    StoreReply(0, c.signal);
    StoreReply(1, c.c35);
    StoreReply(2, c.o);
    EXPECT_EQ(SignalReplyAssigned("&I221"), c.assigned);
    EXPECT_EQ(CValue(35), c.digit);
    int32_t v = 0;
    EXPECT_EQ(NumberAfterLetter("@O", 'O', v), c.hasO);
    if (c.hasO) EXPECT_EQ(v, c.oValue);
  }
}

// Answers the firmware question with Yes and closes every other box; counts both.
class FirmwareBoxes {
 public:
  int questions = 0, boxes = 0;
  int32_t lastKind = 0;

 private:
  // Declared after the counters, so they are initialised before the handler that updates them is
  // installed.
  ModalAnswers answers_{[this](QDialog* d) {
    if (auto* q = qobject_cast<TFrage*>(d)) {
      ++questions;
      lastKind = q->Kind;
      q->B1FrageClick();
    } else {
      ++boxes;
      d->done(QDialog::Accepted);
    }
    return d->result();
  }};
};

class FirmwareOffer : public ConnectionEvaluation {
 protected:
  // The check up to its firmware offer: the start-up notices are left at once.
  void CheckUpToTheOffer(const char* version, const char* firmware) {
    Check({{"@V1\r", version}, {"@V9\r", firmware}});
    while (CurrentZustand != ZsCommand && ZustandDepth > 0) ZustandOp(POP, 0);
    Run(3);
  }
};

TEST_F(FirmwareOffer, AnOlderInProcessFirmwareIsOfferedOnceAndTheResultEndsTheWait) {
  FirmwareBoxes boxes;
  CheckUpToTheOffer("@V1.80/64U\r", "@V4018040001\r");
  EXPECT_EQ(boxes.questions, 1);
  EXPECT_EQ(boxes.lastKind, 38);
  EXPECT_EQ(FirmwareUpdatePending.load(), 1);
  // Step 201 is where the check waits for the update's result. It still waits 1000 ticks later,
  // and a result of 1 ends it with a success line and one closing box.
  EXPECT_EQ(czustand, 201);
  EXPECT_TRUE(protocol.Has("Firmware-Update durchf\xC3\xBChren"));
  Tick += 1000;
  Run(3);
  EXPECT_EQ(czustand, 201) << "waits for the link's result";
  FirmwareUpdateResult = 1;
  Run(3);
  EXPECT_TRUE(protocol.Has("Firmware-Update erfolgreich"));
  EXPECT_EQ(boxes.boxes, 1) << "the closing message";
  EXPECT_NE(CurrentZustand, ZsCommand);

  // Once per run: a second check does not ask again.
  qvtest::BackToIdle();
  CheckUpToTheOffer("@V1.80/64U\r", "@V4018040001\r");
  // The question count stays at 1, so the offer is made once per run and not once per check.
  EXPECT_EQ(boxes.questions, 1);
}

TEST_F(FirmwareOffer, WithoutAResultTheUpdateCountsAsFailedAfterNinetySeconds) {
  FirmwareBoxes boxes;
  CheckUpToTheOffer("@V1.80/64N\r", "@V4018040001\r");
  ASSERT_EQ(czustand, 201);
  // 90001 ticks pass the limit; with no result, the check sets the result to 2 itself.
  Tick += 90001;
  Run(3);
  EXPECT_TRUE(protocol.Has("Firmware-Update fehlgeschlagen"));
  EXPECT_EQ(FirmwareUpdateResult.load(), 2);
}

TEST_F(FirmwareOffer, TheCarriedOrAnUnknownFirmwareOrAnOwnCoreControllerIsNotOffered) {
  FirmwareBoxes boxes;
  struct Case {
    const char* version;
    const char* firmware;
  };
  // The same firmware as the one carried, an unknown firmware number, and the own-core version
  // 1.62.10 with an older firmware; none of them reaches the wait at 201.
  for (const Case& c : {Case{"@V1.80/64U\r", "@V4018040002\r"}, Case{"@V1.80/64U\r", "@V4000000000\r"},
                        Case{"@V1.62.10\r", "@V4018040001\r"}}) {
    SCOPED_TRACE(std::string(c.version) + c.firmware);
    CheckUpToTheOffer(c.version, c.firmware);
    EXPECT_NE(czustand, 201);
    qvtest::BackToIdle();
  }
  EXPECT_EQ(boxes.questions, 0);
}

}  // namespace
