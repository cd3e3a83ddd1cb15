// The side panel's pictures as the machine's options have them, the function strip's marks,
// and the relays of the raster box, the endless-reset box and the targeted-move speed to the
// hidden manual dialog that does the moving.
#include <QCheckBox>
#include <QComboBox>

#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/LeftPanelFacts.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/KeypadRasterStep.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
// The work-offset picture of each offset: 0 to 5 are G54 to G59, 6 the machine's G53.
const char* WorkOffsetPicture(int32_t offset) {
  static const char* const kPictures[] = {"ImageG54", "ImageG55", "ImageG56", "ImageG57",
                                          "ImageG58", "ImageG59", "ImageG53"};
  return offset >= 0 && offset <= 6 ? kPictures[offset] : nullptr;
}
}  // namespace

// Only shows what the options offer: what an option leaves out is hidden where the option
// is read, so that a hover's highlight is covered here but never hidden.
void TFNewQuorvex::RefreshSideImages() {
  SideImagesRefreshing = 1;
  if (PagesBoxChecked(&TPagesDlg::cbUseMultipleZeroPoints))
    if (const char* offset = WorkOffsetPicture(ActiveWorkOffset)) ShowInFront(Image(offset));
  for (const char* name : {"b0SetzenManuellX", "b0SetzenManuellY", "b0SetzenManuellZ", "b0SetzenManuellXY",
                           "b0SetzenManuellXYZ", "bFahrenX", "bFahrenY", "bFahrenZ", "bFahrenP", "bFahrenXY",
                           "ImageSoftstick"})
    ShowInFront(Image(name));
  const bool probe = ProbeInputAssigned();
  if (probe) {
    ShowInFront(Image("ImageKantenTaster"));
  } else {
    Image("ImageKantenTaster")->hide();
    Image("ImageKantenTasterEnabled")->hide();
  }
  ShowInFront(Image("ImageGezieltFahren"));
  ShowInFront(Image("ImageManuellFahren"));
  if (probe && ProbePlateOffered()) {
    ShowInFront(Image("ImageAntastPlatte"));
  } else {
    Image("ImageAntastPlatte")->hide();
    Image("ImageAntastPlatteEnabled")->hide();
  }
  if (Image("ImageReferenzButtonDisabled")->isHidden())
    for (const char* name : {"ImageReferenzButton", "ImageNullFahrenButton", "ImageParkButton"})
      ShowInFront(Image(name));
  if (PagesBoxChecked(&TPagesDlg::CBM4Achse)) {
    Control("BtnAx4")->show();
    ShowInFront(Image("bFahren4"));
    ShowInFront(Image("b0SetzenManuell4"));
  }
  if (PagesBoxChecked(&TPagesDlg::cbKamera)) {
    Image("ImageKameraAus")->setVisible(!cbUseMessgeraet->isChecked());
    Image("ImageKameraEin")->setVisible(cbUseMessgeraet->isChecked());
  }
  if (probe && ProbeOptionOn) {
    if (PagesBoxChecked(&TPagesDlg::CBMTaster)) ShowInFront(Image("bFahrenBlk"));
    if (ProbePlateOffered()) FunctionButton(5)->setEnabled(true);
  }
  SideImagesRefreshing = 0;
}

void TFNewQuorvex::svManuellMouseMove() { RefreshSideImages(); }

void TFNewQuorvex::svManuellFunctionsClosed() {
  Image("ImageManuellFunctionLinks")->hide();
  Image("ImageManuellFunctionLinksEnabled")->hide();
  ShowInFront(Image("ImageManuellFunctionButtonRechts"));
}

void TFNewQuorvex::cbEndlosResetClick() {
  if (!ManuellPanel || !ManuellPanel->cbEndlosReset) return;
  // Setting the dialog's box runs its own handler; a box already in this state needs the
  // handler run by hand.
  const bool ticked = cbEndlosReset->isChecked();
  if (ManuellPanel->cbEndlosReset->isChecked() != ticked)
    ManuellPanel->cbEndlosReset->setChecked(ticked);
  else
    ManuellPanel->cbEndlosResetClick();
}

void TFNewQuorvex::RasterBoxKeyDown(int32_t, Qt::KeyboardModifiers) {
  if (ManuellPanel) ManuellPanel->RasterBoxKeyDown();
}

void TFNewQuorvex::RasterBoxExit() {
  if (ManuellPanel) ManuellPanel->RasterBoxExit();
}

void TFNewQuorvex::VarEdit5Change() {
  ShowInFront(Image(VarEdit5->GetErgebnis().toDouble() > 0 ? "ImageStartGezieltFahren"
                                                            : "ImageStartGezieltFahrenDisabled"));
}

// A step typed on the side panel's keypad becomes the raster box's text, which the manual
// dialog reads as a free step on the box's exit.
void TFNewQuorvex::VRasterDummyChange() {
  auto* field = qobject_cast<TVarEdit*>(Control("VRasterDummy"));
  if (!field || field->GetErgebnis().toDouble() == 0) return;
  RasterBoxKeyDown(0, Qt::NoModifier);
  EnterKeypadRasterStep(RasterBox, field->GetErgebnis().toString(), [this] { RasterBoxChange(); },
                        [this] { RasterBoxExit(); });
}
