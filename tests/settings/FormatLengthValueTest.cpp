/*
 * Formats a length given in micrometres into a caller's buffer and returns that buffer.
 */
#include "settings/FormatLengthValue.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

// The unit follows value, not editValue: 2 shows inches, so 25400 gives " 1.000", while 0 and 1
// show millimetres. The most negative int gives "-2147483.648", 12 characters plus the terminator,
// which fills the 13-byte buffer.
TEST(FormatLengthValue, ShowsMillimetresOrInchesByTheStoredUnit) {
  const struct {
    int32_t einh, editEinh, micrometres;
    const char* text;
  } cases[] = {{0, 2, 25400, "25.400"},     {1, 2, 25400, "25.400"},   {2, 0, 25400, " 1.000"},
               {0, 0, -1500, "-1.500"},     {0, 0, 0, " 0.000"},       {2, 2, -2147483647 - 1, "-84546.600"},
               {0, 0, -2147483647 - 1, "-2147483.648"}};
  for (const auto& c : cases) {
    ParamTable[P::EINH].value = c.einh;
    ParamTable[P::EINH].editValue = c.editEinh;
    char buffer[13];
    EXPECT_EQ(FormatLengthValue(c.micrometres, buffer), buffer);
    EXPECT_EQ(std::string(buffer), c.text) << c.micrometres;
  }
}
