#pragma once
#include <cstdint>
#include <string>

// The files DKUpdate handles, by the names they have in a Linux installation. Paths are
// relative to the installation folder (the folder of InstallationPath).
//
//   Windows name   installed file
//   Quorvex.exe    quorvex
//   Wvelkor.dll    libwvelkor.so          (core library of installations below 4.00.00 only)
//   Quorvex.lng    resources/QUORVEX.LNG
//   Quorvex.lng2   resources/QUORVEX.LNG2
//   QUORVEX.QVI    QUORVEX.QVI            (and QVW, MAC, MAT, MA, WVELKOR.SYS alike)
//   DKUpdate.exe   DKUpdate               (its CMD and LOG files beside it: DKUPDATE.CMD, DKUPDATE.LOG)
namespace instfile {
inline constexpr const char* Program = "quorvex";
inline constexpr const char* CoreLibrary = "libwvelkor.so";
inline constexpr const char* Language = "resources/QUORVEX.LNG";
inline constexpr const char* Language2 = "resources/QUORVEX.LNG2";
inline constexpr const char* Params = "QUORVEX.QVI";
inline constexpr const char* ToolParams = "QUORVEX.QVW";
inline constexpr const char* Macros = "QUORVEX.MAC";
inline constexpr const char* CoreSystem = "WVELKOR.SYS";
inline constexpr const char* MachineTypes = "QUORVEX.MAT";
inline constexpr const char* MachineTypesChosen = "QUORVEX.MA";
// The backup folder inside the installation folder.
inline constexpr const char* OldFolder = "old/";
}  // namespace instfile

// The updater's own program path, and the side files named after it (DKUPDATE.CMD, DKUPDATE.LOG).
extern std::string UpdaterPath;
extern std::string CommandFileName;
extern std::string UpdateLogFileName;

// The folder of the updater (with a trailing '/'): packages, command file and log lie there.
std::string UpdaterFolder();

// The path's folder, then its file name in upper case with another extension ("/u/DKUpdate", "CMD"
// gives "/u/DKUPDATE.CMD"); a point is put in front of an extension that lacks one.
std::string MakeExeFileName(const std::string& path, const std::string& extension);

// True when the path is a regular file that opens for reading.
bool FileReadable(const std::string& path);

// The last path component ("/inst/old/quorvex.41051" gives "quorvex.41051").
std::string FileNameOf(const std::string& path);

// Five digits, as versions appear in backup names ("%05d").
std::string VersionSuffix(int version);
