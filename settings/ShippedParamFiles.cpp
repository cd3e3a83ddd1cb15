#include "settings/ShippedParamFiles.h"

#include <string>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "platform/TextFile.h"

// Copies each missing parameter file beside the program from the shipped resources, and counts the
// copies. An extension is skipped when its target is already readable, its resource is absent or
// the write fails.
int InstallShippedParamFiles() {
  // Without a program path no target name can be built, so nothing is copied and 0 is returned.
  if (ExePath.empty()) return 0;
  int copied = 0;
  for (const char* ext : {"QVI", "QVW", "KEY", "KEYS", "MAC"}) {
    const std::string target = MakeExeFileName(ExePath, ext);
    if (FileReadable(target)) continue;
    std::string text;
    if (!ReadFileBytes(ExeDir + "resources/QUORVEX." + ext, text)) continue;
    if (!WriteFileAtomic(target, text)) continue;
    ProtocolLine("Default file installed");
    ProtocolLine(target);
    ++copied;
  }
  return copied;
}
