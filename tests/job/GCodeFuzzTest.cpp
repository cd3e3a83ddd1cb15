/*
 * Feeds mutated G-code jobs through the job reader and the post passes, and fails any case that
 * shows a message box outside a fixed set of the reader's own errors. The corpus is five
 * hand-written jobs plus the first 3000 characters of each sample file. The fuzzer mixes the
 * listed tokens into them with a fixed seed over 300 cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "job/JobPostPasses.h"
#include "tests/job/GCodeTestSupport.h"

namespace {

class GCodeFuzz : public qvtest::GCodeTest {};

TEST_F(GCodeFuzz, MutatedInputEndsWithTheReadersOwnErrorsOrNothing) {
  // Caps the arc and peck segments one line can produce, so a huge mutated count is cut at 20000.
  SetGCodeSegmentLimitForTest(20000);
  std::vector<std::string> corpus = {
      "%\nN10 G90 G17 T1 M6\nG0 X0 Y0 Z5\nG1 Z-1 F200\nG2 X10 Y0 I5 J0\nG3 X0 Y0 R5\nM30\n%\n",
      "#1=5\n#2=#1*2,5\n#3=#2/#1\nG1 X#1 Y#2 Z-#3\nG83 X1 Y1 Z-10 R2 K1 P0.5\nX5\nG80\n",
      "G18 G2 X10 Z0 I5 K0\nG19 G3 Y10 Z0 J5 K0\nG91 G2 X10 Y0 Z-1 I5 J0\nG28 Z0\nG4 X0.5\n",
      "M188\nG1 X20 Y0 P1 R0.5\nG54\nG0 U5 V3 W1\nG10 L2 P1 X5\nG98 L3\nG1 X1\nL3\nM70 M71.1 M10 Q99\n",
      "#INCL part.nc\nG1 X1 (c) ; d $ e\nG53 G0 Z0\nM16 F3\nG92 E0\n",
  };
  for (const std::string& path : qvtest::SampleFiles("gcode")) corpus.push_back(qvtest::ReadFile(path).substr(0, 3000));
  const std::vector<std::string> tokens = {"G2", "G3", "G83", "G81", "R", "K", "I", "J", "#", "=", "/", "*", "(",
                                           ";", "$", "%", "M188", "#INCL case.nc", "G91", "G70", "P", "99999999999",
                                           "-", ",", ".1", "L", "T", "G98", "\n"};
  const std::set<int32_t> allowed = {58, 45, 67, 15, 64, 65, 66};
  int n = 0;
  qvtest::FuzzJobInputs(corpus, tokens, ".nc", {.seed = 28, .cases = 300}, [&](const std::string& path) {
    boxes_.Clear();
    // Every other case in the dialect with incremental letters and end markers.
    ParamTable[P::KORVANIT].value = ++n % 2;
    const auto run = qvtest::RunJobReader(path, 3, 2000000, 20);
    // A run past its budget is a failure of its own, reported as "no end".
    if (run.overBudget) return std::string("no end");
    // The post passes only see the lists of a load that was not aborted.
    if (!run.aborted) {
      PlaceJobOrigin();
      MergeShortMoves();
      ScaleJobPower();
      DropLeadingUpMoves();
    }
    for (int32_t e : boxes_.Shown())
      if (!allowed.count(e)) return "error " + std::to_string(e);
    // Frees the job lists so each case starts from empty ones.
    FreeAllJobLists();
    return std::string();
  });
}

}  // namespace
