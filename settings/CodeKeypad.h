#pragma once
#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;
class TColorBut;

// The small modal keypad on which the operator types a numeric code (the PIN, the user-level
// passwords). It only collects digits; each caller compares the text itself.
class TPEingabe : public QDialog {
  Q_OBJECT
 public:
  explicit TPEingabe(QWidget* owner = nullptr);
  ~TPEingabe() override;

  // Shows the code as the caller's edit control would (its password character, or in
  // clear), runs the keypad modally and stores the text of Edit at closing into result.
  std::string AskCode(QLineEdit* callerEdit, std::string& result);

  QLineEdit* Edit = nullptr;
  TColorBut* ColorBut1 = nullptr;   // 7
  TColorBut* ColorBut2 = nullptr;   // 8
  TColorBut* ColorBut3 = nullptr;   // 9
  TColorBut* ColorBut4 = nullptr;   // 4
  TColorBut* ColorBut5 = nullptr;   // 5
  TColorBut* ColorBut6 = nullptr;   // 6
  TColorBut* ColorBut7 = nullptr;   // 1
  TColorBut* ColorBut8 = nullptr;   // 2
  TColorBut* ColorBut9 = nullptr;   // 3
  TColorBut* ColorBut10 = nullptr;  // 0
  TColorBut* ColorBut11 = nullptr;  // Enter
  TColorBut* ColorBut12 = nullptr;  // ? (help)

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button11Click();
  void Button13Click();
  void ColorBut12Click();

  const std::string& EntryText() const { return entry_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void AppendDigit(char digit);

  std::string entry_;
};

// The keypad in use; every caller sets it to the instance it creates and clears it after
// freeing the instance.
extern TPEingabe* PEingabe;

// The password character of an edit control: its "PasswordChar" property, else the
// style's mark while it hides its text, else none (0).
QChar PasswordCharOf(const QLineEdit* edit);
