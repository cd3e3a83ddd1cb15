/*
 * Places a dialog inside the touch window's menu area, doing nothing when FNewQuorvex is absent.
 * ScaleToMenuArea cuts the dialog to the given height, scales it to the area's height and returns
 * the area's top left on the screen. PlaceDialogInMenuArea puts the dialog at that corner with the
 * graphic panel beside it while a job is loaded; otherwise it centres the dialog over the menu
 * window. PlaceDialogOverMenuWindow always centres it and moves the graphic panel to its hidden
 * place.
 */
#include "ui/touch/TouchDialogPlace.h"

#include <QWidget>

#include "app/FormScaling.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// Cut, scaled to the menu area's height; the area's top left on the screen.
QPoint ScaleToMenuArea(QWidget* dialog, int cutHeight) {
  dialog->resize(dialog->width(), cutHeight);
  const QRect area = FNewQuorvex->MenuArea;
  // Scaling keeps the aspect: a dialog 400 wide cut to 300 in an area 600 high becomes 800 by 600.
  // Scaling is skipped when either height is zero or negative.
  if (area.height() > 0 && cutHeight > 0)
    ScaleForm(dialog, true, dialog->width() * area.height() / cutHeight, area.height(), dialog->width(), cutHeight);
  return FNewQuorvex->mapToGlobal(area.topLeft());
}

void CentreOverMenuWindow(QWidget* dialog, QPoint origin) {
  const QWidget* menu = FNewQuorvex->pMenueWindow;
  // The centre's x comes from the menu window's middle on the screen; without a menu window it is
  // the area's left plus half the area's width.
  const int centre =
      menu ? menu->mapToGlobal(QPoint(menu->width() / 2, 0)).x() : origin.x() + FNewQuorvex->MenuArea.width() / 2;
  dialog->move(centre - dialog->width() / 2, origin.y());
}

}  // namespace

void PlaceDialogInMenuArea(QWidget* dialog, int cutHeight) {
  if (!FNewQuorvex) return;
  const QPoint origin = ScaleToMenuArea(dialog, cutHeight);
  if (Quorvex && Quorvex->JobLoaded) {
    dialog->move(origin);
    FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->BesideDialogPlace(FNewQuorvex->MenuArea.left(), dialog->width()));
  } else {
    CentreOverMenuWindow(dialog, origin);
  }
}

void PlaceDialogOverMenuWindow(QWidget* dialog, int cutHeight) {
  if (!FNewQuorvex) return;
  CentreOverMenuWindow(dialog, ScaleToMenuArea(dialog, cutHeight));
  FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->HiddenPlace());
}
