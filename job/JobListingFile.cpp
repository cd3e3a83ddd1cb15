/*
 * Keeps the numbered listing file of the job's source lines, reopening it fresh for each read, and
 * writes every line behind a five-digit number and two spaces.
 */
#include "job/JobListingFile.h"

#include "app/ProgramGlobals.h"
#include "job/SideTextFile.h"

FILE* JobListingFile = nullptr;

void CreateJobListingFile() {
  CloseSideTextFile(JobListingFile);
  JobListingFile = OpenSideTextFile(JobListingFileName);
}

void CloseJobListingFile() { CloseSideTextFile(JobListingFile); }

void WriteJobListingLine(int32_t number, const char* text, size_t length) {
  if (!JobListingFile) return;
  char head[24];
  int n = 0;
  // 0 to 99999 are written digit by digit with leading zeros, e.g. 42 becomes "00042"; other
  // numbers go through snprintf and can be wider, which the 24-byte head still holds.
  if (number >= 0 && number <= 99999) {
    for (int i = 4; i >= 0; --i, number /= 10) head[i] = static_cast<char>('0' + number % 10);
    n = 5;
  } else {
    n = std::snprintf(head, sizeof head, "%05d", number);
  }
  head[n++] = ' ';
  head[n++] = ' ';
  std::fwrite(head, 1, static_cast<size_t>(n), JobListingFile);
  WriteSideText(JobListingFile, text, length);
}
