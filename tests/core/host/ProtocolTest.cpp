/*
 * Checks the protocol file writer. ProtocolLine does nothing until SetProtocolBuffer turns
 * protocolling on. After that, each line carries a counter and the tick, and a buffer level above
 * one holds lines back until that many are gathered or FlushProtocol runs. When the file cannot be
 * opened, a limited backlog of shortened lines is kept. Password values are masked, and
 * generations of the file are rotated. The tests share the protocol globals and point
 * ProtocolFileName at a scratch file.
 */
#include "core/host/Protocol.h"

#include <gtest/gtest.h>

#include "app/ProgramGlobals.h"
#include "core/host/ProtocolGenerations.h"
#include "platform/TextFile.h"
#include "platform/ProgramPaths.h"
#include "tests/support/TestEnv.h"

namespace {
std::string File() { return qvtest::ScratchDir() + "QUORVEX.PRO"; }
size_t LineCount() { return SplitLines(qvtest::ReadFile(File())).size(); }
}  // namespace

TEST(Protocol, OffChangesNothing) {
  ProtocolLine("x");
  // Without a preceding SetProtocolBuffer, the call does not even advance the line counter.
  EXPECT_EQ(ProtocolLineCounter, 0);
}

TEST(Protocol, LineFormatAndTrailingCarriageReturn) {
  ProtocolFileName = File();
  // The buffer setting writes its own line first, with counter and tick both 0, before the counter
  // is set to 7.
  SetProtocolBuffer(1);
  ProtocolLineCounter = 7;
  Tick = 5000;
  ProtocolLine("Connection online");
  ProtocolLine("@X\r");
  Tick = -3;
  ProtocolLine("neg");
  const auto lines = SplitLines(qvtest::ReadFile(File()));
  ASSERT_EQ(lines.size(), 4u);
  // The layout is the counter right-aligned in five places, " : ", the tick right-aligned in
  // eight, then " :   " and the text; 7 and 5000 become "    7" and "     5000".
  EXPECT_EQ(lines[0], "    0 :        0 :   Protocol Buffer : 1");
  EXPECT_EQ(lines[1], "    7 :     5000 :   Connection online");
  // A trailing carriage return is stripped before writing; the whole file holds none.
  EXPECT_EQ(lines[2], "    8 :     5000 :   @X");
  // A negative tick keeps its sign inside the same eight places.
  EXPECT_EQ(lines[3], "    9 :       -3 :   neg");
  EXPECT_EQ(qvtest::ReadFile(File()).find('\r'), std::string::npos);
}

TEST(Protocol, LevelTenWritesEveryTenthLineAndFlushAddsItsOwn) {
  ProtocolFileName = File();
  SetProtocolBuffer(10);  // its own line is the first of ten
  for (int i = 0; i < 8; ++i) ProtocolLine("line");
  // The buffer line plus eight lines make nine, one short of ten, so nothing has been written yet.
  EXPECT_FALSE(FileExists(File()) && LineCount() > 0);
  ProtocolLine("tenth");
  // The tenth line writes all ten at once.
  EXPECT_EQ(LineCount(), 10u);
  for (int i = 0; i < 3; ++i) ProtocolLine("more");
  EXPECT_EQ(LineCount(), 10u);
  FlushProtocol();
  const auto lines = SplitLines(qvtest::ReadFile(File()));
  // Ten written lines, three waiting lines, and the flush's own "Clear Protocol Buffer" line make
  // fourteen.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_NE(lines.back().find("Clear Protocol Buffer"), std::string::npos);
}

TEST(Protocol, FlushWritesTheErrorCountAtOnce) {
  ProtocolFileName = File();
  SetProtocolBuffer(10);
  ProtocolLine("a");
  ControllerErrorLines = 3;
  FlushProtocol();
  const auto lines = SplitLines(qvtest::ReadFile(File()));
  // The file has four lines: the buffer line and "a", then what the flush adds, with the error
  // count last.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find("Protocol * Zeilen : 3"), std::string::npos);
}

