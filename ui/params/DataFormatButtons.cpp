/*
 * Creates the dialog's data-format radio buttons: each member pointer gets a new button with the
 * dialog as parent, its caption and an object name.
 */
#include <QRadioButton>
#include <utility>

#include "ui/params/PagesDlg.h"

// The data-format radio buttons with their captions, by their names; the dialog's page
// places them.
void TPagesDlg::CreateDataFormatButtons() {
  const std::pair<QRadioButton**, const char*> buttons[] = {
      {&rbHPGL, "HPGL"},           {&RadioButton2, "Bohren 1"},      {&RadioButton3, "Bohren 2"},
      {&rbDinIso, "DIN/ISO"},      {&RadioButton5, "MultiCAM (3D)"}, {&rbMulticam2d, "MultiCAM (2D)  "},
      {&rbIsel, "ISEL NCP"},       {&RadioButton8, "PostScript (EPS, AI)"},
      {&RadioButton9, "DXF (2D)"}, {&RadioButton10, "Quorvex Data"}};
  // Object names in the same order as the buttons array, so entry i names the button of entry i;
  // both lists must change together.
  static const char* const kNames[] = {"rbHPGL",       "RadioButton2", "RadioButton3", "rbDinIso",
                                       "RadioButton5", "rbMulticam2d", "rbIsel",       "RadioButton8",
                                       "RadioButton9", "RadioButton10"};
  int i = 0;
  for (auto [button, caption] : buttons) {
    *button = new QRadioButton(QString::fromUtf8(caption), this);
    (*button)->setObjectName(kNames[i++]);
  }
}
