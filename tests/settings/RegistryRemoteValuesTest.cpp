/*
 * Tests PollRegistryRemoteValues, which reads several remote inputs from the settings store in one
 * pass: a parameter assignment in NewParam, a key code, a position move request, a free jog step
 * and a raw controller line in MasterCommand. Each input that is taken is reset in the store
 * ("nul" for texts, 0 or a negative marker for numbers), so the writer can see it was handled.
 * Before each test the fixture restores the registry defaults, the parameter table, the idle
 * state, the event queue and the reload flags. A ProtocolCapture records the protocol lines and an
 * OpenCoreChannel captures what goes to the controller.
 */
#include "settings/RegistryRemoteValues.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "app/ProgramStateStack.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/EventCodeQueue.h"
#include "manual/ManualMove.h"
#include "operations/PosMove.h"
#include "platform/SettingsStore.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"
#include "tests/support/StateStackReset.h"
#include "ui/manual/ManuellPanel.h"

namespace {

std::string RegText(RegValueId id) {
  // "(missing)" stays when the read fails, so a missing value is never mistaken for "nul".
  std::string text = "(missing)";
  RegReadValue(id, nullptr, nullptr, &text);
  return text;
}
void SetRegText(RegValueId id, const std::string& text) { RegWriteValue(id, 0, 0, text.c_str()); }

class RemoteValues : public testing::Test {
 protected:
  void SetUp() override {
    store::CreateKey(RegProgramKey);
    CreateRegistryDefaults();
    ResetParamTable();
    qvtest::BackToIdle();
    ClearEventCodes();
    std::fill(std::begin(ParamReloadFlags), std::end(ParamReloadFlags), 0);
  }
  void TearDown() override { qvtest::BackToIdle(); }

  // The query lines sent through the command channel since the last call.
  std::vector<std::string> SentLines() {
    // Query bytes are split into lines at each CR; leftover host bytes are added to the unfinished
    // last line, so nothing sent is lost.
    std::vector<std::string> lines;
    std::string line;
    while (QueryBytesWaiting()) {
      line += static_cast<char>(ReadQueryByte());
      if (line.back() == '\r') lines.push_back(line), line.clear();
    }
    while (HostBytesWaiting()) line += static_cast<char>(ReadHostByte());
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  ProtocolCapture protocol;
  OpenCoreChannel channel;
};

TEST_F(RemoteValues, EachRequestIsTakenOnlyInTheStatesThatServeIt) {
  struct Case {
    int32_t state;
    bool param, key, move, step;  // NewParam, KeyCode, PosMoveStart, ManEndless taken
  } const cases[] = {
      {ZsIdle, true, true, true, false},
      {ZsJobLoaded, true, true, true, false},
      {ZsManual, false, true, false, true},
      {ZsJobRun, false, false, false, false},
  };
  // Idle and JobLoaded take the parameter, the key and the move but not the step; Manual takes
  // only the key and the step; JobRun takes none of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    qvtest::BackToIdle();
    if (c.state != ZsIdle) ZustandOp(PUSH, c.state);
    ClearEventCodes();
    SetRegText(RegValueId::NewParam, "TOP=600");
    SetRegText(RegValueId::MasterCommand, "X");
    SetRegInt(RegValueId::KeyCode, 115);
    SetRegInt(RegValueId::ManEndless, 2500);
    SetRegInt(RegValueId::PosMoveStart, 1);
    // TOP starts at 5, so taking "TOP=600" shows up as 600.
    ParamTable[P::TOP].value = 5;
    // Drains anything already queued, so the check below sees only this poll's output.
    SentLines();

    PollRegistryRemoteValues();

    EXPECT_EQ(RegText(RegValueId::NewParam), c.param ? "nul" : "TOP=600");
    EXPECT_EQ(ParamTable[P::TOP].value, c.param ? 600 : 5);
    EXPECT_EQ(RegInt(RegValueId::KeyCode), c.key ? 0 : 115);
    EXPECT_EQ(PopEventCode(), c.key ? 115 : 0);
    // A move request that was taken reads as its negated kind, here -1, while the move runs.
    EXPECT_EQ(RegInt(RegValueId::PosMoveStart), c.move ? -1 : 1);
    EXPECT_EQ(CurrentZustand == ZsPosMove, c.move);
    EXPECT_EQ(RegInt(RegValueId::ManEndless), c.step ? -1 : 2500);
    // The controller line goes out in every state.
    EXPECT_EQ(RegText(RegValueId::MasterCommand), "nul");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"@X\r"});
  }
}

