#pragma once
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>

#include "components/ComponentEvents.h"

enum TZahlentyp : int32_t {
  typroVZoIni = 0,  // real, no sign position, no initial value on entering
  typrmVZoIni = 1,  // real, sign position, no initial value on entering
  typloVZ = 2,      // integer, no sign position
  typlmVZ = 3,      // integer, sign position
  typroVZ = 4,      // real, no sign position
  typrmVZ = 5,      // real, sign position
};

// A fixed-layout numeric field: typed digits move into the positions like on a calculator
// display, the minus key toggles the sign, and a click opens the on-screen keypad. The text is
// never edited freely. An empty position shows "_".
class TDKEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDKEdit(QWidget* owner = nullptr);
  ~TDKEdit() override;

  TZahlentyp Typ() const { return typ_; }
  void SetTyp(TZahlentyp typ);
  int VorKommaStellen() const { return vor_; }
  void SetVorKommaStellen(int n);
  int NachKommaStellen() const { return nach_; }
  void SetNachKommaStellen(int n);

  // Controls that take the focus on Down, Up, Left, Right, Enter, Home, End.
  QPointer<QWidget> KDown, KUp, KLeft, KRight, KEnter, KHome, KEnd;
  TNotifyEvent OnKyEnter;
  TNotifyEvent OnClick;  // FormClick unless replaced

  int32_t lErgebnis() const { return GetlErgebnis(); }
  double rErgebnis() const { return GetrErgebnis(); }
  int32_t GetlErgebnis() const;
  double GetrErgebnis() const;
  int32_t lInitialWert() const { return lInitialWert_; }
  double rInitialWert() const { return rInitialWert_; }
  void SetlInitialWert(int32_t v);
  void SetrInitialWert(double x);
  const QColor& SelColor() const { return selColor_; }
  void SetSelColor(const QColor& c) { selColor_ = c; }

  void ClearValue();
  virtual void KyEnter();
  virtual void FormClick(QObject* sender);

  // The two steps of a key, as the window delivers them: the key first (a virtual-key number,
  // set to 0 when it is swallowed), then the character it types.
  void KeyDown(uint16_t& key, Qt::KeyboardModifiers shift);
  void KeyPress(char& key);
  void DoEnter();
  void DoExit();

 protected:
  void keyPressEvent(QKeyEvent*) override;
  void inputMethodEvent(QInputMethodEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  bool IsReal() const;
  bool HasSign() const;
  bool ShowsInitial() const;
  void ShowText();

  TZahlentyp typ_ = typrmVZ;
  int vor_ = 6;
  int nach_ = 2;
  int32_t lInitialWert_ = 0;
  double rInitialWert_ = 0;
  QColor selColor_;
  QColor savedColor_;
  std::string digits_;  // integer positions, then "." and the decimal positions
  bool decimalMode_ = false;
  bool negative_ = false;
  bool clearOnNextKey_ = true;
  int decimalCount_ = 0;
  bool entered_ = false;
};
