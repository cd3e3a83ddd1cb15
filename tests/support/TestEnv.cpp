/*
 * Gives each test process a private folder under /tmp and points the settings store, the runtime
 * folder and the XDG config and data folders at subfolders of it through environment variables.
 * The folder is removed at the end unless QUORVEX_KEEP_TEST_FILES is set. The path helpers append
 * to the stored scratch path, so SetUpProcessEnvironment must run first; before it the path is
 * empty and MakeTempDir("x") would give the relative "x/".
 */
#include "tests/support/TestEnv.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qvtest {
namespace {
// Holds the scratch folder with its trailing '/'. It stays empty until set-up succeeds, and
// teardown then removes nothing.
std::string scratch;
}

void SetUpProcessEnvironment() {
  // mkdtemp rewrites the six X's in place, which is why this is a writable array and not a string
  // literal.
  char tmpl[] = "/tmp/quorvex-test-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) throw std::runtime_error("cannot create the test folder");
  scratch = std::string(dir) + "/";
  // The registry, runtime and XDG variables are always overwritten. The later variables use
  // overwrite flag 0, so a value already in the caller's environment wins.
  for (const char* sub : {"registry", "runtime", "config", "data"})
    std::filesystem::create_directories(scratch + sub);
  ::setenv("QUORVEX_REGISTRY", (scratch + "registry").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (scratch + "runtime").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (scratch + "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (scratch + "data").c_str(), 1);
  // The program pins itself to the first processor; tests run many programs at once.
  ::setenv("QUORVEX_KEEP_AFFINITY", "1", 0);
  // The machine's own HID devices stay out of the tests; handwheel tests bring a fake.
  ::setenv("QUORVEX_HID", "none", 0);
  ::setenv("QUORVEX_SOURCE_DIR", QUORVEX_SOURCE_DIR_DEFAULT, 0);
  ::setenv("QUORVEX_DIST_DIR", QUORVEX_DIST_DIR_DEFAULT, 0);
}

void TearDownProcessEnvironment() {
  if (!scratch.empty() && !std::getenv("QUORVEX_KEEP_TEST_FILES")) {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing at the end of the run.
    std::filesystem::remove_all(scratch, ec);
  }
}

std::string ScratchDir() { return scratch; }

std::string MakeTempDir(const std::string& name) {
  // A second call with the same name returns the same folder with whatever it already holds.
  const std::string dir = scratch + name + "/";
  std::filesystem::create_directories(dir);
  return dir;
}

std::string WriteFile(const std::string& path, const std::string& content) {
  // Missing parent folders are made first. The file is truncated, and a failed write is not
  // reported.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << content;
  return path;
}

// A missing file gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string SourceDir() {
  const char* s = std::getenv("QUORVEX_SOURCE_DIR");
  // Falls back to the working folder only when the variable is unset; set-up normally fills it
  // from the build default.
  return s ? s : ".";
}

std::string SamplesDir() {
  if (const char* s = std::getenv("QUORVEX_SAMPLES_DIR")) return s;
  return QUORVEX_SAMPLES_DIR_DEFAULT;
}

}  // namespace qvtest
