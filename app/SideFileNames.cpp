/*
 * Derives every side-file and folder path from the program file's location and starts the protocol
 * file. BuildSideFileNames must run first, because StartProtocolFile builds its names from the
 * ExePath it sets. Results go into shared globals that other code reads.
 */
#include "app/SideFileNames.h"

#include <cstdio>
#include <ctime>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ProtocolGenerations.h"
#include "platform/ProgramPaths.h"
#include "platform/TextCodec.h"

namespace {
// The build's fixed word in the protocol's first line.
constexpr const char* kBuildWord = "Linux";
}  // namespace

void BuildSideFileNames(const std::string& programFile) {
  ExeDir = FolderOf(programFile);
  // Side files carry the program's name in upper case; the folder keeps its letter case,
  // which a case-sensitive file system needs.
  ExePath = ExeDir + ToUpperAscii(BaseNameOf(programFile));
  JobListingFileName = MakeExeFileName(ExePath, "NCF");
  FilFileName = MakeExeFileName(ExePath, "FIL");
  LenFileName = MakeExeFileName(ExePath, "LEN");
  RdyFileName = MakeExeFileName(ExePath, "RDY");
  CamTmpFileName = ExeDir + "Quorvex.TMP";
  JobDumpFileName = MakeExeFileName(ExePath, "DATA");
  ErrFileName = MakeExeFileName(ExePath, "ERR");
  OemPictureFileName = MakeExeFileName(ExePath, "JPG");
  RecentFilesFileName = ExeDir + "QUORVEX.001";
  LogFileName = MakeExeFileName(ExePath, "LOG");
  PdfDir = ExeDir + "pdf/";
  TemplateDir = ExeDir + "TEMPLATE/";
  // A program path with no folder leaves ProfileDir empty, so no relative "PROFILE/" folder is
  // created in the working directory.
  if (ExeDir.empty()) {
    ProfileDir.clear();
  } else {
    ProfileDir = ExeDir + "PROFILE/";
    if (!FolderExists(ProfileDir)) CreateFolder(ProfileDir);
  }
  // Stored as 1 or 0, depending on whether the picture file can be read at this moment.
  OemPicturePresent = FileReadable(OemPictureFileName) ? 1 : 0;
}

void StartProtocolFile(int level) {
  ProtocolFileName = MakeExeFileName(ExePath, "PRO");
  CamStageDumpFile = MakeExeFileName(ExePath, "KON");
  // Runs before fopen with "w", which empties the file under this name.
  RotateProtocolGenerations(ProtocolFileName);
  if (FILE* f = std::fopen(ProtocolFileName.c_str(), "w")) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &t);
    std::strftime(time, sizeof time, "%H:%M:%S", &t);
    char line[256];
    // Writing starts with placeholder x's so the build number can be patched in afterwards at
    // fixed positions.
    std::snprintf(line, sizeof line, "--- xxxxxxx --- %s (%s) --- %s %s --- FIRST ---\n", VersionText().c_str(), kBuildWord,
                  date, time);
    // The seven x's carry the build number.
    const char* build = BuildNumberText();
    // Position 4 is just past the leading "--- ". A build text shorter than seven characters
    // leaves the remaining x's, and a longer one is cut at seven.
    for (int i = 0; i < 7 && build[i]; ++i) line[4 + i] = build[i];
    std::fputs(line, f);
    std::fclose(f);
  }
  ProtocolLineCounter = 0;
  // Levels 10 and 2 pass through unchanged, and any other value becomes 1.
  SetProtocolBuffer(level == 10 ? 10 : level == 2 ? 2 : 1);
}
