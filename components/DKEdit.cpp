/*
 * Implements a numeric entry field whose text is a fixed pattern of digit positions, rebuilt from
 * digits_ and negative_ by ShowText and never edited by QLineEdit itself. Each key goes first
 * through KeyDown, which handles navigation, sign, Enter and clearing by virtual-key number. Each
 * typed character then goes through KeyPress, which shifts digits in, and TEingabe drives the same
 * two methods from its buttons. Entering the field marks it and may show the stored initial value
 * again. Leaving it parses the text with GetlErgebnis or GetrErgebnis and writes the result back
 * as the new initial value, which normalises the layout.
 */
#include "components/DKEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "components/Eingabe.h"
#include "platform/VirtualKeys.h"

TDKEdit::TDKEdit(QWidget* owner) : QLineEdit(owner) {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  setFont(f);
  // The text changes only through the key steps: no pasting, dropping or context menu.
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  clearOnNextKey_ = true;
  decimalMode_ = false;
  negative_ = false;
  typ_ = typrmVZ;
  vor_ = 6;
  nach_ = 2;
  lInitialWert_ = 0;
  rInitialWert_ = 0;
  // With the palette's own base colour, entering shows no colour change until SetSelColor sets
  // another one.
  selColor_ = palette().color(QPalette::Base);
  ClearValue();
  OnClick = [this](QObject* sender) { FormClick(sender); };
}

TDKEdit::~TDKEdit() = default;

// Types 0, 1, 4 and 5 are real; types 1, 3 and 5 have a sign position; types 2 to 5 show their
// stored value again on entering.
bool TDKEdit::IsReal() const { return typ_ == typroVZoIni || typ_ == typrmVZoIni || typ_ == typroVZ || typ_ == typrmVZ; }
bool TDKEdit::HasSign() const { return typ_ == typrmVZoIni || typ_ == typlmVZ || typ_ == typrmVZ; }
bool TDKEdit::ShowsInitial() const { return typ_ >= typloVZ; }

void TDKEdit::SetTyp(TZahlentyp typ) {
  // Out-of-range numbers fall to the nearest valid type.
  typ_ = static_cast<TZahlentyp>(std::clamp<int32_t>(typ, typroVZoIni, typrmVZ));
  ClearValue();
}

void TDKEdit::SetVorKommaStellen(int n) {
  vor_ = std::clamp(n, 0, 10);
  ClearValue();
}

void TDKEdit::SetNachKommaStellen(int n) {
  nach_ = std::clamp(n, 0, 10);
  ClearValue();
}

void TDKEdit::ShowText() {
  std::string shown;
  // The sign position shows '_' for plus, so the text keeps one width whatever the sign.
  if (HasSign()) shown = negative_ ? "-" : "_";
  shown += digits_;
  setText(QString::fromLatin1(shown.data(), qsizetype(shown.size())));
}

void TDKEdit::ClearValue() {
  // Example: 6 and 2 positions give "______.__"; with a sign position the shown text has 10
  // characters, and the width below becomes 82 pixels.
  digits_.assign(size_t(vor_), '_');
  if (nach_ > 0) digits_ += "." + std::string(size_t(nach_), '_');
  decimalMode_ = false;
  negative_ = false;
  ShowText();
  resize(8 * int(text().size()) + 2, height());
}