TEST(Protocol, LevelTwoSetsTheDetailFlag) {
  ProtocolFileName = File();
  SetProtocolBuffer(2);
  EXPECT_TRUE(ProtocolDetail);
  // The header reports a buffer of 1: level 2 writes lines at once, as level 1 does, and also sets
  // the detail flag.
  EXPECT_NE(qvtest::ReadFile(File()).find("Protocol Buffer : 1"), std::string::npos);
}

TEST(Protocol, UnopenableFileKeepsAtMostFiftyLinesAndCutsLongTexts) {
  // The folder does not exist, so the file cannot be opened while the lines below arrive.
  ProtocolFileName = qvtest::ScratchDir() + "no/such/folder.PRO";
  SetProtocolBuffer(1);
  for (int i = 0; i < 200; ++i) ProtocolLine(std::string(2000, 'x'));
  ProtocolFileName = File();
  // Once the file opens, the kept backlog goes out ahead of the new line: 50 lines in all, out of
  // the 200 sent plus this one.
  ProtocolLine("last");
  const auto lines = SplitLines(qvtest::ReadFile(File()));
  ASSERT_EQ(lines.size(), 50u);
  // Each kept line is cut to 498 characters, its prefix included, rather than the 2000 characters
  // it was sent with.
  EXPECT_EQ(lines[0].size(), 498u);
  EXPECT_NE(lines.back().find("last"), std::string::npos);
}

TEST(Protocol, SecretValuesNeverReachTheFile) {
  ProtocolFileName = File();
  SetProtocolBuffer(1);
  ProtocolLine("Param line PW1=6091");
  ProtocolLine("pw2 = 5807 rest");
  ProtocolLine("MP=1");
  // AMP is left alone, so MP counts only when it does not sit at the end of a longer word; PW
  // matches in either case and with spaces around the equals sign.
  ProtocolLine("AMP=5 KEEP");
  const std::string text = qvtest::ReadFile(File());
  EXPECT_EQ(text.find("6091"), std::string::npos);
  EXPECT_EQ(text.find("5807"), std::string::npos);
  EXPECT_NE(text.find("PW1=****"), std::string::npos);
  EXPECT_NE(text.find("pw2 = **** rest"), std::string::npos);
  EXPECT_NE(text.find("MP=****"), std::string::npos);
  EXPECT_NE(text.find("AMP=5 KEEP"), std::string::npos);
}

TEST(Protocol, TheParameterStoreCarriesThePasswordsMasked) {
  ProtocolFileName = File();
  SetProtocolBuffer(1);
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"> #V1061,5807\r", "> #V1061,****"}, {"< &V1062,6091\r", "< &V1062,****"},
      {"> #V1063,1\r", "> #V1063,****"},    {"> #V1060,1234\r", "> #V1060,1234"},
      {"> #V10610,77\r", "> #V10610,77"},
  };
  for (const Case& c : cases) ProtocolLine(c.line);
  const std::string text = qvtest::ReadFile(File());
  for (const Case& c : cases) EXPECT_NE(text.find(c.shown), std::string::npos) << c.shown;
  EXPECT_EQ(text.find("5807"), std::string::npos);
  EXPECT_EQ(text.find("6091"), std::string::npos);
}

TEST(Protocol, GenerationsMoveOn) {
  const std::string pro = File();
  qvtest::WriteFile(pro, "current");
  for (int n = 1; n <= 9; ++n) qvtest::WriteFile(pro + std::to_string(n), "gen" + std::to_string(n));
  // Each numbered generation moves up by one and the current file becomes generation 1, so gen9's
  // old content is replaced by gen8's.
  RotateProtocolGenerations(pro);
  EXPECT_FALSE(FileExists(pro));
  EXPECT_EQ(qvtest::ReadFile(pro + "1"), "current");
  EXPECT_EQ(qvtest::ReadFile(pro + "2"), "gen1");
  EXPECT_EQ(qvtest::ReadFile(pro + "9"), "gen8");
}
