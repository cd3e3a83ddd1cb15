#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QListWidget;
class QPushButton;
class TBoxImage;

// Asks, before a selective profile save, what the file is to carry: everything, the parts a
// template chooses, or the selective profile in use again. The choice goes to the main
// window's ProfileSaveKind and SelectiveSaveConfirmed.
class TFProfilSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TFProfilSelect(QWidget* owner);

  // The templates (*.TEMPLATE, any letter case) of the folder, for the template choice.
  void SetTemplateFolder(const QString& folder);

  void FormCreate();
  void FormShow();
  void FormKeyDown(uint16_t& key);
  void B1FrageClick();
  void B3FrageClick();
  void cbAllesClick();
  void cbVorlagenClick();
  void cbSelectiveProfileClick();
  // The form may close (with OK) only while one of the three boxes is ticked.
  bool FormCloseQuery() const;

  QCheckBox *cbAlles = nullptr, *cbVorlagen = nullptr, *cbSelectiveProfile = nullptr;
  QListWidget* FileListBoxVorlagen = nullptr;
  QPushButton *B1Frage = nullptr, *B3Frage = nullptr;
  TBoxImage *ImageOK = nullptr, *ImageOKEnabled = nullptr, *ImageCancel = nullptr, *ImageCancelEnabled = nullptr;

  void reject() override { B3FrageClick(); }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString folder_;
  QString selectiveCaption_;
  // Set while FormShow ticks the boxes: their click handlers then do nothing.
  uint8_t showing_ = 0;
};
