#pragma once
#include <cstdint>
#include <string>

// The version of the package being installed, and whether the update is offered.
extern int NewVersion;
extern bool UpdateOffered;
extern int NewProgramDateNumber;
extern int NewCoreDateNumber;

// Offers the program package DKUpdate.000 as an update when it fits and is newer.
void ShowNewVersion();

// Installs package 0 (program), 1 to 4 (core library), 5 or 7 (language files). False when the
// package failed; a package that is not newer, or a core package an installation has no use for,
// is no failure.
bool InstallPackage(int n);
bool InstallAllPackages();

// Turns the marker that keeps a program package from being run ("\x7f" "2LF") back into the program
// header ("\x7f" "ELF"). A file with any other header is deleted (messages 110 and 9); false then.
bool FixProgramHeader(const std::string& path);

// The check of a copied package: the same size, and a modification time at most 2 s after the package's.
bool CopyMatchesPackage(int64_t packageSize, int64_t packageTime, int64_t copySize, int64_t copyTime);

// The package file of number n beside the updater ("DKUpdate.000" … "DKUpdate.666"); empty for no package.
std::string PackagePath(int n);
