/*
 * Maps a core file index to its section and file name, runs a core file transfer of a given kind
 * inside its pushed program state, and turns a transfer result into protocol text.
 * RunCoreFileTransferKind sets the shared kind and result globals before the dialog runs, and
 * reads the result back once the dialog has returned.
 */
#include "settings/SetupCoreFiles.h"

#include "app/ProgramStateStack.h"
#include "core/host/CoreFileTransfer.h"

namespace {
constexpr const char* kSections[4] = {"CSYS", "CPLO", "CAWL", "CSTR"};
constexpr const char* kNames[4] = {"VELKOR.SYS", "VELKOR.PLO", "VELKOR.AWL", "VELKOR.STR"};
// Any index outside 0..3 falls back to 0, so CoreFileName(7) gives the first name and the tables
// are never read out of range.
int Index(int file) { return file >= 0 && file < 4 ? file : 0; }
}  // namespace

const char* CoreFileSection(int file) { return kSections[Index(file)]; }
const char* CoreFileName(int file) { return kNames[Index(file)]; }

int32_t RunCoreFileTransferKind(int32_t kind) {
  CoreFileTransferKind = kind;
  // Cleared before the dialog, so a dialog that ends without setting a result reports 0.
  CoreFileTransferResult = 0;
  // Kinds below 10 push ZsCoreUpload and the rest push ZsCoreDownload. For example, kind 3 gives
  // the upload state and kind 12 the download state.
  ZustandOp(PUSH, kind < 10 ? ZsCoreUpload : ZsCoreDownload);
  RunCoreFileTransferDialog();
  return CoreFileTransferResult;
}

std::string TransferFailureText(int file, int32_t result) {
  // Results other than 2..6 keep the plain word. For example, result 9 for file 1 gives the second
  // file name followed by " Fehler".
  const char* what = "Fehler";
  switch (result) {
    case 2: what = "keine Tmp-Datei angelegt"; break;
    case 3: what = "nicht vorhanden"; break;
    case 4: what = "Abbruch-Timeout"; break;
    case 5: what = "Abbruch-Wiederholung"; break;
    case 6: what = "Abbruch-Benutzer"; break;
    default: break;
  }
  return std::string(CoreFileName(file)) + " " + what;
}
