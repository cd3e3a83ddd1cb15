/*
 * Checks the program's state stack through ZustandOp: pushes, pops, replaces, queries and unknown
 * codes, with the depth, the top entry and the trace line each call writes to the protocol. The
 * fixture sends the protocol to a scratch file and answers every modal box at once. It also fills
 * the texts of errors 2 and 3, so their error lines can be matched. Texts() reads the file back
 * and keeps only the part of each line after its " :   " separator, giving the traces in the order
 * they were written.
 */
#include "app/ProgramStateStack.h"

#include <gtest/gtest.h>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "platform/TextFile.h"
#include "tests/support/TestEnv.h"

namespace {
// Every protocol line goes to the file at once; the test reads back the texts only.
class StateStack : public testing::Test {
 protected:
  void SetUp() override {
    ProtocolFileName = qvtest::ScratchDir() + "stack.pro";
    SetProtocolBuffer(1);
    // Errors 2 and 3 show their box: answered at once.
    SetModalAnswerer([](QDialog*) { return 1; });
    TextTable[2][2][0] = "Geschwindigkeitstabelle ungültig";
    TextTable[2][3][0] = "Befehlsformat ungültig";
  }
  // Removes the answerer so it does not carry over past this fixture.
  void TearDown() override { SetModalAnswerer(nullptr); }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const std::string& l : SplitLines(qvtest::ReadFile(ProtocolFileName))) {
      // The search starts at offset 10, so a separator inside the first ten characters is not
      // taken; the text begins five characters on, past the separator. Lines about the protocol
      // buffer itself are dropped.
      const size_t at = l.find(" :   ", 10);
      if (at != std::string::npos && l.find("Protocol Buffer") == std::string::npos) out.push_back(l.substr(at + 5));
    }
    return out;
  }
};
}  // namespace

TEST_F(StateStack, PushPopAndTraceLines) {
  ZustandOp(PUSH, ZsJobLoaded);
  ZustandOp(POP, 0);
  ZustandOp(PUSH, ZsCommand);
  ZustandOp(PUSH, ZsCommand);  // 5 may stand on top of itself
  EXPECT_EQ(ZustandOp(REQUEST, 0), ZsCommand);
  EXPECT_EQ(ZustandOp(REQLAST, 0), ZsCommand);
  EXPECT_EQ(ZustandDepth, 2);
  // Code 99 is no known operation: the stack stays as it was and the trace names it UNKNOWN,
  // listing the stack.
  ZustandOp(99, 0);
  // Each trace ends with the stack from its bottom 0 upward: after pushing ZsJobLoaded it reads 0
  // 1, after the pop only 0.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Zustand, PUSH, 0 1", "Zustand, POP, 0", "Zustand, PUSH, 0 5",
                                               "Zustand, PUSH, 0 5 5", "Zustand, UNKNOWN, 0 5 5"}));
}

// A second push of ZsManual (4) is refused with a line and the stack stays at depth 1. The manual
// hook still runs first: it logs the old ManuellZustand 7 as a star line, counted once, and sets
// it to 0.
TEST_F(StateStack, DuplicatePushOfSingleStatesIsRefusedButResets) {
  ZustandOp(PUSH, ZsManual);
  ManuellZustand = 7;
  ZustandOp(PUSH, ZsManual);
  EXPECT_EQ(ManuellZustand, 0);
  EXPECT_EQ(ZustandDepth, 1);
  EXPECT_EQ(ProtocolStarLines, 1);
  const auto t = Texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1], "*** MANUELLFAHRT mzustand = 7");
  EXPECT_EQ(t[2], "Zustand 4 doppelt, nicht gesetzt");
  EXPECT_EQ(t[3], "Zustand, PUSH, 0 4");
}

// Pushing the command state logs the old czustand 12 as a star line and clears it, but unlike the
// manual hook it leaves ProtocolStarLines at 0.
TEST_F(StateStack, SequencerHookTracesWithoutCounting) {
  czustand = 12;
  ZustandOp(PUSH, ZsCommand);
  EXPECT_EQ(czustand, 0);
  EXPECT_EQ(ProtocolStarLines, 0);
  EXPECT_EQ(Texts().front(), "*** COMMANDSENDEN czustand = 12");
}

// The replace is made while ZsCommand, not a resting state, is on top, so a fault line comes
// first. The replace still takes place: ZsJobLoaded takes the top's place, the depth stays 1 and
// the bottom entry stays ZsIdle.
TEST_F(StateStack, ReplaceOutsideTheRestingStatesIsTraced) {
  ZustandOp(PUSH, ZsCommand);
  ZustandOp(REPLACE, ZsJobLoaded);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(ZustandDepth, 1);
  EXPECT_EQ(ZustandStack[0], ZsIdle);
  const auto t = Texts();
  EXPECT_EQ(t[1], "Zustand, REPLACE fehlerhaft");
  EXPECT_EQ(t[2], "Zustand, REPLACE, 0 1");
}

// A pop with nothing pushed shows error 2, answered by the fixture, keeps ZsIdle current at depth
// 0 and writes its trace after the error line.
TEST_F(StateStack, PopOnEmptyStackReportsErrorTwoAndKeepsTheState) {
  ZustandOp(POP, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(ZustandDepth, 0);
  const auto t = Texts();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[t.size() - 2], "*** ERROR *** Geschwindigkeitstabelle ungültig");
  EXPECT_EQ(t.back(), "Zustand, POP, 0");
}

TEST_F(StateStack, FullStackShowsErrorThreeWithoutPushingOrOverflowingTheTrace) {
  // ZsMacro (12 in the trace) may stand on itself, so the stack fills to kZustandStackSize.
  for (int i = 0; i < kZustandStackSize; ++i) ZustandOp(PUSH, ZsMacro);
  EXPECT_EQ(ZustandDepth, kZustandStackSize);
  // One push past the capacity is refused with error 3; the depth and the top entry do not change.
  ZustandOp(PUSH, ZsMacro);
  EXPECT_EQ(ZustandDepth, kZustandStackSize);
  EXPECT_EQ(CurrentZustand, ZsMacro);
  const auto t = Texts();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[t.size() - 2], "*** ERROR *** Befehlsformat ungültig");
  // The trace of a full stack is longer than any fixed line buffer: it is kept whole in the slot.
  EXPECT_EQ(t.back().rfind("Zustand, PUSH, 0 12 12 ", 0), 0u);
}
