#pragma once
#include <atomic>
#include <cstdint>

// The firmware update of an ST-kind controller over the link's COM port. While an update
// is requested, every link tick runs one step of the update in place of its normal work;
// a step never waits: each wait keeps its deadline on the core clock and looks once per tick.

// Set by the host command sequencer on the user-interface thread; cleared by the link tick
// when a result has come.
extern std::atomic<uint8_t> FirmwareUpdatePending;
// 0 while running, then 1 done, 2 failed, 3 failed while updating the boot loader.
extern std::atomic<int32_t> FirmwareUpdateResult;

// What the update read from the controller: its firmware version, serial number and
// boot-loader version (0 until read).
extern uint32_t ccversion_12;
extern uint32_t SN_21;
extern uint32_t Bo_1006;

// One step; 0 while running, else the result. The arguments are used to reopen the port.
int RunFirmwareUpdate(int portIndex, int baud, bool withTimeouts);
// The link tick's part: while an update is requested, one step on the link's port with the
// result published (a result ends the update mode), and true: the tick does nothing else.
// False otherwise; a run whose request was withdrawn starts afresh next time.
bool FirmwareUpdateTick();
// The current state (0 when idle).
int32_t FirmwareUpdateState();
