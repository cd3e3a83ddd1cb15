#pragma once
#include <QDialog>
#include <string>

#include "operations/TeachInLines.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class TVarEdit;

// The teach-in dialog: its buttons ask the teach-in machine (program state 16) for jogs
// and points; the recorded program lines are listed and saved from here.
class TTeachinForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTeachinForm(QWidget* owner);
  ~TTeachinForm() override;

  // The choices that the lines follow.
  TeachFormat Format() const;
  bool Lowered() const;
  TeachLineRules LineRules() const;
  // The line before the selected one (the end marker until something else is selected).
  void TeachInsertLine(const std::string& text);
  // The list as written to a file, one entry a line.
  std::vector<std::string> ProgramLines() const;

  void RadioButton1Click(QObject* sender);
  void VarEdit1Change();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void BitBtn1Click();
  void Timer1Timer();
  void EndeBtnClick();
  void cbUseMessgeraetClick();
  // Windows virtual-key code.
  void FormKeyDown(int key);

  QGroupBox* Panel1 = nullptr;
  QRadioButton *rbHPGL = nullptr, *rbBohren = nullptr, *rbDINISO = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QGroupBox* Panel2 = nullptr;
  QRadioButton* RadioButton[10] = {};  // RadioButton1..RadioButton10: tools 1..10
  QPushButton *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr;
  QRadioButton *RadioButton11 = nullptr, *RadioButton12 = nullptr;  // Heben, Senken
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;              // spindle, coolant
  QLabel* Label1 = nullptr;
  TVarEdit* VarEdit1 = nullptr;
  QPushButton *BitBtn1 = nullptr, *EndeBtn = nullptr;
  QCheckBox* cbUseMessgeraet = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void InsertLines(const std::vector<std::string>& lines);
  // One write of the list; false when the file cannot be created.
  bool WriteProgram(const std::string& path) const;
  void CloseCamera();

  bool measuringBusy_ = false;
};

extern TTeachinForm* TeachinForm;
