#pragma once
#include <cstdint>
#include <string>

// The loader's state and the flags that it shares with the readers, the main window and the
// preview.

// The data format in use (a copy of SP, or -1 when detection was off) and the format table.
extern int32_t DataFormat;
// File units per millimetre by MA (0..6).
extern const double JobUnitTable[7];
// Micrometres of v file units, with MA clamped to the table.
double JobUnitsPerMillimetre();

extern int32_t JobLoadState;  // 0 load, 1 loaded, 2 reload, 3 refresh the job-text list
extern int32_t JobBatchLimit;
extern uint8_t JobDataEnd;
extern uint8_t JobLoadAbort;

struct ReaderPoint {
  double X, Y, Z, U;
};
extern ReaderPoint ReaderPosition;

// 1 once a run's refill has read the data to its end (the main window's JobReadState).
extern int32_t JobStreamed;
// The file's modification time (ns) after the last successful load.
extern int64_t JobFileAge;
extern uint8_t JobRedrawRequest;
extern uint8_t JobEmpty;
extern uint8_t LargeJob;
extern uint8_t JobReloadRequest;
extern int32_t SimulationSpeed;
// Asks the loaded state to show the job-text list again (state 3).
extern uint8_t JobTextRefreshRequest;
// The job changed since the run last looked (set by a load).
extern uint8_t NewJobMark;
// The height map is loaded, the correction is on, and the map changed: the corrected list is
// to be built again. Set by the height-map load and the main window's levelling command.
extern uint8_t SurfaceMapLoaded;
extern uint8_t SurfaceCorrectionOn;
extern uint8_t SurfaceMapChanged;

// The name of a prepared copy of the job file; always empty here, since the reader
// normalises line ends itself and nothing is written beside the job.
extern std::string JobTempCopyName;
