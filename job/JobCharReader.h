#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The one character source of all job readers: the job file and the files it includes,
// read in binary, every CR LF, lone LF and lone CR handed on as one '\n' and a NUL byte as a
// blank, so that 0 is only ever the end of the data. Lines arrive in pieces of at most 999
// characters; a last line without a line end gets one.

struct JobCharSource;

struct JobCharReaderState {
  const unsigned char* Cur;  // the current piece of a line, Cur up to End
  const unsigned char* End;
  unsigned char PushBack;    // 0 none
};
extern JobCharReaderState JobCharReader;

// Set by the G-code line reader when it reads an end marker with KORVANIT on.
extern uint8_t endMarkerSeen;

unsigned char ReadJobCharRefill();

inline unsigned char ReadJobChar() {
  JobCharReaderState& s = JobCharReader;
  if (s.PushBack) {
    const unsigned char c = s.PushBack;
    s.PushBack = 0;
    return c;
  }
  if (s.Cur < s.End) return *s.Cur++;
  return ReadJobCharRefill();
}

inline void PushBackJobChar(unsigned char c) { JobCharReader.PushBack = c; }

// Opens the job file (from byte offset on) as the file at depth 0; false when it cannot be
// opened. Any file still open, included ones too, is closed first.
bool OpenJobFile(const std::string& path, int64_t offset = 0);
void CloseJobFile();
bool JobFileIsOpen();
// Empties the line piece and the push-back (a fresh load).
void ClearJobCharBuffer();

// Continues with the named file; the rest of the current line is read first. A relative name
// is taken from the job file's folder, the exact name first, else a case-insensitive match.
// Errors 65 (ten files deep already) and 64 (not found) end the load.
void OpenIncludeFile(const std::string& name);
// Ends the current included file (error 66 with KORVANIT on and no end marker seen).
void CloseIncludeFile();
void ResetIncludeStack();
int32_t IncludeDepth();

// The name as error 64 shows it: over 30 characters, characters 8 to 10 become "..." and the
// name is cut from position 11 on down to 35 characters.
std::string ShortenIncludeName(std::string name);
