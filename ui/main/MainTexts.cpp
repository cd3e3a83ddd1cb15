// The hints of the window's pictures and buttons, from the language texts.
#include <QAction>
#include <QFrame>
#include <QWidget>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"
#include "ui/main/Quorvex.h"

namespace {
// Each row pairs the section and id of one language text with every object name that shares it.
struct HintRow {
  int section, id;
  std::initializer_list<const char*> names;
};

// A hint is the tool tip and the status tip, so that the status bar can show it.
void SetHint(QObject* control, const QString& hint) {
  // Only widgets and actions take a hint; any other object found by name is left unchanged.
  if (auto* w = qobject_cast<QWidget*>(control)) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
  } else if (auto* a = qobject_cast<QAction*>(control)) {
    a->setToolTip(hint);
    a->setStatusTip(hint);
  }
}

// The text is fetched once per row. Each name is searched with findChild through all of the form's
// descendants and gets the first match only; a name that is not found is skipped.
void Apply(QObject* form, std::initializer_list<HintRow> rows) {
  for (const HintRow& row : rows) {
    const QString hint = QString::fromStdString(GetText(row.section, row.id));
    for (const char* name : row.names)
      if (QObject* control = form->findChild<QObject*>(QString::fromLatin1(name))) SetHint(control, hint);
  }
}
}  // namespace

