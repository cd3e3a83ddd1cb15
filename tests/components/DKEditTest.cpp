/*
 * Tests the fixed-layout number field. It uses one character per position, with '_' for an empty
 * position, an optional sign position, and a point when there are decimals. Keys typed after
 * DoEnter move digits into the positions. rErgebnis gives the shown value as a real, and lErgebnis
 * gives it as an integer scaled by the decimals (12.5 with two decimals gives 1250). Initial
 * values are formatted into the positions with extra decimals cut. On entering, the field shows
 * the stored value, and on leaving it stores the shown one. A click opens a modal keypad, which
 * WhileModal drives from inside its event loop.
 */
#include "components/DKEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>

#include "components/Eingabe.h"

namespace {
// Press and release go straight to the widget, bypassing focus and the event queue.
void Key(QWidget* w, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QApplication::sendEvent(w, &release);
}

// Types the characters as the keyboard would deliver them; '\b' is Backspace.
void Type(QWidget* w, const char* keys) {
  for (const char* p = keys; *p; ++p) {
    const char c = *p;
    int k = 0;
    if (c >= '0' && c <= '9') k = Qt::Key_0 + (c - '0');
    if (c >= 'a' && c <= 'z') k = Qt::Key_A + (c - 'a');
    if (c == '.') k = Qt::Key_Period;
    if (c == ',') k = Qt::Key_Comma;
    if (c == '-') k = Qt::Key_Minus;
    // Backspace is sent with the text "\b" as well, like the other keys carrying their character.
    if (c == '\b') k = Qt::Key_Backspace;
    Key(w, k, QString(QChar(c)));
  }
}

std::string Shown(const TDKEdit& e) { return e.text().toStdString(); }

// Runs action while the next modal window is open; closes it after five seconds in any case.
void WhileModal(std::function<void(QWidget*)> action) {
  // A zero-delay timer fires on the next turn of an event loop, which here is the loop of the
  // modal window once it has opened.
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) action(modal);
  });
  // A fallback close, so that an action which fails to close the window cannot hang the run.
  QTimer::singleShot(5000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}
}  // namespace

TEST(DKEdit, NewFieldIsBlankWithRoomForSignSixDigitsAndTwoDecimals) {
  TDKEdit e;
  EXPECT_EQ(e.Typ(), typrmVZ);
  EXPECT_EQ(e.VorKommaStellen(), 6);
  EXPECT_EQ(e.NachKommaStellen(), 2);
  // Sign, six digits, point and two decimals make ten characters.
  EXPECT_EQ(Shown(e), "_______.__");
  // 8 pixels per character plus 2: ten characters give 82, and the eleven below give 90.
  EXPECT_EQ(e.width(), 82);
  EXPECT_EQ(e.font().family(), QStringLiteral("Courier New"));
  // 9 is not a known kind, so the kind stays as it was.
  e.SetTyp(TZahlentyp(9));
  EXPECT_EQ(e.Typ(), typrmVZ);
  e.SetVorKommaStellen(12);
  // Integer positions are clamped to at most 10 and decimals to at least 0.
  EXPECT_EQ(e.VorKommaStellen(), 10);
  e.SetNachKommaStellen(-3);
  EXPECT_EQ(e.NachKommaStellen(), 0);
  // With no decimals there is no point: a sign plus ten digits, eleven characters.
  EXPECT_EQ(Shown(e), "___________");
  EXPECT_EQ(e.width(), 8 * 11 + 2);
}

