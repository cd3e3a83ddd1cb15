/*
 * Binds logical signals to port bits, debounces the input ports read from the link, tracks edges
 * and output states, and builds the output images handed to the link. A mapping holds a slot in
 * its direction's port table, a one-bit mask and an inversion mask that already includes the
 * hardware inversion of port types 1 and 2, so reads and writes only need an XOR. DebounceInputs
 * refreshes the stable byte of each input slot and must run before InputActive and the edge
 * functions can report current levels. Output changes reach the link only through
 * UpdateOutputPorts.
 */
#include "core/engine/SignalMap.h"

#include <cstring>

#include "core/engine/CoreClock.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreState.h"
#include "core/engine/ReplyStream.h"

SignalMapData SignalMap;
uint8_t LimitSwitchBits = 0;
bool PortConfigSent = false;

namespace {
// lastRaw is the byte last read, changeTime is the clock value of its last change, and debounced
// is the byte accepted as stable.
struct DebounceSlot {
  uint8_t lastRaw = 0;
  int32_t changeTime = 0;
  uint8_t debounced = 0;
};
// Indexed by input slot 1..16; DebounceInputs never touches index 0.
DebounceSlot debounce[kPortSlots + 1];
// Each edge function keeps its own memory per signal, so polling one kind of edge does not consume
// the other.
uint8_t risingMemory[kSignals];
uint8_t fallingMemory[kSignals];
// images is rebuilt by each UpdateOutputPorts call, and handedImages is what was last passed on,
// used to detect a change.
uint8_t images[4];
uint8_t handedImages[4];

bool InRange(int number) { return number >= 0 && number < kSignals; }

// Port types 1 and 2 invert these lines in the port hardware.
bool HardwareInverted(bool output, int32_t type, int bit) {
  if (type != 1 && type != 2) return false;
  // For types 1 and 2, output bits 0, 1 and 3 and input bit 7 are inverted by the port itself.
  return output ? (bit == 0 || bit == 1 || bit == 3) : bit == 7;
}

int32_t InputPortType(int32_t port) {
  // The port codes 889 and 633 (890 and 634 for outputs) become types 1 and 2, and any other value
  // passes through as the type.
  if (port == 889) return 1;
  if (port == 633) return 2;
  return port;
}

int32_t OutputPortType(int number, int32_t port) {
  // Outputs 234..241 given port 2 become type 3.
  if (number >= 234 && number <= 241 && port == 2) return 3;
  if (port == 890) return 1;
  if (port == 634) return 2;
  return port;
}

int FindSlot(int32_t* ports, int32_t type) {
  // Types 1 to 3 use the slot of their own number. Type 4 takes the first slot already holding
  // type 4 or still free, so type-4 mappings share a slot. The result is 0 when neither is found.
  if (type >= 1 && type <= 3) return type;
  for (int s = 1; s <= kPortSlots; ++s)
    if (ports[s] == 4 || ports[s] == 0) return s;
  return 0;
}

int LowestBit(uint8_t mask) {
  // An empty mask also gives 0, the same as bit 0.
  for (int b = 0; b < 8; ++b)
    if (mask & (1u << b)) return b;
  return 0;
}

// Steps 2 to 5 of a mapping; false when no slot was free.
bool StoreMapping(bool output, SignalMapEntry& e, int32_t* ports, int32_t type, int bit, int invert) {
  // A type outside 1..4 unmaps the signal, and the port table is left as it is.
  if (type <= 0 || type > 4) {
    e.slot = 0;
    e.bitMask = 0;
    e.invertMask = 0;
    return true;
  }
  const int slot = FindSlot(ports, type);
  if (slot == 0) return false;
  const int b = bit & 7;
  // The stored bit is the requested inversion XOR the hardware inversion. For example, a type 1
  // input on bit 7 with invert 0 stores invertMask 0x80.
  int stored = invert ? 1 : 0;
  if (HardwareInverted(output, type, b)) stored ^= 1;
  // Unmapping leaves this slot entry in place; only InitIO clears it.
  ports[slot] = type;
  e.slot = static_cast<uint8_t>(slot);
  e.bitMask = static_cast<uint8_t>(1u << b);
  e.invertMask = stored ? e.bitMask : 0;
  return true;
}

int ReadMapping(bool output, const SignalMapEntry& e, const int32_t* ports, int32_t& port, int& bit, int& invert) {
  // Undoes the hardware inversion again, so the reported invert flag equals the one given when
  // mapping.
  bit = LowestBit(e.bitMask);
  invert = e.invertMask != 0 ? 1 : 0;
  if (e.slot == 0) {
    port = 0;
    return 0;
  }
  port = ports[e.slot];
  if (HardwareInverted(output, port, bit)) invert ^= 1;
  return 1;
}
}  // namespace

