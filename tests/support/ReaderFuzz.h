#pragma once
// The readers' shared test helpers: one reader run through the loader's reader path, and a
// seeded stream of mutated inputs driven through it (no crash, no hang, only the readers' own
// errors). Header-only: include it from a test folder that links the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <time.h>

#include "job/JobCharReader.h"
#include "job/JobLoader.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define QV_FUZZ_HAS_DEATH_CALLBACK 1
#endif
#endif

namespace qvtest {

struct ReaderRun {
  int64_t steps = 0;
  bool dataEnd = false;
  bool aborted = false;
  bool overBudget = false;  // the step or time budget ran out: a hang
};

// Processor time of this thread: a loaded machine does not make a reader look hung.
inline double ReaderSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Reads the file with the reader pair of format as the loader's batch loop does, within a
// budget of steps and seconds of processor time.
inline ReaderRun RunJobReader(const std::string& path, int32_t format, int64_t maxSteps, double maxSeconds) {
  ReaderRun run;
  JobFileName = path;
  ParamTable[P::SP].value = format;
  JobLoadAbort = 0;
  SelectJobParser();
  if (!OpenJobFile(path, JobFileDataOffset())) return run;
  if (JobReaderInit) JobReaderInit();
  const double start = ReaderSeconds();
  while (JobReaderStep && !JobLoadAbort) {
    if (!JobReaderStep()) break;
    if (++run.steps > maxSteps || ReaderSeconds() - start > maxSeconds) {
      run.overBudget = true;
      break;
    }
  }
  run.dataEnd = JobDataEnd != 0;
  run.aborted = JobLoadAbort != 0;
  JobLoadAbort = 0;
  CloseJobFile();
  return run;
}

// One mutation of the input: byte flips, inserted digits and tokens, cut and doubled spans,
// mixed line ends, NUL bytes.
inline std::string MutateJobInput(std::string s, std::mt19937_64& rng, const std::vector<std::string>& tokens) {
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  const int rounds = 1 + static_cast<int>(rng() % 4);
  for (int r = 0; r < rounds; ++r) {
    const size_t at = pick(s.size() + 1);
    switch (rng() % 8) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1: s.insert(at, std::to_string(static_cast<int64_t>(rng()) >> (rng() % 60))); break;
      case 2:
        if (!tokens.empty()) s.insert(at, tokens[pick(tokens.size())]);
        break;
      case 3: s.erase(at, pick(64)); break;
      case 4: {
        const std::string span = s.substr(at, pick(256));
        s.insert(at, span + span);
        break;
      }
      case 5: s.insert(at, std::string(rng() % 2 ? "\r" : "\r\n")); break;
      case 6: s.insert(at, std::string(1, '\0')); break;
      default: s.insert(at, std::string(pick(3000), static_cast<char>('0' + rng() % 75))); break;
    }
  }
  return s;
}

#ifdef QV_FUZZ_HAS_DEATH_CALLBACK
inline char fuzzCurrentCase[160] = "";
inline void ReportFuzzCaseOnDeath() { std::fprintf(stderr, "\n*** failing fuzz case: %s\n", fuzzCurrentCase); }
#endif

struct FuzzOptions {
  uint64_t seed = 1;
  int cases = 300;
};

// Runs check on `cases` mutated inputs of the corpus, each written to a file; check returns
// an empty text when the case is fine, else what went wrong. The seed of a case that fails or
// crashes is reported; QUORVEX_FUZZ_SEED=<n> runs that case alone.
inline void FuzzJobInputs(const std::vector<std::string>& corpus, const std::vector<std::string>& tokens,
                          const std::string& extension, FuzzOptions options,
                          const std::function<std::string(const std::string& path)>& check) {
  ASSERT_FALSE(corpus.empty());
  const std::string dir = MakeTempDir("fuzz");
  uint64_t first = 0, count = static_cast<uint64_t>(options.cases);
  if (const char* one = std::getenv("QUORVEX_FUZZ_SEED")) first = std::strtoull(one, nullptr, 10), count = 1;
#ifdef QV_FUZZ_HAS_DEATH_CALLBACK
  __sanitizer_set_death_callback(ReportFuzzCaseOnDeath);
#endif
  for (uint64_t i = first; i < first + count; ++i) {
    const uint64_t caseSeed = options.seed * 1000003u + i;
    std::mt19937_64 rng(caseSeed);
    const std::string input = MutateJobInput(corpus[i % corpus.size()], rng, tokens);
    const std::string path = WriteFile(dir + "case" + extension, input);
#ifdef QV_FUZZ_HAS_DEATH_CALLBACK
    std::snprintf(fuzzCurrentCase, sizeof fuzzCurrentCase, "QUORVEX_FUZZ_SEED=%llu (seed %llu)",
                  static_cast<unsigned long long>(i), static_cast<unsigned long long>(options.seed));
#endif
    const std::string failure = check(path);
    if (!failure.empty()) {
      ADD_FAILURE() << failure << " with QUORVEX_FUZZ_SEED=" << i << " (seed " << options.seed << ")";
      return;
    }
  }
}

}  // namespace qvtest