TEST(DKEdit, TypedDigitsMoveIntoThePositions) {
  // In "1234567", digits enter from the right and the oldest drops out once all six integer
  // positions are full. The integer result always carries the field's decimals, so 9.87 with three
  // decimals gives 9870.
  const struct {
    TZahlentyp typ;
    int vor, nach;
    const char* keys;
    const char* shown;
    double real;
    int32_t integer;
  } cases[] = {
      {typrmVZ, 6, 2, "12.5", "_____12.5_", 12.5, 1250},
      {typrmVZ, 6, 2, "1234567", "_234567.__", 234567, 23456700},
      {typrmVZ, 6, 2, ".123", "_______.13", 0.13, 13},       // the third decimal replaces the last
      {typrmVZ, 6, 2, ",25", "_______.25", 0.25, 25},
      {typrmVZ, 6, 2, "1.2.3", "______1.32", 1.32, 132},     // the point starts the decimals again
      {typrmVZ, 6, 2, "a1", "______1.__", 1, 100},           // the first key clears, also a letter
      {typrmVZ, 6, 2, "5-", "-_____5.__", -5, -500},
      {typrmVZ, 6, 2, "-5", "-____05.00", -5, -500},         // minus first: 5 joins the value shown
      {typrmVZ, 6, 2, "12\b", "______0.00", 0, 0},
      {typroVZ, 6, 2, "-7", "____07.00", 7, 700},            // no sign position: stays positive
      {typlmVZ, 6, 0, "42", "_____42", 42, 42},
      {typlmVZ, 4, 3, "9.87", "____9.87_", 9.87, 9870},
  };
  for (const auto& c : cases) {
    TDKEdit e;
    e.SetTyp(c.typ);
    e.SetVorKommaStellen(c.vor);
    e.SetNachKommaStellen(c.nach);
    // DoEnter sets the field up as freshly entered, so the first key typed clears the old content.
    e.DoEnter();
    Type(&e, c.keys);
    EXPECT_EQ(Shown(e), c.shown) << c.keys;
    EXPECT_DOUBLE_EQ(e.rErgebnis(), c.real) << c.keys;
    EXPECT_EQ(e.lErgebnis(), c.integer) << c.keys;
  }
}

TEST(DKEdit, IntegerValuesShowAsFixedPointWithTheirDecimals) {
  const struct {
    TZahlentyp typ;
    int vor, nach;
    int32_t value;
    const char* shown;
  } cases[] = {
      {typlmVZ, 6, 2, 123, "______1.23"},    {typlmVZ, 6, 2, 5, "______0.05"},
      {typlmVZ, 6, 2, 0, "______0.00"},      {typloVZ, 6, 0, 0, "_____0"},
      {typlmVZ, 6, 0, -42, "-____42"},       {typloVZ, 6, 2, 999999, "__9999.99"},
      {typlmVZ, 6, 2, 1234567, "_______.__"},  // more digits than integer positions
      {typlmVZ, 10, 0, std::numeric_limits<int32_t>::min(), "-2147483648"},
  };
  for (const auto& c : cases) {
    TDKEdit e;
    e.SetTyp(c.typ);
    e.SetVorKommaStellen(c.vor);
    e.SetNachKommaStellen(c.nach);
    // The integer is read with the field's decimals: 123 with two decimals shows 1.23, and 999999
    // shows 9999.99.
    e.SetlInitialWert(c.value);
    EXPECT_EQ(Shown(e), c.shown) << c.value;
    EXPECT_EQ(e.lInitialWert(), c.value);
  }
  TDKEdit e;
  e.SetTyp(typlmVZ);
  e.SetlInitialWert(123);
  // lErgebnis returns the set integer without any typing.
  EXPECT_EQ(e.lErgebnis(), 123);
  e.SetrInitialWert(5.5);  // not for an integer kind
  EXPECT_EQ(Shown(e), "______1.23");
}

TEST(DKEdit, RealValuesAreCutToTheirDecimals) {
  const struct {
    TZahlentyp typ;
    int vor, nach;
    double value;
    const char* shown;
  } cases[] = {
      {typrmVZ, 6, 2, 0.5, "______0.50"},      {typrmVZ, 6, 2, 3.149, "______3.14"},
      {typrmVZ, 6, 2, 2.9999999, "______3.00"},  // six decimals first, rounded there
      {typrmVZ, 6, 2, -12.345, "-____12.34"},  {typroVZ, 6, 8, 1.5, "_____1.50000000"},
      {typroVZ, 6, 0, 42.9, "____42"},         {typrmVZ, 6, 2, 1234567.5, "_______.__"},
      {typrmVZ, 6, 2, std::numeric_limits<double>::infinity(), "_______.__"},
      {typrmVZ, 6, 2, std::nan(""), "_______.__"},
  };
  for (const auto& c : cases) {
    TDKEdit e;
    e.SetTyp(c.typ);
    e.SetVorKommaStellen(c.vor);
    e.SetNachKommaStellen(c.nach);
    // Extra decimals are cut, 3.149 to 3.14. 2.9999999 is first rounded to six decimals, which
    // gives 3.000000, so it shows 3.00. Overflow, infinity and NaN leave the field blank.
    e.SetrInitialWert(c.value);
    EXPECT_EQ(Shown(e), c.shown) << c.value;
  }
}

