#pragma once
#include <QDialog>
#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;

// The user-level window: operator, expert or service, the latter two against their level
// password typed on the code keypad.
class TStartPrg : public QDialog {
  Q_OBJECT
 public:
  explicit TStartPrg(QWidget* owner);
  ~TStartPrg() override;

  // Shows the window modally; the user level in force when it closes.
  int Execute();

  void F3Click();
  void F4Click();
  void F0Click();
  void PasswortChange();
  // Windows virtual-key code.
  void FormKeyDown(int key);

  QPushButton* F3 = nullptr;  // expert
  QPushButton* F4 = nullptr;  // service
  QPushButton* F0 = nullptr;  // operator
  QLineEdit* Passwort = nullptr;

  uint8_t MatchMark = 0;
  uint8_t FailureMark = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  // Takes the level codes as they are when the window is shown.
  void FormShow();
  void AskLevel(int32_t level);

  std::string expertText_, serviceText_;
  QString remembered_;
};

extern TStartPrg* StartPrg;
