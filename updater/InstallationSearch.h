#pragma once
#include <cstdint>
#include <string>

// The installation to update and what its version records say; lives for the whole run.
extern std::string InstallationPath;  // the installation's program file
extern int InstalledVersion;
extern int64_t InstalledFileSize;
extern std::string InstalledDateText;  // "--.--.--" until read
extern int InstalledDateNumber;
extern int CoreVersion;  // the core library's values stay 0 for installations of 4.00.00 and later
extern int64_t CoreFileSize;
extern std::string CoreDateText;
extern int CoreDateNumber;
extern bool NoCoreLibrary;  // set once an installation of 4.00.00 or later was seen
extern int ProductVariant;  // 0 to 9
extern std::string InstalledVersionText;  // "0.00/00" until read
extern std::string CoreVersionText;
extern bool FirstSearch;  // only the first search logs its progress

// Installations at or above this version have no separate core library.
inline constexpr int kVersionWithoutCoreLibrary = 40000;

// Looks for the installation in the updater's own folder, then in the folder of EXEPath from the
// settings store; sets the state above and shows the variant and the installed version.
bool FindInstallation();
void FormatInstalledVersions();

// The product variant by the core library's version, size, record letter and variant code;
// `current` is kept for core versions of 20000 and above.
int VariantFromCore(int coreVersion, int64_t coreSize, char letter, int variantCode, int current);

// The folder of InstallationPath, with a trailing '/'.
std::string InstallationFolder();
