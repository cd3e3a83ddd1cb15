#include "ui/main/WorkOffsetButtons.h"

#include <QString>
#include <QWidget>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
void ShowInFront(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}
}  // namespace

void ShowWorkOffsetButtons(int32_t n) {
  if (n < 0 || n > 6) return;
  const QString caption = QStringLiteral("G%1").arg(n == 6 ? 53 : 54 + n);
  if (Quorvex && Quorvex->bMultipleZero) Quorvex->bMultipleZero->SetCaption(caption);
  // The touch window's caption follows while it is in use; G59 reaches it whenever it exists.
  if (FNewQuorvex && FNewQuorvex->sbGXX && (TouchUiActive || n == 5)) FNewQuorvex->sbGXX->SetCaption(caption);
  if (n == 6) return;
  if (Quorvex) ShowInFront(Quorvex->bG[n]);
  if (ManuellPanel) ShowInFront(ManuellPanel->findChild<QWidget*>(QStringLiteral("bG%1").arg(54 + n)));
}
