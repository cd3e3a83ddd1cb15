#include "ui/aux/Werkwaehlenform.h"

#include <QLabel>

Twerkwaehlenform* werkwaehlenform = nullptr;
int32_t ToolSelectionOpen = 0;

Twerkwaehlenform::Twerkwaehlenform(QWidget* parent) : QDialog(parent) {
  setObjectName("werkwaehlenform");
  ImageSpannZange = new QLabel(this);
  ImageSpannZange->setObjectName("ImageSpannZange");
  ImageSpannZangeEnabled = new QLabel(this);
  ImageSpannZangeEnabled->setObjectName("ImageSpannZangeEnabled");
  werkwaehlenform = this;
}

Twerkwaehlenform::~Twerkwaehlenform() {
  if (werkwaehlenform == this) werkwaehlenform = nullptr;
}
