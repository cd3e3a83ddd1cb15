#include "ui/touch/TouchDialogPlace.h"

#include <QWidget>

#include "app/FormScaling.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

void PlaceDialogInMenuArea(QWidget* dialog, int cutHeight) {
  if (!FNewQuorvex) return;
  dialog->resize(dialog->width(), cutHeight);
  const QRect area = FNewQuorvex->MenuArea;
  if (area.height() > 0 && cutHeight > 0)
    ScaleForm(dialog, true, dialog->width() * area.height() / cutHeight, area.height(), dialog->width(), cutHeight);
  const QPoint origin = FNewQuorvex->mapToGlobal(area.topLeft());
  if (Quorvex && Quorvex->JobLoaded) {
    dialog->move(origin);
    FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->BesideDialogPlace(area.left(), dialog->width()));
  } else {
    const QWidget* menu = FNewQuorvex->pMenueWindow;
    const int centre = menu ? menu->mapToGlobal(QPoint(menu->width() / 2, 0)).x() : origin.x() + area.width() / 2;
    dialog->move(centre - dialog->width() / 2, origin.y());
  }
}
