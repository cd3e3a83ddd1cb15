#pragma once
#include <cstdint>
#include <string>

// The global paths and switch flags that the program entry fills once and every subsystem
// reads directly. Paths use '/'; folders end in '/'.

// The millisecond tick taken at the start of every heartbeat.
extern int32_t Tick;

extern std::string ExePath;  // the program folder + the program file's name in upper case
extern std::string ExeDir;   // the program folder, with a trailing '/'
extern std::string PdfDir;
extern std::string TemplateDir;
extern std::string ProfileDir;
extern std::string JobListingFileName;  // NCF
extern std::string FilFileName;
extern std::string LenFileName;
extern std::string RdyFileName;
extern std::string CamTmpFileName;    // Quorvex.TMP, written by an outside CAM program
extern std::string JobDumpFileName;   // DATA
extern std::string ErrFileName;
extern std::string OemPictureFileName;  // JPG
extern std::string RecentFilesFileName;  // QUORVEX.001
extern std::string CamStageDumpFile;  // KON, only while the protocol is on
extern std::string LogFileName;          // LOG
extern std::string JobFileName;          // the job named on the command line

extern int32_t OemPicturePresent;
extern int32_t OemPicEnabled;
extern int32_t UseInternalCore;

extern bool SecondInstanceAllowed;
// Started with "-ena2inst" while another instance runs: its job went to that one.
extern bool RunsAsSecondInstance;
extern bool StartMinimized;
extern int32_t ControllerNumber;
extern bool NoMessageWindow;
extern bool TouchUiActive;
extern bool NoQuit;
extern bool TextIdHintsOn;
extern bool LineSwitch;
extern bool ScaleSwitch;
extern bool PreviewTestSwitch;
extern bool NoRegistry;

extern int32_t ProtocolStarLines;

// The heartbeat's periodic duties wait: set at the main window's creation and by error 100,
// cleared at the end of the sequencer's connection check.
extern uint8_t HousekeepingHeld;

// Virtual screen width and height, primary screen width and height, virtual left and top.
extern int32_t ScreenMetrics[6];
