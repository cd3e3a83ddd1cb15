/*
 * Tables describing the parameters dialog's page controls and their tab sheets, with a lookup of a
 * sheet by its name. kPageControls ties each page control to the ParamFenster sheet that holds it.
 * kSheets gives each sheet its page control, design caption, Tag, page number and TabShow flag,
 * listed in tab order within each page control. The counts are derived from the array sizes, so
 * they follow any added or removed entry. Including the header is what gives these const
 * definitions external linkage; without the extern declarations they would be local to this file.
 */
#include "ui/params/PagesDlgSheets.h"

#include <cstring>

// Each entry is the page control's name, the sheet of ParamFenster it sits on, and its Tag; for
// example, PCWerkzeuge sits on TSWerk with Tag 40001.
const PageControlInfo kPageControls[] = {
    {"ParamFenster", nullptr, 40000},        {"PCKoordinaten", "TSKoord", 0},
    {"PCWerkzeuge", "TSWerk", 40001},        {"PCSonstige", "TSSonst", 3},
    {"PCTechnologie", "TSTechnologie", 10074}, {"PCMaschine", "TSMaschine", 10095},
};
// Computed at compile time from the array size, so it cannot drift from the table.
const int kPageControlCount = static_cast<int>(sizeof(kPageControls) / sizeof(kPageControls[0]));

// In tab order within each page control.
const SheetInfo kSheets[] = {
    {"ParamFenster", "TSKoord", "Koord", 40004, 2, true},
    {"PCKoordinaten", "TSAktKoordinaten", "Aktuell", 40421, 0, false},
    {"PCKoordinaten", "TSDefinition", "Definition", 40422, 0, false},
    {"PCKoordinaten", "TSLevelling", "TSLevelling", 10153, 0, false},
    {"ParamFenster", "TSWerk", "Werkzeuge", 40001, 0, false},
    {"PCWerkzeuge", "TSWerkzeugAktivierung", "Aktivierung", 10077, 3, true},
    {"PCWerkzeuge", "TSWerkzeugGeschwindigkeiten", "Geschwindigkeiten", 10078, 4, true},
    {"PCWerkzeuge", "TSWerkzeugMasse", "Maße", 10079, 5, true},
    {"PCWerkzeuge", "TSWerkzeugLaengenKorrektur", "LängenKorrektur", 10080, 6, true},
    {"PCWerkzeuge", "TSWerkzeugWechsler", "Wechsler", 10082, 7, true},
    {"ParamFenster", "TSSonst", "Sonstige", 40007, 0, false},
    {"PCSonstige", "TSSonstigeAnzeige", "Anzeige", 10083, 9, true},
    {"PCSonstige", "TSSonstigeJobausfuehrung", "Jobausführung", 10085, 11, true},
    {"PCSonstige", "TSPasswort", "TSPasswort", 50032, 0, false},
    {"ParamFenster", "TSTechnologie", "Technologie", 10074, 0, false},
    {"PCTechnologie", "TSTechnologieNutzen", "Nutzen", 40195, 12, false},
    {"PCTechnologie", "TSTechnologieRundachse", "Rundachse", 30021, 13, false},
    {"PCTechnologie", "TSTechnologieTangential", "Tangential", 40190, 14, false},
    {"PCTechnologie", "TSTechnologieDosieren", "Dosieren", 40106, 15, false},
    {"PCTechnologie", "TSTechnologiePlasma", "Plasma", 30045, 16, false},
    {"PCTechnologie", "TSTechnologie3DDruck", "3D Druck", 10115, 34, false},
    {"PCTechnologie", "TSTechnologieLaser", "Laser", 10116, 35, false},
    {"PCTechnologie", "TSTechnologieSchleifen", "Schleifen", 10117, 36, false},
    {"PCTechnologie", "TSTechnologieDigitalisieren", "Digitalisieren", 10145, 0, false},
    {"ParamFenster", "TSMakro", "Makro", 40116, 32, true},
    {"ParamFenster", "TSSystem", "System", 0, 0, false},
    {"ParamFenster", "TSFormat", "Format", 40005, 1, true},
    {"ParamFenster", "TSMaschine", "Grundeinstellungen", 10076, 0, false},
    {"PCMaschine", "TSMaschineSchnittstellen", "Schnittstellen", 10091, 17, true},
    {"PCMaschine", "TSMaschineAchseX", "AchseX", 10092, 18, true},
    {"PCMaschine", "TSMaschineAchseY", "AchseY", 10093, 19, true},
    {"PCMaschine", "TSMaschineAchseZ", "AchseZ", 10094, 20, true},
    {"PCMaschine", "TSMaschineAchse4", "Achse4", 10095, 21, true},
    {"PCMaschine", "TSMaschineFunktionen", "Zubehör", 10096, 22, true},
    {"PCMaschine", "TSMaschineMasseDimension", "Maße/Dimension", 10097, 23, true},
    {"PCMaschine", "TSMaschineReferenzfahrt", "Referenzfahrt", 10098, 24, true},
    {"PCMaschine", "TSMaschineManuellFahren", "Manuell Fahren", 10099, 25, true},
    {"PCMaschine", "TSMaschineSignalAssistent", "Signal Assistent", 10100, 26, true},
    {"PCMaschine", "TSMaschineSpindel", "Spindel", 60002, 27, true},
    {"PCMaschine", "TSMaschineBahnSteuerung", "Bahnsteuerung", 10102, 28, true},
    {"PCMaschine", "TSMaschineMeldungen", "Meldungen", 10103, 29, true},
    {"PCMaschine", "TSMaschineUeberwachung", "Überwachung", 10104, 30, true},
    {"PCMaschine", "TSMaschinenAnzeige", "Anzeige", 40390, 33, false},
    {"PCMaschine", "TSAbtastPlatte", "Abtast", 40439, 37, false},
    {"PCMaschine", "TSJobSpeicherung", "TSJobSpeicherung", 40461, 0, false},
};
// Like kPageControlCount, derived from the array size, so it counts every row above.
const int kSheetCount = static_cast<int>(sizeof(kSheets) / sizeof(kSheets[0]));

// Searches linearly through every sheet and returns the first whose name matches exactly. The
// result points into the static table and stays valid for the program's lifetime.
const SheetInfo* FindSheet(const char* name) {
  // A null name returns null before strcmp, which must not be given a null pointer.
  if (!name) return nullptr;
  for (const SheetInfo& s : kSheets)
    if (std::strcmp(s.name, name) == 0) return &s;
  // An unknown name, including a name that differs only in letter case, gives null.
  return nullptr;
}
