/*
 * Runs the host's core file transfer, a state machine stepped one heartbeat at a time, against a
 * simulated controller with its own core on a pseudo-terminal. A transfer starts by setting
 * CoreFileTransferKind and pushing a transfer program state. Kinds below 10 fetch a controller
 * file into the exchange file, 10 to 13 send it, and 21 to 23 remove one. Each run must end in
 * CoreFileTransferState 200 with a code in CoreFileTransferResult. The tests check the lines the
 * controller received, from @M9 through :U, :D, :L, hex blocks, ACK and NAK to @M0. They also
 * check the resulting files, with refusals, silence, a stop from the progress box and planted
 * links.
 */
#include "core/host/CoreFileTransfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "app/BoxImage.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "sim/SimOwnCoreController.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/OwnCorePeer.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

namespace {

// Concatenates count copies of text; a count of 0 or less gives an empty string.
std::string Repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The command channel on its COM transport, against a controller with its own core on a
// pseudo-terminal, on the manual clock.
class CoreFileTransferTest : public testing::Test {
 protected:
  // ExePath is set into the scratch folder, and the tests expect the exchange file QUORVEX.CCC
  // beside it.
  void SetUp() override {
    ExePath = qvtest::ScratchDir() + "QUORVEX";
    exchange = qvtest::ScratchDir() + "QUORVEX.CCC";
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override { link.Close(); }

  // One heartbeat: the controller's answers to what went before, the receive side, one step.
  void Step() { link.Step(); }
  // A transfer counts as running while the current program state is either transfer state.
  bool Running() const { return CurrentZustand == ZsCoreUpload || CurrentZustand == ZsCoreDownload; }
  void Push(int32_t kind) {
    CoreFileTransferKind = kind;
    // Kinds below 10 push ZsCoreUpload, all others ZsCoreDownload; the transfer itself runs on the
    // following steps.
    ZustandOp(PUSH, kind < 10 ? ZsCoreUpload : ZsCoreDownload);
  }
  // The whole transfer, up to its pop; its result.
  int32_t Run(int32_t kind) {
    Push(kind);
    // Steps at most 20000 heartbeats. A transfer still running then fails the next check, and each
    // finished one must rest in state 200.
    for (int i = 0; i < 20000 && Running(); ++i) Step();
    EXPECT_FALSE(Running());
    EXPECT_EQ(CoreFileTransferState, 200);
    return CoreFileTransferResult;
  }
  // Counts exact matches among every line the controller has received so far, including earlier
  // runs in the same test.
  int Count(const std::string& line) {
    const std::vector<std::string> r = peer.Received();
    return static_cast<int>(std::count(r.begin(), r.end(), line));
  }
  // Drops trailing copies of skipped, so a keep-alive sent after the last real line does not hide
  // it; an empty history gives an empty string.
  std::string LastLineBut(const std::string& skipped) {
    std::vector<std::string> r = peer.Received();
    while (!r.empty() && r.back() == skipped) r.pop_back();
    return r.empty() ? std::string() : r.back();
  }
  // The controller's file mode was entered first and left last.
  void ExpectFileModeFramed() {
    const std::vector<std::string> r = peer.Received();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front(), "@M9");
    EXPECT_EQ(r.back(), "@M0");
    EXPECT_FALSE(peer.InFileMode());
    EXPECT_EQ(CoreFileTransferActive, 0);
  }

