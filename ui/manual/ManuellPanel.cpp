#include "ui/manual/ManuellPanel.h"

#include <QTimer>

#include "components/MillimetreFields.h"

TManuellPanel* ManuellPanel = nullptr;

TManuellPanel::TManuellPanel(QWidget* parent) : QDialog(parent) {
  setObjectName("ManuellPanel");
  // The zero-point table's work-offset fields, by their names; the page places them.
  CreateWorkOffsetFields(this, *this);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  ManuellPanel = this;
}

TManuellPanel::~TManuellPanel() {
  if (ManuellPanel == this) ManuellPanel = nullptr;
}
