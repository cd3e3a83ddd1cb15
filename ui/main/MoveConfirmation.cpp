/*
 * Asks the operator to confirm a toolbar move with the shared question box, which is held in the
 * global Frage only while it is open and is freed before the answer is returned.
 */
#include "ui/main/MoveConfirmation.h"

#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/QuestionBox.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

bool ConfirmToolbarMove(QWidget* owner, int32_t section, int32_t id) {
  // With the confirmation parameter off, the move goes ahead and no box is created.
  if (!ParamTable[P::MOVEBCONFIRM].value) return true;
  auto* box = new TFrage(owner);
  Frage = box;
  box->LFrage->setText(QString::fromStdString(GetText(3, 23) + " " + GetText(section, id)));
  box->DetailTextId = QStringLiteral("%1,%2").arg(section).arg(id);
  const int32_t answer = box->Ask(25);
  delete box;
  Frage = nullptr;
  return answer == QuestionOk;
}
