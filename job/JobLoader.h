#pragma once
#include <cstdint>

#include "job/JobReaderTable.h"

// The reader pair in use, chosen by SelectJobParser.
extern JobReaderInitFunction JobReaderInit;
extern JobReaderStepFunction JobReaderStep;
// Records per batch: after each, one message, the progress box and one heartbeat.
constexpr int32_t kJobBatchRecords = 3756;

// Resets the records and the load state and picks the reader of SP.
void SelectJobParser();
// Checks the parameters dialog's radio button of format n and, below 10, sets SP (logged).
void SetDataFormat(int32_t n);
// 1: the job file itself is read (always: nothing is copied beside the job).
int32_t PrepareJobFile();
// Where reading starts: byte 30 of an AI/PS file with a binary header, else 0.
int64_t JobFileDataOffset();

// One step of the streaming job loader, run in program state 1. Clears JobLoadActive when a
// load ends and replaces the state by 0 on its ways out without a usable job.
void LoadJobFile();
// Reads up to one more batch when a run has used up the records in memory.
void RefillJobRecords();
// Before a run: reloads the job when its file changed (AL) or always with KORVANIT.
void CheckFileAge();
// Offers the 2D CAM after a load (ask 0) by AUTOSORT.
void AskRunContourCam(int32_t ask);

// The modification time of the file in ns, 0 when it cannot be read.
int64_t ReadFileAge(const char* path);
// Tests: whether the application counts as active for the file-age poll.
void SetApplicationActiveForTest(int32_t active);
