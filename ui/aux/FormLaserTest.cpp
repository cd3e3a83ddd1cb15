#include "ui/aux/FormLaserTest.h"

#include "ui/main/Quorvex.h"

namespace {
void TakeOpenedMark() {
  if (Quorvex) Quorvex->LaserTestOpened = 0;
}
}  // namespace

TFormLaserTest::TFormLaserTest(QWidget* parent) : QDialog(parent) {
  setObjectName("FormLaserTest");
  TakeOpenedMark();
}

TFormLaserSchneidTest::TFormLaserSchneidTest(QWidget* parent) : QDialog(parent) {
  setObjectName("FormLaserSchneidTest");
  TakeOpenedMark();
}