TEST(DKEdit, EnteringShowsTheStoredValueAndLeavingStoresTheShownOne) {
  QWidget form;
  auto* a = new TDKEdit(&form);
  auto* b = new TDKEdit(&form);
  a->move(0, 0);
  b->move(0, 40);
  a->SetSelColor(QColor(255, 255, 0));
  a->SetrInitialWert(7.5);
  const QColor normal = a->palette().color(QPalette::Base);
  form.show();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();

  a->setFocus();
  ASSERT_TRUE(a->hasFocus());
  // On gaining focus the Base colour becomes SelColor and the stored 7.50 is shown.
  EXPECT_EQ(a->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(Shown(*a), "______7.50");
  Type(a, "\b");
  EXPECT_EQ(Shown(*a), "______0.00");
  b->setFocus();
  // Leaving restores the palette and stores the shown value, 0 after Backspace.
  EXPECT_EQ(a->palette().color(QPalette::Base), normal);
  EXPECT_EQ(a->rInitialWert(), 0);
  a->setFocus();
  EXPECT_EQ(Shown(*a), "______0.00") << "Backspace made the stored value 0";

  Type(a, "31.4");
  b->setFocus();
  EXPECT_DOUBLE_EQ(a->rInitialWert(), 31.4);

  // Arrow and Enter keys hand the focus on where a target is set.
  a->KDown = b;
  int entered = 0;
  a->OnKyEnter = [&](QObject* s) {
    EXPECT_EQ(s, a);
    ++entered;
  };
  a->setFocus();
  Key(a, Qt::Key_Up);  // no target: the key stays with the field
  EXPECT_TRUE(a->hasFocus());
  Key(a, Qt::Key_Down);
  EXPECT_TRUE(b->hasFocus());
  a->setFocus();
  // Return calls OnKyEnter with the field as sender and keeps the focus; rErgebnis still gives
  // 31.4.
  Key(a, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(a->hasFocus());
  EXPECT_DOUBLE_EQ(a->rErgebnis(), 31.4);
}

TEST(DKEdit, ReadOnlyFieldOpensNoKeypadTakesNoDigitsButBackspaceStillClears) {
  TDKEdit e;
  e.setReadOnly(true);
  e.SetrInitialWert(4.25);
  bool opened = false;
  WhileModal([&](QWidget* modal) {
    opened = true;
    modal->close();
  });
  // On an editable field this click would open the keypad; here the WhileModal action never runs.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &release);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  // Digits are ignored on a read-only field, yet Backspace still resets the text to 0.
  Type(&e, "9");
  EXPECT_EQ(Shown(e), "______4.25");
  Type(&e, "\b");
  EXPECT_EQ(Shown(e), "______0.00");
}

TEST(DKEdit, KeypadTypesIntoACopyAndGivesTheValueBack) {
  QWidget form;
  auto* field = new TDKEdit(&form);
  field->SetrInitialWert(2.5);
  form.show();
  std::string seen;
  int buttons = 0;
  WhileModal([&](QWidget* modal) {
    auto* pad = qobject_cast<TEingabe*>(modal);
    // Any other modal window is closed so that the click returns.
    if (!pad) {
      modal->close();
      return;
    }
    EXPECT_EQ(pad->size(), QSize(225, 282));
    EXPECT_EQ(pad->Button("BEnter")->geometry(), QRect(144, 8, 57, 41));
    EXPECT_EQ(pad->Button("BVz")->geometry(), QRect(144, 200, 57, 41));
    buttons = int(pad->findChildren<TSpeedButton*>().size());
    seen = Shown(*pad->Edit());
    // B1 replaces the copy's 2.50, as any first key does, then 2, point and 5 give 12.5, and BVz
    // makes it -12.5.
    for (const char* name : {"B1", "B2", "BPkt", "B5", "BVz"}) pad->Button(name)->click();
    Key(pad->Edit(), Qt::Key_Return, QStringLiteral("\r"));  // Enter in the copy closes the keypad
  });
  // The keypad opens and closes within these two events, so the checks after them already see the
  // copied-back value and no modal window.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(field, &release);
  EXPECT_EQ(seen, "______2.50");
  EXPECT_EQ(buttons, 13);
  EXPECT_EQ(Shown(*field), "-____12.50");
  EXPECT_DOUBLE_EQ(field->rInitialWert(), -12.5);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
