/*
 * Writes the test dumps and holds the stream file open. Each dump creates VELKOR.TST anew through
 * CreateCoreFile, so only the latest dump remains. The stream file stays in streamFile, and
 * StrFileOpen tells whether it is open.
 */
#include "core/engine/CoreDumpFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/LinkWorkArea.h"

bool StrFileOpen = false;

namespace {
constexpr const char* kDumpFile = "VELKOR.TST";
constexpr const char* kStreamFile = "VELKOR.STR";
constexpr int32_t kMostRampEntries = 32768;
FILE* streamFile = nullptr;

// Opens for writing with truncation and refuses a link in the name's place. If fdopen fails, the
// descriptor is closed and null is returned.
FILE* CreateCoreFile(const char* name) {
  const int fd = ::open(CoreFilePath(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

int32_t BoundedCount(int32_t n) { return n > kBlockRingSize ? kBlockRingSize : n; }

// Block times 0 to 10 are control kinds; time 6, for example, names "Warte50ms". Any other time
// gives an empty name.
const char* ControlKindName(uint32_t kind) {
  static const char* const kNames[] = {"Override",  "Drehzahl",  "BefehlInc", "BremsRel",     "SetOutput", "Signal",
                                       "Warte50ms", "Richtung", "WarteEing", "WarteNegEing", "Sonder"};
  return kind <= 10 ? kNames[kind] : "";
}

// Each axis has two pattern bits. A value of 2 prints the upper-case letter, 3 the lower-case
// letter, and anything else '-', so pattern 0x0E prints "Xy--".
char AxisMark(uint8_t pattern, int axis) {
  static const char kUpper[] = "XYZU";
  static const char kLower[] = "xyzu";
  const int pair = (pattern >> (2 * axis)) & 3;
  return pair == 2 ? kUpper[axis] : (pair == 3 ? kLower[axis] : '-');
}
}  // namespace

void WriteBlockTimesDump(int32_t n) {
  FILE* f = CreateCoreFile(kDumpFile);
  if (!f) return;
  std::fputs("Schrittepuffer, Zeiten\n", f);
  BlockView b;
  const int32_t count = BoundedCount(n);
  // The first call starts the walk, and the loop ends early when ReadBackBlock has no further
  // block.
  for (int32_t i = 1; i <= count && ReadBackBlock(i == 1, b); ++i) std::fprintf(f, "%d:%u\n", i, b.time);
  std::fclose(f);
}

void WriteBlockDump(int32_t n) {
  FILE* f = CreateCoreFile(kDumpFile);
  if (!f) return;
  std::fputs("Schrittepuffer, Schritte und Zeiten\n", f);
  BlockView b;
  const int32_t count = BoundedCount(n);
  for (int32_t i = 1; i <= count && ReadBackBlock(i == 1, b); ++i) {
    std::fprintf(f, "%-5d %5u  %d ", i, b.time, b.leadAxis);
    // Move blocks print their pattern and axis marks; control blocks print their argument and kind
    // name.
    if (b.time > 10) {
      std::fprintf(f, "%02X ", b.pattern);
      for (int k = 0; k < 4; ++k) std::fputc(AxisMark(b.pattern, k), f);
    } else {
      std::fprintf(f, "%02X %s", static_cast<unsigned>(b.argument), ControlKindName(b.time));
    }
    std::fputc('\n', f);
  }
  std::fclose(f);
}

void WriteRampDump() {
  FILE* f = CreateCoreFile(kDumpFile);
  if (!f) return;
  std::fputs("Rampenwerte\n\n", f);
  for (int k = 0; k < kAxes; ++k) {
    const AxisSpeedData& s = AxisSpeed[k];
    const AxisGearData& g = AxisGear[k];
    const int a = k + 1;
    std::fprintf(f, "%d: speed=%ld\n%d: rampstart=%ld\n%d: ramp=%d\n%d: sdauer=%d\n%d: mdauer=%d\n", a,
                 static_cast<long>(s.speed), a, static_cast<long>(s.rampstart), a, s.ramp, a, s.sdauer, a, s.mdauer);
    std::fprintf(f, "%d: izaehler=%ld\n%d: inenner=%ld\n", a, static_cast<long>(g.izaehler), a,
                 static_cast<long>(g.inenner));
    const int32_t size = static_cast<int32_t>(s.RampTable.size());
    // The table is written up to and including its first 0 entry, and at most 32768 entries.
    for (int32_t i = 0; i < size && i < kMostRampEntries; ++i) {
      const int32_t entry = s.RampTable[static_cast<size_t>(i)];
      std::fprintf(f, "%d:%d\n", i, entry);
      if (entry == 0) break;
    }
    if (k < kAxes - 1) std::fputs("--------------\n", f);
  }
  std::fclose(f);
}

bool OpenStreamFile() {
  // A second open keeps the file already open and does not truncate it.
  if (StrFileOpen) return true;
  streamFile = CreateCoreFile(kStreamFile);
  StrFileOpen = streamFile != nullptr;
  return StrFileOpen;
}

void CloseStreamFile() {
  if (streamFile) std::fclose(streamFile);
  streamFile = nullptr;
  StrFileOpen = false;
}
