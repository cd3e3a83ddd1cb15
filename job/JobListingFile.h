#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The numbered listing of the job's source lines beside the program (NCF), which the
// job-text list reads. Each reader's init creates it anew; the reader closes it at its end.
extern FILE* JobListingFile;
void CreateJobListingFile();
void CloseJobListingFile();
// "%05d  " and the text; a text that carries its own line end keeps it (written as CR LF).
void WriteJobListingLine(int32_t number, const char* text, size_t length);
