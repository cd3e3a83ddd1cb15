#pragma once
#include <cstdint>

// The signal map binds the core's 256 logical inputs and 256 logical outputs (separate
// number spaces) to one bit of one controller port each, with its polarity. It debounces
// the input ports the link reads, reports levels and edges, keeps the state of every
// output and builds the output port images that the link writes. Numbers outside 0..255
// are never mapped, never active and switch nothing.

constexpr int kSignals = 256;
constexpr int kPortSlots = 16;

struct SignalMapEntry {
  uint8_t slot = 0;        // 0 not mapped, else 1..16 in the port table of its direction
  uint8_t bitMask = 0;     // one bit of the port byte
  uint8_t invertMask = 0;  // the bit mask when the line is stored inverted
  uint8_t state = 0;       // outputs: the logical state, kept also while not mapped
};

struct SignalMapData {
  SignalMapEntry inputs[kSignals];
  SignalMapEntry outputs[kSignals];
  int32_t inputPorts[kPortSlots + 1] = {};   // port type code by slot 1..16; 0 free
  int32_t outputPorts[kPortSlots + 1] = {};
};
extern SignalMapData SignalMap;

// Two bits per axis: bit 2k plus end, bit 2k+1 minus end (X, Y, Z, fourth axis).
extern uint8_t LimitSwitchBits;
// Set the first time the port tables went to the link; from then on each mapping goes too.
extern bool PortConfigSent;

void InitIO();
// port: 889/633 (inputs) or 890/634 (outputs) for types 1 and 2, or a plain type 1..4;
// 0 or 5 and above unmaps. Returns 1 when no slot is free for the port type, else 0.
int MapInputSignal(int number, int32_t port, int bit, int invert);
int MapOutputSignal(int number, int32_t port, int bit, int invert);
// 1 and the port type code, bit and invert flag as given when mapping; 0 and port 0 when
// the signal is not mapped.
int GetInputMapping(int number, int32_t& port, int& bit, int& invert);
int GetOutputMapping(int number, int32_t& port, int& bit, int& invert);

void PushPortConfig(bool withSpecialOutputs);
void DebounceInputs();

int InputActive(int number);
int InputRisingEdge(int number);
int InputFallingEdge(int number);
int InputMapped(int number);
int OutputMapped(int number);

void OutputOn(int number);
void OutputOff(int number);
int OutputState(int number);
void UpdateOutputPorts(int trigger);
void SetOutputByte(int value);
// The image of output slot 1..4 as last handed to the link.
uint8_t OutputPortImage(int slot);

void ResetSignals();
void CollectLimitSwitches();
void UpdateMotionOutputs();
int InputPinCode(int number);
int SpeedPwmOutputInverted();
