#pragma once
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class TThreadedTimer;

// The window of an input-triggered message: its picture and text, shown modally by its own
// timer so that the heartbeat that created it goes on. The timer is off once the window has
// been closed.
class TEMeldForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEMeldForm(QWidget* owner);
  ~TEMeldForm() override;

  // The text into Label1; the picture when the file can be read (else none).
  void ShowMessage(const std::string& text, const std::string& picture);
  // The inputs have cleared: closes the window, or keeps it from being shown.
  void CloseWithOk();

  void EMeldTimer1Timer();
  void OKBtnClick();
  // Windows virtual-key code.
  void FormKeyDown(int key);

  QLabel* EMeldBild = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* OKBtn = nullptr;
  TThreadedTimer* EMeldTimer1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  bool inModal_ = false;
};

extern TEMeldForm* EMeldForm;
