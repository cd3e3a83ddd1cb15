#pragma once
#include <cstdint>

// The core's named system parameters, apart from the program's own parameter table. The
// order is fixed: the system file lists the keys in this order. Each entry has the number
// by which "#C" and "&C" reach it, or -1 when only the file (or its own command) does.
struct CoreParam {
  const char* key;  // upper case; null ends the table
  int32_t value;
  int32_t minValue;
  int32_t maxValue;
  int32_t commandNumber;
};

enum CoreParamIndex : int {
  CP_AA,
  CP_SS,
  CP_PR,
  CP_RMP,
  CP_M2TZ,
  CP_PS,
  CP_RQ,
  CP_LWHS,
  CP_NGS,
  CP_NGM,
  CP_RP,
  CP_VZ,
  CP_PW,
  CP_RZ,
  CP_RR,
  CP_MG,
  CP_SG,
  CP_DA,
  CP_DY,
  CP_BSZ,
  CP_RMIN,
  CP_RMAX,
  CP_RD,
  CP_TZ,
  CP_RPMIN,
  CP_RPMAX,
  CP_RPANZ,
  CP_RNANZ,
  CP_RST,
  CP_DP,
  CP_SQ,
  CP_MKBD,
  CP_SPS,
  CP_SIGEA,
  CP_KF,
  CP_INCCM,
  CP_RES4,
  CP_RES5,
  CP_RES6,
  CP_ASTART,
  CP_RES7,
  CP_RES8,
  CP_RES9,
  CP_RES10,
  CP_INLAD,
  CP_RES12,
  CP_RES13,
  CP_RES14,
  CP_TINV,
  CP_PZEIT,
  CP_KBSIG,
  CP_RZ1,
  CP_RZ2,
  CP_RZ3,
  CP_RZ4,
  CP_MG1,
  CP_MG2,
  CP_MG3,
  CP_MG4,
  CP_SG1,
  CP_SG2,
  CP_SG3,
  CP_SG4,
  CP_ESRAMP,
  CP_SPORT,
  CP_RES16,
  CP_RES17,
  CP_RES18,
  CP_PWMGF,
  CP_KIT,
  CP_RES21,
  CP_RES22,
  CP_TOGGF,
  CP_BREMSZEIT,
  CP_DEBUG,
  CP_USBBLOCK,
  CP_USBSTEPS,
  CP_USBSPEED,
  CP_USBNOWD,
  CP_RDYTO,
  CP_POSSEND,
  CP_VIS,
  CP_GES2PWM,
  CP_VARIANTE,
  CP_GES2PWMMIN,
  CP_USETAN,
  CP_NOTSPAR,
  CP_AXSWAP,
  CP_USBCOM,
  CP_USBTO,
  CP_REFNOSTP,
  CP_AXDBL,
  CP_COUNT,
};

// CP_COUNT entries and the terminating entry without a key.
extern CoreParam CoreParamTable[CP_COUNT + 1];

inline int32_t CoreParamValue(CoreParamIndex i) { return CoreParamTable[i].value; }

// The entry of an upper-case key, or -1.
int FindCoreParam(const char* key);
// The entry that "#C"/"&C" number k reaches, or -1.
int FindCoreParamByCommand(int32_t k);

// Stores the value and returns 1 when it lies within the entry's limits; otherwise core
// error 60 (below the minimum) or 61 (above the maximum) and 0.
int SetCoreParam(int32_t value, int index);

// Every value limited to its minimum and maximum.
void ClampCoreParams();
