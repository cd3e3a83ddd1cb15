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

// Messages 1..10 have parameters (MMELDn/MBILDn/MSTOPn/MQUITn at index n-1); the records
// of inputs 191..200 have no text or picture.
constexpr int kInputMessages = 10;
constexpr int kInputMessageRecords = 20;
// The message of input 181 + index.
struct InputMessageRecord {
  std::string text = "---";  // the text a line without text leaves
  std::string picture;
  int32_t stopJob = 0;       // while active, a running job stops
  int32_t active = 0;        // the input became active: the message is to be shown
  int32_t acknowledged = 0;  // dismissed while its input was still active
  int32_t quitOnClose = 0;   // closing the window acknowledges it
  int32_t inputNumber = 0;   // 181 + index when the feature is on and the input assigned
};
extern InputMessageRecord InputMessageTable[kInputMessageRecords];

extern std::string ExternalEditorPath;   // EXTEDIT; empty unless it ends in "exe"
extern std::string AutoMesFileName;      // AUTOMESSDATEI of the last file that named it
extern std::string MainAutoMesFileName;  // AUTOMESSDATEI as QUORVEX.QVI holds it
extern std::string EthAdapterName;       // ETHA
