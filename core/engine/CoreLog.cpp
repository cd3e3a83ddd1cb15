/*
 * Writes core log lines to WVELKOR.DEB after converting them from UTF-8 to Windows-1252 and
 * turning each LF into CR LF. One mutex serialises the writes and guards the kept file handle.
 * When OpenCoreLogFile has left a file open, lines go there and are flushed at once; otherwise
 * each line opens the file, appends and closes it.
 */
#include "core/engine/CoreLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "core/engine/CoreEnvironment.h"
#include "platform/TextCodec.h"

namespace {
std::atomic<bool> logOn{false};
std::mutex mutex;
FILE* keptFile = nullptr;

// The log is an 8-bit text file: Windows-1252 with CR LF line ends.
std::string ForFile(const std::string& utf8) {
  const std::string text = Utf8ToCp1252(utf8);
  std::string out;
  for (const char* p = text.c_str(); *p; ++p) {
    // A CR goes in before each LF, so "a\n" is written as "a\r\n".
    if (*p == '\n') out += '\r';
    out += *p;
  }
  return out;
}

void Write(const std::string& raw) {
  // The switch is read before the conversion and the lock, so nothing is done while the log is
  // off.
  if (!logOn.load()) return;
  const std::string text = ForFile(raw);
  std::lock_guard<std::mutex> lock(mutex);
  if (keptFile) {
    std::fwrite(text.data(), 1, text.size(), keptFile);
    std::fflush(keptFile);
    return;
  }
  FILE* f = std::fopen(CoreFilePath("WVELKOR.DEB").c_str(), "ab");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}
}  // namespace

void SetCoreLogOn(bool on) { logOn.store(on); }
bool CoreLogOn() { return logOn.load(); }

void CoreLog(const char* text) { Write(std::string("--- ") + (text ? text : "") + " \n"); }
void CoreLogDetail(const char* text) { Write(std::string("---    ") + (text ? text : "") + " \n"); }
void CoreLogWrite(const char* text) { Write(text ? text : ""); }

bool OpenCoreLogFile(bool rewrite) {
  if (!logOn.load()) return false;
  std::lock_guard<std::mutex> lock(mutex);
  // A file kept open from an earlier call is closed before the new one is opened.
  if (keptFile) std::fclose(keptFile);
  keptFile = std::fopen(CoreFilePath("WVELKOR.DEB").c_str(), rewrite ? "wb" : "ab");
  return keptFile != nullptr;
}

void CloseCoreLogFile() {
  std::lock_guard<std::mutex> lock(mutex);
  if (keptFile) std::fclose(keptFile);
  keptFile = nullptr;
}
