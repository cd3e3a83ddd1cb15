#include "settings/ParamChangeLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/host/Protocol.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "settings/ParamKeys.h"
#include "tests/support/TestEnv.h"

namespace {
std::string File() { return qvtest::ScratchDir() + "QUORVEX.PRO"; }

// The text of the last protocol line, without its number and tick ("%5ld : % 8ld :   ").
std::string LastText() {
  const auto lines = SplitLines(qvtest::ReadFile(File()));
  if (lines.empty()) return "<no line>";
  const std::string& last = lines.back();
  return last.size() < 21 ? "<short line>" : last.substr(21);
}

std::string Blanks(size_t n) { return std::string(n, ' '); }
}  // namespace

TEST(ParamChangeLog, LinesForTheEdgeCases) {
  ProtocolFileName = File();
  SetProtocolBuffer(1);  // every line goes out at once
  const struct {
    unsigned n;
    int32_t oldValue, newValue;
    std::string line;
  } cases[] = {
      {0, 0, 3, "Param   0 Werkzeugwechsel              3 (0)"},
      {7, 0, 9, "Param   7 NC-Datenformat               9 (0)"},
      {11, 1, 5, "Param  11 " + Blanks(29) + "5 (1)"},
      // Umlauts count as one letter each, as in the 8-bit protocol.
      {1, 10000, -250, "Param   1 Werkstückbereich MaxX        -250 (10000)"},
      {1072, 0, 1, "Param 1072 Peepton bei Fehler und Ende  1 (0)"},
      // A name that fills the field is followed by the value at once.
      {1071, 1, 0, "Param 1071 aktuelle Param.bei neuer Dat.0 (1)"},
      {5, INT32_MAX, INT32_MIN, "Param   5 Werkstückbereich MinY        -2147483648 (2147483647)"},
      {1073, 4, 7, "Param 1073 neuer Parameter              7 (4)"},
      {static_cast<unsigned>(-1), 0, 2, "Param  -1 neuer Parameter              2 (0)"},
      {740, 0, 0, "Param 740 Ext.Editor" + Blanks(28)},
      {P::PW1, 6091, 1234, "Param 1061 reserviert2" + Blanks(18) + "**** (****)"},
      {P::PW2, 5807, 42, "Param 1060 reserviert1" + Blanks(18) + "**** (****)"},
      {P::MP, 0, 1, "Param 1062 Benutzer aktivieren" + Blanks(10) + "**** (****)"},
  };
  for (const auto& c : cases) {
    LogParamChange(c.n, c.oldValue, c.newValue);
    EXPECT_EQ(LastText(), c.line) << c.n;
  }
}

TEST(ParamChangeLog, ProtocolOffWritesNothing) {
  ProtocolFileName.clear();
  LogParamChange(0, 1, 2);
  LogParamChange(1073, 1, 2);
  EXPECT_EQ(ProtocolLineCounter, 0);
  EXPECT_FALSE(FileExists(File()));
}
