#pragma once
#include <cstdint>
#include <string>

// The program's numbered settings: entries 0..1072 and a terminating entry with a null key.
// Every subsystem reads entry n directly; all readers and writers run on the UI thread.
struct ParamEntry {
  const char* key;     // upper case, unique; the key of every parameter file line
  int32_t sentValue;   // last exchanged with the controller; -1 forces the next send
  int32_t value;       // the stored value
  int32_t minValue;
  int32_t maxValue;
  int32_t editValue;   // the value being edited in the parameters dialog
  uint8_t group;       // ParamGroup: which parameter file holds the entry
  uint8_t dirty;       // still to be sent to the controller
  uint8_t selective;   // belongs to the selective part of the current machine profile
};

enum ParamGroup : uint8_t {
  ParamGroupProject = 0,    // the project's QVI file and QUORVEX.QVI
  ParamGroupMachine = 1,    // QUORVEX.QVI
  ParamGroupTool = 2,       // the QVW files
  ParamGroupInterface = 3,  // local interface settings, QUORVEX.QVI
  ParamGroupCam = 4,        // the project's QVO file
};

constexpr int kParamCount = 1073;

// 1073 entries and the terminating null key.
extern ParamEntry ParamTable[kParamCount + 1];

// The fixed German log name of entry n ("" for the entries without one); n must be 0..1072.
const char* ParamLogName(int n);

// The entry whose key equals the upper-cased text, or -1.
int FindParam(const std::string& key);

// value limited to minValue..maxValue; the table is not changed.
int32_t ClampedParamValue(int n);

// Puts every entry back to its start-up state (defaults, limits, groups, sentValue).
void ResetParamTable();

// Makes value the start-up value of entry n (kept by ResetParamTable) and stores it; for the
// built-in codes, which are read from the resources rather than held in the code.
void SetParamDefaultValue(int n, int32_t value);
