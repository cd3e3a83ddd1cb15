#pragma once
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

class TVarEingabe;

enum TEditTyp { typReal = 0, typInteger = 1, typString = 2, typBoolean = 3, typDate = 4 };
enum TEditCharCase { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

// The typed edit field behind nearly every numeric setting: a fixed mask with "_" for empty
// leading digit positions, calculator-like entry (digits enter from the right), its own sign
// and decimal state, and an on-screen keyboard on touch or click. The field enforces no
// range: the forms and the field converters do.
class TVarEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(int Typ READ Typ WRITE SetTyp)
  Q_PROPERTY(bool Vorzeichen READ Vorzeichen WRITE SetVorzeichen)
  Q_PROPERTY(bool Absolut READ Absolut WRITE SetAbsolutRelativ)
  Q_PROPERTY(int VorKommaStellen READ VorKommaStellen WRITE SetVorKommaStellen)
  Q_PROPERTY(int NachKommaStellen READ NachKommaStellen WRITE SetNachKommaStellen)
  Q_PROPERTY(QVariant InitialWert READ InitialWert WRITE SetInitialWert)
  Q_PROPERTY(QColor SelColor READ SelColor WRITE SetSelColor)
  Q_PROPERTY(int EingabeTop READ EingabeTop WRITE SetEingabeTop)
  Q_PROPERTY(int EingabeLeft READ EingabeLeft WRITE SetEingabeLeft)
  Q_PROPERTY(int EingabeWidth READ EingabeWidth WRITE SetEingabeWidth)
  Q_PROPERTY(int EingabeHeight READ EingabeHeight WRITE SetEingabeHeight)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
  Q_PROPERTY(int CharCase READ CharCase WRITE SetCharCase)

 public:
  explicit TVarEdit(QWidget* owner = nullptr);
  // Always opens its keyboard on a press, and shows the value.
  TVarEdit(QWidget* owner, const QVariant& value);
  ~TVarEdit() override;

  void SetInitialWert(const QVariant& value);
  // The value taken from the shown text, of the kind Typ names; kept as FieldValue. Text
  // that is not a number is refused: the field shows and returns its previous value.
  QVariant GetErgebnis();
  void ClearValue(bool showZero);
  void GetSize();

  int Typ() const { return typ_; }
  void SetTyp(int typ);
  bool Vorzeichen() const { return vorzeichen_; }
  void SetVorzeichen(bool on);
  bool Absolut() const { return absolut_; }
  void SetAbsolutRelativ(bool on);
  int VorKommaStellen() const { return vorKomma_; }
  void SetVorKommaStellen(int v);
  int NachKommaStellen() const { return nachKomma_; }
  void SetNachKommaStellen(int n);
  QVariant InitialWert() const { return initialWert_; }
  QColor SelColor() const { return selColor_; }
  void SetSelColor(const QColor& c);
  int EingabeTop() const { return eingabeTop_; }
  void SetEingabeTop(int v) { eingabeTop_ = static_cast<uint16_t>(v); }
  int EingabeLeft() const { return eingabeLeft_; }
  void SetEingabeLeft(int v) { eingabeLeft_ = static_cast<uint16_t>(v); }
  int EingabeWidth() const { return eingabeWidth_; }
  void SetEingabeWidth(int v) { eingabeWidth_ = static_cast<uint16_t>(v); }
  int EingabeHeight() const { return eingabeHeight_; }
  void SetEingabeHeight(int v) { eingabeHeight_ = static_cast<uint16_t>(v); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  int CharCase() const { return charCase_; }
  void SetCharCase(int c) { charCase_ = c; }

  // Background colour (the edit's base colour).
  QColor Color() const;
  void SetColor(const QColor& c);

  // Bounds kept for the forms; the field enforces neither.
  void SetMinWert(const QVariant& v);
  void SetMaxWert(const QVariant& v);
  QVariant MinWert() const { return minWert_; }
  QVariant MaxWert() const { return maxWert_; }

  // Keyboard settings under "Software\Talvio\Quorvex": 116 TastaturPanel, 500
  // NewManuellPanelActive, 501 NewManuellPanelEingabeLeft, 502 NewManuellPanelEingabeTop.
  static bool GetRegistry(int id, int& out);
  static bool SetRegistry(int id, int intValue, long value, const QString& text);

  // The keyboard openers (press or double click, by TastaturPanel at creation).
  void FormClick(QObject* sender);
  void FormMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  bool OpensOnPress() const { return openOnPress_; }

  // The key rules, by character (a key press) and by Windows virtual-key code (a key
  // down); both may clear the key. The on-screen keyboards send their keys through these.
  void KeyPress(QChar& key);
  void KeyDown(int& key, Qt::KeyboardModifiers shift);
  // A character message, and a key-down message followed by the default key-down handling.
  void SendChar(QChar key);
  void SendKeyDown(int key);

  // Called instead of opening a keyboard while the cursor is the help cursor.
  std::function<void(QObject* sender)> OnHilfe;

  // Internal state, readable for the keyboards and tests.
  const QString& MaskText() const { return maskText_; }
  QVariant FieldValue() const { return fieldValue_; }
  bool DecimalMode() const { return decimalMode_; }
  bool Negative() const { return negative_; }
  bool FreshEntry() const { return freshEntry_; }
  bool PendingSign() const { return pendingSign_; }
  bool CommaDecimal() const { return commaDecimal_; }
  TVarEingabe* OpenKeyboard() const { return openKeyboard_; }

 signals:
  // The default key-down handling, with the key as the rules left it (0 when cleared).
  void keyDown(int key, Qt::KeyboardModifiers shift);
  void entered();
  void exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Init(bool openOnPress);
  void ShowValue(const QVariant& value);
  void ShowNumber();
  QString SignText() const;
  QVariant Converted(const QVariant& v) const;
  void OpenKeyboardFor(QObject* sender);

  int typ_ = typReal;
  bool vorzeichen_ = false;
  bool absolut_ = false;
  uint16_t vorKomma_ = 6;
  uint16_t nachKomma_ = 2;
  QVariant initialWert_;
  QColor selColor_;
  uint16_t eingabeTop_ = 200;
  uint16_t eingabeLeft_ = 350;
  uint16_t eingabeWidth_ = 250;
  uint16_t eingabeHeight_ = 300;
  bool autoSize_ = true;
  int charCase_ = ecNormal;

  QString maskText_;
  QVariant fieldValue_;
  QVariant shownValue_;  // the value the text last showed: what a refused text falls back to
  bool decimalMode_ = false;
  uint16_t decimalCount_ = 0;
  bool negative_ = false;
  bool freshEntry_ = true;
  bool pendingSign_ = false;
  bool commaDecimal_ = false;
  QColor savedColor_;
  TVarEingabe* openKeyboard_ = nullptr;
  QVariant minWert_;
  QVariant maxWert_;
  bool openOnPress_ = false;
};

// The one on-screen keyboard open for any field, or null.
extern TVarEingabe* CurrentKeyboard;
