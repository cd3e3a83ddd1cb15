#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows a short text file of the program folder in the user's language: a file may hold a
// German section after "/[Deutsch]/" and an English one after "/[English]/". A ticked check
// box (when offered) sets a parameter to 0 so that the notice is not shown again.
class TStarterMeldung : public QDialog {
  Q_OBJECT
 public:
  TStarterMeldung(QWidget* owner, const QString& fileName, int32_t showCheckBox, int32_t paramNumber);

  // Fills the memo from the file (at most its first 8000 bytes), by the language TX.
  void LoadText(const std::string& path);
  void done(int result) override;

  QFrame* Panel1 = nullptr;
  QPlainTextEdit* StarterMemo = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel *Image1 = nullptr, *Image2 = nullptr;

  QString FileName;  // relative to ExeDir; the caption keeps it up to its first "."
  int32_t ShowCheckBox = 0;
  int32_t ParamNumber = 0;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormCreate();
  void FormClose();
  bool closed_ = false;
};

extern TStarterMeldung* StarterMeldung;

// The part of the text the language shows (the text as read, 8-bit).
std::string StarterTextForLanguage(const std::string& text, int32_t language);
