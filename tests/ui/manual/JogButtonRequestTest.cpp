// What each jog button asks for under the key orientation and the two direction options.
#include "ui/manual/JogButtonRequest.h"

#include <gtest/gtest.h>

namespace {

using K = JogButtonKind;
// The loop below treats a request whose axis is kNone as asking for nothing and leaves its fast
// field at zero; kDiag marks a request that carries a diagonal direction in place of an axis.
constexpr int32_t kDiag = JogButtonRequest::kDiagonal, kNone = JogButtonRequest::kNone;

// Fields go axis, plus, direction, fast; fast starts at 0 and the loop sets it. For example,
// Axis(1, 0) is axis 1 in its minus direction.
JogButtonRequest Axis(int32_t axis, int32_t plus) { return {axis, plus, 0, 0}; }
// A diagonal names no axis and no plus flag; it carries a direction from 0 to 3, which turns with
// the orientation in the table below.
JogButtonRequest Diagonal(int32_t direction) { return {kDiag, 0, direction, 0}; }

TEST(JogButtonRequest, EveryButtonUnderEachOrientationAndOption) {
  struct Case {
    K button;
    // The key orientation as RequestOfJogButton takes it; values outside 1..3 are included to show
    // they fall back to 0.
    int32_t to;
    // These three flags are passed straight through as the korvanit, zSwapped and space arguments.
    bool korvanit, zSwapped, space;
    JogButtonRequest expected;
  } const cases[] = {
      // The cross follows the orientation.
      {K::XPlus, 0, false, false, false, Axis(0, 1)},   {K::XPlus, 1, false, false, false, Axis(1, 0)},
      {K::XPlus, 2, false, false, false, Axis(0, 0)},   {K::XPlus, 3, false, false, false, Axis(1, 1)},
      {K::XMinus, 0, false, false, false, Axis(0, 0)},  {K::XMinus, 1, false, false, false, Axis(1, 1)},
      {K::XMinus, 2, false, false, false, Axis(0, 1)},  {K::XMinus, 3, false, false, false, Axis(1, 0)},
      {K::YPlus, 0, false, false, false, Axis(1, 1)},   {K::YPlus, 1, false, false, false, Axis(0, 1)},
      {K::YPlus, 2, false, false, false, Axis(1, 0)},   {K::YPlus, 3, false, false, false, Axis(0, 0)},
      {K::YMinus, 0, false, false, false, Axis(1, 0)},  {K::YMinus, 1, false, false, false, Axis(0, 0)},
      {K::YMinus, 2, false, false, false, Axis(1, 1)},  {K::YMinus, 3, false, false, false, Axis(0, 1)},
      // KORVANIT mirrors the Y buttons under orientation 3 only, and not for the space bar.
      {K::YPlus, 3, true, false, false, Axis(0, 1)},    {K::YMinus, 3, true, false, false, Axis(0, 0)},
      {K::YPlus, 3, true, false, true, Axis(0, 0)},     {K::YMinus, 3, true, false, true, Axis(0, 1)},
      {K::YPlus, 1, true, false, false, Axis(0, 1)},    {K::XPlus, 3, true, false, false, Axis(1, 1)},
      // Diagonals turn with the orientation.
      {K::XPYP, 0, false, false, false, Diagonal(0)},   {K::XPYP, 1, false, false, false, Diagonal(3)},
      {K::XPYP, 2, false, false, false, Diagonal(2)},   {K::XPYP, 3, false, false, false, Diagonal(1)},
      {K::XMYP, 0, false, false, false, Diagonal(1)},   {K::XMYP, 1, false, false, false, Diagonal(0)},
      {K::XMYP, 2, false, false, false, Diagonal(3)},   {K::XMYP, 3, false, false, false, Diagonal(2)},
      {K::XMYM, 0, false, false, false, Diagonal(2)},   {K::XMYM, 1, false, false, false, Diagonal(1)},
      {K::XMYM, 3, false, false, false, Diagonal(3)},   {K::XPYM, 0, false, false, false, Diagonal(3)},
      {K::XPYM, 2, false, false, false, Diagonal(1)},   {K::XPYM, 3, false, false, false, Diagonal(0)},
      // Orientations outside 1..3 act as 0.
      {K::XPlus, 7, false, false, false, Axis(0, 1)},   {K::XMYM, -1, false, false, false, Diagonal(2)},
      // Z: exchanged by ZAXDIS; the orientation plays no part; the space bar moves it too.
      {K::ZPlus, 2, false, false, false, Axis(2, 1)},   {K::ZMinus, 0, false, false, false, Axis(2, 0)},
      {K::ZPlus, 0, false, true, false, Axis(2, 0)},    {K::ZMinus, 0, false, true, true, Axis(2, 1)},
      // The fourth axis; neither it nor a diagonal answers the space bar.
      {K::FourPlus, 1, false, false, false, Axis(3, 1)}, {K::FourMinus, 0, false, false, false, Axis(3, 0)},
      {K::FourPlus, 0, false, false, true, {}},         {K::XPYP, 0, false, false, true, {}},
  };
  // Each row is checked twice, slow and fast, so the table needs no fast column.
  for (const Case& c : cases) {
    for (bool fast : {false, true}) {
      JogButtonRequest expected = c.expected;
      // Rows that expect no request ({}) keep fast at zero under both speeds, since such a button
      // under that option asks for nothing at all.
      if (expected.axis != kNone) expected.fast = fast ? 1 : 0;
      // The argument order here must match the Case fields: button, fast, orientation, korvanit, Z
      // swap, space bar.
      const JogButtonRequest got = RequestOfJogButton(c.button, fast, c.to, c.korvanit, c.zSwapped, c.space);
      // With about fifty rows run twice, the message prints every input and the main fields of the
      // result so a failing row can be found.
      EXPECT_EQ(got, expected) << "button " << static_cast<int>(c.button) << " TO " << c.to << " korvanit "
                               << c.korvanit << " zaxdis " << c.zSwapped << " space " << c.space << " fast " << fast
                               << " -> axis " << got.axis << " plus " << got.plus << " dir " << got.direction;
    }
  }
}

}  // namespace
