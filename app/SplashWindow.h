#pragma once
#include <QDialog>

class QStatusBar;
class TBoxImage;

// The welcome window with the program's picture while the program starts. The connection
// check creates it with the picture's size and closes it after its display time.
class TWelcomeForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWelcomeForm(QWidget* owner);
  ~TWelcomeForm() override;

  void Image1Click();

  TBoxImage* Image1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FormCreate();
};

extern TWelcomeForm* WelcomeForm;