TEST_F(RemoteValues, NewParamFormsAndTheirErrors) {
  struct Case {
    const char* text;
    int32_t stored;    // TOP afterwards (it starts at 5)
    bool error7;       // the error box named the key
    const char* line;  // a protocol line that must be there, or null
  } const cases[] = {
      {"top=600", 600, false, nullptr},
      {"TOP 600", 600, false, nullptr},
      {"TOP\t600\n", 600, false, nullptr},
      {"TOP = +600", 600, false, nullptr},
      {"TOP=", 5, true, nullptr},
      {"TOP", 5, true, nullptr},
      {"TOP=6x0", 5, true, nullptr},
      {"TOP=6-0", 5, true, nullptr},
      {"TOP=-", 5, true, nullptr},
      {"TOP=99999999999", 5, true, nullptr},
      {"NOSUCHKEY=3", 5, false, "Registry-Param not found"},
      {"TOPX=3", 5, false, "Registry-Param not found"},
  };
  // Key names match in any case; "=", spaces or a tab may separate key and value, and a leading
  // "+" is allowed. An empty, non-numeric, bare "-" or beyond-32-bit value shows error 7, while an
  // unknown key, including TOP with extra letters, is only logged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ParamTable[P::TOP].value = 5;
    int boxes = 0;
    int32_t shownError = 0;
    // Counts the boxes, reads ErrorNo while a box is open, and closes each box with OK so the poll
    // returns.
    ModalAnswers answers([&](QDialog* d) {
      ++boxes;
      shownError = RegInt(RegValueId::ErrorNo);
      static_cast<TFahrMeldung*>(d)->ImageOKClick();
      return d->result();
    });
    SetRegText(RegValueId::NewParam, c.text);
    PollRegistryRemoteValues();
    // NewParam is reset to "nul" in every case, whether the value was accepted or refused.
    EXPECT_EQ(RegText(RegValueId::NewParam), "nul");
    EXPECT_EQ(ParamTable[P::TOP].value, c.stored);
    EXPECT_EQ(boxes, c.error7 ? 1 : 0);
    EXPECT_EQ(shownError, c.error7 ? 7 : 0);
    if (c.line) EXPECT_TRUE(protocol.Has(c.line));
  }
}

TEST_F(RemoteValues, NewParamSetsEveryChangeMarkAndLogsWithZeroAsTheOldValue) {
  ParamTable[P::TOP].value = 5;
  SetRegText(RegValueId::NewParam, "top=600");
  PollRegistryRemoteValues();
  EXPECT_EQ(ParamTable[P::TOP].value, 600);
  // Every reload flag from index 1 upward is set; index 0 is not checked.
  for (int i = 1; i < kParamReloadFlags; ++i) EXPECT_EQ(ParamReloadFlags[i], 1) << i;
  bool logged = false;
  for (const std::string& l : protocol.Texts())
    if (l.rfind("Param  62 ", 0) == 0 && l.find("600 (0)") != std::string::npos) logged = true;
  EXPECT_TRUE(logged);
}

TEST_F(RemoteValues, AValueOutsideTheEntrysRangeIsRefusedWithError7) {
  const int32_t top = ParamTable[P::TOP].maxValue;
  ParamTable[P::TOP].value = 5;
  ErrorBoxesClosed boxes;
  // One past maxValue is formed in 64 bits, so it cannot wrap when maxValue is the largest int32.
  SetRegText(RegValueId::NewParam, "TOP=" + std::to_string(static_cast<int64_t>(top) + 1));
  PollRegistryRemoteValues();
  EXPECT_EQ(ParamTable[P::TOP].value, 5);
  EXPECT_EQ(boxes.count, 1);
  SetRegText(RegValueId::NewParam, "TOP=" + std::to_string(ParamTable[P::TOP].minValue - 1));
  PollRegistryRemoteValues();
  EXPECT_EQ(ParamTable[P::TOP].value, 5);
  EXPECT_EQ(boxes.count, 2);
}

TEST_F(RemoteValues, CodesAndUserLevelSwitchesAreNotSetAndTheirValuesNeverLogged) {
  // These keys are refused in upper or lower case; the parameter keeps its value and NewParam is
  // still reset.
  for (const char* key : {"PW1", "pw2", "MP", "PWAK", "PWDA", "MATINST"}) {
    SCOPED_TRACE(key);
    const int n = FindParam(key);
    const int32_t before = ParamTable[n].value;
    SetRegText(RegValueId::NewParam, std::string(key) + "=1");
    PollRegistryRemoteValues();
    EXPECT_EQ(ParamTable[n].value, before);
    EXPECT_EQ(RegText(RegValueId::NewParam), "nul");
  }
  // The refusal line masks the value with "****", and no protocol line may contain these digits.
  SetRegText(RegValueId::NewParam, "PW1=48151623");
  PollRegistryRemoteValues();
  const auto lines = protocol.Texts();
  EXPECT_TRUE(protocol.Has("Registry-Param refused : PW1 ****"));
  for (const std::string& l : lines) EXPECT_EQ(l.find("48151623"), std::string::npos) << l;
}

