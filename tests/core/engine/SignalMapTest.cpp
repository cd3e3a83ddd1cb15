/*
 * Tests how the engine binds input and output numbers to a port, bit and inversion, and how those
 * bindings read back. It also checks how output states reach port images and link blocks. A
 * parameterized table shows that the port given to MapInputSignal or MapOutputSignal may read back
 * as another value, with the inversion sometimes kept only in the entry's invertMask. Tests that
 * need only the map call InitIO. The rest go through Open, Send and Cycles, so bytes placed in
 * link.inputImage reach InputActive, the edge queries, LimitSwitchBits or the reply ring only
 * after core cycles.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/CoreParamTable.h"
#include "core/engine/SignalMap.h"
#include "tests/core/engine/CoreTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {
// One mapping: what is passed in, whether the stored entry ends with a nonzero invertMask, and
// what the Get call must return; readPort 0 means the Get call reports no mapping and all three
// outputs come back 0.
struct MappingCase {
  const char* name;
  bool output;
  int number;
  int32_t port;
  int bit;
  int invert;
  bool storedInverted;
  int32_t readPort;  // 0: not mapped
  int readBit;
  int readInvert;
};

// Ports 889, 890, 633 and 634 read back as port 1 or 2. For input 889 bit 7 and output 890 bit 0
// the stored mask is inverted while the read-back invert stays 0. Output code 2 reads back 3 for
// number 236 but 2 for number 20. Ports 0 and 5 unmap, and number 256 lies outside the map.
const MappingCase kMappings[] = {
    {"Input889Bit7IsHardwareInverted", false, 5, 889, 7, 0, true, 1, 7, 0},
    {"Input633Bit7Inverted", false, 5, 633, 7, 1, false, 2, 7, 1},
    {"InputPlainType3", false, 5, 3, 7, 0, false, 3, 7, 0},
    {"InputType1Bit3", false, 5, 1, 3, 1, true, 1, 3, 1},
    {"Output890Bit0IsHardwareInverted", true, 10, 890, 0, 0, true, 1, 0, 0},
    {"Output890Bit2", true, 10, 890, 2, 0, false, 1, 2, 0},
    {"Output236Code2IsType3", true, 236, 2, 4, 0, false, 3, 4, 0},
    {"Output236Port634IsType2", true, 236, 634, 4, 0, false, 2, 4, 0},
    {"Output20Code2IsType2", true, 20, 2, 1, 0, true, 2, 1, 0},
    {"PortZeroUnmaps", false, 5, 0, 1, 0, false, 0, 0, 0},
    {"PortFiveUnmaps", true, 10, 5, 1, 0, false, 0, 0, 0},
    {"NumberOutsideTheMap", false, 256, 1, 1, 0, false, 0, 0, 0},
};

class SignalMapping : public CoreEngineTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(SignalMapping, ReadsBackAsGiven) {
  const MappingCase& c = GetParam();
  InitIO();
  // The map call returns 0 even in the cases that end unmapped.
  EXPECT_EQ(c.output ? MapOutputSignal(c.number, c.port, c.bit, c.invert)
                     : MapInputSignal(c.number, c.port, c.bit, c.invert),
            0);
  // Outputs preset to -1 prove that the Get call writes every one of them, also when it reports no
  // mapping.
  int32_t port = -1;
  int bit = -1;
  int invert = -1;
  const int mapped = c.output ? GetOutputMapping(c.number, port, bit, invert) : GetInputMapping(c.number, port, bit, invert);
  EXPECT_EQ(mapped, c.readPort != 0 ? 1 : 0);
  EXPECT_EQ(port, c.readPort);
  EXPECT_EQ(bit, c.readBit);
  EXPECT_EQ(invert, c.readInvert);
  // Number 256 has no entry to inspect, so only numbers below kSignals check the stored mask.
  if (c.number < kSignals) {
    const SignalMapEntry& e = c.output ? SignalMap.outputs[c.number] : SignalMap.inputs[c.number];
    EXPECT_EQ(e.invertMask != 0, c.storedInverted);
  }
}

INSTANTIATE_TEST_SUITE_P(Core, SignalMapping, ::testing::ValuesIn(kMappings),
                         [](const auto& info) { return std::string(info.param.name); });

// Output 20 stays on across remapping. Moved to port 5 it drives nothing, and its old bit 4
// clears. Moved back to port 1 it drives bit 5 at the next update.
TEST_F(CoreEngineTest, AnUnmappedOutputKeepsItsStateForItsNextPin) {
  InitIO();
  OutputOn(20);
  MapOutputSignal(20, 1, 4, 0);
  UpdateOutputPorts(0);
  EXPECT_EQ(OutputPortImage(1), 0x10);
  MapOutputSignal(20, 5, 4, 0);
  EXPECT_EQ(OutputState(20), 1);
  UpdateOutputPorts(0);
  EXPECT_EQ(OutputPortImage(1), 0x00);
  MapOutputSignal(20, 1, 5, 0);
  UpdateOutputPorts(0);
  EXPECT_EQ(OutputPortImage(1), 0x20);
}

// The first UpdateOutputPorts(1) queues one block for the changed image, and the identical second
// call queues none.
TEST_F(CoreEngineTest, OutputImagesGoToTheLinkOnlyWhenTheyChanged) {
  InitIO();
  MapOutputSignal(30, 2, 4, 0);
  OutputOn(30);
  UpdateOutputPorts(1);
  UpdateOutputPorts(1);
  ASSERT_EQ(link.blocks.size(), 1u);
  EXPECT_EQ(link.blocks[0], std::make_pair(4, 0));
  EXPECT_EQ(OutputPortImage(2), 0x10);
  // Two outputs on one bit: the lower number wins.
  MapOutputSignal(31, 2, 4, 0);
  OutputOff(30);
  OutputOn(31);
  UpdateOutputPorts(1);
  EXPECT_EQ(OutputPortImage(2), 0x00);
  // The image change from 0x10 to 0x00 is what queues the second block.
  EXPECT_EQ(link.blocks.size(), 2u);
  // An inverted line drives its bit while the output is off.
  MapOutputSignal(40, 1, 6, 1);
  UpdateOutputPorts(0);
  EXPECT_EQ(OutputPortImage(1), 0x40);
}

// Bit 0 of the byte drives output 242 and bit 7 drives 249: 0x41 has bits 0 and 6 set, so 242 and
// 248 are on, 243 and 249 off.
TEST_F(CoreEngineTest, SetOutputByteDrivesOutputs242To249) {
  InitIO();
  SetOutputByte(0x41);
  EXPECT_EQ(OutputState(242), 1);
  EXPECT_EQ(OutputState(243), 0);
  EXPECT_EQ(OutputState(248), 1);
  EXPECT_EQ(OutputState(249), 0);
}

// The inputs below are read through the debounce, so they need a few core cycles.
TEST_F(CoreEngineTest, LimitSwitchBitsFromTheirInputs) {
  Open();
  // Binds inputs 229, 243, 239 and 246 to bits 0 to 3 of port 1.
  ASSERT_EQ(Send("#I229,1,0,0\r#I243,1,1,0\r#I239,1,2,0\r#I246,1,3,0\r"), "\r\r\r\r");
  link.inputImage[1] = 0x03;  // 229 and 243
  Cycles(5);
  EXPECT_EQ(LimitSwitchBits, 0x03);
  link.inputImage[1] = 0x04;  // only 239, X minus end
  Cycles(5);
  // Port bit 0x04 alone gives 0x02 here and bit 0x08 gives 0x40, so LimitSwitchBits follows its
  // own bit order, not the port's.
  EXPECT_EQ(LimitSwitchBits, 0x02);
  link.inputImage[1] = 0x08;  // 246, fourth axis plus end
  Cycles(5);
  EXPECT_EQ(LimitSwitchBits, 0x40);
}

TEST_F(CoreEngineTest, EdgesAreKeptApartAndUnmappedInputsHaveNone) {
  Open();
  MapInputSignal(60, 1, 0, 0);
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(InputActive(60), 1);
  EXPECT_EQ(InputRisingEdge(60), 1);
  EXPECT_EQ(InputFallingEdge(60), 0);
  // Reading an edge consumes it: a second InputRisingEdge right after the first returns 0.
  EXPECT_EQ(InputRisingEdge(60), 0);
  link.inputImage[1] = 0;
  Cycles(5);
  // Taking the rise did not consume the fall, and the other way round.
  EXPECT_EQ(InputFallingEdge(60), 1);
  EXPECT_EQ(InputFallingEdge(60), 0);
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(InputFallingEdge(60), 0);
  EXPECT_EQ(InputRisingEdge(60), 0);  // it saw the input inactive only through the fall
  EXPECT_EQ(InputActive(61), 0);
  EXPECT_EQ(InputRisingEdge(61), 0);
  EXPECT_EQ(InputFallingEdge(61), 0);
  // Numbers outside the map, -1 and 300, read as inactive.
  EXPECT_EQ(InputActive(-1), 0);
  EXPECT_EQ(InputActive(300), 0);
}

// #C46,5 sets the settle time. Toggling every 2 cycles never lets the bit settle, so input 60
// stays off. Held steady, it is still off after 4 cycles and on after 7. With #C46,0 a change
// shows after a single cycle.
TEST_F(CoreEngineTest, APortByteReachesTheInputsOnlyAfterPzeitSteadyMilliseconds) {
  Open();
  ASSERT_EQ(Send("#C46,5\r"), "\r");
  MapInputSignal(60, 1, 0, 0);
  for (int i = 0; i < 20; ++i) {
    link.inputImage[1] = (i % 2) ? 0 : 0x01;
    Cycles(2);
    EXPECT_EQ(InputActive(60), 0);
  }
  link.inputImage[1] = 0x01;
  Cycles(4);
  EXPECT_EQ(InputActive(60), 0);
  Cycles(3);
  EXPECT_EQ(InputActive(60), 1);
  ASSERT_EQ(Send("#C46,0\r"), "\r");
  link.inputImage[1] = 0;
  Cycles(1);
  EXPECT_EQ(InputActive(60), 0);
}

// Port 2 is read even with nothing mapped on port 1.
TEST_F(CoreEngineTest, AnInputOnTheSecondPortWorksWithoutTheFirst) {
  Open();
  MapInputSignal(60, 2, 3, 0);
  link.inputImage[2] = 0x08;
  Cycles(5);
  EXPECT_EQ(InputActive(60), 1);
}

// Port 1 fills slot 1, so both bits mapped on port 4 share slot 2.
TEST_F(CoreEngineTest, AnExtensionPortTakesTheFirstFreeSlot) {
  InitIO();
  MapInputSignal(60, 1, 0, 0);
  MapInputSignal(61, 4, 0, 0);
  MapInputSignal(62, 4, 1, 0);
  EXPECT_EQ(SignalMap.inputs[61].slot, 2);
  EXPECT_EQ(SignalMap.inputs[62].slot, 2);
}

// The code depends on slot and mask: slot 1 mask 0x40 gives 1, slot 2 mask 0x08 gives 10, and
// inversion negates it. Pairs without a code give 0.
TEST_F(CoreEngineTest, ProbePinCodes) {
  InitIO();
  MapInputSignal(221, 1, 6, 0);  // slot 1, mask 0x40
  EXPECT_EQ(InputPinCode(221), 1);
  MapInputSignal(221, 2, 3, 0);  // slot 2, mask 0x08
  EXPECT_EQ(InputPinCode(221), 10);
  MapInputSignal(221, 2, 3, 1);
  EXPECT_EQ(InputPinCode(221), -10);
  MapInputSignal(221, 1, 0, 0);  // a mask without a code
  EXPECT_EQ(InputPinCode(221), 0);
  MapInputSignal(221, 3, 6, 0);  // a slot without codes
  EXPECT_EQ(InputPinCode(221), 0);
}

// Input events through the whole path: channel mapping, debounce, edge, reply ring.
TEST_F(CoreEngineTest, InputEventsOnRisingAndFallingEdges) {
  Open();
  // With #C47,1, inputs 181 and 251 both report; the next test shows that without it fewer inputs
  // do.
  ASSERT_EQ(Send("#C47,1\r#I181,1,0,0\r#I251,1,1,0\r"), "\r\r\r");
  link.inputImage[1] = 0x01;
  Cycles(5);
  EXPECT_EQ(Replies(), "=481\r");
  // Going from bit 0 to bit 1 makes 181 fall and 251 rise in the same cycles, so two events arrive
  // together; Replies returns what gathered since it was last read.
  link.inputImage[1] = 0x02;
  Cycles(5);
  EXPECT_EQ(Replies(), "=551\r=737\r");
  link.inputImage[1] = 0;
  Cycles(5);
  EXPECT_EQ(Replies(), "=807\r");
}

// Of inputs 181, 200 and 248, only two report on each edge without the #C47 setting.
TEST_F(CoreEngineTest, WithoutKbsigOnlyTheAlwaysWatchedInputsReport) {
  Open();
  ASSERT_EQ(Send("#I181,1,0,0\r#I200,1,1,0\r#I248,1,2,0\r"), "\r\r\r");
  link.inputImage[1] = 0x07;
  Cycles(5);
  EXPECT_EQ(Replies(), "=548\r=500\r");
  link.inputImage[1] = 0;
  Cycles(5);
  EXPECT_EQ(Replies(), "=804\r=756\r");
}

TEST_F(CoreEngineTest, AnInvertedInputReportsItsLogicalEdges) {
  Open();
  // Inverted: active while its pin is low, so it becomes active as soon as it is mapped.
  EXPECT_EQ(Send("#I179,1,2,1\r"), "\r=552\r");
  link.inputImage[1] = 0x04;
  Cycles(5);
  EXPECT_EQ(Replies(), "=808\r");
  link.inputImage[1] = 0;
  Cycles(5);
  EXPECT_EQ(Replies(), "=552\r");
}

// With a settle time of 10, a 5-cycle pulse followed by 20 low cycles raises no event, while 15
// steady high cycles raise one.
TEST_F(CoreEngineTest, ADebouncedBlipRaisesNoEvent) {
  Open();
  ASSERT_EQ(Send("#C46,10\r#I178,1,0,0\r"), "\r\r");
  link.inputImage[1] = 0x01;
  Cycles(5);
  link.inputImage[1] = 0;
  Cycles(20);
  EXPECT_EQ(Replies(), "");
  link.inputImage[1] = 0x01;
  Cycles(15);
  EXPECT_EQ(Replies(), "=553\r");
}

// Input 179 is mapped from the system file and already active when Open runs; no event is raised
// for that start state, but the fall afterwards reports.
TEST_F(CoreEngineTest, InputsActiveAtStartRaiseNoEvents) {
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), SystemFileText({"I179=1,0,0"}));
  link.inputImage[1] = 0x01;
  Open();
  Cycles(5);
  EXPECT_EQ(Replies(), "");
  link.inputImage[1] = 0;
  Cycles(5);
  EXPECT_EQ(Replies(), "=808\r");
}
}  // namespace
