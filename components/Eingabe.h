#pragma once
#include <QDialog>

#include "components/DKEdit.h"
#include "components/SpeedButton.h"

// The pop-up keypad of TDKEdit: a copy of the field and buttons that type into it. However it
// closes, its value goes back to the field.
class TEingabe : public QDialog {
  Q_OBJECT
 public:
  explicit TEingabe(TDKEdit* owner);

  // Runs modally on a copy of field's value and gives the result back to field.
  int ShowModal(TDKEdit* field);

  TDKEdit* Edit() const { return edit_; }
  TSpeedButton* Button(const char* name) const;

  void B0Click(QObject*) { Type('0'); }
  void B1Click(QObject*) { Type('1'); }
  void B2Click(QObject*) { Type('2'); }
  void B3Click(QObject*) { Type('3'); }
  void B4Click(QObject*) { Type('4'); }
  void B5Click(QObject*) { Type('5'); }
  void B6Click(QObject*) { Type('6'); }
  void B7Click(QObject*) { Type('7'); }
  void B8Click(QObject*) { Type('8'); }
  void B9Click(QObject*) { Type('9'); }
  void BPktClick(QObject*) { Type('.'); }
  void BVzClick(QObject*);
  void BEnterClick(QObject*);

 private:
  void Type(char c);
  TSpeedButton* AddButton(const char* name, const char* caption, int left, int top, void (TEingabe::*handler)(QObject*));

  TDKEdit* edit_ = nullptr;
};
