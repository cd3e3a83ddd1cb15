#include "settings/TypwahlForm.h"

#include <QPushButton>
#include <QTimer>

#include "app/ProgramStateStack.h"
#include "components/FormTimer.h"

TTypwahlForm* TypwahlForm = nullptr;

// The choice of language and machine type comes with the dialog's own issue; until then it
// offers OK only.
TTypwahlForm::TTypwahlForm(QWidget* owner) : QDialog(owner) {
  setObjectName("TypwahlForm");
  resize(400, 200);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("BitBtn1");
  ok->setGeometry(160, 150, 80, 30);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  Timer1 = NewFormTimer(this, 100, &TTypwahlForm::Timer1Timer);
  Timer1->start();
}

void TTypwahlForm::Timer1Timer() {
  if (CurrentZustand != ZsMachineType) return;
  Timer1->stop();
  ZustandOp(POP, 0);
}
