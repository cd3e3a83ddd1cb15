#pragma once
// Starts the real program from a copy of the install folder and watches what it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/SettingsStore.h"
#include "tests/support/TestEnv.h"

class InstalledProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* dist = std::getenv("QUORVEX_DIST_DIR");
    ASSERT_NE(dist, nullptr);
    install_ = qvtest::MakeTempDir("install");
    std::filesystem::copy_file(std::filesystem::path(dist) / "quorvex", install_ + "quorvex");
    std::filesystem::copy(std::filesystem::path(dist) / "resources", install_ + "resources", std::filesystem::copy_options::recursive);
    // What the install lays out beside the program: the access notice and the help folders.
    for (const char* extra : {"KeineZugriffsrechte.txt", "PDFG", "PDFE"})
      if (std::filesystem::exists(std::filesystem::path(dist) / extra))
        std::filesystem::copy(std::filesystem::path(dist) / extra, install_ + extra);
  }
  void TearDown() override {
    for (pid_t pid : running_) Stop(pid);
  }

  pid_t Start(std::vector<std::string> args, const char* device = nullptr) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (device) ::setenv("QUORVEX_DEVICE", device, 1);
      std::vector<char*> argv;
      const std::string program = install_ + "quorvex";
      argv.push_back(const_cast<char*>(program.c_str()));
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    running_.push_back(pid);
    return pid;
  }

  // Exit code, or -1 when it did not end within the time.
  int WaitExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (const std::optional<int> rc = Reap(pid)) return *rc;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  // The waits are generous: a program still starting when many run at once (all tests in
  // parallel under the sanitizers) takes far longer than its usual second. A signal that
  // comes before the program's first step (while the loader and the sanitizers start) ends
  // any program, so the signal waits until the program catches it.
  int Stop(pid_t pid) {
    for (int i = 0; i < 90 * 20 && !CatchesTermination(pid); ++i) {
      if (const std::optional<int> rc = Reap(pid)) return *rc;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGTERM);
    const int rc = WaitExit(pid, 90);
    if (rc == -1) {
      ::kill(pid, SIGKILL);
      WaitExit(pid, 5);
    }
    return rc;
  }

  // The job the store hands over, once it is the expected one (or after the time).
  static std::string WaitForNewFile(const std::string& expected, int seconds = 120) {
    std::string value;
    for (int i = 0; i < seconds * 20; ++i) {
      value = store::ReadString("Software\\Talvio\\Quorvex", "NewFile").value_or("");
      if (value == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return value;
  }

  bool WaitForProtocol(const std::string& text, int seconds = 120) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (qvtest::ReadFile(install_ + "QUORVEX.PRO").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string install_;
  std::vector<pid_t> running_;

 private:
  // The exit code once the process has ended.
  std::optional<int> Reap(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    std::erase(running_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  static bool CatchesTermination(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
  }
};

