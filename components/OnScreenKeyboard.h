#pragma once
#include <QColor>
#include <QDialog>
#include <QVariant>
#include <vector>

class QDateEdit;
class TColorBut;
class TVarEdit;

// The on-screen keyboards a TVarEdit opens: a numeric keypad, a text keyboard with German
// rows and a date entry. Each is a modal window built in code, owned by the field that
// opened it; at most one exists at a time (CurrentKeyboard).
class TVarEingabe : public QDialog {
  Q_OBJECT
 public:
  explicit TVarEingabe(TVarEdit* field);
  ~TVarEingabe() override;

  TVarEdit* OwnerEdit = nullptr;
  TVarEdit* Display = nullptr;
  TColorBut* ExitButton = nullptr;
  TColorBut* AbortButton = nullptr;
  QDateEdit* DatePicker = nullptr;
  bool CapsLock = false;
  // Handed back to the field when the keyboard closes; invalid until Exit or Abort.
  QVariant ResultValue;

  void BExitClick(QObject* sender);
  void BAbortClick(QObject* sender);
  void VarKeyPress(QObject* sender, QChar& key);
  void ButtonsMouseDown(QObject* sender);
  void ButtonsClick(QObject* sender);

  void SetBackground(const QColor& color);
  // Every key of the keyboard, in the order it was built.
  const std::vector<TColorBut*>& Keys() const { return keys_; }
  // The key with this caption, or null.
  TColorBut* Key(const QString& caption) const;

  // The screen the keyboards size themselves on (the primary screen as the program entry
  // measured it).
  static QSize ScreenSize();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  TColorBut* AddKey(const QString& caption, int left, int top, int width, int height, int fontSize);
  float sx_ = 1, sy_ = 1;

 private:
  std::vector<TColorBut*> keys_;
};

class TNumEingabe : public TVarEingabe {
  Q_OBJECT
 public:
  TNumEingabe(TVarEdit* field, const QVariant& value);
  void BPktClick(QObject* sender);
  void BVzClick(QObject* sender);
  void BClearClick(QObject* sender);
};

class TStringEingabe : public TVarEingabe {
  Q_OBJECT
 public:
  TStringEingabe(TVarEdit* field, const QVariant& value, int typ);
  void ButtonsClick(QObject* sender);
  void BCAPSClick(QObject* sender);
  void BLeftClick(QObject* sender);
  void BRightClick(QObject* sender);
  void BBSClick(QObject* sender);
  void BDeleteClick(QObject* sender);
};

class TDateEingabe : public TVarEingabe {
  Q_OBJECT
 public:
  TDateEingabe(TVarEdit* field, const QVariant& value);
};
