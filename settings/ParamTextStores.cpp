/*
 * Defines the text stores and message records that the parameter files read and write.
 */
#include "settings/ParamTextStores.h"

std::string ToolNameTable[kToolNames];
InputMessageRecord InputMessageTable[kInputMessageRecords];
std::string ExternalEditorPath;
std::string AutoMesFileName;
std::string MainAutoMesFileName;
std::string EthAdapterName;
