#pragma once
#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

// Asks, before a selective profile save, what the file is to carry: everything, the
// parameters listed in a template, or the selective profile in use again. The choice goes to
// the main window's ProfileSaveKind and SelectiveSaveConfirmed.
class TFProfilSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TFProfilSelect(QWidget* owner);

  // The templates (*.TEMPLATE) of the folder, listed for the template choice.
  void SetTemplateFolder(const QString& folder);

  QCheckBox *cbAlles = nullptr, *cbVorlagen = nullptr, *cbSelectiveProfile = nullptr;
  QListWidget* FileListBoxVorlagen = nullptr;
  QPushButton *B1Frage = nullptr, *B3Frage = nullptr;

  void B1FrageClick();
  void B3FrageClick();
  void reject() override { B3FrageClick(); }

 private:
  // The three boxes are one choice: ticking one clears the others.
  void Choose(QCheckBox* chosen);
};