void TQuorvex::ApplyMainTexts() {
  // When the second pass runs, a name in both lists gets the second text. ManuellBtn, for example,
  // ends with text 1/99 instead of 7/4, and bMultipleZero is set twice with the same text.
  Apply(this, {
      {5, 33, {"ProfilBtn", "ProfilBtnEnabled"}},
      {7, 0, {"ExitBtn", "ExitBtnEnabled"}},
      {7, 1, {"FileOpenBtn", "FileOpenBtnEnabled"}},
      {7, 2, {"EditBtn", "EditBtnEnabled"}},
      {7, 3, {"StartBtn", "StartBtnEnabled"}},
      {7, 4, {"ManuellBtn", "ManuellBtnEnabled"}},
      {7, 5, {"RefBtn", "RefBtnEnabled"}},
      {7, 6, {"ParameterBtn", "ParameterBtnEnabled"}},
      {7, 72, {"sbActualFunction"}},
      {6, 268, {"cbUserLevel"}},
      {6, 204, {"Spannzangebtn"}},
      {7, 15, {"SpannzangebtnEnabled"}},
      {7, 16, {"werkwaehlenbtn", "werkwaehlenbtnEnabled"}},
      {6, 166, {"sbNullFahren", "sbNullFahrenEnabled"}},
      {6, 165, {"sbParkPosition", "sbParkPositionEnabled"}},
      {7, 71, {"imMoveGitterOn"}},
      {7, 70, {"imMoveGitterOff"}},
      {7, 68, {"imLevellingOn"}},
      {7, 66, {"imLevellingOff"}},
      {7, 67, {"imLevellingOnGitterOff"}},
      {3, 35, {"ImageUebernehmen", "ImageUebernehmenEnabled"}},
      {3, 23, {"ImageStart", "ImageStartEnabled"}},
      {6, 192, {"bZuletztGeoeffnet", "bZuletztGeoeffnetEnabled"}},
      {6, 206, {"ImageLeftJobStart", "ImageLeftJobStartEnabled"}},
      {6, 207, {"ImageReset", "ImageResetEnabled"}},
      {6, 208, {"ImageLeftJobAbbruch", "ImageLeftJobAbbruchEnabled", "ImageLeftJobStop", "ImageLeftJobStopEnabled"}},
      {7, 7, {"InfoBtn"}},
      {7, 8, {"HelpBtn"}},
      {7, 9, {"joystickbtn"}},
      {7, 11, {"zoombtn", "zoombtnDisabled"}},
      {7, 13, {"vollbtn", "vollbtnDisabled"}},
      {7, 21, {"posbtn", "posbtnDisabled"}},
      {7, 22, {"drehbtn", "drehbtnDisabled"}},
      {7, 23, {"ansichtbtn", "ansichtbtnDisabled"}},
      {7, 36, {"acenterbtn", "acenterbtnDisabled"}},
      {7, 37, {"a90btn", "a90btnDisabled"}},
      {7, 38, {"a100btn", "a100btnDisabled"}},
      {7, 39, {"aundobtn"}},
      {7, 45, {"sbBackColor"}},
      {7, 46, {"sbGitter", "sbGitterDisabled"}},
      {7, 54, {"sbDrehenOben"}},
      {7, 47, {"sbDrehenObenDisabled"}},
      {7, 48, {"sbOrbit", "sbOrbitDisabled"}},
      {7, 49, {"sbZAxis"}},
      {7, 52, {"cbMove", "cbMoveDisabled"}},
      {7, 53, {"CAMbtn", "N2DCAM1"}},
      {7, 58, {"sbScale"}},
      {7, 59, {"sbWinkelSkalierung", "sbWinkelSkalierungDisabled"}},
      {7, 35, {"movebtn", "movebtnDisabled", "movebtnNormal"}},
      {4, 453, {"bMultipleZero"}},
      {6, 200, {"ImageAbsolut", "ImageRelativ"}},
      {6, 191, {"ImageManuellStop"}},
      {7, 14, {"werk1", "werk2", "werk3", "werk4", "werk5", "werk6", "werk7", "werk8", "werk9", "werk10"}},
  });
  // ToolGroupOffset 20, 0 and 10 map to texts 60, 61 and 62. Any other offset leaves the group
  // button's hint as it was.
  const int group = ToolGroupOffset == 20 ? 60 : ToolGroupOffset == 0 ? 61 : ToolGroupOffset == 10 ? 62 : 0;
  if (group) SetHint(cbNextWerkzeugGroup, QString::fromStdString(GetText(7, group)));
  // isVisibleTo(this) judges the left panel relative to the window, so the check holds even before
  // the window is first shown. The touch UI never gets the left-panel hints.
  if (!pLeft->isVisibleTo(this) || TouchUiActive) return;
  Apply(this, {
      {7, 32, {"bMainNullenX", "bMainNullenY", "bMainNullenZ", "bMainNullen4", "b0SetzenManuellXY", "bMainNullenXEnabled",
               "bMainNullenYEnabled", "bMainNullenZEnabled", "bMainNullen4Enabled"}},
      {7, 33, {"bFahrenX", "bFahrenY", "bFahrenZ", "bFahren4", "bFahrenXY", "bFahrenP", "bFahrenBlk", "bFahrenXEnabled",
               "bFahrenYEnabled", "bFahrenZEnabled", "bFahren4Enabled", "bFahrenXYEnabled", "bFahrenPEnabled"}},
      {4, 308, {"bFahrenBlkEnabled"}},
      {7, 40, {"SoftstickBtn", "SoftstickBtnEnabled"}},
      {4, 357, {"KantenTasterBtn", "KantenTasterBtnEnabled"}},
      {4, 382, {"HandradBtn", "HandradBtnEnabled"}},
      {7, 41, {"GezFahrBtn", "GezFahrBtnEnabled"}},
      {1, 99, {"ManuellBtn", "bLeftManuell", "bLeftManuellEnabled"}},
      {4, 434, {"bAbtastPlatte", "bAbtastPlatteEnabled"}},
      {4, 353, {"KantenBtnLeft"}},
      {4, 354, {"KantenBtnDown"}},
      {4, 356, {"KantenBtnCenter"}},
      {4, 352, {"KantenBtnRight"}},
      {4, 355, {"KantenBtnUp"}},
      {4, 453, {"bMultipleZero", "bG54", "bG55", "bG56", "bG57", "bG58", "bG59", "bG54Enabled", "bG55Enabled",
                "bG56Enabled", "bG57Enabled", "bG58Enabled", "bG59Enabled"}},
  });
}
