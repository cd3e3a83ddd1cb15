#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QListWidget;
class QPushButton;
class QRadioButton;
class TBoxImage;
class TKeyGrabber;

// "Profil-Verwaltung": lists the machine profiles of the profile folder by the masks of the
// controller variant and loads the one chosen. Created by its caller, shown modally once.
class TProfilform : public QDialog {
  Q_OBJECT
 public:
  explicit TProfilform(QWidget* owner);
  ~TProfilform() override;

  void FormCreate();
  void FormShow();
  void FormKeyDown(uint16_t& key);
  void BitBtn1Click();
  void BitBtn2Click();
  void ImageCancelClick();
  // Scroll the list down and up by ten lines.
  void Button1Click();
  void Button2Click();
  void rbAllFilesClick();
  void rbClick();
  void RadioButton3Click();

  // The masks the list shows, as "*.QVMS;*.QVMTS".
  QString Mask() const { return masks_.join(';'); }

  QListWidget* FileListBox1 = nullptr;
  QRadioButton *rbAllFiles = nullptr, *rb = nullptr, *RadioButton3 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
  TBoxImage *ImageOK = nullptr, *ImageOKEnabled = nullptr, *ImageCancel = nullptr, *ImageCancelEnabled = nullptr;
  TBoxImage *ImageUp = nullptr, *ImageUpEnabled = nullptr, *ImageDown = nullptr, *ImageDownEnabled = nullptr;
  TKeyGrabber* KeyGrabber1 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void SetMask(const QString& mask);
  void TouchLayout();
  int topLine_ = 0;
  QStringList masks_;
};

// Null while no dialog exists.
extern TProfilform* Profilform;
// Parameters were committed since the last profile load.
extern uint8_t ProfileModified;
