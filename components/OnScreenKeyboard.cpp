/*
 * Builds touch-screen entry dialogs that edit the value of a TVarEdit field. TVarEingabe sizes the
 * window as a share of the screen and places it from stored settings or in the middle. It keeps
 * sx_ and sy_, the window size relative to an 800 by 600 layout, which the subclasses multiply
 * into every key position and size. Keys made by AddKey send characters or key codes to the inner
 * Display field; Enter copies Display's result, or the picker's date, into ResultValue, while
 * Abort restores the initial value. The subclasses build a number pad, a letter keyboard and a
 * date picker.
 */
#include "components/OnScreenKeyboard.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"

namespace {

int Trunc(float v) { return static_cast<int>(v); }

void SetTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void SetArialBold(QWidget* w, int size) {
  QFont f = w->font();
  f.setFamily(QStringLiteral("Arial"));
  f.setBold(true);
  if (size > 0) f.setPointSize(size);
  w->setFont(f);
}

}  // namespace

QSize TVarEingabe::ScreenSize() {
  // Prefers the two ScreenMetrics entries when both are positive, then the primary screen, and
  // falls back to 800 by 600 when there is no screen.
  if (ScreenMetrics[2] > 0 && ScreenMetrics[3] > 0) return QSize(ScreenMetrics[2], ScreenMetrics[3]);
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  return QSize(800, 600);
}

TVarEingabe::TVarEingabe(TVarEdit* field) : QDialog(field), OwnerEdit(field) {
  setWindowTitle(QString());
  // A fixed single border with an empty caption bar and no border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const QSize screen = ScreenSize();
  // Field sizes are given against an 800 by 600 screen: on 1024 by 768 with no field, h =
  // 768*300/600 = 384 and w = 1024*250/800 = 320.
  const int h = screen.height() * (field ? field->EingabeHeight() : 300) / 600;
  const int w = screen.width() * (field ? field->EingabeWidth() : 250) / 800;
  setFixedSize(w, h);
  int active = 0;
  // A positive setting 500 means a stored position, read from 501 and 502 with 100 and 300 for
  // missing ones; otherwise the window is centred.
  if (TVarEdit::GetRegistry(500, active) && active > 0) {
    int left = 0, top = 0;
    if (!TVarEdit::GetRegistry(501, left)) left = 100;
    if (!TVarEdit::GetRegistry(502, top)) top = 300;
    move(left, top);
  } else {
    move((screen.width() - w) / 2, (screen.height() - h) / 2);
  }
  QFont f = font();
  f.setPointSize(20);
  setFont(f);
  // Computed exactly, then held as single-precision numbers.
  sx_ = static_cast<float>(w * 0.00125);
  sy_ = static_cast<float>(h / 600.0);
}

TVarEingabe::~TVarEingabe() = default;

void TVarEingabe::SetBackground(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
}

TColorBut* TVarEingabe::AddKey(const QString& caption, int left, int top, int width, int height, int fontSize) {
  auto* key = new TColorBut(this);
  key->SetCaption(caption);
  key->setGeometry(left, top, width, height);
  key->SetColor(Qt::black);
  SetArialBold(key, fontSize);
  SetTextColor(key, Qt::white);
  keys_.push_back(key);
  return key;
}

// Returns the first key with this caption, or nullptr; the letter keyboard has two keys captioned
// "<-", and only the backspace key, made first, is found.
TColorBut* TVarEingabe::Key(const QString& caption) const {
  for (TColorBut* k : keys_)
    if (k->Caption() == caption) return k;
  return nullptr;
}

void TVarEingabe::BExitClick(QObject*) {
  // Display wins over DatePicker; with neither, ResultValue keeps its value.
  done(QDialog::Accepted);
  if (Display) ResultValue = Display->GetErgebnis();
  else if (DatePicker) ResultValue = DatePicker->date();
}

void TVarEingabe::BAbortClick(QObject*) {
  done(QDialog::Rejected);
  if (Display) ResultValue = Display->InitialWert();
}

void TVarEingabe::VarKeyPress(QObject* sender, QChar& key) {
  // Codes 13 and 27 are the ones keyPressEvent makes for Enter and Escape; every other key is
  // ignored here.
  if (key.unicode() == 13) BExitClick(sender);
  else if (key.unicode() == 27) BAbortClick(sender);
}

