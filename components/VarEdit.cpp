/*
 * Implements the typed edit field, whose text is rebuilt from maskText_ after each key (with a
 * sign from negative_ when Vorzeichen is on) rather than typed straight into the line edit. Keys
 * arrive from keyPressEvent or from the on-screen keyboards through SendChar and SendKeyDown. They
 * pass first through KeyDown's rules by virtual-key code, then KeyPress's rules by character,
 * which change maskText_, decimalMode_, decimalCount_ and the sign. GetErgebnis reads the text
 * back into fieldValue_, falling back to shownValue_ when it is not a number. A press or double
 * click opens a modal on-screen keyboard whose result becomes the new initial value.
 */
#include "components/VarEdit.h"

#include "platform/VirtualKeys.h"

#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>
#include <cstdio>

#include "app/ModalForms.h"
#include "components/OnScreenKeyboard.h"
#include "platform/SettingsStore.h"

// Non-null only while OpenKeyboardFor runs its modal keyboard. Meanwhile Enter or Escape typed in
// any field closes that keyboard, and no second keyboard opens.
TVarEingabe* CurrentKeyboard = nullptr;

namespace {

const char* const kProgramKey = "Software\\Talvio\\Quorvex";
constexpr int kRealTextLimit = 79;  // characters of the text that placeholders are read in
const QChar kPlaceholder = QLatin1Char('_');
const QString kCheckMark = QString(QChar(0xFC));  // "ü": a check mark in the Wingdings font

// Maps GetRegistry's ids to value names; any other id yields null, which GetRegistry reports as
// false.
const char* RegistryName(int id) {
  switch (id) {
    case 116: return "TastaturPanel";
    case 500: return "NewManuellPanelActive";
    case 501: return "NewManuellPanelEingabeLeft";
    case 502: return "NewManuellPanelEingabeTop";
    default: return nullptr;
  }
}

// Delete and insert on 1-based positions as the mask rules count them; positions outside
// the text are clamped, so no rule can run past the mask.
void DeleteAt(QString& s, int pos1) {
  if (pos1 >= 1 && pos1 <= s.size()) s.remove(pos1 - 1, 1);
}
void InsertAt(QString& s, int pos1, QChar c) {
  // E.g. InsertAt("ab", 9, 'x') appends to give "abx", and position 0 inserts at the front.
  if (pos1 < 1) pos1 = 1;
  if (pos1 > s.size() + 1) pos1 = s.size() + 1;
  s.insert(pos1 - 1, c);
}

// Windows virtual-key numbers, as the field's rules name the keys.
int VirtualKey(const QKeyEvent* e) {
  return VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier);
}

// The C locale with group separators refused: the point is the only decimal separator whatever the
// system locale, and "1,000" fails to parse instead of reading as 1000.
QLocale NumberReader() {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  return c;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Date values become dd.MM.yyyy; any other value gives its text up to the last blank, or the whole
// text when it has none.
QString DatePart(const QVariant& value) {
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
  QString text = value.toString();
  const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
  if (blank >= 0) text.truncate(blank);  // cuts the time off a date-and-time text
  return text;
}

// The digits with the decimal point N places from the right, padded to the field width.
QString MaskDigits(QString digits, int N, int V) {
  if (N > 0) {
    if (digits.size() < N + 1) digits = QString(N + 1 - digits.size(), QLatin1Char('0')) + digits;
    digits.insert(digits.size() - N, QLatin1Char('.'));
  }
  const int width = N > 0 ? V + N + 1 : V;
  if (digits.size() < width) digits = QString(width - digits.size(), kPlaceholder) + digits;
  return digits;
}
}  // namespace

// The keyboard opens on a press only when TastaturPanel reads as a positive number; otherwise a
// double click opens it.
TVarEdit::TVarEdit(QWidget* owner) : QLineEdit(owner) {
  int panel = 0;
  Init(GetRegistry(116, panel) && panel > 0);
}

// Init runs first so the mask settings exist before the value is shown.
TVarEdit::TVarEdit(QWidget* owner, const QVariant& value) : QLineEdit(owner) {
  Init(true);
  SetInitialWert(value);
}

