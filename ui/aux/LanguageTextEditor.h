#pragma once
#include <QDialog>

// The language text editor, opened modally from the parameters dialog. It saves the language
// files itself; its owner applies the texts again when it closes.
class TFTextEdit : public QDialog {
  Q_OBJECT
 public:
  explicit TFTextEdit(QWidget* owner);
  ~TFTextEdit() override;
};

// The editor while it is open, null otherwise.
extern TFTextEdit* FTextEdit;
