/*
 * Puts keypad text into a raster box, then runs change and exit; "1,2,3" enters as "1.2,3".
 */
#include "ui/manual/KeypadRasterStep.h"

#include <QComboBox>

void EnterKeypadRasterStep(QComboBox* box, QString text, const std::function<void()>& change,
                           const std::function<void()>& exit) {
  const int comma = text.indexOf(',');
  if (comma >= 0) text[comma] = '.';
  box->setEditText(text);
  change();
  exit();
  box->setFocus();
}