TVarEdit::~TVarEdit() = default;

void TVarEdit::Init(bool openOnPress) {
  openOnPress_ = openOnPress;
  QFont f = font();
  f.setFamily(QStringLiteral("Courier New"));
  setFont(f);
  freshEntry_ = true;
  vorzeichen_ = false;
  decimalMode_ = false;
  vorKomma_ = 6;
  nachKomma_ = 2;
  selColor_ = Color();
  SetTyp(typReal);
  ClearValue(true);
  eingabeTop_ = 200;
  eingabeLeft_ = 350;
  eingabeWidth_ = 250;
  eingabeHeight_ = 300;
  pendingSign_ = false;
  SetMinWert(0.0);
  SetMaxWert(999999.99);
  // The system locale decides whether GetErgebnis treats a typed comma as the decimal separator.
  commaDecimal_ = QLocale().decimalPoint() == QLatin1String(",");
}

QColor TVarEdit::Color() const { return palette().color(QPalette::Base); }

void TVarEdit::SetColor(const QColor& c) {
  if (c == Color()) return;
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  setPalette(p);
}

void TVarEdit::SetSelColor(const QColor& c) { selColor_ = c; }

void TVarEdit::SetAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  if (autoSize_) GetSize();
}

QVariant TVarEdit::Converted(const QVariant& v) const {
  switch (typ_) {
    case typReal: return v.toDouble();
    case typInteger: return v.toInt();
    case typString: return v.toString();
    case typBoolean: return v.toBool();
    // typDate: an invalid date becomes a fixed fallback date, so the stored value is always a
    // valid QDate.
    default: return v.toDate().isValid() ? QVariant(v.toDate()) : QVariant(QDate(1899, 12, 30));
  }
}

void TVarEdit::SetTyp(int typ) {
  if (typ < typReal || typ > typDate) typ = typReal;
  typ_ = typ;
  vorzeichen_ = false;
  // Every stored value is converted to the new type, and the shown value restarts from the initial
  // value.
  fieldValue_ = Converted(fieldValue_);
  initialWert_ = Converted(initialWert_);
  shownValue_ = initialWert_;
  minWert_ = Converted(minWert_);
  maxWert_ = Converted(maxWert_);
  switch (typ_) {
    case typReal:
    case typInteger:
      eingabeTop_ = 200;
      eingabeLeft_ = 350;
      eingabeWidth_ = 250;
      eingabeHeight_ = 300;
      break;
    case typString:
      eingabeTop_ = 100;
      eingabeLeft_ = 200;
      eingabeWidth_ = 750;
      eingabeHeight_ = 400;
      break;
    // The check mark is a character of a symbol font, so a boolean field switches its font.
    case typBoolean: {
      QFont f = font();
      f.setFamily(QStringLiteral("Wingdings"));
      setFont(f);
      break;
    }
    default: break;
  }
  // Ends on the empty mask of the new type, so any value shown before is dropped; set the value
  // after the type.
  ClearValue(true);
}

void TVarEdit::SetVorzeichen(bool on) {
  if (on == vorzeichen_) return;
  vorzeichen_ = on;
  if (typ_ == typReal || typ_ == typInteger) ShowNumber();
}

void TVarEdit::SetAbsolutRelativ(bool on) { absolut_ = on; }

// For typString this count is the maximum text length (up to 65535); for the other types it is at
// most 10. Like the decimal count it clears the field, so set both before the value.
void TVarEdit::SetVorKommaStellen(int v) {
  if (v < 0) v = 0;
  if (v > 65535) v = 65535;
  if (typ_ != typString && v > 10) v = 10;
  vorKomma_ = static_cast<uint16_t>(v);
  ClearValue(true);
}

void TVarEdit::SetNachKommaStellen(int n) {
  if (n < 0) n = 0;
  if (n > 10) n = 10;
  nachKomma_ = static_cast<uint16_t>(n);
  ClearValue(true);
}

void TVarEdit::SetMinWert(const QVariant& v) { minWert_ = Converted(v); }
void TVarEdit::SetMaxWert(const QVariant& v) { maxWert_ = Converted(v); }

