#pragma once
#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TImage;
class TVarEdit;

// "Start ab...": where the job starts instead of its beginning. The caller reads the checked
// choice and its value after Start; the dialog itself only lays out, closes and helps.
class Tstartab : public QDialog {
  Q_OBJECT
 public:
  explicit Tstartab(QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QFrame *Panel1 = nullptr, *Panel2 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr;
  TVarEdit *VarEdit1 = nullptr, *VarEdit2 = nullptr, *VarEdit3 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
  TImage *ImageStart = nullptr, *ImageStartEnabled = nullptr, *ImageCancel = nullptr, *ImageCancelEnabled = nullptr;

  void FormCreate();
  void BitBtn1Click();
  void BitBtn2Click();
  void ImageStartMouseEnter();
  void ImageStartEnabledMouseLeave();
  void ImageCancelMouseEnter();
  void ImageCancelEnabledMouseLeave();
  // A key of the dialog (a virtual-key number): F1 opens the help.
  void FormKeyDown(int key);
  // The window's close is a Cancel.
  void reject() override;

  // The closing results: Start and everything else.
  static constexpr int mrOk = 1, mrCancel = 2;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