// Reads the shown text, not digits_. The point is dropped, so integer types count in units of the
// last decimal position ("___123.45" gives 12345), and empty positions count as 0. The loop stops
// just past the 32-bit range, so v cannot overflow before the final clamp.
int32_t TDKEdit::GetlErgebnis() const {
  std::string s = text().toStdString();
  s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
  std::replace(s.begin(), s.end(), '_', '0');
  size_t i = 0;
  const bool minus = !s.empty() && s[0] == '-';
  if (minus) i = 1;
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) break;  // held at the 32-bit range
  }
  if (minus) v = -v;
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double TDKEdit::GetrErgebnis() const {
  std::string s = text().toStdString();
  std::replace(s.begin(), s.end(), '_', '0');
  double v = 0;
  // from_chars accepts the leading '-'; on text it cannot parse, v stays 0.
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Right-aligns the digits over all vor_ + nach_ positions, puts the point nach_ from the end, and
// fills empty positions from the last integer position on with '0'. Example with 6 and 2: 5
// becomes "_____0.05" and 12345 becomes "___123.45". A value with more digits than vor_ clears the
// field instead. The absolute value is taken in 64 bits so the smallest int32 does not overflow.
void TDKEdit::SetlInitialWert(int32_t v) {
  if (IsReal()) return;
  lInitialWert_ = v;
  negative_ = v < 0;
  std::string s = std::to_string(v < 0 ? -int64_t(v) : int64_t(v));
  if (int(s.size()) > vor_) {
    ClearValue();
    return;
  }
  s.insert(0, size_t(vor_ + nach_) - s.size(), '_');
  if (nach_ > 0) {
    s.insert(s.size() - size_t(nach_), ".");
    for (size_t i = size_t(std::max(vor_ - 1, 0)); i < s.size(); ++i)
      if (s[i] == '_') s[i] = '0';
  }
  digits_ = s;
  ShowText();
}

// Formats |x| with six fixed decimals, right-aligns the integer part in vor_ positions and cuts
// the decimals to nach_ without rounding. Example with 6 and 2: 12.5 gives "12.500000", then
// "____12.500000", which is kept as "____12.50". Non-finite values and integer parts wider than
// vor_ clear the field; with no decimal positions the point and the decimals are cut off.
void TDKEdit::SetrInitialWert(double x) {
  if (!IsReal()) return;
  rInitialWert_ = x;
  negative_ = x < 0;
  if (!std::isfinite(x)) {
    ClearValue();
    return;
  }
  // 400 characters hold any finite double in fixed notation with six decimals.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 6);
  std::string s(buf, res.ptr);
  const size_t point = s.find('.');
  if (point == std::string::npos || int(point) > vor_) {
    ClearValue();
    return;
  }
  s.insert(0, size_t(vor_) - point, '_');
  if (nach_ > 0) {
    const size_t keep = size_t(vor_ + nach_ + 1);
    if (s.size() < keep) s.append(keep - s.size(), '0');  // more decimal places than six
    s.resize(keep);
  } else {
    s.resize(size_t(vor_));
  }
  digits_ = s;
  ShowText();
}

void TDKEdit::KyEnter() {
  if (OnKyEnter) OnKyEnter(this);
}

void TDKEdit::FormClick(QObject*) {
  if (isReadOnly()) return;
  // The keypad runs on the stack, and ShowModal writes its value back however the dialog closes.
  TEingabe keypad(this);
  keypad.ShowModal(this);
}

void TDKEdit::KeyDown(uint16_t& key, Qt::KeyboardModifiers) {
  // Navigation keys are swallowed only when a target control is set; otherwise they go on to the
  // cursor movement in keyPressEvent.
  const auto focusTo = [&key](QWidget* target) {
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    key = 0;
  };
  switch (key) {
    case VK_UP: focusTo(KUp); break;
    case VK_DOWN: focusTo(KDown); break;
    case VK_LEFT: focusTo(KLeft); break;
    case VK_RIGHT: focusTo(KRight); break;
    case VK_HOME: focusTo(KHome); break;
    case VK_END: focusTo(KEnd); break;
    case VK_RETURN:
      if (KEnter) KEnter->setFocus(Qt::OtherFocusReason);
      key = 0;
      KyEnter();
      break;
    case VK_PRIOR:
    case VK_NEXT: key = 0; break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      // Without clearing the flag, the next digit would call ClearValue, which resets negative_
      // and would undo the toggle. The sign flips for every type but shows only where there is a
      // sign position.
      clearOnNextKey_ = false;
      negative_ = !negative_;
      if (HasSign()) ShowText();
      key = 0;
      break;
    case VK_BACK:
    case VK_DELETE:
      decimalMode_ = false;
      // Only the call that matches the type takes effect, and it also makes 0 the value DoEnter
      // shows again.
      SetlInitialWert(0);
      SetrInitialWert(0);
      key = 0;
      break;
    default: break;
  }
}

void TDKEdit::KeyPress(char& key) {
  if (isReadOnly()) return;
  // These are dropped before the first-key clearing, so they never wipe the field.
  if (key == '-' || key == '\r' || key == ' ') {
    key = 0;
    return;
  }
  // The first character after entering clears the field, and this includes letters and other
  // non-digits.
  if (clearOnNextKey_) ClearValue();
  clearOnNextKey_ = false;
  // With no decimal positions, a point or comma is ignored like any other non-digit.
  if ((key == ',' || key == '.') && nach_ > 0) {
    decimalMode_ = true;
    decimalCount_ = 0;
    key = 0;
    return;
  }
  if (key >= '0' && key <= '9') {
    // Example with 6 and 2 after '.': '5' gives "______.5_", '7' gives "______.57", and a further
    // '9' gives "______.59".
    if (decimalMode_) {
      digits_.pop_back();
      // Once every decimal is typed, a further digit replaces the last one.
      const size_t at = std::min(size_t(vor_ + 1 + decimalCount_), digits_.size());
      digits_.insert(at, 1, key);
      if (decimalCount_ < nach_) ++decimalCount_;
    } else if (vor_ > 0) {
      // Without integer positions there is nothing to shift into.
      digits_.erase(0, 1);
      // Inserted just before the point, or appended when there is none: "______.__" followed by
      // '1' and '2' gives "____12.__".
      if (nach_ > 0)
        digits_.insert(size_t(vor_ - 1), 1, key);
      else
        digits_.push_back(key);
    }
    ShowText();
  }
  key = 0;
}

void TDKEdit::keyPressEvent(QKeyEvent* e) {
  const uint16_t vk = uint16_t(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  uint16_t key = vk;
  KeyDown(key, e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  e->accept();
  if (vk != 0 && key == 0) return;  // swallowed: it types nothing either
  // Read-only fields keep QLineEdit's own key handling.
  if (isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
      QLineEdit::keyPressEvent(e);  // moves the cursor only
      return;
    default: break;
  }
  // Every other key reaches only KeyPress and never QLineEdit's editing. Characters outside
  // Latin-1 become '?', which KeyPress ignores apart from the first-key clearing.
  for (const QChar ch : e->text()) {
    char c = ch.unicode() < 256 ? char(ch.unicode()) : '?';
    KeyPress(c);
  }
}

void TDKEdit::inputMethodEvent(QInputMethodEvent* e) {
  // Only committed text counts, and QLineEdit's handler is not called, so an input method cannot
  // write into the text directly.
  for (const QChar ch : e->commitString()) {
    char c = ch.unicode() < 256 ? char(ch.unicode()) : '?';
    KeyPress(c);
  }
  e->accept();
}

void TDKEdit::DoEnter() {
  // Saves the current base colour for DoExit before showing the selection colour.
  savedColor_ = palette().color(QPalette::Base);
  QPalette p = palette();
  p.setColor(QPalette::Base, selColor_);
  setPalette(p);
  clearOnNextKey_ = true;
  decimalMode_ = false;
  // For types 2 to 5 the field shows again the initial value that DoExit last stored; for types 0
  // and 1 the text stays as it is.
  if (ShowsInitial()) {
    if (IsReal())
      SetrInitialWert(rInitialWert_);
    else
      SetlInitialWert(lInitialWert_);
  }
  entered_ = true;
}

void TDKEdit::DoExit() {
  QPalette p = palette();
  p.setColor(QPalette::Base, savedColor_);
  setPalette(p);
  // Writing the result back normalises the text: "______.5_" reads as 0.5 and shows as
  // "_____0.50", and that value becomes the one DoEnter shows next time.
  if (IsReal())
    SetrInitialWert(GetrErgebnis());
  else
    SetlInitialWert(GetlErgebnis());
  entered_ = false;
}

void TDKEdit::focusInEvent(QFocusEvent* e) {
  // Coming back to its window is no new entering.
  if (!entered_) DoEnter();
  QLineEdit::focusInEvent(e);
}

void TDKEdit::focusOutEvent(QFocusEvent* e) {
  // Another window or a pop-up taking the focus is no leaving.
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && entered_) DoExit();
  QLineEdit::focusOutEvent(e);
}

void TDKEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) return;  // no pasting of the selection
  QLineEdit::mousePressEvent(e);
}

void TDKEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // The release must lie inside the field; by default OnClick opens the keypad.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}
