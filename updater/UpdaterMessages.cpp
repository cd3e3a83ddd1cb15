/*
 * Maps numbered messages to English and German texts and sends each to the message list, the log,
 * the status label or the product label of UpdaterWindow. The language is English until
 * ReadLanguageSetting finds German, so messages shown before that call are English. OpenUpdateLog
 * starts the log; until then, or when it fails to open, lines reach only the window. The message
 * table is built once and only read afterwards.
 */
#include "updater/UpdaterMessages.h"

#include <map>

#include "platform/TextCodec.h"
#include "updater/TextPieceReader.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterVersion.h"
#include "updater/UpdaterWindow.h"

// ReadLanguageSetting sets this to 1 again, and only an exact "TX=0" line sets it to 0.
int EnglishTexts = 1;
FILE* UpdateLog = nullptr;

namespace {
// L: list and log; G: log only; S: as L and the status label; P: as L and the product label.
enum class Channel { L, G, S, P };

struct Message {
  Channel channel;
  std::string english;
  std::string german;
  bool fileNameArgument = false;  // "%s" takes only the last component of the given path
};

// Reduces an installed path such as instfile::Language to its last component, so the texts name a
// file without its folder.
std::string NameOf(const char* installedPath) { return FileNameOf(installedPath); }

const std::map<int, Message>& Messages() {
  // A function-local static: built on first use, with initialisation that C++ makes thread-safe,
  // and the same map for every later call.
  static const std::map<int, Message> table = [] {
    const std::string exe = NameOf(instfile::Program);
    const std::string dll = NameOf(instfile::CoreLibrary);
    const std::string lng = NameOf(instfile::Language);
    const std::string lng2 = NameOf(instfile::Language2);
    const std::string same = " - same or newer version already installed";
    const std::string gleich = " - gleiche oder neuere Version bereits vorhanden";
    using C = Channel;
    std::map<int, Message> m = {
        {1, {C::S, "Quorvex installation not found", "Quorvex Installation nicht gefunden"}},
        {3, {C::L, "Done", "Fertig"}},
        {4, {C::L, "WVELKOR.SYS not found", "WVELKOR.SYS nicht gefunden"}},
        {5, {C::L, "QUORVEX.QVI not found", "QUORVEX.QVI nicht gefunden"}},
        {6, {C::L, "QUORVEX.QVW not found", "QUORVEX.QVW nicht gefunden"}},
        {7, {C::L, "Command line invalid", "Kommandozeile fehlerhaft"}},
        {8, {C::L, "File copy failed", "Kopieren nicht möglich"}},
        {9, {C::L, "Automatic update not possible", "Automatisches Update nicht möglich"}},
        {10, {C::L, "Copied file not found", "Kopierte Datei nicht gefunden"}},
        {11, {C::L, "Copied file, size/date mismatch", "Kopierte Datei, Größe/Datum ungleich"}},
        {13, {C::L, "File rename failed", "Umbenennen nicht möglich"}},
        {14, {C::S, "No update allowed, version conflict", "Kein autom.Update, Versionskonflikt"}},
        {17, {C::S, "Error : File/dir write protected", "Fehler, Datei/Verzeichnis schreibgeschützt"}},
        // The installed variant's display name: 50 is variant 9, 51 to 58 are variants 1 to 8.
        {50, {C::P, "Quorvex Net", "Quorvex Net"}},
        {51, {C::P, "Quorvex USB (XP)", "Quorvex USB (XP)"}},
        {52, {C::P, "Quorvex USB (Vista)", "Quorvex USB (Vista)"}},
        {53, {C::P, "Quorvex USB (Win7)", "Quorvex USB (Win7)"}},
        {54, {C::P, "Quorvex Pro (XP)", "Quorvex Pro (XP)"}},
        {55, {C::P, "Quorvex Pro (Vista)", "Quorvex Pro (Vista)"}},
        {56, {C::P, "Quorvex Pro (Win7)", "Quorvex Pro (Win7)"}},
        {57, {C::P, "Quorvex Compact", "Quorvex Compact"}},
        {58, {C::P, "Quorvex Standard", "Quorvex Standard"}},
        {61, {C::S, "Update successful", "Update erfolgreich"}},
        {62, {C::L, "File %s moved to OLD", "Datei %s nach OLD verschoben", true}},
        {63, {C::L, "Directory OLD not created", "Verzeichnis OLD nicht erzeugt"}},
        {64, {C::L, "OLD created", "OLD erzeugt"}},
        {65, {C::L, "File %s saved", "Datei %s gesichert", true}},
        {66, {C::S, "Saved version deleted", "Gesicherte Version gelöscht"}},
        {67, {C::L, "OLD backup renamed", "OLD-Sicherung umbenannt"}},
        {69, {C::S, "Restore successful", "Wiederherstellung erfolgreich"}},
        {70, {C::L, "Machine selection resetted", "Maschinenauswahl zurückgesetzt"}},
        {71, {C::L, "WVELKOR.SYS appended", "WVELKOR.SYS ergänzt"}},
        {72, {C::L, "QUORVEX.QVI appended", "QUORVEX.QVI ergänzt"}},
        {73, {C::L, "QUORVEX.QVW appended", "QUORVEX.QVW ergänzt"}},
        {74, {C::S, "DKUPDATE.CMD not found", "DKUPDATE.CMD nicht gefunden"}},
        {75, {C::S, "Same or newer file already installed", "Gleiche oder neuere Datei bereits vorhanden"}},
        {76, {C::L, "QUORVEX.MAT restored", "QUORVEX.MAT wiederhergestellt"}},
        {77, {C::L, "File %s copied", "Datei %s kopiert", true}},
        {78, {C::L, "File %s not found", "Datei %s nicht gefunden", true}},
        {79, {C::L, "Restore failed", "Wiederherstellung nicht möglich"}},
        {80, {C::L, "File " + exe + " copied", "Datei " + exe + " kopiert"}},
        {85, {C::L, "File " + lng + " copied", "Datei " + lng + " kopiert"}},
        {87, {C::L, "File " + lng2 + " copied", "Datei " + lng2 + " kopiert"}},
        {90, {C::L, exe + same, exe + gleich}},
        {95, {C::L, lng + same, lng + gleich}},
        {97, {C::L, lng2 + same, lng2 + gleich}},
        {100, {C::G, "%s - not found", "%s - nicht gefunden"}},
        {101, {C::G, "%s - Logo not found", "%s - Logo nicht gefunden"}},
        {102, {C::G, "%s - Version not found", "%s - Version nicht gefunden"}},
        {103, {C::G, "%s - Rev not found", "%s - Rev nicht gefunden"}},
        {104, {C::G, "%s - Fileinfo not found", "%s - Fileinfo nicht gefunden"}},
        {105, {C::G, "QUORVEX.QVI - not found", "QUORVEX.QVI - nicht gefunden"}},
        {108, {C::G, "%s - Version conflict", "%s - Variantenkonflikt"}},
        {110, {C::G, "%s - Patch not possible", "%s - Patch nicht möglich"}},
        {111, {C::L, exe + " restored", exe + " wiederhergestellt"}},
        {112, {C::L, dll + " restored", dll + " wiederhergestellt"}},
        {113, {C::L, lng + " restored", lng + " wiederhergestellt"}},
        {114, {C::L, lng2 + " restored", lng2 + " wiederhergestellt"}},
        {115, {C::L, "%s - File deleted", "%s - Datei gelöscht"}},
        {116, {C::L, "QUORVEX.QVI restored", "QUORVEX.QVI wiederhergestellt"}},
        {117, {C::L, "QUORVEX.QVW restored", "QUORVEX.QVW wiederhergestellt"}},
        {118, {C::L, "QUORVEX.MAC restored", "QUORVEX.MAC wiederhergestellt"}},
        {119, {C::L, "WVELKOR.SYS restored", "WVELKOR.SYS wiederhergestellt"}},
    };
    // Messages 81 to 84 (library copied) and 91 to 94 (library already current) each share one
    // text, so they are added in this loop.
    for (int n = 81; n <= 84; ++n) {
      m[n] = {C::L, "File " + dll + " copied", "Datei " + dll + " kopiert"};
      m[n + 10] = {C::L, dll + same, dll + gleich};
    }
    return m;
  }();
  return table;
}

// Null for a number without an entry; ShowUpdateMessage then does nothing, and UpdateMessageText
// returns an empty string.
const Message* FindMessage(int number) {
  const auto& m = Messages();
  const auto it = m.find(number);
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

std::string UpdateMessageText(int number, std::string_view argument) {
  const Message* msg = FindMessage(number);
  if (!msg) return {};
  std::string text = EnglishTexts ? msg->english : msg->german;
  // Only the first "%s" is replaced, and the result is not scanned again, so a '%' in the argument
  // stays as it is; a text without "%s" ignores the argument.
  if (const size_t at = text.find("%s"); at != std::string::npos) {
    // For a message marked fileNameArgument, "old/a.txt" becomes "a.txt".
    const std::string arg = msg->fileNameArgument ? FileNameOf(std::string(argument)) : std::string(argument);
    text.replace(at, 2, arg);
  }
  return text;
}

void ShowUpdateMessage(int number, std::string_view argument) {
  const Message* msg = FindMessage(number);
  if (!msg) return;
  const std::string text = UpdateMessageText(number, argument);
  // G writes to the log and returns; S and P first set their label and then, like L, go on to
  // ShowLine for the list and the log.
  switch (msg->channel) {
    case Channel::G:
      LogLine(text);
      return;
    case Channel::S:
      UpdaterWindow.Label8.text = text;
      break;
    case Channel::P:
      UpdaterWindow.Label1.text = text;
      break;
    case Channel::L:
      break;
  }
  ShowLine(text);
}

void ShowLine(const std::string& text) {
  // compare(0, 4, ...) gives no match for a text shorter than four characters; the heading that
  // OpenUpdateLog writes starts with "DK-U" and so becomes the caption.
  if (text.compare(0, 4, "DK-U") == 0)
    UpdaterWindow.caption = text;
  else
    UpdaterWindow.ListBox1.push_back(text);
  RedrawNow();
  LogLine(text);
}

void LogLine(const std::string& text) {
  // While no log is open the line is dropped, and output to the window still works.
  if (!UpdateLog) return;
  // Flushed after each line so the file holds every line written so far, even if the process stops
  // without closing it.
  const std::string line = Utf8ToCp1252(text) + "\r\n";
  std::fwrite(line.data(), 1, line.size(), UpdateLog);
  std::fflush(UpdateLog);
}

void ReadLanguageSetting() {
  // Set first, so a missing file, a missing TX line or any other TX value leaves English.
  EnglishTexts = 1;
  FILE* f = std::fopen((UpdaterFolder() + instfile::Params).c_str(), "rb");
  if (!f) {
    ShowUpdateMessage(105);
  } else {
    TextPieceReader reader(f, 49);
    std::string piece;
    bool ended = false;
    // A last line without its line end is not looked at.
    while (reader.Next(piece, ended)) {
      // feof is set only after getc reaches the end, so an unended piece before that is the
      // full-length part of a long line and is still examined.
      if (!ended && std::feof(f)) break;
      // The first piece that starts with "TX=" ends the search whatever its value; "TX=01" or
      // "TX=0 " with a trailing blank keeps English.
      if (piece.compare(0, 3, "TX=") == 0) {
        if (piece == "TX=0" && ended) EnglishTexts = 0;
        break;
      }
    }
    std::fclose(f);
  }
  // Only English captions are written here; for German the labels are left unchanged.
  if (EnglishTexts) {
    UpdaterWindow.Label2.text = "Current version";
    UpdaterWindow.Label3.text = "New version";
    UpdaterWindow.Label4.text = "Saved previous version";
    UpdaterWindow.RadioButton1.text = "Update to new version";
    UpdaterWindow.RadioButton2.text = "Restore of saved version";
    UpdaterWindow.RadioButton3.text = "Delete saved version";
    UpdaterWindow.RadioButton4.text = "Exit";
    UpdaterWindow.BitBtn1 = "Run";
    RedrawNow();
  }
}

std::string UpdateLogTimeStamp(std::time_t t) {
  std::tm local {};
  // localtime_r fails for a time it cannot convert, and the stamp is then empty.
  if (!::localtime_r(&t, &local)) return {};
  char buf[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and the +1900.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d - %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return buf;
}

void OpenUpdateLog() {
  // Closing first means a repeated call reopens the log instead of keeping two handles.
  CloseUpdateLog();
  // Append mode keeps the lines of earlier runs, and the dashed line marks where this run starts;
  // on failure UpdateLog stays null.
  UpdateLog = std::fopen(UpdateLogFileName.c_str(), "ab");
  LogLine("------------------");
  const std::string version = DKUPDATE_VERSION_STRING;
  // Keeps DKUPDATE_VERSION_STRING from its ninth character on; substr throws std::out_of_range
  // when the string has fewer than eight characters.
  ShowLine("DK-Update   V" + version.substr(8));
  ShowLine(UpdateLogTimeStamp(std::time(nullptr)));
}

void CloseUpdateLog() {
  if (UpdateLog) std::fclose(UpdateLog);
  UpdateLog = nullptr;
}
