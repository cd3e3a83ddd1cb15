// The manual dialog's language texts: the Tags that LoadTexte reads, the hints, the caption
// and the unit labels.
#include <QLabel>

#include "app/LanguageTexts.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/manual/ManualPageState.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// Converts the language text at (section, id) from GetText's std::string to a QString, read as
// UTF-8 by fromStdString.
QString T(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// One language text, addressed by section and id, and the object names of every control that takes
// it.
struct TextUse {
  int section, id;
  std::initializer_list<const char*> names;
};

}  // namespace

// Writes each listed control's "Tag" property as section * 10000 + id, so {4, 350} gives 40350 on
// both Label15 and Label34. Only the number is stored here; the texts are read from the Tags later
// by LoadTexte.
void TManuellPanel::ApplyTags() {
  static const TextUse tags[] = {
      {3, 1, {"BitBtn2"}},
      {3, 4, {"BitBtn1"}},
      {3, 23, {"StartBtn", "bStartAntastPlattenMessung"}},
      {3, 50, {"bbUebernehmen"}},
      {3, 76, {"cbKeineKuehlung"}},
      {3, 77, {"cbKeineSpindel"}},
      {4, 350, {"Label15", "Label34"}},
      {4, 351, {"Label36"}},
      {4, 357, {"Label33"}},
      {4, 395, {"lUsePilotLaser"}},
      {4, 398, {"lMessGeraetText"}},
      {4, 434, {"Label13"}},
      {4, 437, {"cbMitWinkel"}},
      {4, 438, {"Label18"}},
      {4, 441, {"lMessungNichtUebernommen"}},
      {6, 2, {"Label39", "SpindelSignal"}},
      {6, 3, {"Label40", "KuehlerSignal"}},
      {6, 4, {"Maschinenkoordinaten", "RadioButton4"}},
      {6, 5, {"Werkstueckkoordinaten", "RadioButton5"}},
      {6, 6, {"Nullpunkt1", "Nullpunkt2"}},
      {6, 7, {"NullpunktXY1", "NullpunktXY2"}},
      {6, 8, {"NullpunktX1", "NullpunktX2"}},
      {6, 9, {"NullpunktY1", "NullpunktY2"}},
      {6, 10, {"NullpunktZ1", "NullpunktZ2"}},
      {6, 11, {"Parkposition1", "Parkposition2", "bParkPosition"}},
      {6, 13, {"SpeichernButton"}},
      {6, 14, {"AnfahrenButton"}},
      {6, 49, {"ZTiefe", "bZTiefe"}},
      {6, 50, {"MaxZTiefe", "bMaxZTiefe"}},
      {6, 53, {"SBNullpunktZ", "bZasterNullZ"}},
      {6, 54, {"SBTiefeZ", "bTasterZTiefe"}},
      {6, 55, {"SBMaxZ", "bTasterMaxZTiefe"}},
      {6, 62, {"Nullpunkt4", "Nullpunkt42"}},
      {6, 100, {"Label28"}},
      {6, 111, {"RadioButton1"}},
      {6, 112, {"RadioButton2"}},
      {6, 113, {"RadioButton3"}},
      {6, 114, {"Label22"}},
      {6, 116, {"Label29"}},
      {6, 117, {"RadioButton6"}},
      {6, 122, {"cbEndlosReset"}},
  };
  // The panel itself always gets this Tag, whichever of the listed controls it actually has.
  setProperty("Tag", 10201);
  // A control that the dialog does not carry yet is left out.
  for (const TextUse& use : tags)
    for (const char* name : use.names)
      if (QObject* component = findChild<QObject*>(name)) component->setProperty("Tag", use.section * 10000 + use.id);
}

