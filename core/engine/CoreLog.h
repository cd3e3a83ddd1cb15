#pragma once

// The core log WVELKOR.DEB in the core folder. Lines are written only while the log switch
// is on (core parameter DEBUG; once on it stays on). Unless the link keeps the file open
// for its own records, every line opens the file for appending and closes it again, so
// that the log survives a crash. Line ends are written as CR LF. Safe on any thread.

void SetCoreLogOn(bool on);
bool CoreLogOn();

// "--- %s \n": command lines, banners, error texts.
void CoreLog(const char* text);
// "---    %s \n": event bytes, flow-control bytes, reply strings, connection states.
void CoreLogDetail(const char* text);
// The link's own records, written as given.
void CoreLogWrite(const char* text);

// Keeps the file open until CloseCoreLogFile; rewrite starts it empty. False when the log
// is off or the file does not open.
bool OpenCoreLogFile(bool rewrite);
void CloseCoreLogFile();