void InitIO() {
  for (int s = 0; s <= kPortSlots; ++s) {
    SignalMap.inputPorts[s] = 0;
    SignalMap.outputPorts[s] = 0;
    debounce[s] = DebounceSlot{};
  }
  for (int n = 0; n < kSignals; ++n) {
    SignalMap.inputs[n] = SignalMapEntry{};
    SignalMap.outputs[n] = SignalMapEntry{};
  }
  std::memset(risingMemory, 0, sizeof risingMemory);
  std::memset(fallingMemory, 0, sizeof fallingMemory);
}

int MapInputSignal(int number, int32_t port, int bit, int invert) {
  if (!InRange(number)) return 0;
  // A failed store changes nothing in the entry and nothing is sent to the link.
  if (!StoreMapping(false, SignalMap.inputs[number], SignalMap.inputPorts, InputPortType(port), bit, invert))
    return 1;
  // Once the tables have gone to the link, every input mapping sends them again.
  if (PortConfigSent) PushPortConfig(false);
  return 0;
}

int MapOutputSignal(int number, int32_t port, int bit, int invert) {
  if (!InRange(number)) return 0;
  SignalMapEntry& e = SignalMap.outputs[number];
  if (!StoreMapping(true, e, SignalMap.outputPorts, OutputPortType(number, port), bit, invert)) return 1;
  if (PortConfigSent) {
    if (e.state)
      OutputOn(number);
    else
      OutputOff(number);
    // Outputs 218 and 219 also feed ConfigureSpecialOutputs, so a change to their mapping sends
    // that again.
    PushPortConfig(number == 218 || number == 219);
    UpdateOutputPorts(1);
  }
  return 0;
}

int GetInputMapping(int number, int32_t& port, int& bit, int& invert) {
  if (!InRange(number)) {
    port = 0;
    bit = 0;
    invert = 0;
    return 0;
  }
  return ReadMapping(false, SignalMap.inputs[number], SignalMap.inputPorts, port, bit, invert);
}

int GetOutputMapping(int number, int32_t& port, int& bit, int& invert) {
  if (!InRange(number)) {
    port = 0;
    bit = 0;
    invert = 0;
    return 0;
  }
  return ReadMapping(true, SignalMap.outputs[number], SignalMap.outputPorts, port, bit, invert);
}

void PushPortConfig(bool withSpecialOutputs) {
  CoreLink& link = Link();
  for (int s = 1; s <= kPortSlots; ++s) {
    link.SetInputPortType(s, SignalMap.inputPorts[s]);
    link.SetOutputPortType(s, SignalMap.outputPorts[s]);
  }
  if (withSpecialOutputs) {
    const SignalMapEntry& o219 = SignalMap.outputs[219];
    const SignalMapEntry& o218 = SignalMap.outputs[218];
    // Each special output passes its port type code (0 when unmapped) and its bit mask, output 219
    // first.
    link.ConfigureSpecialOutputs(o219.slot ? SignalMap.outputPorts[o219.slot] : 0, o219.bitMask,
                                 o218.slot ? SignalMap.outputPorts[o218.slot] : 0, o218.bitMask);
  }
  PortConfigSent = true;
}

void DebounceInputs() {
  const int32_t now = CoreClockMs();
  const int32_t pzeit = CoreParamValue(CP_PZEIT);
  CoreLink& link = Link();
  // Every slot in use is debounced, also one that follows a free slot.
  for (int s = 1; s <= kPortSlots; ++s) {
    if (SignalMap.inputPorts[s] == 0) continue;
    DebounceSlot& d = debounce[s];
    const uint8_t raw = link.GetInputImage(s);
    // A change restarts the timer. debounced follows raw once raw has stayed the same for PZEIT in
    // CoreClockMs units, or at once when PZEIT is 0. For example, with PZEIT 10 and a change at
    // 100, the byte is accepted from a call at 110.
    if (raw != d.lastRaw) {
      d.lastRaw = raw;
      d.changeTime = now;
      if (pzeit == 0) d.debounced = raw;
    } else if (now - d.changeTime >= pzeit) {
      d.debounced = raw;
    }
  }
}

int InputActive(int number) {
  if (!InRange(number)) return 0;
  const SignalMapEntry& e = SignalMap.inputs[number];
  if (e.slot == 0) return 0;
  // Example: bitMask 0x80, invertMask 0x80 and debounced 0x00 give 0x80, so the input is active.
  return ((debounce[e.slot].debounced & e.bitMask) ^ e.invertMask) != 0 ? 1 : 0;
}

int InputRisingEdge(int number) {
  if (!InRange(number) || SignalMap.inputs[number].slot == 0) return 0;
  const uint8_t level = static_cast<uint8_t>(InputActive(number));
  // The memories start at 0 after InitIO, so an input already active on the first call reports a
  // rising edge. A falling edge needs a call that saw it active first.
  const int edge = risingMemory[number] == 0 && level ? 1 : 0;
  risingMemory[number] = level;
  return edge;
}

int InputFallingEdge(int number) {
  if (!InRange(number) || SignalMap.inputs[number].slot == 0) return 0;
  const uint8_t level = static_cast<uint8_t>(InputActive(number));
  const int edge = fallingMemory[number] == 1 && !level ? 1 : 0;
  fallingMemory[number] = level;
  return edge;
}

