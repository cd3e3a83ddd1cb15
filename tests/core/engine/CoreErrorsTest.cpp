/*
 * Runs CoreError through the CoreEngineTest fixture and checks the host reply, the outputs it
 * switches off, the core log text and the block it queues. Each table row sets SIGEA with #C40 and
 * switches outputs 0 to 14 and 242 to 249 on. It then compares their states after the error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/engine/CoreErrors.h"
#include "core/engine/CoreLog.h"
#include "core/engine/SignalMap.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {
// One error run: the SIGEA value, whether output 248 starts on, and the expected reply and output
// states.
struct ErrorCase {
  const char* name;
  int number;
  int sigea;
  bool output248On;
  const char* reply;
  bool generalOutputsOff;  // outputs 0..14
  int outputByte;          // outputs 242..249 afterwards, bit 0 = 242
};

// For example, DriveAlarmWithSigea2Keeps248 expects 0x40, which is bit 6, so output 248 is the
// only one of 242 to 249 that stays on.
const ErrorCase kCases[] = {
    {"LimitWithSigea1", 33, 1, false, "*033\r", true, 0x00},
    {"DriveAlarmWithSigea2Keeps248", 14, 2, true, "*014\r", true, 0x40},
    {"DriveAlarmWithSigea1", 14, 1, true, "*014\r", true, 0x00},
    {"StopInputSwitchesNothing", 40, 1, true, "*040\r", false, 0xFF},
    {"LimitWithSigea0SwitchesNothing", 33, 0, true, "*033\r", false, 0xFF},
    {"NumberWithoutText", 18, 1, true, "*018\r", false, 0xFF},
    {"ThreeDigits", 4, 0, true, "*004\r", false, 0xFF},
    {"UsbTimeout", 413, 2, true, "*413\r", false, 0xFF},
};

class CoreErrorReply : public CoreEngineTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CoreErrorReply, SwitchesOutputsBySigeaAndAnswersItsNumber) {
  const ErrorCase& c = GetParam();
  Open();
  ASSERT_EQ(Send("#C40," + std::to_string(c.sigea) + "\r"), "\r");
  for (int n = 0; n <= 14; ++n) OutputOn(n);
  for (int n = 242; n <= 249; ++n) OutputOn(n);
  if (!c.output248On) OutputOff(248);
  CoreError(c.number);
  EXPECT_EQ(Replies(), c.reply);
  for (int n = 0; n <= 14; ++n) EXPECT_EQ(OutputState(n), c.generalOutputsOff ? 0 : 1) << n;
  int byte = 0;
  for (int b = 0; b < 8; ++b) byte |= OutputState(242 + b) << b;
  // Output 248 is bit 6; when it started off, bit 6 is cleared from the expected byte.
  EXPECT_EQ(byte, c.outputByte & (c.output248On ? 0xFF : ~0x40));
}

INSTANTIATE_TEST_SUITE_P(Core, CoreErrorReply, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreEngineTest, ErrorTextsReachTheCoreLogOnly) {
  Open();
  SetCoreLogOn(true);
  CoreError(18);
  CoreError(62);
  EXPECT_EQ(Replies(), "*018\r*062\r");
  EXPECT_NE(CoreLogText().find("---  \r\n---    *018\r \r\n--- Endschalter angefahren \r\n"), std::string::npos);
  EXPECT_STREQ(CoreErrorText(400), "USB hardware not found");
  // A number with no text gives an empty string, not null.
  EXPECT_STREQ(CoreErrorText(7), "");
}

TEST_F(CoreEngineTest, AnErrorStopWithExtraOutputsQueuesSpindleZero) {
  Open();
  ASSERT_EQ(Send("#C40,1\r#C30,1\r"), "\r\r");
  // Clearing the blocks leaves only what error 36 queues.
  link.blocks.clear();
  CoreError(36);
  EXPECT_NE(std::find(link.blocks.begin(), link.blocks.end(), std::make_pair(1, 0)), link.blocks.end());
}
}  // namespace
