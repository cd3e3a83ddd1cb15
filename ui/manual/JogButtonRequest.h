#pragma once
#include <cstdint>

// The direction a jog button of the manual dialog is drawn for.
enum class JogButtonKind : uint8_t { XPlus, XMinus, YPlus, YMinus, XPYP, XMYP, XMYM, XPYM, ZPlus, ZMinus, FourPlus, FourMinus };

// What a press of a jog button asks of the manual engine: an axis jog (axis 0..3, plus 1 or
// 0), a diagonal (axis kDiagonal, direction 0 +X+Y, 1 -X+Y, 2 -X-Y, 3 +X-Y) or nothing.
struct JogButtonRequest {
  static constexpr int32_t kNone = -2, kDiagonal = -1;
  int32_t axis = kNone;
  int32_t plus = 0;
  int32_t direction = 0;
  int32_t fast = 0;
  bool operator==(const JogButtonRequest&) const = default;
};

// The request of a button under the key orientation (TO), KORVANIT and ZAXDIS. The space bar
// does not consult KORVANIT and moves neither diagonally nor the fourth axis.
JogButtonRequest RequestOfJogButton(JogButtonKind button, bool fast, int32_t orientation, bool korvanit,
                                    bool zSwapped, bool spaceBar);

// Hands the request to the manual engine.
void MakeJogRequest(const JogButtonRequest& request);