int InputMapped(int number) { return InRange(number) && SignalMap.inputs[number].slot != 0 ? 1 : 0; }
int OutputMapped(int number) { return InRange(number) && SignalMap.outputs[number].slot != 0 ? 1 : 0; }

void OutputOn(int number) {
  if (InRange(number)) SignalMap.outputs[number].state = 1;
}

void OutputOff(int number) {
  if (InRange(number)) SignalMap.outputs[number].state = 0;
}

int OutputState(int number) { return InRange(number) ? SignalMap.outputs[number].state : 0; }

void UpdateOutputPorts(int trigger) {
  std::memset(images, 0, sizeof images);
  // Each output sets only its own bit, so order matters only when two outputs share a slot and
  // bit; then the lower number, written last, wins.
  for (int n = kSignals - 1; n >= 0; --n) {
    const SignalMapEntry& e = SignalMap.outputs[n];
    // Only slots 1..4 have images, so outputs mapped to slots 5..16 are left out.
    if (e.slot < 1 || e.slot > 4) continue;
    const bool level = (e.state != 0) != (e.invertMask != 0);
    uint8_t& image = images[e.slot - 1];
    if (level)
      image = static_cast<uint8_t>(image | e.bitMask);
    else
      image = static_cast<uint8_t>(image & ~e.bitMask);
  }
  // The link gets short block 4 only when triggered and an image differs from the last one handed
  // over. The images are remembered even without a trigger.
  if (trigger && std::memcmp(images, handedImages, sizeof images) != 0) Link().EnqueueShortBlock(4, 0);
  std::memcpy(handedImages, images, sizeof images);
}

void SetOutputByte(int value) {
  for (int b = 0; b < 8; ++b) {
    if (value & (1 << b))
      OutputOn(242 + b);
    else
      OutputOff(242 + b);
  }
  UpdateOutputPorts(1);
}

uint8_t OutputPortImage(int slot) { return slot >= 1 && slot <= 4 ? handedImages[slot - 1] : 0; }

void ResetSignals() {
  for (int n = 0; n < kSignals; ++n) OutputOff(n);
  // Calling InputRisingEdge on every input loads the current levels into the rising memory, so
  // edges already pending are swallowed. The falling memory is untouched.
  for (int n = 0; n < kSignals; ++n) InputRisingEdge(n);
  if (PortConfigSent) UpdateOutputPorts(1);
}

void CollectLimitSwitches() {
  uint8_t bits = 0;
  for (int k = 0; k < 4; ++k) {
    if (InputActive(229 + k)) {
      // Input 229+k marks both ends of axis k. Otherwise 243+k sets the plus bit and 239+k the
      // minus bit. For example, only input 240 active gives 0x08.
      bits = static_cast<uint8_t>(bits | (3u << (2 * k)));
    } else {
      if (InputActive(243 + k)) bits = static_cast<uint8_t>(bits | (1u << (2 * k)));
      if (InputActive(239 + k)) bits = static_cast<uint8_t>(bits | (2u << (2 * k)));
    }
  }
  LimitSwitchBits = bits;
}

void UpdateMotionOutputs() {
  CoreLink& link = Link();
  const bool executing = (link.GetExecutingFlag() & 1) != 0;
  // Output 250 follows bit 0 of the link's executing flag.
  if (executing && !OutputState(250)) OutputOn(250);
  if (!executing && OutputState(250)) OutputOff(250);
  const int32_t moveMark = link.GetMoveMark();
  // Outputs 251 and 231 are kept opposite, with 251 on while the move mark is nonzero. Event byte
  // 1 goes out only on the change to 0, with PS set, in modes 1, 3 or 4.
  if (moveMark != 0 && !OutputState(251)) {
    OutputOn(251);
    OutputOff(231);
  }
  if (moveMark == 0 && OutputState(251)) {
    OutputOff(251);
    OutputOn(231);
    if (CoreParamValue(CP_PS) != 0 && (CoreMode == 1 || CoreMode == 3 || CoreMode == 4)) SendEventByte(1);
  }
}

int InputPinCode(int number) {
  if (!InRange(number)) return 0;
  const SignalMapEntry& e = SignalMap.inputs[number];
  if (e.slot != 1 && e.slot != 2) return 0;
  int code;
  // Only bits 6, 7, 5, 4 and 3 of slots 1 and 2 have pin codes 1..5, and slot 2 adds 5. The stored
  // inversion, hardware part included, makes the code negative; for example, slot 2 bit 0x20
  // stored inverted gives -8.
  switch (e.bitMask) {
    case 0x40: code = 1; break;
    case 0x80: code = 2; break;
    case 0x20: code = 3; break;
    case 0x10: code = 4; break;
    case 0x08: code = 5; break;
    default: return 0;
  }
  if (e.slot == 2) code += 5;
  return e.invertMask ? -code : code;
}

// The stored mask includes the hardware inversion of port types 1 and 2.
int SpeedPwmOutputInverted() { return SignalMap.outputs[218].invertMask != 0 ? 1 : 0; }
