/*
 * Tests the in-process channel between host text and the core rings. Text from an '@' to the CR
 * goes to the query ring and the rest to the command ring, and queries are answered ahead of a
 * command backlog. 0x03 and 0x02 are each sent once at their ring thresholds, and the 02 is logged
 * on close. A line that overflows the command ring is dropped, replies that overflow the reply
 * ring are dropped whole, and each CR lets the link check its timer.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLog.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/QueryLines.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {
void PutMany(char c, int count) {
  for (int i = 0; i < count; ++i) vk_comm_putc(c);
}

std::string TakeQueryRing() {
  std::string s;
  while (QueryBytesWaiting()) s += static_cast<char>(ReadQueryByte());
  return s;
}

std::string TakeCommandRing() {
  std::string s;
  while (HostBytesWaiting()) s += static_cast<char>(ReadHostByte());
  return s;
}

void AnswerWithLetter(const char* line) {
  // Answers '@', the second character of the line ('?' if there is none) and "ok", so "@X" gives
  // "@Xok".
  const std::string reply = std::string("@") + (line[1] ? line[1] : '?') + "ok\r";
  PutReplyString(reply.c_str());
}

bool AnyProtocolLineHas(const std::string& part) {
  for (const std::string& l : CoreProtocolLines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(CoreEngineTest, AnAtSignSendsTheRestOfItsLineToTheQueryRing) {
  Open();
  // "#G1" stays in the command ring with no CR, and "@X\r" goes to the query ring, 3 bytes each;
  // the next "&G1\r" then joins the command ring after "#G1".
  vk_comm_puts("#G1@X\r");
  EXPECT_EQ(CommandRingCount(), 3);
  EXPECT_EQ(QueryRingCount(), 3);
  vk_comm_puts("&G1\r");
  EXPECT_EQ(TakeQueryRing(), "@X\r");
  EXPECT_EQ(TakeCommandRing(), "#G1&G1\r");
}

TEST_F(CoreEngineTest, AQueryIsAnsweredAheadOfACommandBacklog) {
  SetQueryLineInterpreter(&AnswerWithLetter);
  Open();
  // 15000 lines of 4 bytes fill 60000 bytes of the command ring.
  for (int i = 0; i < 15000; ++i) vk_comm_puts("&G1\r");
  ASSERT_EQ(CommandRingCount(), 60000);
  vk_comm_puts("@X\r");
  EXPECT_EQ(QueryRingCount(), 3);
  // A service cycle answers queries but leaves the mode interpreter out.
  CoreCycle(0);
  EXPECT_EQ(Replies(), "@Xok\r");
  EXPECT_EQ(CommandRingCount(), 60000);
  SetQueryLineInterpreter(nullptr);
}

TEST_F(CoreEngineTest, XoffAndXonAreSentExactlyOnceEach) {
  Open();
  // 64500 bytes raise nothing and the 64501st sends 0x03; 0x02 follows only when the count falls
  // to 49999, one below 50000, and neither byte repeats.
  PutMany('a', 64500);
  EXPECT_EQ(Replies(), "");
  vk_comm_putc('a');
  EXPECT_EQ(Replies(), "\x03");
  PutMany('a', 500);
  EXPECT_EQ(Replies(), "");
  while (CommandRingCount() > 50000) ReadHostByte();
  EXPECT_EQ(Replies(), "");
  ReadHostByte();
  EXPECT_EQ(CommandRingCount(), 49999);
  EXPECT_EQ(Replies(), "\x02");
  TakeCommandRing();
  EXPECT_EQ(Replies(), "");
}

TEST_F(CoreEngineTest, ClosingWithXoffPendingPutsXonFirst) {
  Open();
  SetCoreLogOn(true);
  PutMany('a', 64501);
  ASSERT_EQ(Replies(), "\x03");
  Close();
  const std::string log = CoreLogText();
  // The 03 entry must come before the last 02 entry in the log.
  const size_t xoff = log.find("---    03 \r\n");
  const size_t xon = log.rfind("---    02 \r\n");
  ASSERT_NE(xoff, std::string::npos);
  ASSERT_NE(xon, std::string::npos);
  EXPECT_LT(xoff, xon);
  // The rings are gone: nothing is read from freed memory.
  EXPECT_EQ(vk_comm_avail(), 0);
  EXPECT_EQ(vk_comm_getc(), 0);
}

TEST_F(CoreEngineTest, ALineThatDoesNotFitTheCommandRingIsNeverRunCutShort) {
  Open();
  // "&MXY" gets no reply at all, so the backlog answers nothing.
  for (int i = 0; i < 13106; ++i) vk_comm_puts("&MXY\r");
  // 13106 lines of 5 bytes make 65530; the next 9-byte line fits only 6 more bytes, which brings
  // the count to 65536.
  ASSERT_EQ(CommandRingCount(), 65530);
  vk_comm_puts("#G2,5000\r");
  EXPECT_EQ(CommandRingCount(), 65536);
  EXPECT_TRUE(AnyProtocolLineHas("CommandRing voll"));
  EXPECT_EQ(Replies(), "\x03");
  // One cycle works off the backlog, and that releases 0x02.
  CoreCycle(1);
  EXPECT_EQ(Replies(), "\x02");
  // The part of the line that got in ("#G2,50") is thrown away, not run or joined.
  EXPECT_EQ(Send("&G2\r"), "&G2,1000\r");
  // Only a whole "#G2,5000" changes the value that "&G2" reads back; before it, "&G2" still
  // answers 1000.
  EXPECT_EQ(Send("#G2,5000\r&G2\r"), "\r&G2,5000\r");
}

TEST_F(CoreEngineTest, RepliesThatDoNotFitAreDroppedWhole) {
  Open();
  for (int i = 0; i < 200; ++i) vk_comm_puts("&G1\r");
  CoreCycle(1);
  // The avail call reports 1 here, not the number of bytes waiting.
  EXPECT_EQ(vk_comm_avail(), 1);
  const std::string replies = Replies();
  // 113 replies of 9 bytes fit into 1024; the rest is dropped a reply at a time.
  std::string expected;
  for (int i = 0; i < 113; ++i) expected += "&G1,1000\r";
  EXPECT_EQ(replies, expected);
  // The 87 dropped replies of 9 bytes make up the 783 in the protocol line.
  EXPECT_TRUE(AnyProtocolLineHas("ReplyRing voll, 783 Bytes verworfen"));
  EXPECT_EQ(Send("&G1\r"), "&G1,1000\r");
}

TEST_F(CoreEngineTest, EveryCarriageReturnLetsTheLinkCheckItsTimer) {
  Open();
  const int before = link.timerChecks;
  vk_comm_puts("&G1\r@X\rabc");
  // The two CRs give two timer checks, and the unterminated "abc" gives none.
  EXPECT_EQ(link.timerChecks, before + 2);
}
}  // namespace
