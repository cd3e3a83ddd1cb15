/*
 * Builds signed entry fields with three decimals, either one at a time or all 24 work offset
 * fields at once, and stores each new field in its member of the struct.
 */
#include "components/MillimetreFields.h"

#include "components/VarEdit.h"

TVarEdit* NewMillimetreField(QWidget* owner, const QString& name) {
  auto* f = new TVarEdit(owner);
  f->setObjectName(name);
  f->SetVorzeichen(true);
  f->SetNachKommaStellen(3);
  return f;
}

void CreateWorkOffsetFields(QWidget* owner, WorkOffsetFields& w) {
  TVarEdit** const offsets[] = {
      &w.vNull1X, &w.vNull1Y, &w.vNull1Z, &w.vNull14, &w.vNull2X, &w.vNull2Y, &w.vNull2Z, &w.vNull24,
      &w.vNull3X, &w.vNull3Y, &w.vNull3Z, &w.vNull34, &w.vNull4X, &w.vNull4Y, &w.vNull4Z, &w.vNull44,
      &w.vNull5X, &w.vNull5Y, &w.vNull5Z, &w.vNull54, &w.vNull6X, &w.vNull6Y, &w.vNull6Z, &w.vNull64};
  const char axes[] = {'X', 'Y', 'Z', '4'};
  // Index i maps to offset i/4+1 and axis i%4, so i 6 gives vNull2Z, in step with the order of the
  // pointer table.
  for (int i = 0; i < 24; ++i)
    *offsets[i] = NewMillimetreField(owner, QStringLiteral("vNull%1%2").arg(i / 4 + 1).arg(QChar(axes[i % 4])));
}
