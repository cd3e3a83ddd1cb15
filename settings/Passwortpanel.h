#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TVarEdit;

// The small window that asks for the system access code ('*' for each character typed).
class TPasswortpanel : public QDialog {
  Q_OBJECT
 public:
  explicit TPasswortpanel(QWidget* owner);
  ~TPasswortpanel() override;

  QLabel* Label1 = nullptr;
  TVarEdit* VarEdit1 = nullptr;
  QPushButton* BitBtn2 = nullptr;  // Ok
  QPushButton* BitBtn3 = nullptr;  // Abbruch

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
};

extern TPasswortpanel* Passwortpanel;
