#include "ui/manual/JogButtonRequest.h"

#include "manual/ManualMove.h"

namespace {

struct AxisMove {
  int32_t axis, plus;
};

// X+, X-, Y+, Y- buttons by orientation 0..3.
constexpr AxisMove kCross[4][4] = {
    {{0, 1}, {1, 0}, {0, 0}, {1, 1}},  // X+: X+, Y-, X-, Y+
    {{0, 0}, {1, 1}, {0, 1}, {1, 0}},  // X-: X-, Y+, X+, Y-
    {{1, 1}, {0, 1}, {1, 0}, {0, 0}},  // Y+: Y+, X+, Y-, X-
    {{1, 0}, {0, 0}, {1, 1}, {0, 1}},  // Y-: Y-, X-, Y+, X+
};

}  // namespace

JogButtonRequest RequestOfJogButton(JogButtonKind button, bool fast, int32_t orientation, bool korvanit,
                                    bool zSwapped, bool spaceBar) {
  const int32_t to = orientation >= 1 && orientation <= 3 ? orientation : 0;
  JogButtonRequest r;
  r.fast = fast ? 1 : 0;
  const int b = static_cast<int>(button);
  if (button <= JogButtonKind::YMinus) {
    const AxisMove m = kCross[b][to];
    r.axis = m.axis;
    r.plus = m.plus;
    // The special mirror of the Y buttons under orientation 3.
    if (to == 3 && korvanit && !spaceBar && (button == JogButtonKind::YPlus || button == JogButtonKind::YMinus))
      r.plus = 1 - r.plus;
    return r;
  }
  if (button <= JogButtonKind::XPYM) {
    if (spaceBar) return {};
    r.axis = JogButtonRequest::kDiagonal;
    r.direction = (b - static_cast<int>(JogButtonKind::XPYP) - to + 4) % 4;
    return r;
  }
  if (button <= JogButtonKind::ZMinus) {
    r.axis = 2;
    r.plus = (button == JogButtonKind::ZPlus) != zSwapped ? 1 : 0;
    return r;
  }
  if (spaceBar) return {};
  r.axis = 3;
  r.plus = button == JogButtonKind::FourPlus ? 1 : 0;
  return r;
}

void MakeJogRequest(const JogButtonRequest& r) {
  if (r.axis == JogButtonRequest::kNone) return;
  if (r.axis == JogButtonRequest::kDiagonal)
    JogDiagonal(r.direction, r.fast);
  else if (r.fast)
    JogFast(r.axis, r.plus);
  else
    JogSlow(r.axis, r.plus);
}