// Gives each listed widget a tooltip and a matching status-bar tip. A name can appear in more than
// one row, and then the later row's text wins.
void TManuellPanel::ApplyHints() {
  static const TextUse hints[] = {
      {7, 32, {"SpeichernButton", "ImageSpeichern", "ImageSpeichernEnabled", "b0SetzenX", "b0SetzenY", "b0SetzenZ",
               "b0Setzen4", "b0SetzenXY", "b0SetzenXYZ", "b0SetzenXEnabled", "b0SetzenYEnabled", "b0SetzenZEnabled",
               "b0Setzen4Enabled", "b0SetzenXYEnabled", "b0SetzenXYZEnabled", "b0SetzenP"}},
      {7, 33, {"AnfahrenButton", "ImageAnfahren", "ImageAnfahrenEnabled", "ImageStartGezieltFahren",
               "ImageStartGezieltFahrenEnabled", "bFahrenX", "bFahrenY", "bFahrenZ", "bFahren4", "bFahrenXY",
               "bFahrenP", "bFahrenBlk", "bFahrenXEnabled", "bFahrenYEnabled", "bFahrenZEnabled", "bFahren4Enabled",
               "bFahrenXYEnabled", "bFahrenPEnabled"}},
      {4, 308, {"bFahrenBlkEnabled"}},
      {3, 41, {"ImageStop", "ImageStopEnabled"}},
      {7, 34, {"ImageEnde", "ImageEndeEnabled"}},
      {3, 35, {"ImageUebernehmen", "ImageUebernehmenEnabled"}},
      {3, 23, {"ImageStart", "ImageStartEnabled"}},
      {7, 40, {"SoftstickBtn", "SoftstickBtnEnabled"}},
      {4, 357, {"KantenTasterBtn", "KantenTasterBtnEnabled"}},
      {4, 382, {"HandradBtn", "HandradBtnEnabled"}},
      {7, 41, {"GezFahrBtn", "GezFahrBtnEnabled"}},
      {1, 99, {"ManuellBtn", "ManuellBtnEnabled"}},
      {4, 453, {"bMultipleZero"}},
      {4, 434, {"bAbtastPlatte", "bAbtastPlatteEnabled"}},
      {4, 352, {"KantenBtnRight"}},
      {4, 353, {"KantenBtnLeft"}},
      {4, 354, {"KantenBtnDown"}},
      {4, 355, {"KantenBtnUp"}},
      {4, 356, {"KantenBtnCenter"}},
  };
  // The text is fetched once per row and shared by all widgets of that row.
  for (const TextUse& use : hints) {
    const QString hint = T(use.section, use.id);
    for (const char* name : use.names) {
      // Only QWidgets are searched, so a non-widget object with a listed name is skipped like a
      // missing one.
      QWidget* w = findChild<QWidget*>(name);
      if (!w) continue;
      w->setToolTip(hint);
      w->setStatusTip(hint);
    }
  }
}

// The caption is built as head plus the teach-in mode's text. For example, TeachInActive 3 gives
// "(5,5) - (5,22) - (3,34) -2". Any other value, 0 included, shows only text (5,5). The unit
// labels depend on EINH and the fourth axis label on X4PROG.
void TManuellPanel::ShowCaptionAndUnits() {
  const QString sep = QStringLiteral(" - ");
  const QString head = T(5, 5) + sep + T(5, 22) + sep;
  switch (TeachInActive) {
    case 1: setWindowTitle(head + T(3, 31)); break;
    case 2: setWindowTitle(head + T(3, 33)); break;
    case 3: setWindowTitle(head + T(3, 34) + " -2"); break;
    case 4: setWindowTitle(head + T(3, 34) + " -3"); break;
    default: setWindowTitle(T(5, 5)); break;
  }
  // With Z inverted, Label5 and Label6 get Z+ and Z-. Otherwise they keep whatever text they had.
  if (ParamTable[P::ZTINVERT].value) {
    Label5->setText("Z+");
    Label6->setText("Z-");
  }
  // Length and speed texts by the display unit: mm and mm/s, mm and mm/min, inch and inch/min.
  static const int kUnitTexts[3][2] = {{81, 82}, {81, 83}, {84, 85}};
  // Row 0 is mm and mm/s, row 1 is mm and mm/min, row 2 is inch and inch/min. For example, EINH 1
  // puts text (4,81) on the five length labels and (4,83) on the two speed labels.
  const int32_t unit = ParamTable[P::EINH].value;
  // An EINH outside 0..2 leaves every unit label untouched.
  if (unit >= 0 && unit <= 2) {
    for (QLabel* length : {Label14, Label16, Label19, Label27, Label35}) length->setText(T(4, kUnitTexts[unit][0]));
    for (QLabel* speed : {Label20, Label37}) speed->setText(T(4, kUnitTexts[unit][1]));
  }
  // Without the fourth axis, its letter and unit labels keep their previous texts.
  if (!FourthAxisOn) return;
  const QString degrees = QString::fromUtf8("° ");
  switch (ParamTable[P::X4PROG].value) {
    case 1: lManuellAchsbezeichnungAchse4->setText("V"); break;
    case 2: lManuellAchsbezeichnungAchse4->setText("W"); break;
    case 3:
    case 4:
    case 5:
      // X4PROG 3, 4 and 5 pick A, B and C from the literal at value - 3, so 4 gives "B". For these
      // letters the length label Label27 then shows degrees.
      lManuellAchsbezeichnungAchse4->setText(QString(QChar::fromLatin1("ABC"[ParamTable[P::X4PROG].value - 3])));
      Label27->setText(degrees);
      break;
    // Values 6 and above, and any unmatched value, write Label26 rather than the axis letter
    // label.
    case 6: Label26->setText("E"); break;
    default: Label26->setText("U"); break;
  }
}