QString TVarEdit::SignText() const {
  if (!vorzeichen_) return QString();
  return negative_ ? QStringLiteral("-") : QStringLiteral("+");
}

void TVarEdit::ShowNumber() { setText(SignText() + maskText_); }

void TVarEdit::ClearValue(bool showZero) {
  // E.g. V=6, N=2: showZero gives "_____0.00", otherwise "______.00", with a "+" in front when
  // Vorzeichen is on; V=0 leaves only ".00".
  const int V = vorKomma_, N = nachKomma_;
  switch (typ_) {
    case typReal:
    case typInteger:
      if (V == 0) {
        maskText_ = N > 0 ? QStringLiteral(".") + QString(N, QLatin1Char('0')) : QString();
      } else {
        maskText_ = QString(V - 1, kPlaceholder) + (showZero ? QLatin1Char('0') : kPlaceholder);
        if (N > 0) maskText_ += QLatin1Char('.') + QString(N, QLatin1Char('0'));
      }
      setText((vorzeichen_ ? QStringLiteral("+") : QString()) + maskText_);
      // The cleared number is positive; KeyPress re-applies pendingSign_ after its own clearing.
      negative_ = false;
      decimalMode_ = false;
      break;
    case typString:
      maskText_.clear();
      setText(QString());
      break;
    case typBoolean:
      maskText_ = QStringLiteral(" ");
      setText(maskText_);
      break;
    default:
      // A date field resets only the mask to today's date and the count of typed characters; its
      // shown text is left as it was.
      maskText_ = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
      decimalCount_ = 0;
      break;
  }
  if (autoSize_) GetSize();
  update();
}

void TVarEdit::SetInitialWert(const QVariant& value) {
  // The value is kept as given, sign included: an aborted keyboard hands it back unchanged.
  initialWert_ = value;
  shownValue_ = value;
  ShowValue(value);
}

void TVarEdit::ShowValue(const QVariant& value) {
  const int V = vorKomma_, N = nachKomma_;
  // Starts as the value's plain text; the number cases replace it.
  maskText_ = value.toString();
  switch (typ_) {
    case typReal: {
      double d = value.toDouble();
      // Infinity and NaN show as zero.
      if (!std::isfinite(d)) d = 0;
      negative_ = d < 0;
      if (d == 0) {
        maskText_ = QString(std::max(V - 1, 0), kPlaceholder) + QLatin1Char('0');
        if (N > 0) maskText_ += QLatin1Char('.') + QString(N, QLatin1Char('0'));
      } else {
        // Rounded in extended precision to N decimals, an exact tie to the even digit.
        const long double scaled = std::fabs(static_cast<long double>(d)) * std::pow(10.0L, N);
        char buf[80];
        // E.g. d=-3.25, N=1: scaled 32.5 rounds to 32, and MaskDigits gives "_____3.2" with
        // negative_ set.
        std::snprintf(buf, sizeof buf, "%.0Lf", std::nearbyint(scaled));
        maskText_ = MaskDigits(QString::fromLatin1(buf), N, V);
      }
      ShowNumber();
      break;
    }
    case typInteger: {
      const qint64 v = value.toLongLong();
      negative_ = v < 0;
      const qint64 magnitude = v < 0 ? -v : v;
      // An integer field with decimals shows its number scaled: 1234 with N=2 reads "____12.34",
      // and GetErgebnis drops the point to read 1234 back.
      maskText_ = MaskDigits(QString::number(magnitude), N, V);
      ShowNumber();
      break;
    }
    case typString:
      setText(value.toString());
      // The caret goes to the start, so a long text shows from its beginning.
      setCursorPosition(0);
      break;
    case typBoolean:
      maskText_ = value.toBool() ? kCheckMark : QStringLiteral(" ");
      setText(maskText_);
      break;
    default:
      maskText_ = DatePart(value);
      setText(maskText_);
      // Reset so the next typed digit lands on the day's first place.
      decimalCount_ = 0;
      break;
  }
  if (autoSize_) GetSize();
}

