#include "settings/ScreenCheck.h"

#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"

ScreenLayout SavedScreenLayout;
bool ScreenLayoutChanged = false;

namespace {

// How far a saved left or top edge may lie inside the right or bottom border of the
// virtual screen, and beyond its left or top border.
constexpr int64_t kRightMargin = 50;
constexpr int64_t kBottomMargin = 120;
constexpr int64_t kOutsideMargin = 20;

ScreenLayout CurrentLayout() {
  // ScreenMetrics: virtual width, height, primary width, height, virtual left, top.
  return {ScreenMetrics[0], ScreenMetrics[1], ScreenMetrics[4], ScreenMetrics[5]};
}

bool SameLayout(const ScreenLayout& a, const ScreenLayout& b) {
  return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top;
}

// Stores the new layout; a failed write leaves the old one in place, to be tried again.
void StoreLayout(const ScreenLayout& now) {
  if (!RegWriteValue(RegValueId::VirtScreenX, now.width, 0, nullptr)) return;
  if (!RegWriteValue(RegValueId::VirtScreenY, now.height, 0, nullptr)) return;
  if (!RegWriteValue(RegValueId::NegScreenX, now.left, 0, nullptr)) return;
  if (!RegWriteValue(RegValueId::NegScreenY, now.top, 0, nullptr)) return;
  SavedScreenLayout = now;
  ScreenLayoutChanged = true;
}

}  // namespace

bool CheckScreenPosition(ScreenCoordKind kind, int32_t* place) {
  if (!place) return false;
  const ScreenLayout now = CurrentLayout();
  if (!SameLayout(now, SavedScreenLayout)) StoreLayout(now);

  if (ParamTable[P::WINDOWRES].value != 0 || ScreenLayoutChanged) {
    ScreenLayoutChanged = true;
    *place = 0;
    return false;
  }

  const int64_t pos = *place;
  const int64_t origin = kind == ScreenCoordKind::Left ? now.left : now.top;
  const int64_t extent = kind == ScreenCoordKind::Left ? now.width : now.height;
  const int64_t margin = kind == ScreenCoordKind::Left ? kRightMargin : kBottomMargin;
  const bool accepted = pos < 0 ? pos + kOutsideMargin >= origin : pos <= extent + origin - margin;
  if (!accepted) *place = 0;
  return accepted;
}

void LoadSavedScreenLayout() {
  ScreenLayout saved;
  RegReadValue(RegValueId::VirtScreenX, &saved.width, nullptr, nullptr, 0);
  RegReadValue(RegValueId::VirtScreenY, &saved.height, nullptr, nullptr, 0);
  RegReadValue(RegValueId::NegScreenX, &saved.left, nullptr, nullptr, 0);
  RegReadValue(RegValueId::NegScreenY, &saved.top, nullptr, nullptr, 0);
  SavedScreenLayout = saved;
}
