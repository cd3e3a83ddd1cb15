// The free step typed into the step box, by its unit rules.
#include <gtest/gtest.h>

#include "ui/main/FreeJogStep.h"

namespace {

TEST(FreeJogStep, UnitsCommaBlanksAndTextWithoutANumber) {
  struct Case {
    const char* text;
    int64_t micrometres;
  } const cases[] = {
      {"2,5 mm", 2500},     {"1 inch", 25400}, {"3 cm", 30000},    {"0.5 m", 500000}, {"12", 12000},
      {"0.01 inch", 254},   {"1 0 mm", 10000}, {"\t7mm", 7000},    {"0", 0},          {"abc", 0},
      {"mm", 0},            {"-5", -5000},     {"1e3 mm", 1000000}, {"0.0004", 0},    {"2,5,1 mm", 2500},
      {"10000 mm", 10000000}, {"1.5i", 38100}, {"0.29 mm", 290}, {"0.0006", 1},
  };
  // The text is streamed with each failure so the failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(ParseFreeJogStep(c.text), c.micrometres) << c.text;
}

}  // namespace