QVariant TVarEdit::GetErgebnis() {
  QString text = this->text();
  switch (typ_) {
    case typReal: {
      // Within the first kRealTextLimit characters placeholders read as 0 and, in a comma locale,
      // points become commas; e.g. "+____12.50" becomes "+00012.50".
      for (int i = 0; i < std::min<int>(text.size(), kRealTextLimit); ++i) {
        if (text[i] == kPlaceholder) text[i] = QLatin1Char('0');
        else if (commaDecimal_ && text[i] == QLatin1Char('.')) text[i] = QLatin1Char(',');
      }
      // The locale's separator is the decimal one; the other is no part of a number.
      if (commaDecimal_) {
        // A point left past that limit makes the read fail; all commas then become points for the
        // C-locale reader.
        if (text.contains(QLatin1Char('.'))) text = QStringLiteral("x");
        text.replace(QLatin1Char(','), QLatin1Char('.'));
      }
      bool ok = false;
      const double d = NumberReader().toDouble(text, &ok);
      // Text that is not a number, or not finite, leaves fieldValue_ at the last shown value and
      // redraws that value over the text.
      if (ok && std::isfinite(d)) {
        fieldValue_ = d;
        shownValue_ = d;
      } else {
        fieldValue_ = Converted(shownValue_);
        ShowValue(shownValue_);
      }
      break;
    }
    case typInteger: {
      QString digits;
      for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // Placeholders read as 0 and the point is dropped, so "____12.34" gives 1234; a value
        // outside int fails the read and falls back as in the real case.
        if (i < kRealTextLimit && c == kPlaceholder) c = QLatin1Char('0');
        if (i < kRealTextLimit && c == QLatin1Char('.')) continue;
        digits += c;
      }
      bool ok = false;
      const int v = NumberReader().toInt(digits, &ok);
      if (ok) {
        fieldValue_ = v;
        shownValue_ = v;
      } else {
        fieldValue_ = Converted(shownValue_);
        ShowValue(shownValue_);
      }
      break;
    }
    case typString:
    // A date field returns the text as shown, not a QDate.
    case typDate:
      fieldValue_ = text;
      break;
    default:
      // typBoolean returns initialWert_, which SetInitialWert and the toggle in OpenKeyboardFor
      // set; a check mark typed through KeyPress changes only the text.
      fieldValue_ = initialWert_;
      break;
  }
  return fieldValue_;
}

void TVarEdit::GetSize() {
  static const int kCharWidth[25] = {0, 1, 2, 2, 3, 4, 5, 5, 7, 7, 8, 9, 10, 10, 11, 12, 13, 14, 14, 15, 16, 17, 17, 19, 19};
  int s = font().pointSize();
  if (s < 0) s = font().pixelSize();
  if (s < 0) s = 0;
  // Character width comes from the table for font sizes below 24 and is size − 5 above, e.g. 30
  // gives 25 px.
  const int w = s < 24 ? kCharWidth[s] : s - 5;
  int width;
  // A boolean field is square, a text field fits VorKommaStellen + 1 characters, and a number fits
  // its current text + 1.
  if (typ_ == typBoolean) width = height();
  else if (typ_ == typString) width = w * (vorKomma_ + 1);
  else width = w * (static_cast<int>(text().size()) + 1);
  resize(width, height());
}

bool TVarEdit::GetRegistry(int id, int& out) {
  const char* name = RegistryName(id);
  // An unknown id or missing key returns false with out untouched; a missing value returns false
  // with out set to 0.
  if (!name || !store::KeyExists(kProgramKey)) return false;
  const auto v = store::ReadDword(kProgramKey, name);
  if (!v) {
    out = 0;
    return false;
  }
  out = *v;
  return true;
}

bool TVarEdit::SetRegistry(int id, int, long value, const QString&) {
  // Only id 500 is written, as a 32-bit value after the key is created if needed; other ids return
  // false.
  if (id != 500) return false;
  if (!store::CreateKey(kProgramKey)) return false;
  return store::WriteDword(kProgramKey, "NewManuellPanelActive", static_cast<int32_t>(value));
}

