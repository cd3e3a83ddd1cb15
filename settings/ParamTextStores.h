#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The texts of the text-valued parameters (WB1..WB30, MMELD, MBILD, EXTEDIT, AUTOMESSDATEI,
// ETHA) and the message flags MSTOP/MQUIT live here, beside the table; their table values
// stay 0. Texts are UTF-8 in memory.

constexpr int kToolNames = 30;
// Store sizes in characters of the 8-bit file text.
constexpr size_t kToolNameLength = 19;
constexpr size_t kInputMessageTextLength = 99;
constexpr size_t kInputMessagePictureLength = 499;
constexpr size_t kEthAdapterNameLength = 255;
constexpr size_t kParamPathLength = 499;  // EXTEDIT and AUTOMESSDATEI

// The names of tools 1..30 (index 0 is tool 1).
extern std::string ToolNameTable[kToolNames];

constexpr int kInputMessages = 10;
// One input-triggered message; the message display adds its own fields.
struct InputMessageRecord {
  std::string text = "---";  // the text a line without text leaves
  std::string picture;
  int32_t stopFlag = 0;
  int32_t quitFlag = 0;
};
// Records 1..10 of the keys MMELDn/MBILDn/MSTOPn/MQUITn at index n-1.
extern InputMessageRecord InputMessageTable[kInputMessages];

extern std::string ExternalEditorPath;   // EXTEDIT; empty unless it ends in "exe"
extern std::string AutoMesFileName;      // AUTOMESSDATEI of the last file that named it
extern std::string MainAutoMesFileName;  // AUTOMESSDATEI as QUORVEX.QVI holds it
extern std::string EthAdapterName;       // ETHA
