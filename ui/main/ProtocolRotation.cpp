/*
 * Rotates the protocol file once it has grown to kRotateAtBytes. RotateProtocolFile checks that
 * the file is a regular file of that size, moves the old copies on and starts an empty file that
 * begins with the continuation banner from ProtocolContinuationBanner.
 */
#include "ui/main/ProtocolRotation.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ProtocolGenerations.h"

namespace {
constexpr long long kRotateAtBytes = 100000000;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

std::string ProtocolContinuationBanner(const std::string& version) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  // The stamp is 17 characters plus the terminator, so the 32-byte buffer holds it.
  std::strftime(stamp, sizeof stamp, "%m/%d/%y %H:%M:%S", &local);
  return "--- " + version + " --- " + stamp + " --- CONTINUE ---\n";
}

void RotateProtocolFile() {
  if (ProtocolFileName.empty()) return;
  struct stat st {};
  // A missing path or anything that is not a regular file, such as a directory, is left alone.
  if (::stat(ProtocolFileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (static_cast<long long>(st.st_size) < kRotateAtBytes) return;
  // When ExePath is known, the name is rebuilt from it first, so the generations and the new file
  // all use that name.
  if (!ExePath.empty()) ProtocolFileName = MakeExeFileName(ExePath, "PRO");
  RotateProtocolGenerations(ProtocolFileName);
  // Opening with "w" would truncate a file that is still there, so its content is kept and no
  // banner is written.
  if (Exists(ProtocolFileName)) return;  // it could not be moved aside
  FILE* f = std::fopen(ProtocolFileName.c_str(), "w");
  if (!f) return;
  const std::string banner = ProtocolContinuationBanner(VersionText());
  std::fputs(banner.c_str(), f);
  std::fclose(f);
}
