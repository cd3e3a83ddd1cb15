#include "manual/HidForm.h"

#include "manual/HandwheelInput.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

THidForm* HidForm = nullptr;

THidForm::THidForm(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("HidForm"));
  const bool fromDialog = Quorvex && Quorvex->HandwheelFromDialog;
  Kind = fromDialog ? ParamTable[P::HANDRAD].editValue : ParamTable[P::HANDRAD].value;
}

THidForm::~THidForm() {
  HandwheelInput.Present = 0;
  if (HidForm == this) HidForm = nullptr;
}