  qvtest::OwnCorePeer link;
  SimOwnCoreController& peer = link.peer;
  std::string exchange;
};

TEST_F(CoreFileTransferTest, FetchesEveryKindWithItsLineEnds) {
  struct Case {
    int32_t kind;
    const char* name;
    std::string stored;
    std::string written;
  };
  const std::string binary("\x00\x7F\x80\xFF\x10\r\n\x01\x02", 9);
  // Kind 0 is copied byte for byte, kind 1 becomes one hex pair per line, and kind 2 passes
  // through. Kind 3 turns each lone CR into CR LF and leaves other bytes as they are.
  const Case cases[] = {
      {0, "VELKOR.SYS", binary, binary},
      {1, "VELKOR.PLO", std::string("\x3A\xC5\x00", 3), "3A\r\nC5\r\n00\r\n"},
      {2, "VELKOR.AWL", "U E1.0\r\n= A2.0\r\n", "U E1.0\r\n= A2.0\r\n"},
      {3, "VELKOR.STR", "one\rtwo\r\x90", "one\r\ntwo\r\n\x90"},
  };
  peer.SetLineBytes(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.SetFile(c.name, c.stored);
    const size_t before = peer.Received().size();
    EXPECT_EQ(Run(c.kind), 1);
    EXPECT_EQ(qvtest::ReadFile(exchange), c.written);
    const std::vector<std::string> r = peer.Received();
    // Each run opens with @M9, so the line after it is this run's :U command with the file name.
    EXPECT_EQ(r[before + 1], std::string(":U") + c.name);
    EXPECT_EQ(Count("<NAK>"), 0);
  }
  ExpectFileModeFramed();
}

// Lines starting with ':' and one more character are accepted, and only the data after them is
// written.
TEST_F(CoreFileTransferTest, FetchedLinesMayCarryAColonAndOneCharacterFirst) {
  peer.SetLinePrefix(":0");
  peer.SetFile("VELKOR.SYS", "abcdef");
  EXPECT_EQ(Run(0), 1);
  EXPECT_EQ(qvtest::ReadFile(exchange), "abcdef");
}

// One line with a wrong sum draws one NAK. Its repeat is accepted, so each of the three 3-byte
// lines is written once and acknowledged once, three ACKs in all.
TEST_F(CoreFileTransferTest, ALineWithAWrongSumIsRefusedAndWrittenOnce) {
  peer.SetLineBytes(3);
  peer.SetFile("VELKOR.SYS", "\x81\x82\x83" "def" "ghi");
  peer.WrongSums(1);
  EXPECT_EQ(Run(0), 1);
  EXPECT_EQ(qvtest::ReadFile(exchange), "\x81\x82\x83" "def" "ghi");
  EXPECT_EQ(Count("<NAK>"), 1);
  EXPECT_EQ(Count("<ACK>"), 3);
}

// Five NAKs for the same line end the fetch with result 5 and an empty exchange file, and file
// mode is still left.
TEST_F(CoreFileTransferTest, FiveRefusedRepetitionsEndTheFetch) {
  peer.SetFile("VELKOR.SYS", "abc");
  peer.WrongSums(100);
  EXPECT_EQ(Run(0), 5);
  EXPECT_EQ(Count("<NAK>"), 5);
  EXPECT_EQ(qvtest::ReadFile(exchange), "");
  ExpectFileModeFramed();
}

// A missing controller file ends with result 3 and leaves ControllerErrorNo at 0.
TEST_F(CoreFileTransferTest, AFileTheControllerLacksGivesResultThree) {
  peer.RemoveFile("VELKOR.AWL");
  EXPECT_EQ(Run(2), 3);
  EXPECT_EQ(ControllerErrorNo, 0);
  ExpectFileModeFramed();
}

// The exchange path is a symlink to a file holding 'keep'. The fetch must leave a regular file in
// its place and the link's target untouched.
TEST_F(CoreFileTransferTest, TheExchangeFileIsMadeFreshNotThroughAPlantedLink) {
  const std::string target = qvtest::WriteFile(qvtest::ScratchDir() + "elsewhere", "keep");
  ASSERT_EQ(::symlink(target.c_str(), exchange.c_str()), 0);
  peer.SetFile("VELKOR.SYS", "new");
  EXPECT_EQ(Run(0), 1);
  EXPECT_EQ(qvtest::ReadFile(target), "keep");
  struct stat st {};
  ASSERT_EQ(::lstat(exchange.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(qvtest::ReadFile(exchange), "new");

  // A place the file cannot be made in.
  ::unlink(exchange.c_str());
  // A directory in its place means the exchange file cannot be made, giving result 2.
  ASSERT_EQ(::mkdir(exchange.c_str(), 0700), 0);
  EXPECT_EQ(Run(0), 2);
  ::rmdir(exchange.c_str());
}

TEST_F(CoreFileTransferTest, SendsEveryKindInBlocksWithTheirSums) {
  struct Case {
    int32_t kind;
    const char* name;
    std::string file;
    std::vector<std::string> blocks;
    std::string stored;
  };
  // A block is hex pairs, a comma, four hex digits of the sum and a comma. The sum adds the bytes
  // as signed values in 16 bits: 0x80 + 0x01 is -128 + 1 = 0xFF81, and '3a','FF' gives 0x3A - 1 =
  // 0x0039. An empty file still sends ',0000,', and 256 bytes fill one block followed by an empty
  // one. Hex text of kind 11 is stored as bytes, while kind 13 turns CR LF into CR.
  const Case cases[] = {
      {10, "VELKOR.SYS", "", {",0000,"}, ""},
      {10, "VELKOR.SYS", std::string("\x80\x01", 2), {"8001,FF81,"}, std::string("\x80\x01", 2)},
      {11, "VELKOR.PLO", "3A\r\n", {"3A,003A,"}, "\x3A"},
      {11, "VELKOR.PLO", "3a\r\nFF\r\n", {"3aFF,0039,"}, "\x3A\xFF"},
      {12, "VELKOR.AWL", "AB", {"4142,0083,"}, "AB"},
      {12, "VELKOR.AWL", std::string(256, 'A'), {Repeated("41", 256) + ",4100,", ",0000,"}, std::string(256, 'A')},
      {13, "VELKOR.STR", "A\r\nB", {"410D42,0090,"}, "A\rB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.file);
    qvtest::WriteFile(exchange, c.file);
    const size_t before = peer.Received().size();
    EXPECT_EQ(Run(c.kind), 1);
    std::vector<std::string> r = peer.Received();
    r.erase(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1].rfind(std::string(":D") + c.name + ",", 0), 0u) << r[1];
    std::vector<std::string> expected = {r[0], r[1]};
    expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
    expected.push_back("<CR>");
    expected.push_back("@M0");
    // After @M9 and the :D command come exactly the blocks, then <CR> and @M0.
    EXPECT_EQ(r, expected);
    EXPECT_EQ(peer.File(c.name), c.stored);
  }
}

TEST_F(CoreFileTransferTest, TheSendCommandCarriesTheFilesDateAndTimeWords) {
  qvtest::WriteFile(exchange, "x");
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 30;
  t.tm_sec = 22;
  t.tm_isdst = -1;
  // Both access and modification time are set to the same local time.
  const utimbuf stamp{std::mktime(&t), std::mktime(&t)};
  ASSERT_EQ(::utime(exchange.c_str(), &stamp), 0);
  ::chmod(exchange.c_str(), 0444);  // read-only files go as well
  EXPECT_EQ(Run(12), 1);
  // (2024 - 1980) << 9 | 3 << 5 | 5, and 14 << 11 | 30 << 5 | 22 / 2.
  EXPECT_EQ(peer.Received()[1], ":DVELKOR.AWL,22629,29643");
  ::chmod(exchange.c_str(), 0644);
}

// Without an exchange file, only @M9 and @M0 go out and the result is 0.
TEST_F(CoreFileTransferTest, ASendWithoutAnExchangeFileOnlyLeavesTheFileMode) {
  ::unlink(exchange.c_str());
  EXPECT_EQ(Run(10), 0);
  EXPECT_EQ(peer.Received(), (std::vector<std::string>{"@M9", "@M0"}));
}

// The 300 bytes span a 256-byte block and a 44-byte one, starting with distinct bytes 'a' and 'b',
// so a resend from the wrong place would show in the stored file.
TEST_F(CoreFileTransferTest, ARefusedBlockIsSentAgainFromItsStart) {
  std::string file(300, 'q');
  file[0] = 'a';
  file[256] = 'b';
  qvtest::WriteFile(exchange, file);
  peer.NakBlocks(2);
  EXPECT_EQ(Run(12), 1);
  EXPECT_EQ(Count("<CR>"), 1);
  EXPECT_EQ(peer.File("VELKOR.AWL"), file);

  // With every block refused, the send gives up with result 5; Count spans both runs, so a total
  // still at 1 means the failed run sent no <CR>.
  peer.NakBlocks(100);
  EXPECT_EQ(Run(12), 5);
  EXPECT_EQ(Count("<CR>"), 1);
  ExpectFileModeFramed();
}

// Each text the channel is given is one protocol line when nothing hides them.
TEST_F(CoreFileTransferTest, ABlockGoesAsOneLineOnTheUsbPortAndPairByPairOtherwise) {
  // On the USB link the whole block is one text; otherwise each hex pair and the trailing sum go
  // as separate texts. The sum 0x48 + 0x65 + 0x6C is 0x119.
  for (const uint8_t usbLink : {1, 0}) {
    SCOPED_TRACE(usbLink);
    ControllerPortIsUsbLink = usbLink;
    qvtest::WriteFile(exchange, "Hel");
    Push(12);
    while (CoreFileTransferState != 241) Step();
    // Once stepped to state 241, one RunCoreFileTransfer call is made directly with
    // CoreFileTransferActive cleared and captured; the flag is then set back so the stepped
    // transfer finishes.
    ProtocolCapture protocol;
    const size_t mark = protocol.Texts().size();
    CoreFileTransferActive = 0;
    RunCoreFileTransfer();
    CoreFileTransferActive = 1;
    std::vector<std::string> texts = protocol.Texts();
    texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(mark));
    ProtocolFileName.clear();
    const std::vector<std::string> expected =
        usbLink ? std::vector<std::string>{"48656C,0119,"} : std::vector<std::string>{"48", "65", "6C", ",0119,"};
    EXPECT_EQ(texts, expected);
    for (int i = 0; i < 20000 && Running(); ++i) Step();
    EXPECT_EQ(CoreFileTransferResult, 1);
    EXPECT_EQ(peer.File("VELKOR.AWL"), "Hel");
  }
  // ControllerPortIsUsbLink is a global, so it is put back to 0 for later tests.
  ControllerPortIsUsbLink = 0;
}

// Kind 22 sends :LVELKOR.AWL, removes the file and gives 0. Removing it again gives 0 without a
// controller error. Kind 23 removes VELKOR.STR and leaves VELKOR.PLO.
TEST_F(CoreFileTransferTest, TheRemoveCommandEndsOnItsReplyOrAMissingFile) {
  EXPECT_EQ(Run(22), 0);
  EXPECT_FALSE(peer.HasFile("VELKOR.AWL"));
  EXPECT_EQ(Count(":LVELKOR.AWL"), 1);
  EXPECT_EQ(Run(22), 0);
  EXPECT_EQ(ControllerErrorNo, 0);
  EXPECT_EQ(Run(23), 0);
  EXPECT_FALSE(peer.HasFile("VELKOR.STR"));
  EXPECT_TRUE(peer.HasFile("VELKOR.PLO"));
  ExpectFileModeFramed();
}

TEST_F(CoreFileTransferTest, ASilentControllerEndsEveryWait) {
  struct Case {
    const char* silentFrom;
    int32_t kind;
    int32_t waitingIn;
  };
  // For each case, the controller stops answering from the given line on. The transfer must wait
  // in the named state about 300 steps, or 600 in state 242, then end with result 4 and @M0.
  const Case cases[] = {
      {"@M9", 0, 201}, {":U", 0, 231}, {"#", 12, 242}, {"\r", 12, 243}, {":L", 21, 281},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitingIn);
    qvtest::WriteFile(exchange, "abc");
    peer.SilentFrom(c.silentFrom);
    Push(c.kind);
    bool seen = false;
    int32_t waited = 0;
    for (int i = 0; i < 20000 && Running(); ++i) {
      Step();
      if (CoreFileTransferState == c.waitingIn) {
        seen = true;
        ++waited;
      }
    }
    EXPECT_TRUE(seen);
    // The bounds allow up to three extra steps around each timeout.
    EXPECT_GE(waited, c.waitingIn == 242 ? 600 : 300);
    EXPECT_LE(waited, c.waitingIn == 242 ? 603 : 303);
    EXPECT_EQ(CoreFileTransferResult, 4);
    EXPECT_EQ(LastLineBut("@X"), "@M0");  // the keep-alive may follow while the reply is awaited
    EXPECT_EQ(CoreFileTransferActive, 0);
    peer.SilentFrom("");
  }
}

// The fetch hangs on a silent :U while the box shows. The ModalAnswers callback steps, calls
// CancelCoreFileTransfer and steps until the transfer ends. The box must then have closed with
// result 1, Meldung be cleared and the transfer result be 6.
TEST_F(CoreFileTransferTest, TheStopActionEndsWithSixLeavesTheFileModeAndClosesTheBox) {
  SetText(5, 30, "Fetching a core file");
  SetText(5, 31, "Please wait");
  peer.SetFile("VELKOR.SYS", "abc");
  peer.SilentFrom(":U");
  Push(0);
  std::string first, second;
  int result = -1;
  bool imageOkShown = false, stopHidden = false;
  ModalAnswers answers([&](QDialog* d) {
    auto* box = static_cast<TFahrMeldung*>(d);
    first = box->Label1->text().toStdString();
    second = box->Label2->text().toStdString();
    imageOkShown = !box->ImageOK->isHidden();
    // While waiting, the OK image is shown and both stop images are hidden.
    stopHidden = box->ImageStop->isHidden() && box->ImageAbbruch->isHidden();
    box->show();
    // A picture of the box is saved under artifacts in the current folder.
    QDir().mkpath(QStringLiteral("artifacts"));
    box->grab().save(QDir::current().absoluteFilePath(QStringLiteral("artifacts/core-file-transfer-box.png")));
    for (int i = 0; i < 20 && Running(); ++i) Step();
    peer.SilentFrom("");
    CancelCoreFileTransfer();
    for (int i = 0; i < 5000 && Running(); ++i) Step();
    result = d->result();
    return d->result();
  });
  RunCoreFileTransferDialog();
  EXPECT_EQ(first, "Fetching a core file");
  EXPECT_EQ(second, "Please wait");
  EXPECT_TRUE(imageOkShown);
  EXPECT_TRUE(stopHidden);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Meldung, nullptr);
  EXPECT_FALSE(Running());
  EXPECT_EQ(CoreFileTransferResult, 6);
  ExpectFileModeFramed();
}

// HexNibble takes both letter cases and reads any other character as 0; NibbleHex gives upper-case
// digits and '0' for values outside 0 to 15.
TEST(HexDigits, ConvertBothWaysAndReadAnythingElseAsZero) {
  EXPECT_EQ(HexNibble('0'), 0);
  EXPECT_EQ(HexNibble('9'), 9);
  EXPECT_EQ(HexNibble('a'), 10);
  EXPECT_EQ(HexNibble('F'), 15);
  EXPECT_EQ(HexNibble('g'), 0);
  EXPECT_EQ(HexNibble(','), 0);
  EXPECT_EQ(NibbleHex(0), '0');
  EXPECT_EQ(NibbleHex(11), 'B');
  EXPECT_EQ(NibbleHex(16), '0');
  EXPECT_EQ(NibbleHex(-1), '0');
}

}  // namespace
