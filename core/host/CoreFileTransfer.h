#pragma once
#include <cstdint>

// Set while a core-file transfer runs; the command channel then protocols nothing.
extern uint8_t CoreFileTransferActive;