void TVarEingabe::ButtonsMouseDown(QObject* sender) {
  // The key's Tag property holds the character code; a key without a Tag gives 0 and sends a null
  // character.
  if (Display && sender) Display->SendChar(QChar(sender->property("Tag").toInt()));
}

void TVarEingabe::ButtonsClick(QObject* sender) { ButtonsMouseDown(sender); }

void TVarEingabe::keyPressEvent(QKeyEvent* event) {
  // Keys with no text map to 0, and Return, Enter and Escape are rewritten so VarKeyPress sees
  // them; accepting without calling QDialog's handler keeps QDialog's own Enter and Escape
  // handling out.
  QChar key = event->text().isEmpty() ? QChar(0) : event->text().at(0);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) key = QChar(13);
  if (event->key() == Qt::Key_Escape) key = QChar(27);
  VarKeyPress(this, key);
  event->accept();
}

TNumEingabe::TNumEingabe(TVarEdit* field, const QVariant& value) : TVarEingabe(field) {
  // All metrics scale with the window: with sx_ 0.4, kW = Trunc(190*0.4) = 76, and Trunc cuts
  // toward zero.
  const int mT = Trunc(10 * sy_), vG = Trunc(5 * sy_), mL = Trunc(10 * sx_), hG = Trunc(5 * sx_);
  const int kH = Trunc(105 * sy_), kW = Trunc(190 * sx_);
  const int big = Trunc(33 * sy_), small = Trunc(25 * sy_);
  // Row 0 holds Display, so keys start on row 1; top(r) and left(c) give the corner of grid cell
  // r, c.
  auto top = [&](int r) { return (kH + vG) * r + mT; };
  auto left = [&](int c) { return (kW + hG) * c + mL; };

  Display = new TVarEdit(this);
  Display->setObjectName(QStringLiteral("Display"));
  Display->SetColor(Qt::black);
  Display->SetSelColor(Qt::black);
  Display->SetAutoSize(false);
  Display->setGeometry(mL, mT, 3 * kW + 3 * hG - 2, kH / 2 + 10);
  if (field) {
    Display->SetTyp(field->Typ());
    Display->SetVorKommaStellen(field->VorKommaStellen());
    Display->SetNachKommaStellen(field->NachKommaStellen());
    Display->SetVorzeichen(field->Vorzeichen());
  }
  SetArialBold(Display, big);
  SetTextColor(Display, Qt::white);
  Display->SetInitialWert(value);

  for (int i = 1; i <= 9; ++i) {
    // Digits fill the rows from the bottom up like a calculator: i 7 gives column 0 and row 3 -
    // 6/3 = 1, and i 1 gives column 0 and row 3; digits react on mouse down, the other keys on
    // click.
    TColorBut* k = AddKey(QString::number(i), left((i - 1) % 3), top(3 - (i - 1) / 3), kW, kH, big);
    k->setProperty("Tag", static_cast<int>('0' + i));
    connect(k, &TColorBut::mouseDown, this, [this, k] { ButtonsMouseDown(k); });
  }
  TColorBut* zero = AddKey(QStringLiteral("0"), left(1), top(4), kW, kH, big);
  zero->setProperty("Tag", static_cast<int>('0'));
  connect(zero, &TColorBut::mouseDown, this, [this, zero] { ButtonsMouseDown(zero); });

  TColorBut* clear = AddKey(QStringLiteral("Clear"), left(3), top(2), kW, kH, small);
  connect(clear, &TColorBut::clicked, this, [this, clear] { BClearClick(clear); });
  AbortButton = AddKey(QStringLiteral("Abort"), left(3), top(3), kW, kH, small);
  connect(AbortButton, &TColorBut::clicked, this, [this] { BAbortClick(AbortButton); });
  ExitButton = AddKey(QStringLiteral("Enter"), left(3), top(4), kW, kH, small);
  connect(ExitButton, &TColorBut::clicked, this, [this] { BExitClick(ExitButton); });

  // The point and sign keys appear only when the field allows decimals or a sign; without a field,
  // Display keeps its defaults and gets neither key.
  if (field && field->NachKommaStellen() > 0) {
    TColorBut* point = AddKey(QStringLiteral("."), left(0), top(4), kW, kH, big);
    point->SetAlignment(TColorBut::alBottomCenter);
    connect(point, &TColorBut::clicked, this, [this, point] { BPktClick(point); });
  }
  if (field && field->Vorzeichen()) {
    TColorBut* sign = AddKey(QStringLiteral("+/-"), left(2), top(4), kW, kH, big);
    connect(sign, &TColorBut::clicked, this, [this, sign] { BVzClick(sign); });
  }
}

