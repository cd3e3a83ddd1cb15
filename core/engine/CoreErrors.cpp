/*
 * Turns error numbers into reports. CoreErrorText looks a number up in kErrorTexts and gives an
 * empty text for an unknown one. CoreError logs that text and puts the number into the reply
 * stream. Before that, errors of the stop class switch the outputs off when CP_SIGEA is not 0.
 */
#include "core/engine/CoreErrors.h"

#include <cstdio>

#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/SignalMap.h"

namespace {
struct ErrorText {
  int number;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {1, "Kommando für diesen Modus ungültig"},
    {2, "Geschwindigkeitstabelle ungültig"},
    {3, "Befehlsformat ungültig"},
    {4, "Geschwindigkeit ungültig"},
    {5, "Tastaturfehler"},
    {6, "Rampe ungültig"},
    {9, "Ausgangsnummer ungültig"},
    {10, "Bremsdifferenz ungültig"},
    {11, "Ausgangszustand ungültig"},
    {12, "Achse ungültig"},
    {13, "Auflösungszähler ungültig"},
    {14, "Endstufen nicht bereit"},
    {15, "Auflösungsnenner ungültig"},
    {16, "Flash-Speicher voll"},
    {17, "Umkehrspiel ungültig"},
    {19, "Referenzoffset ungültig"},
    {21, "Parameterkennung ungültig"},
    {22, "Speicher zu klein"},
    {23, "Parameterfehler in Datei"},
    {24, "Parameter überschreitet Grenzwerte"},
    {25, "Parameterdatei nicht gefunden"},
    {26, "Parameterdatei nicht geschrieben"},
    {27, "Ungültiger Modus (0/1/2/3/9)"},
    {28, "Modusumschaltung nur im Stillstand möglich"},
    {29, "Masterkommando unbekannt"},
    {30, "Maschine fährt bereits"},
    {31, "Kommando ungültig"},
    {32, "Endschalter EENDM1 angefahren"},
    {33, "Endschalter EENDP1 angefahren"},
    {34, "Endschalter EENDM2 angefahren"},
    {35, "Endschalter EENDP2 angefahren"},
    {36, "Endschalter EENDM3 angefahren"},
    {37, "Endschalter EENDP3 angefahren"},
    {38, "Endschalter EENDM4 angefahren"},
    {39, "Endschalter EENDP4 angefahren"},
    {40, "Stoppsignal erkannt"},
    {41, "Referenzfahrt nicht ausgeführt"},
    {42, "Drehzahltabelleneintrag ungültig"},
    {43, "Drehzahl ungültig"},
    {44, "Baudrate ungültig (0..9)"},
    {45, "Wartezeit ungültig"},
    {46, "Signalzustände ungültig"},
    {47, "Checksummenfehler bei Dateiempfang"},
    {48, "Timeout bei Dateiempfang"},
    {49, "Fehler beim Dateianlegen"},
    {50, "Fehler beim Download-Kommando"},
    {51, "Fehler beim Umbenennen"},
    {52, "Fehler beim Datum/Zeit setzen"},
    {53, "Fehler beim Datei löschen"},
    {54, "Datei nicht gefunden"},
    {55, "Parameterwert ungültig"},
    {56, "Maschine nicht bereit"},
    {57, "Fehler im Batch-Programm"},
    {58, "Eingang NOBATCH aktiv"},
    {59, "Abblauf VELKOR.CMD nicht gefunden"},
    {60, "Parameterwert zu klein"},
    {61, "Parameterwert zu groß"},
    {62, "Endschalter angefahren"},
    {63, "Referenzfahrt nicht möglich"},
    {64, "Fehlende Quittung"},
    {65, "Fehler beim Dateiattribut setzen"},
    {66, "Eingang ungültig"},
    {67, "Wert ungültig"},
    {68, "Verbindung nicht aktiv"},
    {69, "SPS-Programm fehlerhaft"},
    {70, "SPS-Datei ungültig"},
    {71, "frei"},
    {72, "frei"},
    {73, "frei"},
    {400, "USB hardware not found"},
    {401, "invalid USB hardware"},
    {402, "USB communication lost"},
    {403, "TarUSB watchdog >5s blocked"},
    {405, "frei"},
    {406, "frei"},
    {407, "frei"},
    {408, "frei"},
    {413, "USB-Timeout"},
};

// The stop class is 14, 32 to 39, and 56.
bool StopsOutputs(int number) { return number == 14 || (number >= 32 && number <= 39) || number == 56; }
}  // namespace

const char* CoreErrorText(int number) {
  for (const ErrorText& e : kErrorTexts)
    if (e.number == number) return e.text;
  return "";
}

int CoreError(int number) {
  const int32_t sigea = CoreParamValue(CP_SIGEA);
  // With CP_SIGEA at 2 and output 248 on, the output byte becomes 64, otherwise 0. Outputs 0 to 14
  // are then switched off one by one. With extra outputs in use, a kind 1 short block with count 0
  // is also queued.
  if (StopsOutputs(number) && sigea != 0) {
    if (sigea == 2 && OutputState(248))
      SetOutputByte(64);
    else
      SetOutputByte(0);
    for (int n = 0; n <= 14; ++n) OutputOff(n);
    if (ExtraOutputsInUse) Link().EnqueueShortBlock(1, 0);
  }
  CoreLog(CoreErrorText(number));
  char reply[24];
  // The number is padded to three digits: error 2 replies "*002\r" and error 413 replies "*413\r".
  std::snprintf(reply, sizeof reply, "*%03d\r", number);
  PutReplyString(reply);
  // Returns 1 for every number.
  return 1;
}