TEST_F(RemoteValues, PositionMoveRequestReadsMinusNWhileItRunsThenZero) {
  SetRegInt(RegValueId::PosMoveX, 1000);
  SetRegInt(RegValueId::PosMoveY, -2000);
  SetRegInt(RegValueId::PosMoveZ, 3000);
  SetRegInt(RegValueId::PosMoveU, 4000);
  // Kind 2 takes PosMoveX..U as its target and starts a move of PosMoveKind 71; the request reads
  // -2 on every poll while it runs and 0 once the state is popped.
  SetRegInt(RegValueId::PosMoveStart, 2);
  PollRegistryRemoteValues();
  EXPECT_EQ(CurrentZustand, ZsPosMove);
  EXPECT_EQ(PosMoveKind, 71);
  EXPECT_EQ(PosMoveTarget[0], 1000);
  EXPECT_EQ(PosMoveTarget[1], -2000);
  EXPECT_EQ(PosMoveTarget[2], 3000);
  EXPECT_EQ(PosMoveTarget[3], 4000);
  EXPECT_EQ(RegInt(RegValueId::PosMoveStart), -2);
  PollRegistryRemoteValues();
  EXPECT_EQ(RegInt(RegValueId::PosMoveStart), -2) << "the move is still running";
  ZustandOp(POP, 0);
  PollRegistryRemoteValues();
  EXPECT_EQ(RegInt(RegValueId::PosMoveStart), 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

TEST_F(RemoteValues, APositionMoveKindThatDoesNotExistIsResetWithoutAMove) {
  // Kinds 4 and 99 are refused: the request reads 0 at once and no move starts.
  for (int32_t n : {4, 99}) {
    SetRegInt(RegValueId::PosMoveStart, n);
    PollRegistryRemoteValues();
    EXPECT_EQ(RegInt(RegValueId::PosMoveStart), 0);
    EXPECT_EQ(CurrentZustand, ZsIdle);
  }
  // Only the line for 4 is asserted.
  EXPECT_TRUE(protocol.Has("Registry PosMoveStart 4 refused"));
}

TEST_F(RemoteValues, FreeStepInManualModeIsShownInMillimetres) {
  // The panel must exist for the step to be shown in its raster box.
  TManuellPanel panel;
  ZustandOp(PUSH, ZsManual);
  // 2500 is shown as "2.5" and 12000 as "12", the value divided by 1000 without trailing zeros;
  // the step goes to the free jog slot and the request reads -1.
  SetRegInt(RegValueId::ManEndless, 2500);
  PollRegistryRemoteValues();
  EXPECT_EQ(RegInt(RegValueId::ManEndless), -1);
  EXPECT_EQ(panel.RasterBox->currentText(), "2.5");
  EXPECT_EQ(GetJogRaster(), kFreeJogSlot);
  EXPECT_EQ(JogRaster[kFreeJogSlot].step, 2500);
  EXPECT_TRUE(protocol.Has("Registry Gez.Fahrenweg : 2500"));
  SetRegInt(RegValueId::ManEndless, 12000);
  PollRegistryRemoteValues();
  EXPECT_EQ(panel.RasterBox->currentText(), "12");
}

TEST_F(RemoteValues, MasterCommandLinesAndRefusals) {
  // 96 characters is the longest line that is sent; one more is refused.
  const std::string longest(96, 'Q');
  struct Case {
    std::string text;
    std::string sent;  // empty: nothing sent
    std::string line;  // the protocol line it leaves
  } const cases[] = {
      {"X", "@X\r", "Registry Masterkommando : @X"},
      {"@X\r", "@X\r", "Registry Masterkommando : @X"},
      {"@Y", "@Y\r", "Registry Masterkommando : @Y"},
      {"X\n", "@X\r", "Registry Masterkommando : @X"},
      {"B\rV1,X1000", "@B\r", "Registry Masterkommando : text after the line end dropped : ?V1,X1000"},
      {"X\tY", "", "Registry Masterkommando refused, control character : @X?Y"},
      {longest, "@" + longest + "\r", "Registry Masterkommando : @" + longest},
      {longest + "Q", "", "Registry Masterkommando refused, too long : @" + longest + "..."},
  };
  // A missing "@" is added and the line ends with CR. A trailing LF is accepted, text after a CR
  // is dropped and logged, a tab refuses the whole line, and control characters appear as "?" in
  // the log.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SentLines();
    SetRegText(RegValueId::MasterCommand, c.text);
    PollRegistryRemoteValues();
    EXPECT_EQ(RegText(RegValueId::MasterCommand), "nul");
    const auto sent = SentLines();
    EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    EXPECT_TRUE(protocol.Has(c.line));
  }
}

TEST_F(RemoteValues, KeyCodeIsPushedBackWithTheAltStateLogged) {
  SetRegInt(RegValueId::KeyCode, 37);
  PollRegistryRemoteValues();
  // The code comes back out of the event queue unchanged, and the log line carries the Alt state,
  // here 0.
  EXPECT_EQ(PopEventCode(), 37);
  EXPECT_TRUE(protocol.Has("Registry Keycode : 37 (Alt : 0"));
}

}  // namespace