void TVarEdit::KeyPress(QChar& key) {
  if (isReadOnly() || key.unicode() == 3 || key.unicode() == 22) return;  // the edit's own handling
  const ushort code = key.unicode();
  // While a keyboard is open, Enter confirms it and Escape aborts it, each first storing 0 under
  // NewManuellPanelActive. The key still runs through the rules below.
  if (CurrentKeyboard) {
    if (code == 13) {
      SetRegistry(500, 0, 0, QString());
      CurrentKeyboard->BExitClick(this);
    } else if (code == 27) {
      SetRegistry(500, 0, 0, QString());
      CurrentKeyboard->BAbortClick(this);
    }
  }
  // The first key of an entry that is not a sign empties the mask (ClearValue(false) leaves no
  // zero), then restores the sign chosen before it.
  if (freshEntry_ && key != QLatin1Char('-') && key != QLatin1Char('+') && typ_ != typString) {
    ClearValue(false);
    freshEntry_ = false;
    negative_ = pendingSign_;
  }
  const int V = vorKomma_, N = nachKomma_;
  switch (typ_) {
    case typReal:
    case typInteger:
      // A decimal separator only switches to decimal mode and is swallowed; with N = 0 it changes
      // nothing.
      if (N > 0 && (key == QLatin1Char(',') || key == QLatin1Char('.'))) {
        decimalCount_ = 0;
        decimalMode_ = true;
        key = QChar(0);
        return;
      }
      if (IsAsciiDigit(key)) {
        // Decimal mode drops the last character and puts the digit decimalCount_ places after the
        // point. With V=6, N=2, "____53.00" and keys 7, 2, 9 give "____53.70", "____53.72",
        // "____53.79"; once N places are typed, each further digit replaces the last.
        if (decimalMode_) {
          maskText_.chop(1);
          InsertAt(maskText_, V + decimalCount_ + 2, key);
          if (decimalCount_ < N) ++decimalCount_;
        } else {
          // The first character drops out and the digit goes in just before the point, so digits
          // move in from the right: "______.00", then 5 and 3, gives "_____5.00", "____53.00".
          DeleteAt(maskText_, 1);
          const qsizetype point = maskText_.indexOf(QLatin1Char('.'));
          if (N > 0 && point >= 0) maskText_.insert(point, key);
          else maskText_ += key;
        }
      } else if (code == 8) {
        // With no decimals typed, backspace leaves decimal mode and removes the last integer
        // digit.
        if (decimalMode_ && decimalCount_ == 0) decimalMode_ = false;
        if (decimalMode_) {
          // The last typed decimal goes and a placeholder is appended: "____53.79" becomes
          // "____53.7_".
          DeleteAt(maskText_, V + decimalCount_ + 1);
          InsertAt(maskText_, V + N + 1, kPlaceholder);
          --decimalCount_;
        } else {
          // The last integer digit goes and a placeholder enters at the front: "____53.00" becomes
          // "_____5.00".
          DeleteAt(maskText_, V);
          InsertAt(maskText_, 1, kPlaceholder);
        }
      }
      ShowNumber();
      break;
    case typString: {
      // Backspace in a text field is handled in KeyDown; with a length of 0 nothing can be typed.
      if (code == 8 || V == 0) break;
      static const QString kExtra = QStringLiteral(" \u00C4\u00D6\u00DC\u00E4\u00F6\u00FC#,.-");
      // Letters, digits and the listed extra characters go in at the caret, or at the start of a
      // selection (the selected text stays), until the text holds VorKommaStellen characters.
      if (text().size() < V && (key.isLetterOrNumber() || kExtra.contains(key))) {
        QChar c = key;
        if (charCase_ == ecUpperCase) c = c.toUpper();
        else if (charCase_ == ecLowerCase) c = c.toLower();
        QString t = text();
        int caret = cursorPosition();
        if (hasSelectedText()) {
          caret = selectionStart();
          deselect();
        }
        t.insert(caret, c);
        setText(t);
        setCursorPosition(caret + 1);
      }
      break;
    }
    case typBoolean: {
      const QChar u = key.toUpper();
      // J, Y or 1 sets the check mark, N or 0 clears it; any other key leaves it.
      if (u == QLatin1Char('J') || u == QLatin1Char('Y') || u == QLatin1Char('1')) maskText_ = kCheckMark;
      else if (u == QLatin1Char('N') || u == QLatin1Char('0')) maskText_ = QStringLiteral(" ");
      setText(maskText_);
      break;
    }
    default: {
      // dd.mm.yyyy typed digit by digit; decimalCount_ counts the characters typed.
      if (maskText_.size() != 10) maskText_ = QStringLiteral("00.00.0000");
      const int count = decimalCount_;
      // With 2 or 5 characters typed a point moves on to the next field, and any other key scrolls
      // the field just typed: "12." followed by 3 gives "23.". After all 10, keys scroll the year
      // the same way; before that each digit fills the next place.
      if (count == 2) {
        if (key == QLatin1Char('.')) {
          maskText_[2] = QLatin1Char('.');
          ++decimalCount_;
        } else {
          DeleteAt(maskText_, 1);
          InsertAt(maskText_, 2, key);
        }
      } else if (count == 5) {
        if (key == QLatin1Char('.')) {
          maskText_[5] = QLatin1Char('.');
          ++decimalCount_;
        } else {
          DeleteAt(maskText_, 4);
          InsertAt(maskText_, 5, key);
        }
      } else if (count >= 10) {
        DeleteAt(maskText_, 7);
        InsertAt(maskText_, 10, key);
      } else if (IsAsciiDigit(key) && count < 10) {
        maskText_[count] = key;
        ++decimalCount_;
      }
      setText(maskText_);
      break;
    }
  }
  // Every path ending here clears the key for the caller.
  key = QChar(0);
}

