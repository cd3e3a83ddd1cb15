#include "settings/ParamTextStores.h"

std::string ToolNameTable[kToolNames];
InputMessageRecord InputMessageTable[kInputMessages];
std::string ExternalEditorPath;
std::string AutoMesFileName;
std::string MainAutoMesFileName;
std::string EthAdapterName;
