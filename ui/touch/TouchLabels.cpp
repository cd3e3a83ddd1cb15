// The touch window's unit labels and hints, as tables.
#include <QLabel>

#include "operations/ConnectionFacts.h"
#include "app/LanguageTexts.h"
#include "components/ColorBut.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchLabels.h"

namespace {

struct UnitTexts {
  const char* label;
  // One label's unit text. Its section 4 text id is chosen by the EINH parameter (0, 1 or 2), and
  // a fourthAxisOnly label is filled only while the fourth axis is on or for the status display.
  int32_t id[3];  // section 4, by display unit 0, 1, 2
  bool fourthAxisOnly;
};
constexpr UnitTexts kUnitTexts[] = {
    {"lGezieltFahrenGeschwindigkeitUnit", {82, 83, 85}, false},
    {"lGezieltFahrenUnitX", {81, 81, 84}, false},
    {"lGezieltFahrenUnitY", {81, 81, 84}, false},
    {"lGezieltFahrenUnitZ", {81, 81, 84}, false},
    {"lGezieltFahrenUnit4", {81, 81, 84}, true},
    {"lKantenTasterGeschwindigkeitUnit", {82, 83, 85}, false},
};

struct FourthAxisLetter {
  const char* letter;
  bool rotary;
};
// Indexed by the X4PROG parameter 0..6; a rotary letter switches the fourth axis's targeted-move
// unit label to a degree sign.
constexpr FourthAxisLetter kFourthAxisLetters[] = {{"U", false}, {"V", false}, {"W", false}, {"A", true},
                                                   {"B", true},  {"C", true},  {"E", false}};

// Each name gets the text; a name ending in '*' stands for the picture and its "Enabled" and
// "Disabled" pictures, one ending in '+' for the picture and its "Enabled" picture.
struct HintTexts {
  int32_t section, id;
  std::initializer_list<const char*> controls;
};
// Each row's text becomes the tooltip of every control its names expand to. RefreshHints applies
// rows in order, so a control reached by two rows keeps the later row's text.
const HintTexts kHints[] = {
    {5, 33, {"ImageProfilLaden+"}},
    {7, 0, {"ImageExit+"}},
    {7, 1, {"ImageDateiOeffnen+"}},
    {7, 2, {"ImageEdit+"}},
    {3, 75, {"ImageStart+"}},
    {7, 5, {"ImageReferenzButton+"}},
    {7, 6, {"ImageParameter+"}},
    {6, 205, {"ImageSpannzangeEnabled"}},
    {6, 204, {"ImageSpannzange"}},
    {7, 16, {"ImageWerkzeug+"}},
    {6, 166, {"ImageNullFahrenButton+"}},
    {6, 165, {"ImageParkButton+"}},
    {3, 70, {"ImageStartPause+"}},
    {3, 71, {"ImageStop+"}},
    {3, 72, {"ImageStartAb+"}},
    {7, 33, {"ImageStartGezieltFahren+", "bFahrenX+", "bFahrenY+", "bFahrenZ+", "bFahren4+", "bFahrenXY+", "bFahrenP+",
             "bFahrenBlk"}},
    {4, 308, {"bFahrenBlkEnabled"}},
    {7, 71, {"imMoveGitterOn"}},
    {7, 70, {"imMoveGitterOff"}},
    {7, 68, {"imLevellingOn"}},
    {7, 66, {"imLevellingOff"}},
    {7, 67, {"imLevellingOnGitterOff"}},
    {3, 74, {"ImageAbsolut"}},
    {3, 73, {"ImageRelativ"}},
    {7, 11, {"zoombtn*"}},
    {7, 13, {"vollbtn*"}},
    {7, 21, {"posbtn*"}},
    {7, 22, {"drehbtn*"}},
    {7, 23, {"ansichtbtn*"}},
    {7, 36, {"acenterbtn*"}},
    {7, 37, {"a90btn*"}},
    {7, 38, {"a100btn*"}},
    {7, 46, {"sbGitter*"}},
    {7, 47, {"sbDrehenOben*"}},
    {7, 48, {"sbOrbit*"}},
    {7, 49, {"sbZAxis+"}},
    {7, 52, {"cbMove*"}},
    {7, 58, {"sbScale*"}},
    {7, 59, {"sbWinkelSkalierung*"}},
    {7, 39, {"aundobtn*"}},
    {7, 35, {"movebtn*"}},
    {7, 72, {"sbActualFunction"}},
    {6, 268, {"cbUserLevel"}},
    {4, 453, {"bMultipleZero", "ImageG54+", "ImageG55+", "ImageG56+", "ImageG57+", "ImageG58+", "ImageG59+"}},
    {7, 14, {"werk1", "werk2", "werk3", "werk4", "werk5", "werk6", "werk7", "werk8", "werk9", "werk10"}},
    {7, 32, {"bMainNullenX+", "bMainNullenY+", "bMainNullenZ+", "bMainNullen4+", "b0SetzenManuellXY"}},
    {7, 40, {"ImageSoftstick+"}},
    {4, 357, {"ImageKantenTaster+"}},
    {4, 382, {"ImageHandradEin+"}},
    {7, 41, {"ImageGezieltFahren+"}},
    {1, 99, {"ImageManuellFahren+"}},
    {6, 186, {"ImageKuehlungEin+"}},
    {6, 99, {"ImageKuehlungAus+"}},
    {6, 188, {"ImageKuehlungEinDisabled"}},
    {6, 185, {"ImageSpindelEin+"}},
    {6, 98, {"ImageSpindelAus+"}},
    {6, 187, {"ImageSpindelEinDisabled"}},
    {6, 190, {"ImageKameraEin+"}},
    {6, 189, {"ImageKameraAus+"}},
    {6, 266, {"ImagePilotLaserEin+"}},
    {6, 265, {"ImagePilotLaserAus+"}},
    {6, 191, {"ImageManuellStop"}},
    {6, 192, {"ImageDateiZuletztGeoeffnet+"}},
    {4, 434, {"ImageAntastPlatte+"}},
    {4, 352, {"KantenBtnRight"}},
    {4, 353, {"KantenBtnLeft"}},
    {4, 354, {"KantenBtnDown"}},
    {4, 355, {"KantenBtnUp"}},
    {4, 356, {"KantenBtnCenter"}},
    {3, 35, {"ImageUebernehmen+"}},
    {3, 23, {"ImageStartAntastPlatte+"}},
};

// Converts the GetText string of the given section and id to a QString.
QString Txt(int32_t section, int32_t id) { return QString::fromStdString(GetText(section, id)); }

}  // namespace

