/*
 * Moves work-offset values between the six slot parameters, the current zero point UX, UY, UZ, X4U
 * and the edit fields that show them. Activation copies a slot into the zero point and logs it.
 * Storing and shifting write a slot and re-show its four fields in the parameters dialog, with
 * WorkOffsetUpdating raised around the writes. Refreshing re-shows every slot in the main and
 * manual windows. Fields of windows not yet created are null and skipped.
 */
#include "app/WorkOffsets.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

uint8_t WorkOffsetUpdating = 0;
int32_t CurrentZeroPoint[3] = {};

namespace {
using OffsetFields = std::array<TVarEdit*, 4 * kWorkOffsets>;

// The 24 fields in slot order, X, Y, Z and fourth axis each; all null without the window.
template <class Window>
OffsetFields FieldsOf(Window* w) {
  if (!w) return {};
  return {w->vNull1X, w->vNull1Y, w->vNull1Z, w->vNull14, w->vNull2X, w->vNull2Y, w->vNull2Z, w->vNull24,
          w->vNull3X, w->vNull3Y, w->vNull3Z, w->vNull34, w->vNull4X, w->vNull4Y, w->vNull4Z, w->vNull44,
          w->vNull5X, w->vNull5Y, w->vNull5Z, w->vNull54, w->vNull6X, w->vNull6Y, w->vNull6Z, w->vNull64};
}

// The zero-point parameters in axis order.
constexpr int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};

// Four parameters per slot from N1X, in axis order; e.g. slot 2, axis 1 is N1X + 9.
int SlotParam(int32_t n, int axis) { return P::N1X + 4 * n + axis; }

bool ValidSlot(int32_t n) { return n >= 0 && n < kWorkOffsets; }

void Show(TVarEdit* field, int32_t micrometres) {
  // Parameters hold micrometres and fields show millimetres: 12500 shows as 12.5.
  if (field) field->SetInitialWert(micrometres * 0.001);
}

void SetParam(int n, int32_t value) {
  LogParamChange(n, ParamTable[n].value, value);
  ParamTable[n].value = value;
}

// A sum cut toward zero; one that leaves the 32-bit range stops at its limit.
int32_t CutToward0(double v, int32_t fallback) {
  // NaN keeps the old value. Example: 100 plus 2.7 gives 102, and 100 minus 2.7 gives 97.
  if (std::isnan(v)) return fallback;
  if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(v));
}

void ShowSlot(const OffsetFields& fields, int32_t n) {
  for (int axis = 0; axis < 4; ++axis) Show(fields[4 * n + axis], ParamTable[SlotParam(n, axis)].value);
}
}  // namespace

void ActivateWorkOffset(int32_t n) {
  TVarEdit* const zeroFields[4] = {PagesDlg ? PagesDlg->nullx : nullptr, PagesDlg ? PagesDlg->nully : nullptr,
                                   PagesDlg ? PagesDlg->nullz : nullptr, PagesDlg ? PagesDlg->x4null : nullptr};
  if (ValidSlot(n)) {
    const OffsetFields dialog = FieldsOf(PagesDlg);
    for (int axis = 0; axis < 4; ++axis) {
      // The zero-point field takes the slot field's current result, which may hold an unsaved
      // edit, while the parameter takes the stored slot value.
      if (zeroFields[axis] && dialog[4 * n + axis]) zeroFields[axis]->SetInitialWert(dialog[4 * n + axis]->GetErgebnis());
      ParamTable[kZero[axis]].value = ParamTable[SlotParam(n, axis)].value;
    }
  } else if (n == kWorkOffsets) {
    for (int axis = 0; axis < 4; ++axis) {
      if (zeroFields[axis]) zeroFields[axis]->SetInitialWert(0.0);
      ParamTable[kZero[axis]].value = 0;
    }
  }
  ProtocolLineFormat("Setze neuen Nullpunkt G%d", 54 + n);
  // The old value is logged as 0 because the writes above already replaced it.
  for (int axis = 0; axis < 4; ++axis) LogParamChange(kZero[axis], 0, ParamTable[kZero[axis]].value);
}

void StoreWorkOffset(int32_t n) {
  WorkOffsetUpdating = 1;
  if (ValidSlot(n)) {
    for (int axis = 0; axis < 4; ++axis) SetParam(SlotParam(n, axis), ParamTable[kZero[axis]].value);
    ShowSlot(FieldsOf(PagesDlg), n);
  }
  WorkOffsetUpdating = 0;
}

void ShiftWorkOffset(int32_t n, double dx, double dy) {
  WorkOffsetUpdating = 1;
  if (ValidSlot(n)) {
    const int x = SlotParam(n, 0), y = SlotParam(n, 1);
    SetParam(x, CutToward0(ParamTable[x].value + dx, ParamTable[x].value));
    SetParam(y, CutToward0(ParamTable[y].value + dy, ParamTable[y].value));
    // Z and the fourth axis are not shifted but replaced by the current zero point.
    SetParam(SlotParam(n, 2), ParamTable[P::UZ].value);
    SetParam(SlotParam(n, 3), ParamTable[P::X4U].value);
    ShowSlot(FieldsOf(PagesDlg), n);
  }
  WorkOffsetUpdating = 0;
}

void RefreshWorkOffsetFields() {
  if (!ManuellPanel) return;
  // TouchUiActive selects the touch or the classic main window as the one to refresh.
  const OffsetFields main = TouchUiActive ? FieldsOf(FNewQuorvex) : FieldsOf(Quorvex);
  const OffsetFields manual = FieldsOf(ManuellPanel);
  for (int32_t n = 0; n < kWorkOffsets; ++n) {
    ShowSlot(main, n);
    ShowSlot(manual, n);
  }
}
