#pragma once
#include <string>
#include <vector>

// The program entry: side-file names, protocol, switches, registry defaults, the job file,
// the single-instance rule, the main forms and the message loop.
int QuorvexMain(int argc, char** argv);
