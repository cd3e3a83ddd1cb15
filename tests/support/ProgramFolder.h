#pragma once
#include <filesystem>
#include <string>

#include "tests/support/TestEnv.h"

namespace qvtest {

// A fresh program folder with the shipped core system file in its resources; its path with
// a trailing '/'.
inline std::string MakeProgramFolderWithCoreFile() {
  const std::string folder = MakeTempDir("program");
  std::filesystem::create_directories(folder + "resources");
  std::filesystem::copy_file(SourceDir() + "/resources/WVELKOR.SYS", folder + "resources/WVELKOR.SYS",
                              std::filesystem::copy_options::overwrite_existing);
  return folder;
}

}  // namespace qvtest
