/*
 * Shows the OEM brand name as the title; does nothing while the Quorvex window is null.
 */
#include "app/WindowCaption.h"

#include "app/BrandNames.h"
#include "ui/main/Quorvex.h"

void SetOemTitle(int32_t oemMode) {
  if (Quorvex) Quorvex->setWindowTitle(QString::fromUtf8(OemBrandName(oemMode)));
}
