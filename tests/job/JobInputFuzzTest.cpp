/*
 * Mutates a shared corpus of short job texts with a token list and checks two properties on every
 * generated file. First, format detection ends with a format from 0 to 9 and shows no error box.
 * Second, the character source reads any file to its end even after the file's first line is tried
 * as an include name, and only include errors 64 to 66 may appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobCharReader.h"
#include "job/JobFormatDetect.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/support/ReaderFuzz.h"

namespace {

const std::vector<std::string> kCorpus = {
    "* QUORVEX DATA\r\nT 1\r\nM 0 0\r\nL 5 5\r\n",
    "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n",
    "IN;SP1;PU0,0;PD10,10;ZZ1;\n",
    "%\nN10 G00 X0 Y0 (comment)\nN20 G01 X1.5 Y2\n",
    "FASTABS X10.5 Y2\nMOVEABS X1 Y1 ;x\n",
    "%!PS-Adobe\n(ADOBE) [x]\n",
    "M48\nM72\nT1\nX001Y002\n%1000\n",
};
const std::vector<std::string> kTokens = {"(", "[", "\x1b", ";", "@", "ZZ1", "G0 ", "X0", "-0", "QUORVEX DATA",
                                          "SECTION", "FASTABS", "ADOBE", "\n", "M72"};

TEST(JobInputFuzz, DetectionTakesAnyInput) {
  ErrorBoxes errors;
  ParamTable[P::AI].value = 1;
  for (const char* ext : {".nc", ".ai"}) {
    qvtest::FuzzJobInputs(kCorpus, kTokens, ext, {.seed = 7, .cases = 200}, [&](const std::string& path) {
      JobFileName = path;
      DetectJobFormat();
      const int32_t sp = ParamTable[P::SP].value;
      if (sp < 0 || sp > 9) return "format " + std::to_string(sp);
      if (!errors.Shown().empty()) return std::string("an error was shown");
      return std::string();
    });
  }
}

TEST(JobInputFuzz, CharacterSourceEndsOnAnyInputAndIncludeName) {
  ErrorBoxes errors;
  qvtest::FuzzJobInputs(kCorpus, kTokens, ".nc", {.seed = 11, .cases = 200}, [&](const std::string& path) {
    JobLoadAbort = 0;
    if (!OpenJobFile(path)) return std::string("cannot open");
    const std::string first = ReadAllJobChars(1 << 12);
    // The file's own bytes as an include name: a bad or missing name is error 64 only.
    OpenIncludeFile(first.substr(0, first.find('\n')));
    size_t n = 0;
    // The count guards against a source that never returns 0; past 2^22 characters the case fails.
    while (ReadJobChar() != 0)
      if (++n > (1u << 22)) return std::string("the source did not end");
    for (int32_t e : errors.Shown())
      if (e != 64 && e != 65 && e != 66) return "error " + std::to_string(e);
    errors.Clear();
    CloseJobFile();
    // NUL bytes in the file must have become something else before reaching the text the reader
    // returned.
    if (first.find('\0') != std::string::npos) return std::string("a NUL byte reached the reader");
    return std::string();
  });
  // Cleared so that an abort set by a failed include does not carry into later tests.
  JobLoadAbort = 0;
}

}  // namespace
