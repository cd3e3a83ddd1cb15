/*
 * Named lists of control object names that the technology handlers switch as a whole. Enable
 * resolves each name through the dialog's Control, so a list may hold names the form does not
 * have. Groups overlap on purpose: the laser, grinding and grey-level groups share names. The two
 * grey-level groups differ only by the three sliders.
 */
#pragma once
#include <initializer_list>

// Enable takes the dialog by reference only, so a forward declaration is enough here.
class TPagesDlg;

// The sets of controls of the technology pages that the technology handlers switch as a whole.
namespace TechnologyGroups {

using Group = std::initializer_list<const char*>;

// The diameter controls that follow the rotary box.
inline constexpr Group kRotary = {"RAEna", "lRundAchseDurchmesser", "RADurchmesser", "GBRundachse"};
inline constexpr Group kTangential = {
    "CBTangens", "lTangentialWinkelStop", "lTangentialWinkelAusheben", "lTangentialHoeheAusheben",
    "lTangentialHoeheAushebenUnit", "TanW1", "TanW2", "TanH", "aushebpupd", "dreh360", "CBT2alle", "CBT2gerade",
    "CBT2ungerade"};
inline constexpr Group kDosing = {"dosvorlauf", "dosnachlauf", "Label104", "Label105", "gbDosierenDosieren",
                                  "cbDosierenLeistungsreduktion"};
// Covers every height-control control, radios and frames included; RBZHKKeineClick re-enables
// parts of it according to the chosen kind.
inline constexpr Group kPlasma = {
    "Label245",       "olzkorr",      "Label12",       "VEZHKSchnittGes", "LZHKAEOff",     "VEZHKAEOff",
    "LZHKAETot",      "VEZHKAETot",   "LZHKAEVerst",   "VEZHKAEVerst",    "LZHKOSMess",    "VEZHKOSMess",
    "LZHKOSDick",     "VEZHKOSDick",  "LZHKOSSchnitt", "VEZHKOSSchnitt",  "LZHKOSRueck",   "VEZHKOSRueck",
    "LZHKOSZeit",     "VEZHKOSZeit",  "RBZHKKeine",    "RBZHKTast",       "RBZHKEing",     "RBZHKAnalog",
    "RBZHKTolmik",    "RBZHKTolmikPro", "CBZHKOSEna",  "GBZHKTE",         "GBZHKAnalog",   "GBZHKOS",
    "GroupBox68",     "Label250",     "CBZHKAGignore", "CBZHKZKoordIgnore"};
inline constexpr Group k3D = {"vKantenReduktion", "Label81", "Label96", "GroupBox76", "GroupBox77"};
// GroupBox27 is the frame built around the three laser shading radios, rbKeine included.
inline constexpr Group kLaserShading = {"GroupBox44", "GroupBox27", "rbLaserGraustufenPWM",
                                        "rbLaserGraustufenPWMInvertiert", "rbKeine"};
// The three percent labels here are created beside their fields when the technology controls are
// built.
inline constexpr Group kLaserSettings = {
    "gbKantenLeistunsreduktion", "cbKantenLeistundreduktion", "cbHoehenErmittlung", "cbAutoLasGx",
    "cbLaserToolPar", "cbKLMitAbfrage", "vFocusZHoehe", "lUnitFZHoehe", "lFocusZHoehe", "vLasergeschwindigkeit",
    "lLaserGeschwindigkeit", "lUnitLasergeschwindigkeit", "lProzentLeistungPilotLaser", "vLeistungPilotLaser",
    "lLeistungPilotLaser", "vGraustufenMax", "lGraustufenMax", "lProzentMax", "vGraustufenMin", "lGraustufenMin",
    "lProzentMin"};
// The grey-level handlers enable this group while the grey-level box is ticked.
inline constexpr Group kGreyLevels = {"vWeiss", "vGrau", "vSchwarz", "tbWeiss", "tbGrau", "tbSchwarz", "gbGrauStufen",
                                      "Label130", "Label135", "Label142", "lProzentWeiss", "lProzentGrau",
                                      "lProzentSchwarz"};
// The grey-level controls without their three sliders, which stay as they are when the laser
// is switched off (their group box disables them with the rest).
inline constexpr Group kGreyLevelsButSliders = {"vWeiss", "vGrau", "vSchwarz", "gbGrauStufen", "Label130",
                                                "Label135", "Label142", "lProzentWeiss", "lProzentGrau",
                                                "lProzentSchwarz"};
// The boxes whose tick decides whether the grey levels may be edited.
inline constexpr Group kGreyOptions = {"cbGrauStufen", "cbNormierungGreyScale"};
// Laser on disables GroupBox73 and GroupBox74 but enables the two radios, so the members of this
// group can differ in state.
inline constexpr Group kGrinding = {"GroupBox73", "GroupBox74", "rbSchleifenGraustufenPWM",
                                    "rbSchleifenGraustufenPWMInvertiert"};

// Enabled := on for every member the form has.
void Enable(const TPagesDlg& dialog, Group group, bool on);

}  // namespace TechnologyGroups
