#pragma once
// The real sample job files, read in place from the folder that the CMake setting
// QUORVEX_SAMPLES_DIR names (default: ../shared/samples beside the source tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace qvtest {

// The files of one format folder, sorted; empty when the folder is missing.
inline std::vector<std::string> SampleFiles(const std::string& format) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(SamplesDir()) / format;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

inline std::string SampleFolder(const std::string& format) {
  return (std::filesystem::path(SamplesDir()) / format).string();
}

}  // namespace qvtest

// Skips the test, naming the folder, when the sample folder of the format is missing.
#define QV_SKIP_WITHOUT_SAMPLES(format)                                                      \
  do {                                                                                       \
    if (!std::filesystem::is_directory(qvtest::SampleFolder(format)))                       \
      GTEST_SKIP() << "sample folder " << qvtest::SampleFolder(format) << " is missing";     \
  } while (0)
