// The touch window's probe-plate page follows the measuring of either manual machine.
#include "components/VarEdit.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

// Only stores the three results; nothing on the page is updated here.
void TFNewQuorvex::SetPlateResult(int32_t x, int32_t y, int32_t z) { PlateResultX = x, PlateResultY = y, PlateResultZ = z; }

void TFNewQuorvex::ShowPlateAngle(double degrees) {
  PlateAngleDeg = degrees;
  // The angle field is updated only when a control named vWinkel exists and is a TVarEdit.
  if (auto* field = qobject_cast<TVarEdit*>(Control("vWinkel"))) field->SetInitialWert(degrees);
}

void TFNewQuorvex::ShowPlateTakeOver(bool offered) {
  TTouchImage* take = Image("ImageUebernehmen");
  TTouchImage* greyed = Image("ImageUebernehmenDisabled");
  if (take) take->setVisible(offered);
  if (greyed) greyed->setVisible(!offered);
  // Whichever picture should show is brought to the front, if it exists.
  if (QWidget* front = offered ? take : greyed) ShowInFront(front);
}
