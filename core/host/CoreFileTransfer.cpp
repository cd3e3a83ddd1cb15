#include "core/host/CoreFileTransfer.h"

uint8_t CoreFileTransferActive = 0;
