#pragma once
// Shared by the reader benchmarks: a generated job file, and one run of a reader pair as the
// loader's batch loop drives it, reporting MB/s and records/s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobLoader.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace qvbench {

// A scratch folder for the generated file and the listing (removed with the process's tmp).
inline std::string ScratchDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/quorvex-bench-XXXXXX";
    const char* d = ::mkdtemp(tmpl);
    return std::string(d ? d : "/tmp") + "/";
  }();
  return dir;
}

inline std::string WriteJob(const std::string& name, const std::string& content) {
  const std::string path = ScratchDir() + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Reads the whole file with the format's reader pair; the listing goes beside the "program"
// as the shipped parameters have it, and no record dump is written.
inline void ReadWholeJob(benchmark::State& state, const std::string& path, int32_t format) {
  ProtocolFileName.clear();
  JobListingFileName = ScratchDir() + "QUORVEX.NCF";
  int64_t bytes = 0, records = 0;
  {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    bytes = static_cast<int64_t>(f.tellg());
  }
  for (auto _ : state) {
    JobFileName = path;
    ParamTable[P::SP].value = format;
    SelectJobParser();
    OpenJobFile(path, JobFileDataOffset());
    JobReaderInit();
    while (!JobLoadAbort && JobReaderStep()) {
    }
    records += JobRecordCount;
    CloseJobFile();
  }
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}

// The share of the records that are chords: moves between an arc record and its end record,
// and the moves of a helix (which has no arc records), counted by the given test.
template <typename IsChord>
inline double ChordShare(IsChord isChord) {
  int64_t chords = 0;
  bool inArc = false;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    const uint32_t t = r->TypeWord & 0xFF;
    if (t == 11) inArc = true;
    else if (t == 12) inArc = false;
    else if (inArc || isChord(*r)) ++chords;
  }
  return JobRecordCount ? static_cast<double>(chords) / static_cast<double>(JobRecordCount) : 0;
}
inline double ChordShare() {
  return ChordShare([](const JobRecord&) { return false; });
}

// Resident memory of this process in bytes (from /proc/self/statm).
inline int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

// The peak resident memory of this process in bytes (VmHWM of /proc/self/status).
inline int64_t PeakResidentBytes() {
  int64_t kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %ld", reinterpret_cast<long*>(&kb)) == 1) break;
    std::fclose(f);
  }
  return kb * 1024;
}

}  // namespace qvbench
