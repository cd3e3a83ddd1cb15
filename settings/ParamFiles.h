#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Reading the parameter files into ParamTable: QUORVEX.QVI (groups 0, 1, 3, 4) and
// QUORVEX.QVW (group 2) beside the program, the project files named after a job (<job>.QVI,
// <job>.QVW), the pending set QUORVEX.QVJ (applied once, then deleted) and the templates
// QTI/QTW that stand in for a missing file while KEEPPAR is 1. Writing: ParamFileSave.h.

// Byte flags 1..11: 1..5 set after a parameter file, 7..11 after a tool file; each consumer
// re-reads its parameters and clears its own flag.
constexpr int kParamReloadFlags = 12;
extern uint8_t ParamReloadFlags[kParamReloadFlags];

// The parameter and tool files the last load used (empty when none was found); a project
// save replaces them with the project's names.
extern std::string ParamFileName;
extern std::string ToolFileName;

// Set while the program's own files are read, clear while a job's files are.
extern uint8_t MainFileLoading;
// A file read contained WTAST.
extern uint8_t WtastFound;

// jobName empty: the program's files (at start, after a core reset); else the job's.
void LoadParamFiles(const std::string& jobName);

// Reads the text of one parameter file into the table; fileName is the file it came from.
// A line with a missing or non-numeric value shows error 7 naming its key and costs that
// line only. Unless ParamLoadAtStart, the values are clamped to their limits afterwards.
void ReadParamFile(std::string_view fileText, const std::string& fileName);
