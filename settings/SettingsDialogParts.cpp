/*
 * Builds hidden picture buttons and sets the main window's dialog guard for the profile dialogs.
 */
#include "settings/SettingsDialogParts.h"

#include "app/BoxImage.h"
#include "app/ProgramGlobals.h"
#include "ui/main/Quorvex.h"

TBoxImage* NewDialogImage(QWidget* owner, const char* name, QRect place, QStyle::StandardPixmap picture) {
  auto* image = new TBoxImage(owner, name, place.left(), place.top(), place.width(), picture);
  image->setFixedSize(place.size());
  image->hide();
  return image;
}

void SetDialogGuard() {
  // GuardTick keeps the Tick at which the guard was set.
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
}
