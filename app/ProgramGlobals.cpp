/*
 * Defines the program-wide paths, switches and counters; each starts empty, zero or false until
 * the program entry fills it.
 */
#include "app/ProgramGlobals.h"

int32_t Tick = 0;

std::string ExePath;
std::string ExeDir;
std::string PdfDir;
std::string TemplateDir;
std::string ProfileDir;
std::string JobListingFileName;
std::string FilFileName;
std::string LenFileName;
std::string RdyFileName;
std::string CamTmpFileName;
std::string JobDumpFileName;
std::string ErrFileName;
std::string OemPictureFileName;
std::string RecentFilesFileName;
std::string CamStageDumpFile;
std::string LogFileName;
std::string JobFileName;

int32_t OemPicturePresent = 0;
int32_t OemPicEnabled = 0;
int32_t UseInternalCore = 0;

// The program entry clears it again after the single-instance check.
bool SecondInstanceAllowed = false;
bool RunsAsSecondInstance = false;
bool StartMinimized = false;
int32_t ControllerNumber = 0;
bool NoMessageWindow = false;
bool TouchUiActive = false;
bool NoQuit = false;
bool TextIdHintsOn = false;
bool LineSwitch = false;
// The program entry sets this to true whatever the command line says.
bool ScaleSwitch = false;
bool PreviewTestSwitch = false;
bool NoRegistry = false;

int32_t ProtocolStarLines = 0;
uint8_t HousekeepingHeld = 0;

// Taken once from the primary screen; all six stay zero when there is none.
int32_t ScreenMetrics[6] = {0, 0, 0, 0, 0, 0};
