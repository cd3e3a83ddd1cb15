// The control core takes whatever the channel brings: lines of any length and any bytes.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/engine/CoreTestSupport.h"

namespace {

TEST_F(CoreEngineTest, ArbitraryLinesNeitherHarmTheCoreNorSilenceIt) {
  Open();
  uint32_t seed = 4711;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 24; };
  // Command letters, their separators and numbers, with now and then any byte at all.
  const std::string alphabet = "@#&$!%EVWGMPQXYZUIOCDNSLBRHK0123456789,-.+:*= ";
  size_t answered = 0;
  for (int line = 0; line < 3000; ++line) {
    std::string text;
    const size_t length = next() % (line % 50 == 0 ? 250 : 24);
    for (size_t i = 0; i < length; ++i) {
      const uint32_t r = next();
      text += r < 240 ? alphabet[r % alphabet.size()] : static_cast<char>(next());
    }
    answered += !Send(text + "\r").empty();
  }
  // Every line is answered: a reply, an error or an acknowledgement.
  EXPECT_GT(answered, 2900u);
  // Back in parameter mode the core still answers.
  Send("@M0\r");
  EXPECT_EQ(Send("@X\r").rfind("@X", 0), 0u);
}

}  // namespace
