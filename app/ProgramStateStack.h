#pragma once
#include <cstdint>

// The program state stack. Only the UI thread calls ZustandOp.
enum ZustandOpCode : int32_t { PUSH = 0, POP = 1, REPLACE = 2, REQUEST = 3, REQLAST = 4 };

enum ZustandNumber : int32_t {
  ZsIdle = 0,
  ZsJobLoaded = 1,
  ZsHoming = 3,
  ZsManual = 4,
  ZsCommand = 5,
  ZsPosMove = 6,
  ZsJobRun = 7,
  ZsSpecialFunctions = 8,
  ZsJoystickCalibration = 9,
  ZsJoystickDrive = 10,
  ZsMacro = 12,
  ZsToolChange = 13,
  ZsQuestion = 14,
  ZsDigitize = 15,
  ZsTeachIn = 16,
  ZsMachineType = 17,
  ZsErrorMessage = 18,
  ZsCoreUpload = 19,
  ZsCoreDownload = 20,
  ZsStartNotice = 21,
  ZsAngleScale = 23,
  ZsNewsNotice = 24,
  ZsBackup = 25,
  ZsFirmwarePrompt = 26,
};

constexpr int32_t kZustandStackSize = 256;

extern int32_t CurrentZustand;
extern int32_t ZustandStack[kZustandStackSize];
extern int32_t ZustandDepth;

int32_t ZustandOp(int32_t op, int32_t state);

// True while a push would overflow the stack (the error display then shows without pushing).
bool ZustandStackFull();
