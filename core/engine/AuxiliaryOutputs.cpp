#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkWorkArea.h"

namespace {
// The Konfig arguments that tell the controller where outputs 219 and 218 are: by the port
// of each (1, or none) and its bit mask (0 = any mask).
struct KonfigRow {
  int32_t port219;
  uint8_t mask219;
  int32_t port218;
  uint8_t mask218;
  std::vector<int> arguments;
};

const std::vector<KonfigRow>& Rows() {
  static const std::vector<KonfigRow> rows = {
      {0, 0, 0, 0, {11, 12, 13, 14}}, {1, 4, 0, 0, {-12, 13, 14, 11}}, {1, 8, 0, 0, {12, -14, 14, 11}},
      {1, 0, 0, 0, {14, 11}},         {0, 0, 1, 2, {-11, 13, 12}},     {0, 0, 1, 8, {11, -13, 12}},
      {0, 0, 1, 0, {12}},             {1, 4, 1, 2, {-11, -12, 13}},    {1, 4, 1, 8, {11, -12, -13}},
      {1, 8, 1, 2, {-11, 12, -14}},
  };
  return rows;
}

// A pin on the first port is "1"; any other port counts as none. A mask that no row names
// matches the row of "any other" mask.
bool Matches(int32_t port, uint8_t mask, int32_t rowPort, uint8_t rowMask, bool otherMaskRow) {
  const int32_t p = port == 1 ? 1 : 0;
  if (p != rowPort) return false;
  if (p == 0) return true;
  if (!otherMaskRow) return mask == rowMask;
  return true;
}

const KonfigRow* FindRow(int32_t port219, uint8_t mask219, int32_t port218, uint8_t mask218) {
  const auto named219 = [](uint8_t m) { return m == 4 || m == 8; };
  const auto named218 = [](uint8_t m) { return m == 2 || m == 8; };
  for (const KonfigRow& r : Rows()) {
    const bool other219 = r.port219 == 1 && r.mask219 == 0;
    const bool other218 = r.port218 == 1 && r.mask218 == 0;
    if (other219 && port219 == 1 && named219(mask219)) continue;
    if (other218 && port218 == 1 && named218(mask218)) continue;
    if (Matches(port219, mask219, r.port219, r.mask219, other219) &&
        Matches(port218, mask218, r.port218, r.mask218, other218))
      return &r;
  }
  return nullptr;
}
}  // namespace

void ConfigureSpecialOutputs(int32_t port219, uint8_t mask219, int32_t port218, uint8_t mask218) {
  if (!pAppPtr) return;
  if (const KonfigRow* row = FindRow(port219, mask219, port218, mask218)) {
    LinkVars.konfigCorrection = 0;
    for (int a : row->arguments) {
      SendShortCommand(kCmdKonfig, a, 2);
      AddOutstanding();
      if (a == -12 || a == -14) LinkVars.konfigCorrection = a;
    }
  }
  SendShortCommand(kCmdToggle, CoreParamValue(CP_USBTO), 2);
}
