#pragma once
#include <cstdint>

#include "settings/ParamTable.h"

// The start-up data of one parameter, as the table of rows in ParamTableData.cpp holds it.
struct ParamRow {
  int16_t number;
  const char* key;
  int32_t defaultValue;
  int32_t minValue;
  int32_t maxValue;
  uint8_t group;        // ParamGroup
  const char* logName;  // UTF-8; "" for the entries without one
};

extern const ParamRow kParamRows[kParamCount];
