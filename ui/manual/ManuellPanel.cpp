#include "ui/manual/ManuellPanel.h"

#include <QTimer>

#include "components/VarEdit.h"

TManuellPanel* ManuellPanel = nullptr;

TManuellPanel::TManuellPanel(QWidget* parent) : QDialog(parent) {
  setObjectName("ManuellPanel");
  CreateWorkOffsetFields();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  ManuellPanel = this;
}

// The zero-point table's work-offset fields, by their names; the page places them.
void TManuellPanel::CreateWorkOffsetFields() {
  TVarEdit** const offsets[] = {
      &vNull1X, &vNull1Y, &vNull1Z, &vNull14, &vNull2X, &vNull2Y, &vNull2Z, &vNull24,
      &vNull3X, &vNull3Y, &vNull3Z, &vNull34, &vNull4X, &vNull4Y, &vNull4Z, &vNull44,
      &vNull5X, &vNull5Y, &vNull5Z, &vNull54, &vNull6X, &vNull6Y, &vNull6Z, &vNull64};
  const char axes[] = {'X', 'Y', 'Z', '4'};
  for (int i = 0; i < 24; ++i) {
    auto* f = new TVarEdit(this);
    f->setObjectName(QStringLiteral("vNull%1%2").arg(i / 4 + 1).arg(QChar(axes[i % 4])));
    f->SetVorzeichen(true);
    f->SetNachKommaStellen(3);
    *offsets[i] = f;
  }
}

TManuellPanel::~TManuellPanel() {
  if (ManuellPanel == this) ManuellPanel = nullptr;
}
