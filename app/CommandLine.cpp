/*
 * Turns the argument list into a CommandLine. Each argument is compared whole against the known
 * switches. Everything else is joined with single spaces into the job file name, so a path split
 * at its spaces comes back together.
 */
#include "app/CommandLine.h"

#include <cstdlib>

namespace {
// Returns true only for a nonempty run of ASCII digits from position from to the end. "-$" alone
// gives false here, but the caller accepts it through its size check.
bool IsDigits(const std::string& s, size_t from) {
  if (from >= s.size()) return false;
  for (size_t i = from; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    if (a == "-pro10") {
      cl.protocolLevel = 10;
    } else if (a == "-pro2") {
      // -pro10 wins over -pro2 in either order: "-pro2 -pro10" and "-pro10 -pro2" both give 10.
      // The plain protocol switches set level 1 only while no level is set yet.
      if (cl.protocolLevel != 10) cl.protocolLevel = 2;
    } else if (a == "-pro" || a == "-pro1" || a == "-prot" || a == "prot") {
      if (cl.protocolLevel == 0) cl.protocolLevel = 1;
    } else if (a == "-ena2inst") {
      cl.secondInstanceAllowed = true;
    } else if (a == "-m") {
      cl.startMinimized = true;
    } else if (a.rfind("-$", 0) == 0 && (a.size() == 2 || IsDigits(a, 2))) {
      cl.hasControllerNumber = true;
      cl.controllerSwitch = a;
      // For "-$" alone strtol reads nothing and the number is 0. A later "-$n" overrides an
      // earlier one.
      cl.controllerNumber = static_cast<int32_t>(std::strtol(a.c_str() + 2, nullptr, 10));
    } else if (a == "-nomw") {
      cl.noMessageWindow = true;
    } else if (a == "-ht") {
      cl.touchUi = true;
    } else if (a == "-x") {
      cl.noQuit = true;
    } else if (a == "-hint") {
      cl.textIdHints = true;
    } else if (a == "-line") {
      cl.lineSwitch = true;
    } else if (a == "-ptest") {
      cl.previewTest = true;
    } else if (a == "-reg") {
      cl.noRegistry = true;
    } else if (a == "-test" || a == "-rtest" || a == "-scale") {
      // accepted, no effect
    } else {
      rest.push_back(a);
    }
  }
  // Example: the leftover arguments "My" and "Job.nc" give the job file "My Job.nc"; no leftovers
  // leave it empty.
  for (size_t i = 0; i < rest.size(); ++i) cl.jobFile += (i ? " " : "") + rest[i];
  return cl;
}