namespace {
// Example: "sbGitter*" expands to sbGitter, sbGitterEnabled and sbGitterDisabled, and "ImageExit+"
// to ImageExit and ImageExitEnabled; a name without a suffix comes back alone.
QStringList Expand(const char* entry) {
  QString name = QString::fromLatin1(entry);
  const QChar kind = name.back();
  if (kind != '*' && kind != '+') return {name};
  name.chop(1);
  QStringList names{name, name + "Enabled"};
  if (kind == '*') names << name + "Disabled";
  return names;
}
}  // namespace

// Flattens every hint row into its expanded control names, in table order and with repeats kept.
QStringList TouchHintedControls() {
  QStringList names;
  for (const HintTexts& h : kHints)
    for (const char* entry : h.controls) names << Expand(entry);
  return names;
}

void TFNewQuorvex::RefreshUnitLabels() {
  // The Z labels are changed only when ZTINVERT is nonzero; otherwise they are left as they are.
  if (ParamTable[P::ZTINVERT].value != 0) {
    Text("Label5")->setText("Z+");
    Text("Label6")->setText("Z-");
  }
  ApplyUnitAndAxisLabels(false);
}

void TFNewQuorvex::ApplyUnitAndAxisLabels(bool statusDisplay) {
  // An EINH outside 0..2 leaves every unit label unchanged, but the fourth-axis letters below are
  // still set.
  const int32_t unit = ParamTable[P::EINH].value;
  if (unit >= 0 && unit <= 2) {
    for (const UnitTexts& u : kUnitTexts)
      if (!u.fourthAxisOnly || FourthAxisOn || statusDisplay) Text(u.label)->setText(Txt(4, u.id[unit]));
    if (statusDisplay) {
      // The status display reuses the speed ids for the feed unit and the axis ids for the probe
      // diameter unit.
      Text("lVorschubEinheit")->setText(Txt(4, kUnitTexts[0].id[unit]));
      Text("lKantentasterDurchmesserUnit")->setText(Txt(4, kUnitTexts[1].id[unit]));
      Text("lSpindelEinheit")->setText(QStringLiteral("U/min"));
    }
  }
  if (!FourthAxisOn) return;
  // An X4PROG outside 0..6 still shows U on Label19 and Label26, but it leaves axis 4's plus,
  // minus and unit labels as they were.
  const int32_t index = ParamTable[P::X4PROG].value;
  const bool known = index >= 0 && index <= 6;
  const QString letter = known ? kFourthAxisLetters[index].letter : QStringLiteral("U");
  Text("Label19")->setText(letter);
  Text("Label26")->setText(letter);
  if (!known) return;
  // This runs after the unit loop, so for a rotary axis the degree sign replaces the unit text set
  // there.
  if (kFourthAxisLetters[index].rotary) Text("lGezieltFahrenUnit4")->setText(QStringLiteral("° "));
  Text("lManuellAchsbezeichnungPlusAchse4")->setText(letter + "+");
  Text("lManuellAchsbezeichnungMinusAchse4")->setText(letter + "-");
}

void TFNewQuorvex::RefreshHints() {
  for (const HintTexts& h : kHints) {
    // The text is fetched once per row and shared by all of its controls; a name that resolves to
    // no control is skipped.
    const QString text = Txt(h.section, h.id);
    for (const char* entry : h.controls)
      for (const QString& n : Expand(entry))
        if (QWidget* w = Control(n)) w->setToolTip(text);
  }
  auto* group = qobject_cast<TColorBut*>(Control("cbNextWerkzeugGroup"));
  const int32_t colourGroup = Quorvex ? Quorvex->ToolGroupOffset : 0;
  // The next-tool group's hint depends on ToolGroupOffset: 20 gives section 7 text 60, 0 gives 61
  // and 10 gives 62. Any other offset keeps the current tooltip, and a missing Quorvex counts as
  // 0.
  const int32_t id = colourGroup == 20 ? 60 : colourGroup == 0 ? 61 : colourGroup == 10 ? 62 : -1;
  group->setAttribute(Qt::WA_AlwaysShowToolTips);
  if (id >= 0) group->setToolTip(Txt(7, id));
}
