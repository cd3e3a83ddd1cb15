#include "components/MillimetreFields.h"

#include "components/VarEdit.h"

TVarEdit* NewMillimetreField(QWidget* owner, const QString& name) {
  auto* f = new TVarEdit(owner);
  f->setObjectName(name);
  f->SetVorzeichen(true);
  f->SetNachKommaStellen(3);
  return f;
}
