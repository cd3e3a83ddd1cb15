#pragma once
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

// The language files as the program ships them, German current.
inline void LoadShippedTexts() {
  ExeDir = qvtest::SourceDir() + "/";
  ParamTable[P::OEM].value = 0;
  LoadLanguageFiles();
  SetLanguage(0);
}
