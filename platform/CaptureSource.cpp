/*
 * Picks the capture backend: a source set with UseSource, else the QUORVEX_CAMERA choice, else
 * V4L2 when it lists a camera and the test pattern otherwise.
 */
#include "platform/CaptureSource.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/PatternCamera.h"
#include "platform/V4l2Camera.h"

namespace cam {
namespace {
// Atomic, so a test can swap the source while another thread selects.
std::atomic<Source*> forced{nullptr};

class NoCameras : public Source {
 public:
  std::vector<std::string> DeviceNames() override { return {}; }
  std::unique_ptr<Device> Open(const std::string&) override { return nullptr; }
};
}  // namespace

std::string CutDeviceName(const std::string& name) {
  if (name.size() <= kMaxNameLength) return name;
  size_t end = kMaxNameLength;
  // Never end inside a multi-byte character.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

SourceChoice SourceChoiceFromEnvironment() {
  const char* v = std::getenv("QUORVEX_CAMERA");
  if (!v || !*v) return SourceChoice::Automatic;
  if (std::strcmp(v, "pattern") == 0) return SourceChoice::Pattern;
  if (std::strcmp(v, "v4l2") == 0) return SourceChoice::V4l2;
  if (std::strcmp(v, "none") == 0) return SourceChoice::None;
  // Any unknown value falls back to Automatic.
  return SourceChoice::Automatic;
}

void UseSource(Source* source) { forced.store(source); }

Source& SelectSource() {
  if (Source* s = forced.load()) return *s;
  // Built on the first call and kept, so every selection returns the same objects.
  static PatternSource pattern;
  static V4l2Source v4l2;
  static NoCameras none;
  switch (SourceChoiceFromEnvironment()) {
    case SourceChoice::Pattern: return pattern;
    case SourceChoice::V4l2: return v4l2;
    case SourceChoice::None: return none;
    case SourceChoice::Automatic: break;
  }
  // Automatic lists the V4L2 devices again on each call.
  if (!v4l2.DeviceNames().empty()) return v4l2;
  return pattern;
}

}  // namespace cam
