#pragma once

// A fresh install finds its parameter files in the resources: before the first parameter
// load of a run, each of <exe>.QVI, <exe>.QVW, <exe>.KEY, <exe>.KEYS and <exe>.MAC that is
// missing beside the program is copied from ExeDir + "resources/QUORVEX.<ext>" when the
// resources hold it. Files already there are never touched. Returns how many were copied.
int InstallShippedParamFiles();
