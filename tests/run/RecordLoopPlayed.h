#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "job/JobPostPasses.h"
#include "run/StepFeeder.h"
#include "tests/run/JobRunPlayed.h"

// The record loops of the MultiCAM and DIN/ISO formats, fed with records from the emitters
// in micrometres, against the played controller.
class RecordLoopPlayed : public JobRunPlayed {
 protected:
  void SetUp() override {
    JobRunPlayed::SetUp();
    for (unsigned p : {P::GI, P::DI, P::PA00, P::NO3DATG0, P::X4ANSCH, P::X4PROG, P::USEMULTIPLE0, P::NOAO,
                       P::KORVANIT, P::X4U, P::EINH, P::RAVENTO, P::WTAST})
      ParamTable[p].value = 0;
    ParamTable[P::GMX].value = ParamTable[P::GMY].value = ParamTable[P::GMZ].value = 100000;
    ParamTable[P::GEX].value = ParamTable[P::GEY].value = 50000;
    ParamTable[P::GEZ].value = 20000;
    JobAbsoluteMode = 1;
    JobOrigin = {0, 0, 0};
    StartWorkOffsetSlot = 0;
    for (int n = 0; n < 24; ++n) ParamTable[P::N1X + n].value = 0;
    for (int a = 0; a < 4; ++a) MachinePosition[a] = 0;
  }
  void UseFormat(int32_t format) {
    DataFormat = format;
    ParamTable[P::SP].value = format;
  }
  // A move of X, Y and Z (mask: the axes it names); up: a rapid.
  void Axes(double x, double y, double z, uint8_t up, uint32_t mask = 7, double u = 0) {
    PenUp = up;
    ++JobSourceLine;
    EmitAxesMove(x, y, z, u, mask);
  }
  void Move3D(double x, double y, double z, uint8_t up) {
    PenUp = up;
    ++JobSourceLine;
    EmitMove3D(x, y, z);
  }
  bool Run(int beats = 5000) {
    Start();
    return RunWhile(ZsJobRun, beats);
  }
  int Count(const std::string& line) const {
    const auto l = Lines();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
  }
  int CountPrefix(const std::string& prefix) const {
    const auto l = Lines();
    const auto starts = [&](const std::string& s) { return s.rfind(prefix, 0) == 0; };
    return static_cast<int>(std::count_if(l.begin(), l.end(), starts));
  }
  // The stream lines sent, for a failure message.
  std::string Stream() const {
    std::string out;
    for (const std::string& l : Lines())
      if (l[0] != '@' && l[0] != '#' && l[0] != '$') out += l.substr(0, l.size() - 1) + " ";
    return out;
  }
};