void TVarEdit::KeyDown(int& key, Qt::KeyboardModifiers) {
  const bool textField = typ_ == typString;
  switch (key) {
    // Backspace in a text field removes the character before the caret; number and date fields
    // handle it in KeyPress.
    case 8:
      if (textField && cursorPosition() > 0) {
        const int caret = cursorPosition();
        setSelection(caret - 1, 1);
        del();
      }
      break;
    // In a text field page up, page down and left move the caret one place left and are cleared;
    // elsewhere left passes on so keyPressEvent moves the caret.
    case 33: case 34: case 37:
      if (textField) {
        if (cursorPosition() > 0) setCursorPosition(cursorPosition() - 1);
        key = 0;
      }
      break;
    // End, home, up and down are always cleared.
    case 35: case 36: case 38: case 40:
      key = 0;
      break;
    case 39:
      if (textField) {
        if (cursorPosition() < text().size()) setCursorPosition(cursorPosition() + 1);
        key = 0;
      }
      break;
    // Delete empties a text field, is ignored by a boolean field, and returns numbers and dates to
    // the zero mask and a fresh entry.
    case 46:
      if (textField) {
        setText(QString());
      } else if (typ_ == typBoolean) {
        key = 0;
      } else {
        decimalMode_ = false;
        ClearValue(true);
        freshEntry_ = true;
        key = 0;
      }
      break;
    case 107:
      // Plus before the first digit chooses a positive entry.
      if (freshEntry_) pendingSign_ = false;
      break;
    case 109: case 189:
      // Minus flips the sign at once; before the first digit it also sets pendingSign_, so the
      // clearing by the first digit keeps a negative sign.
      negative_ = !negative_;
      if (freshEntry_) pendingSign_ = true;
      if (vorzeichen_ && (typ_ == typReal || typ_ == typInteger)) ShowNumber();
      key = 0;
      break;
    default: break;
  }
}

void TVarEdit::SendChar(QChar key) { KeyPress(key); }

void TVarEdit::SendKeyDown(int key) {
  // Unlike a real key press no character follows, so KeyPress's rules do not run.
  KeyDown(key, Qt::NoModifier);
  emit keyDown(key, Qt::NoModifier);
}

