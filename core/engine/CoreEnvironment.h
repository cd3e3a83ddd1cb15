#pragma once
#include <string>

// What the program that hosts the core gives it. The core is plain C++ and cannot reach
// the program's globals, its protocol file or its registry layer; the command channel fills
// these in before it opens the core. Until then the core works on its own defaults.

// The protocol file's line writer. Called on the user-interface thread only (the core's
// start and shutdown, the channel's host functions).
using CoreProtocolSink = void (*)(const char* text);
void SetCoreProtocolSink(CoreProtocolSink sink);
void CoreProtocolLine(const char* text);

// The folder of the core's files (system file, its backups, ramp file, core log), with a
// trailing '/'. Default: the folder of the running program file.
void SetCoreFolder(const std::string& folder);
std::string CoreFolder();
std::string CoreFilePath(const char* name);

// The system file shipped with the program; copied into the core folder when that holds
// no system file at all, so that a fresh install starts from a usable configuration.
void SetDefaultSystemFile(const std::string& path);
std::string DefaultSystemFile();

// The settings-store key that holds the operating counters (WVELKORBSZ1..5). The host
// sets it from the user-interface thread whenever it may have changed; the core reads it on
// its own thread. An empty key means the store is switched off: reads give nothing and
// writes store nothing. Default: the controller subkey 0.
void SetOperatingCounterKey(const std::string& key);
std::string OperatingCounterKey();
