/*
 * Holds the core parameter table with each key's default value, its limits and its command number,
 * and finds, stores and clamps entries in it. Both lookups scan the CP_COUNT keyed entries in
 * order and stop at the first match, so the terminating null entry is never compared. SetCoreParam
 * is the checked path: out of range, it reports a core error and leaves the value unchanged.
 * ClampCoreParams instead forces every value into its range without reporting.
 */
#include "core/engine/CoreParamTable.h"

#include <cstring>

#include "core/engine/CoreErrors.h"

// The entry order must match CoreParamIndex; the fields are key, default value, minimum, maximum
// and command number.
CoreParam CoreParamTable[CP_COUNT + 1] = {
    {"AA", 3, 0, 999999, -1},
    {"SS", 0, 0, 1023, 3},
    {"PR", 0, 0, 3, 4},
    {"RMP", 0, 0, 15, 2},
    {"M2TZ", 200, 0, 10000, 1},
    {"PS", 1, 0, 1, 5},
    {"RQ", 1, 0, 1, 6},
    {"LWHS", 1, 0, 1, 7},
    {"NGS", 0, 0, 10000, 8},
    {"NGM", 0, 0, 10000, 19},
    {"RP", 0, 0, 4, 9},
    {"VZ", 5, 1, 15, -1},
    {"PW", 1, 0, 1, 11},
    {"RZ", 250, 10, 700, -1},
    {"RR", 1, 0, 1, 12},
    {"MG", 10000, 10, 10000000, -1},
    {"SG", 1000, 10, 10000000, -1},
    {"DA", 0, 0, 1, 13},
    {"DY", 0, 0, 63, 14},
    {"BSZ", 0, 0, 15, 16},
    {"RMIN", 1000, 10, 10000000, 20},
    {"RMAX", 100000, 10, 10000000, 21},
    {"RD", 0, 0, 10000, 22},
    {"TZ", 0, 0, 10000, 23},
    {"RPMIN", 30, 10, 200, 24},
    {"RPMAX", 50, 10, 200, 25},
    {"RPANZ", 3, 1, 100, 26},
    {"RNANZ", 3, 1, 100, 27},
    {"RST", 5, 1, 100, 28},
    {"DP", 0, 0, 1023, 30},
    {"SQ", 7, 0, 7, 35},
    {"MKBD", 0, 0, 2, 36},
    {"SPS", 0, 0, 2, 39},
    {"SIGEA", 0, 0, 2, 40},
    {"KF", 0, -10, 10, 41},
    {"INCCM", 1, 0, 1, 43},
    {"RES4", 0, 0, 1, 495},
    {"RES5", 0, 0, 2, 496},
    {"RES6", 0, 0, 1, 497},
    {"ASTART", 0, 0, 2, 44},
    {"RES7", 0, 0, 1, 493},
    {"RES8", 0, 0, 1, 492},
    {"RES9", 0, 0, 1000, 486},
    {"RES10", 0, 0, 1000, 487},
    {"INLAD", 0, 0, 2, 488},
    {"RES12", 0, 0, 1, 489},
    {"RES13", 0, 0, 1, 490},
    {"RES14", 0, 0, 1, 491},
    {"TINV", 0, 0, 1, 45},
    {"PZEIT", 2, 0, 50, 46},
    {"KBSIG", 0, 0, 1, 47},
    {"RZ1", 250, 10, 700, -1},
    {"RZ2", 250, 10, 700, -1},
    {"RZ3", 250, 10, 700, -1},
    {"RZ4", 250, 10, 700, -1},
    {"MG1", 10000, 10, 10000000, -1},
    {"MG2", 10000, 10, 10000000, -1},
    {"MG3", 10000, 10, 10000000, -1},
    {"MG4", 10000, 10, 10000000, -1},
    {"SG1", 1000, 10, 10000000, -1},
    {"SG2", 1000, 10, 10000000, -1},
    {"SG3", 1000, 10, 10000000, -1},
    {"SG4", 1000, 10, 10000000, -1},
    {"ESRAMP", 0, 0, 1, 49},
    {"SPORT", 0, 0, 65535, 50},
    {"RES16", 0, 0, 1, 484},
    {"RES17", 0, 0, 1, 483},
    {"RES18", 0, 0, 10, 482},
    {"PWMGF", 200, 40, 500, 481},
    {"KIT", 0, 0, 3, 480},
    {"RES21", 0, 0, 65535, 479},
    {"RES22", 0, 0, 1, 478},
    {"TOGGF", 0, 0, 3, -1},
    {"BREMSZEIT", 10, 5, 200, -1},
    {"DEBUG", 0, 0, 1, -1},
    {"USBBLOCK", 100, 10, 495, -1},
    {"USBSTEPS", 50, 0, 125, -1},
    {"USBSPEED", 2, 0, 2, -1},
    {"USBNOWD", 0, 0, 1, -1},
    {"RDYTO", 20, 0, 1000, -1},
    {"POSSEND", 0, 0, 1000, 52},
    {"VIS", 0, 0, 1, -1},
    {"GES2PWM", 0, 0, 1, 485},
    {"VARIANTE", 0, 0, 5, -1},
    {"GES2PWMMIN", 0, 0, 255, 498},
    {"USETAN", 0, 0, 1, 499},
    {"NOTSPAR", 0, 0, 1, -1},
    {"AXSWAP", 0, 0, 3, -1},
    {"USBCOM", 0, 0, 64, -1},
    {"USBTO", 20, 0, 50, -1},
    {"REFNOSTP", 0, 0, 1, -1},
    {"AXDBL", 0, 0, 15, -1},
    {nullptr, 0, 0, 0, -1},
};

int FindCoreParam(const char* key) {
  if (!key) return -1;
  // The comparison is case-sensitive, so the key must already be upper case; "ss" is not found.
  for (int i = 0; i < CP_COUNT; ++i)
    if (std::strcmp(CoreParamTable[i].key, key) == 0) return i;
  return -1;
}

int FindCoreParamByCommand(int32_t k) {
  // Apart from -1, the command numbers in the table are distinct. k = -1 finds AA, the first entry
  // without a number.
  for (int i = 0; i < CP_COUNT; ++i)
    if (CoreParamTable[i].commandNumber == k) return i;
  return -1;
}

int SetCoreParam(int32_t value, int index) {
  // An index out of range returns 0 without reporting an error.
  if (index < 0 || index >= CP_COUNT) return 0;
  CoreParam& p = CoreParamTable[index];
  // The limits are inclusive: for RZ 10..700, both 10 and 700 are stored, while 9 gives error 60
  // and 701 gives error 61.
  if (value < p.minValue) {
    CoreError(60);
    return 0;
  }
  if (value > p.maxValue) {
    CoreError(61);
    return 0;
  }
  p.value = value;
  return 1;
}

void ClampCoreParams() {
  for (int i = 0; i < CP_COUNT; ++i) {
    CoreParam& p = CoreParamTable[i];
    // For example, RZ 900 becomes 700 and RZ 5 becomes 10.
    if (p.value < p.minValue) p.value = p.minValue;
    if (p.value > p.maxValue) p.value = p.maxValue;
  }
}
