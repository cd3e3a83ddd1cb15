#include "ui/aux/LanguageTextEditor.h"

#include "app/LanguageTexts.h"

TFTextEdit* FTextEdit = nullptr;

TFTextEdit::TFTextEdit(QWidget* owner) : QDialog(owner) {
  setObjectName("FTextEdit");
  setWindowTitle(QString::fromStdString(GetText(4, 378)));
  resize(640, 480);
}

TFTextEdit::~TFTextEdit() {
  if (FTextEdit == this) FTextEdit = nullptr;
}
