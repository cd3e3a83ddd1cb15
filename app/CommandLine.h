#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program's command line. A switch is a whole argument spelled as listed; whatever is
// not a switch is the job file, used unaltered.
struct CommandLine {
  int protocolLevel = 0;  // 0 off, else 1, 2 or 10
  bool secondInstanceAllowed = false;  // -ena2inst
  bool startMinimized = false;         // -m
  bool hasControllerNumber = false;    // -$<n>
  int32_t controllerNumber = 0;
  std::string controllerSwitch;        // the -$ argument as given
  bool noMessageWindow = false;        // -nomw
  bool touchUi = false;                // -ht
  bool noQuit = false;                 // -x
  bool textIdHints = false;            // -hint
  bool lineSwitch = false;             // -line
  bool previewTest = false;            // -ptest
  bool noRegistry = false;             // -reg
  std::string jobFile;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
