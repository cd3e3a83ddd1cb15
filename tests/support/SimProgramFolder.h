#pragma once
#include <filesystem>
#include <string>

#include "app/ProgramGlobals.h"
#include "core/engine/CoreEnvironment.h"
#include "platform/Clock.h"
#include "tests/support/TestEnv.h"

namespace qvtest {
// The program folder of a test that runs the in-process core against the simulated
// controller on the manual clock: a fresh program and core folder with the shipped system
// file, followed by the extra lines given.
inline void PrepareSimProgramFolder(const std::string& extraSystemLines = "") {
  qvclock::UseManualClock(5000);
  UseInternalCore = 1;
  ExeDir = MakeTempDir("exe");
  ExePath = ExeDir + "QUORVEX";
  SetCoreFolder(MakeTempDir("core"));
  std::filesystem::create_directories(ExeDir + "resources");
  WriteFile(ExeDir + "resources/WVELKOR.SYS", ReadFile(SourceDir() + "/resources/WVELKOR.SYS") + extraSystemLines);
}
}  // namespace qvtest
