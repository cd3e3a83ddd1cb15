#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "settings/ParamTable.h"

class SetupLines;

// The steps the full and the selective load of a machine setup file share.

// The machine-local settings a profile never changes, remembered at the start of a load.
struct MachineLocalValues {
  int32_t value[kParamCount] = {};
  uint8_t zeroPointsKept = 0;  // the loading machine's MNPNOT2PROF is on
  uint8_t jobLoaded = 0;       // TX is kept while a job is loaded
  // The machine's own SPORT line of its core system file (variants other than 0).
  std::string portLine;
  void Remember();
  // Entry n keeps the loading machine's value.
  bool Keeps(int n) const;
};

// ATW, ATW4 and LKMESS tick their boxes of the parameters dialog when on.
bool IsToolBoxParam(int n);
void TickToolBox(int n, int32_t value);

// After a macro section: macros on, the macro page, menu item and box by OMAK, the macros
// read again.
void ApplyLoadedMacros();

// The parameter a line sets when its text before '=' is exactly a key; -1 otherwise.
int ExactParam(const std::string& line);

// A line for PW1, PW2 or MP: dropped with a protocol line that names only the key.
bool DropSecretLine(const std::string& line);

// Shows the error and marks the load failed.
void FailProfileLoad(int error);

// Protocol line of a line that names no parameter or has no integer value.
void LogUnknownProfileLine(const std::string& line);

// The selective load, from line 2 of the file on; the common start has run.
void LoadSelectiveSetupFile(SetupLines& lines, const MachineLocalValues& local);
// The full load, from line 2 on.
void LoadFullSetupFile(SetupLines& lines, const MachineLocalValues& local);