void TVarEdit::keyPressEvent(QKeyEvent* event) {
  const int vk = VirtualKey(event);
  const QString chars = event->text();
  const bool ctrlCopyPaste = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste);
  // Read-only fields, and copy or paste, keep the line edit's default handling.
  if (isReadOnly() || ctrlCopyPaste) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A receiver of keyDown may delete the field, so the guard stops here once it has gone.
  QPointer<TVarEdit> self(this);
  int key = vk;
  KeyDown(key, event->modifiers());
  emit keyDown(key, event->modifiers());
  if (!self) return;
  if ((key == 37 || key == 39) && typ_ != typString) QLineEdit::keyPressEvent(event);  // caret only
  // Delete and the movement keys produce no character.
  if (!chars.isEmpty() && vk != 46 && vk != 45) {
    QChar c = chars.at(0);
    KeyPress(c);
  }
  // Accepted even when no rule applied, so the event does not travel on to the parent.
  event->accept();
}

void TVarEdit::focusInEvent(QFocusEvent* event) {
  // Saved so focusOutEvent can restore the colour the field had before it got focus.
  savedColor_ = Color();
  SetColor(selColor_);
  freshEntry_ = true;
  pendingSign_ = false;
  QLineEdit::focusInEvent(event);
  // The selection colour is set again after entered(), so a handler of that signal cannot leave
  // another colour.
  deselect();  // no select-all on focus
  emit entered();
  SetColor(selColor_);
}

void TVarEdit::focusOutEvent(QFocusEvent* event) {
  SetColor(savedColor_.isValid() ? savedColor_ : Color());
  // Commits the shown text to fieldValue_, or puts the last valid value back, before exited is
  // emitted.
  GetErgebnis();
  QLineEdit::focusOutEvent(event);
  emit exited();
}

void TVarEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  // With openOnPress_ a press opens the keyboard; otherwise mouseDoubleClickEvent does.
  if (openOnPress_) {
    const QPoint p = event->position().toPoint();
    FormMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
}

void TVarEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  const QPoint p = event->position().toPoint();
  FormMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TVarEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  if (!openOnPress_) FormClick(this);
}

void TVarEdit::FormClick(QObject* sender) { OpenKeyboardFor(sender); }

void TVarEdit::FormMouseDown(QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  OpenKeyboardFor(sender);
}

void TVarEdit::FormMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TVarEdit::OpenKeyboardFor(QObject* sender) {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  // While the help cursor is active, OnHilfe takes the click instead of a keyboard.
  if (OnHilfe && cursor && cursor->shape() == Qt::WhatsThisCursor) {
    OnHilfe(sender);
    return;
  }
  if (isReadOnly() || isHidden()) return;
  if (CurrentKeyboard) return;  // one keyboard at a time
  TVarEingabe* keyboard = nullptr;
  switch (typ_) {
    case typReal:
    case typInteger:
      // Each keyboard starts from the value read back from the current text.
      keyboard = new TNumEingabe(this, GetErgebnis());
      break;
    case typString:
      keyboard = new TStringEingabe(this, GetErgebnis(), typ_);
      break;
    case typDate:
      keyboard = new TDateEingabe(this, GetErgebnis());
      break;
    default:
      // A boolean field has no keyboard: a press toggles the initial value, which redraws the
      // check mark.
      SetInitialWert(!initialWert_.toBool());
      return;
  }
  if (typ_ != typDate) keyboard->SetBackground(Qt::black);
  QPointer<TVarEdit> self(this);
  QPointer<TVarEingabe> guard(keyboard);
  openKeyboard_ = keyboard;
  CurrentKeyboard = keyboard;
  // Returns when the keyboard closes; CurrentKeyboard is cleared right after so fields can open
  // one again.
  ShowModalForm(keyboard);
  CurrentKeyboard = nullptr;
  if (!self) return;  // the field went away with its keyboard
  openKeyboard_ = nullptr;
  // The keyboard may have been deleted during the modal run; only a live one is read and deleted
  // here.
  if (guard) {
    const QVariant result = guard->ResultValue;
    delete guard.data();
    // A keyboard closed by other means than its keys leaves the value as it was.
    if (result.isValid()) SetInitialWert(result);
  }
  // The next typed key starts a new entry with no sign chosen.
  freshEntry_ = true;
  pendingSign_ = false;
}
