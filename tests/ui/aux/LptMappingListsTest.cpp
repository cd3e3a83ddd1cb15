// The parallel-port signal test's command lists: the mapping by controller kind and the
// signal assistant's choices, the address checks, the end lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/aux/LptMappingLists.h"

namespace {

using Lines = std::vector<std::string>;

// "#I%d,0,0,0\r" and the like for the numbers from..to; a second %d takes the bit, rising
// from firstBit.
Lines Numbered(const char* format, int from, int to, int firstBit = 0) {
  // Each line is built in a 48-byte buffer, and snprintf ignores the second argument when the
  // format has only one %d. For example, Numbered("#Q%d,3,%d,0\r", 8, 15) gives "#Q8,3,0,0\r" up
  // to "#Q15,3,7,0\r", because the bit is firstBit + n - from. A from above to gives an empty
  // list.
  Lines out;
  for (int n = from; n <= to; ++n) {
    char line[48];
    std::snprintf(line, sizeof line, format, n, firstBit + n - from);
    out.push_back(line);
  }
  return out;
}

// Joins the parts in the given order and keeps any duplicates, so expected lists read in the same
// order as the commands are sent.
Lines Cat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Test inputs 0 to 4 sit on port 1 and inputs 5 to 9 on port 2, with the same bit pattern on each
// port (6, 7, 5, 4, 3) and only the bit-7 pin inverted.
const Lines kUsbInputs = {"#I0,1,6,0\r", "#I1,1,7,1\r", "#I2,1,5,0\r", "#I3,1,4,0\r", "#I4,1,3,0\r",
                          "#I5,2,6,0\r", "#I6,2,7,1\r", "#I7,2,5,0\r", "#I8,2,4,0\r", "#I9,2,3,0\r"};
// Outputs 0 to 3 use port 1 bits 0 to 3 and outputs 4 to 7 use port 2. Bit 2 is the one that is
// not inverted.
const Lines kUsbOutputs = {"#Q0,1,0,1\r", "#Q1,1,1,1\r", "#Q2,1,2,0\r", "#Q3,1,3,1\r",
                           "#Q4,2,0,1\r", "#Q5,2,1,1\r", "#Q6,2,2,0\r", "#Q7,2,3,1\r"};
// This is the same pin pattern as the USB lists, but addressed to the on-board 379h and 37ah
// ports.
const Lines kLpt1OnBoard = {"#I0,379h,6,0\r", "#I1,379h,7,1\r", "#I2,379h,5,0\r", "#I3,379h,4,0\r", "#I4,379h,3,0\r",
                            "#Q0,37ah,0,1\r", "#Q1,37ah,1,1\r", "#Q2,37ah,2,0\r", "#Q3,37ah,3,1\r"};

// Sets lpt1 to 1 and lpt2 to 2 so that both addresses are non-zero and differ from the zeroed last
// addresses, which means a first call has something to map.
LptTestSetup Controller(int32_t variant, bool flag = false, bool usb2 = false) {
  LptTestSetup s;
  s.variant = variant;
  s.variantFlag = flag;
  s.usb2Enabled = usb2;
  s.lpt1 = 1;
  s.lpt2 = 2;
  return s;
}

// Builds a variant 0 setup and sets the extension, version and ioBoard fields.
LptTestSetup Board(PinExtension extension, int32_t version, int32_t eakarte) {
  LptTestSetup s = Controller(0);
  s.extension = extension;
  s.version = version;
  s.ioBoard = eakarte;
  return s;
}

TEST(LptMappingLists, TheFirstMappingFollowsTheControllerAndTheAssistantsChoice) {
  // Inputs 0 to 9 and outputs 0 to 15 are first reset to port 0, then the USB pins follow, and
  // finally outputs 8 to 15 map to port 3 bits 0 to 7. That makes 1+10+16+10+8+8 = 53 lines.
  const Lines all = Cat({{"@M0\r"}, Numbered("#I%d,0,0,0\r", 0, 9), Numbered("#Q%d,0,0,0\r", 0, 15), kUsbInputs, kUsbOutputs,
                         Numbered("#Q%d,3,%d,0\r", 8, 15)});
  const Lines eight = Cat({{"@M0\r"}, Numbered("#I%d,0,0,0\r", 0, 9), Numbered("#Q%d,0,0,0\r", 0, 7), kUsbInputs, kUsbOutputs});
  // The PC port's addresses print in decimal: with lpt1 = 0x378 (888), 889 is 0x378+1 and 890 is
  // 0x378+2.
  const Lines pcLpt1 = {"@M0\r",          "#I0,889,6,0\r", "#I1,889,7,1\r", "#I2,889,5,0\r", "#I3,889,4,0\r",
                        "#I4,889,3,0\r", "#Q0,890,0,1\r", "#Q1,890,1,1\r", "#Q2,890,2,0\r", "#Q3,890,3,1\r"};
  LptTestSetup pc = Controller(3);
  pc.lpt1 = 0x378;
  // The #C42 line, which carries ioBoard, appears at version 16056 and 16100. It is absent at
  // 16055 and 16000.
  const struct {
    const char* name;
    LptTestSetup setup;
    Lines lines;
  } cases[] = {
      {"the network controller", Controller(5), all},
      {"variant 3 with USB2", Controller(3, false, true), all},
      {"variant 3 with USB2 and the flag", Controller(3, true, true), all},
      {"variant 3 without USB2, flag set", Controller(3, true), eight},
      {"variant 1, flag set", Controller(1, true), eight},
      {"variant 3 without USB2 or flag: the PC port", pc, pcLpt1},
      {"variant 0, CPU only, version 16055", Board(PinExtension::None, 16055, 0), Cat({{"@M0\r"}, kLpt1OnBoard})},
      {"variant 0, CPU only, version 16056", Board(PinExtension::None, 16056, 0),
       Cat({{"@M0\r", "#C42,0\r"}, kLpt1OnBoard})},
      {"variant 0 with the XQ904517 board", Board(PinExtension::Xq904517, 16100, 4),
       Cat({{"@M0\r", "#C42,4\r"}, kLpt1OnBoard, Numbered("#I%d,300h,%d,0\r", 5, 12), Numbered("#I%d,301h,%d,0\r", 13, 20),
            Numbered("#Q%d,305h,%d,0\r", 4, 11)})},
      {"variant 0 with LPT2", Board(PinExtension::Lpt2, 16100, 5),
       Cat({{"@M0\r", "#C42,5\r"}, kLpt1OnBoard, Numbered("#I%d,079h,%d,0\r", 5, 9, 3), Numbered("#Q%d,079h,%d,0\r", 4, 6),
            Numbered("#Q%d,078h,%d,0\r", 7, 14)})},
      {"variant 0 with bidirectional LPT2", Board(PinExtension::Lpt2Bidi, 16000, 6),
       Cat({{"@M0\r"}, kLpt1OnBoard, Numbered("#I%d,079h,%d,0\r", 5, 9, 3), Numbered("#I%d,078h,%d,0\r", 10, 17),
            Numbered("#Q%d,079h,%d,0\r", 4, 6)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both last addresses start at zero so that each case maps as if nothing had been mapped
    // before.
    int32_t last1 = 0, last2 = 0;
    EXPECT_EQ(LptMappingLines(c.setup, last1, last2), c.lines);
    // The list plus one more line must fit in the 79 command slots.
    EXPECT_LE(c.lines.size() + 1, 79u) << "fits the command slots";
  }
}

TEST(LptMappingLists, OnlyTheControllersOtherThanVariantZeroLookAtTheAddressesAgain) {
  // Variant 0 maps whatever it mapped before.
  int32_t last1 = 5, last2 = 7;
  // Variant 0 ignores last1 and last2, so both calls below give a full list.
  LptTestSetup board = Board(PinExtension::None, 0, 0);
  EXPECT_FALSE(LptMappingLines(board, last1, last2).empty());
  EXPECT_FALSE(LptMappingLines(board, last1, last2).empty());

  // The USB kinds: mapped once, again only when the LPT1 address changes.
  for (LptTestSetup usb : {Controller(5), Controller(2, true)}) {
    last1 = last2 = 0;
    EXPECT_FALSE(LptMappingLines(usb, last1, last2).empty());
    // The mapped LPT1 address is recorded in last1; a second call with the same address returns
    // nothing.
    EXPECT_EQ(last1, 1);
    EXPECT_TRUE(LptMappingLines(usb, last1, last2).empty());
    usb.lpt1 = 3;
    EXPECT_FALSE(LptMappingLines(usb, last1, last2).empty());
    EXPECT_EQ(last1, 3);
  }

  // PC ports: LPT1 first, LPT2 at the next look, then nothing until an address changes; an
  // address going to 0 unmaps that connector's test signals.
  LptTestSetup pc = Controller(3);
  pc.lpt1 = 0x378;
  pc.lpt2 = 0x278;
  last1 = last2 = 0;
  // The first call maps LPT1 only: @M0, five inputs and four outputs, 10 lines.
  EXPECT_EQ(LptMappingLines(pc, last1, last2).size(), 10u);
  // 0x278 is 632, so 633 and 634 are its status and control ports. It carries test inputs 5 to 9
  // and outputs 4 to 7.
  EXPECT_EQ(LptMappingLines(pc, last1, last2),
            (Lines{"@M0\r", "#I5,633,6,0\r", "#I6,633,7,1\r", "#I7,633,5,0\r", "#I8,633,4,0\r", "#I9,633,3,0\r",
                   "#Q4,634,0,1\r", "#Q5,634,1,1\r", "#Q6,634,2,0\r", "#Q7,634,3,1\r"}));
  EXPECT_TRUE(LptMappingLines(pc, last1, last2).empty());
  // An LPT2 address of zero resets that connector's test pins to port 0.
  pc.lpt2 = 0;
  EXPECT_EQ(LptMappingLines(pc, last1, last2), Cat({{"@M0\r"}, Numbered("#I%d,0,0,0\r", 5, 9), Numbered("#Q%d,0,0,0\r", 4, 7)}));
  pc.lpt1 = 0;
  // Once LPT1 goes to zero too, last1 follows it to 0, so the next call finds nothing changed.
  EXPECT_EQ(LptMappingLines(pc, last1, last2), Cat({{"@M0\r"}, Numbered("#I%d,0,0,0\r", 0, 4), Numbered("#Q%d,0,0,0\r", 0, 3)}));
  EXPECT_EQ(last1, 0);
  EXPECT_TRUE(LptMappingLines(pc, last1, last2).empty());

  // Variant 2 has no second PC port.
  LptTestSetup two = Controller(2);
  two.lpt1 = 0x378;
  two.lpt2 = 0x278;
  last1 = last2 = 0;
  // Without the flag or USB2, variant 2 maps LPT1 once and never takes up lpt2; last2 stays 0.
  EXPECT_FALSE(LptMappingLines(two, last1, last2).empty());
  EXPECT_TRUE(LptMappingLines(two, last1, last2).empty());
  EXPECT_EQ(last2, 0);
}

TEST(LptMappingLists, TheEndListsSwitchOffUnmapAndStore) {
  // Outputs 242 to 249 are switched off in every case.
  const Lines off242 = Numbered("@Q%d,0\r", 242, 249);
  const struct {
    const char* name;
    LptTestSetup setup;
    Lines lines;
  } cases[] = {
      {"variant 5", Controller(5),
       Cat({{"@M0\r"}, Numbered("@Q%d,0\r", 0, 15), off242, Numbered("#I%d,0,0,0\r", 0, 9), Numbered("#Q%d,0,0,0\r", 0, 15), {"#W\r"}})},
      {"variant 3 with USB2", Controller(3, false, true),
       Cat({{"@M0\r"}, Numbered("@Q%d,0\r", 0, 15), off242, Numbered("#I%d,0,0,0\r", 0, 9), Numbered("#Q%d,0,0,0\r", 0, 15), {"#W\r"}})},
      {"variant 3 without USB2", Controller(3, true),
       Cat({{"@M0\r"}, Numbered("@Q%d,0\r", 0, 7), off242, Numbered("#I%d,0,0,0\r", 0, 4), Numbered("#Q%d,0,0,0\r", 0, 3),
            Numbered("#I%d,0,0,0\r", 5, 9), Numbered("#Q%d,0,0,0\r", 4, 7), {"#W\r"}})},
      {"variant 0", Controller(0),
       Cat({{"@M0\r"}, Numbered("@Q%d,0\r", 0, 14), off242, Numbered("#I%d,0,0,0\r", 0, 20), Numbered("#Q%d,0,0,0\r", 0, 14), {"#W\r"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each list switches the test outputs off, unmaps inputs and outputs on port 0, then ends with
    // #W. Variant 0 covers outputs 0 to 14 and inputs 0 to 20. The variant 3 case without USB2
    // unmaps its two connectors separately.
    EXPECT_EQ(LptEndLines(c.setup), c.lines);
    EXPECT_LE(c.lines.size() + 1, 79u);
  }
}

// There are 16 outputs for variant 0, variant 5, and variants 3 and 2 with USB2. Every other case,
// variant 4 included, has 8.
TEST(LptMappingLists, SixteenTestOutputsOnlyWhereTheThirdConnectorExists) {
  const struct {
    LptTestSetup setup;
    int32_t outputs;
  } cases[] = {{Controller(0), 16}, {Controller(5), 16}, {Controller(3, false, true), 16}, {Controller(2, false, true), 16},
               {Controller(3), 8},  {Controller(1, true), 8}, {Controller(4), 8}};
  for (const auto& c : cases)
    EXPECT_EQ(LptTestOutputCount(c.setup), c.outputs) << "variant " << c.setup.variant << " usb2 " << c.setup.usb2Enabled;
}

}  // namespace