void TNumEingabe::BPktClick(QObject*) {
  if (Display) Display->SendChar(QLatin1Char('.'));
}

void TNumEingabe::BVzClick(QObject*) {
  if (Display) Display->SendKeyDown(109);
}

void TNumEingabe::BClearClick(QObject*) {
  if (Display) Display->SendKeyDown(46);
}

TStringEingabe::TStringEingabe(TVarEdit* field, const QVariant& value, int) : TVarEingabe(field) {
  // Same scaling as the number pad with smaller keys; P is the pitch from one key's left edge to
  // the next.
  const int mT = Trunc(10 * sy_), vG = Trunc(5 * sy_), mL = Trunc(5 * sx_), hG = Trunc(3 * sx_);
  const int kH = Trunc(80 * sy_), kW = Trunc(60 * sx_);
  const int P = kW + hG;
  // top(r) skips one row for Display, so letter row 0 sits one key height plus a gap below the top
  // margin.
  auto top = [&](int r) { return (kH + vG) * (r + 1) + mT; };

  Display = new TVarEdit(this);
  Display->setObjectName(QStringLiteral("Display"));
  Display->SetColor(Qt::gray);
  Display->SetSelColor(Qt::black);
  if (field) {
    // The kind comes from the field, not from the typ argument.
    Display->SetTyp(field->Typ());
    Display->SetVorKommaStellen(field->VorKommaStellen());
    Display->SetNachKommaStellen(field->NachKommaStellen());
  }
  SetArialBold(Display, Trunc(30 * sy_));
  SetTextColor(Display, Qt::white);
  Display->SetInitialWert(value);
  // An auto-sized Display as wide as the window or wider is fixed to ten key pitches, then centred
  // on the point 6.3 pitches from the left margin.
  if (Display->width() >= width()) {
    Display->SetAutoSize(false);
    Display->resize(10 * P, Display->height());
  }
  Display->move(static_cast<int>(6.3 * P + mL - Display->width() / 2.0), mT);

  const int keyFont = Trunc(25 * sy_);
  struct Row {
    const char16_t* chars;
    int r;
  };
  const Row rows[] = {{u"1234567890", 0}, {u"QWERTZUIOP\u00DC", 1}, {u"ASDFGHJKL\u00D6\u00C4#", 2}, {u"YXCVBNM,.-", 3}};
  for (const Row& row : rows) {
    const QString chars = QString::fromUtf16(row.chars);
    for (int p = 0; p < chars.size(); ++p) {
      int left = 0;
      // Rows are staggered: row 0 leaves one column plus 14 pixels for the Abort key, which is kW
      // + 14 wide; row 1 leaves one column plus a quarter pitch for the Caps key; row 2 starts
      // half a pitch from the margin; row 3 leaves one column plus three quarters.
      switch (row.r) {
        case 0: left = P * (p + 1) + mL + 14; break;
        case 1: left = P * (p + 1) + mL + P / 4; break;
        case 2: left = P * p + mL + (2 * P) / 4; break;
        default: left = P * (p + 1) + mL + (3 * P) / 4; break;
      }
      TColorBut* k = AddKey(QString(chars[p]), left, top(row.r), kW, kH, keyFont);
      // Tag stores the character as printed; ButtonsClick sets the case of letters when the key is
      // pressed.
      k->setProperty("Tag", static_cast<int>(chars[p].unicode()));
      connect(k, &TColorBut::clicked, this, [this, k] { ButtonsClick(k); });
    }
  }
  const int fnFont = Trunc(21 * sy_);
  AbortButton = AddKey(QStringLiteral("Abort"), mL, top(0), kW + 14, kH, fnFont);
  connect(AbortButton, &TColorBut::clicked, this, [this] { BAbortClick(AbortButton); });
  TColorBut* bs = AddKey(QStringLiteral("<-"), 11 * P + mL + 14, top(0), kW, kH, fnFont);
  connect(bs, &TColorBut::clicked, this, [this, bs] { BBSClick(bs); });
  TColorBut* caps = AddKey(QStringLiteral("Caps"), mL, top(1), kW + kW / 4, kH, fnFont);
  connect(caps, &TColorBut::clicked, this, [this, caps] { BCAPSClick(caps); });
  TColorBut* leftKey = AddKey(QStringLiteral("<-"), P + mL, top(4), kW, kH, fnFont);
  connect(leftKey, &TColorBut::clicked, this, [this, leftKey] { BLeftClick(leftKey); });
  TColorBut* rightKey = AddKey(QStringLiteral("->"), 2 * P + mL, top(4), kW, kH, fnFont);
  connect(rightKey, &TColorBut::clicked, this, [this, rightKey] { BRightClick(rightKey); });
  TColorBut* space = AddKey(QStringLiteral("Space"), 4 * P + mL, top(4), 5 * kW, kH, fnFont);
  space->setProperty("Tag", 32);
  connect(space, &TColorBut::clicked, this, [this, space] { ButtonsClick(space); });
  TColorBut* del = AddKey(QStringLiteral("DEL"), 10 * P + mL, top(4), kW, kH, fnFont);
  connect(del, &TColorBut::clicked, this, [this, del] { BDeleteClick(del); });
  ExitButton = AddKey(QStringLiteral("Exit"), 11 * P + mL + P / 4, top(4), (5 * kW) / 4, kH, fnFont);
  connect(ExitButton, &TColorBut::clicked, this, [this] { BExitClick(ExitButton); });
}

void TStringEingabe::ButtonsClick(QObject* sender) {
  if (!Display || !sender) return;
  QChar c(sender->property("Tag").toInt());
  // Letters, including the umlauts, follow CapsLock; digits and punctuation are sent unchanged.
  if (c.isLetter()) c = CapsLock ? c.toUpper() : c.toLower();
  Display->SendChar(c);
}

void TStringEingabe::BCAPSClick(QObject* sender) {
  CapsLock = !CapsLock;
  // The Caps key shows red text while CapsLock is on and white text while it is off.
  if (auto* key = qobject_cast<TColorBut*>(sender)) SetTextColor(key, CapsLock ? Qt::red : Qt::white);
}

void TStringEingabe::BLeftClick(QObject*) {
  if (Display) Display->SendKeyDown(37);
}
void TStringEingabe::BRightClick(QObject*) {
  if (Display) Display->SendKeyDown(39);
}
void TStringEingabe::BBSClick(QObject*) {
  if (Display) Display->SendKeyDown(8);
}
void TStringEingabe::BDeleteClick(QObject*) {
  if (Display) Display->SendKeyDown(46);
}

TDateEingabe::TDateEingabe(TVarEdit* field, const QVariant&) : TVarEingabe(field) {
  // Fixed pixels; the window grows to hold them on small screens.
  setFixedSize(std::max(width(), 660), std::max(height(), 540));
  DatePicker = new QDateEdit(this);
  DatePicker->setObjectName(QStringLiteral("DatePicker"));
  DatePicker->setCalendarPopup(true);
  DatePicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DatePicker->setGeometry(250, 20, 300, 80);
  QFont f = DatePicker->font();
  f.setPointSize(20);
  DatePicker->setFont(f);
  DatePicker->setMinimumDate(QDate(1899, 12, 30));
  DatePicker->setMaximumDate(QDate(1899, 12, 30).addDays(73391));
  // The value argument is not used; the picker always starts at today's date.
  DatePicker->setDate(QDate::currentDate());
  // Font size 0 makes AddKey keep the key's existing point size, since it sets a size only when it
  // is positive.
  ExitButton = AddKey(QStringLiteral("Enter"), 550, 445, 95, 80, 0);
  connect(ExitButton, &TColorBut::clicked, this, [this] { BExitClick(ExitButton); });
  AbortButton = AddKey(QStringLiteral("Abort"), 550, 360, 95, 80, 0);
  connect(AbortButton, &TColorBut::clicked, this, [this] { BAbortClick(AbortButton); });
}
