/*
 * Drives TVarEdit, a masked entry field for reals, integers, text and booleans, by sending key and
 * mouse events straight to the widget. Number fields show unused leading positions as underscores,
 * fill digits in from the right and return the parsed value through GetErgebnis. The tests cover
 * limits on digit positions, rounding in SetInitialWert, locales, signs, forwarded navigation keys
 * and pasted text that is not a number. They also cover opening the on-screen keyboard, which
 * depends on the settings store and on answers to modal dialogs. TearDown undoes the locale and
 * modal answerer changes that some tests make.
 */
#include "components/VarEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include "app/ModalForms.h"
#include "components/OnScreenKeyboard.h"
#include "platform/SettingsStore.h"

namespace {

// The settings key under which the tests write and delete the values TVarEdit reads.
const char* const kKey = "Software\\Talvio\\Quorvex";

// Sends only a press, with no release. sendEvent is synchronous, so the field has handled the key
// by the time Key returns.
void Key(QWidget* w, Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
}

// Types characters as a keyboard would: digits, letters, "." and ",".
void Type(QWidget* w, const QString& chars) {
  for (QChar c : chars) {
    // For digits and letters the Qt key code equals the upper-case character's code, while the
    // event text keeps the typed case.
    Qt::Key k = static_cast<Qt::Key>(c.toUpper().unicode());
    if (c == QLatin1Char('.')) k = Qt::Key_Period;
    if (c == QLatin1Char(',')) k = Qt::Key_Comma;
    Key(w, k, QString(c));
  }
}

void Backspace(QWidget* w) { Key(w, Qt::Key_Backspace, QStringLiteral("\b")); }
void KeypadMinus(QWidget* w) { Key(w, Qt::Key_Minus, QStringLiteral("-"), Qt::KeypadModifier); }

// A double-click at (2, 2) with no press before it; the field reacts to the double-click event
// alone.
void DoubleClick(QWidget* w) {
  QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A field that has started a fresh entry, as after taking the focus.
struct Field {
  QWidget form;
  TVarEdit* edit;
  // The form owns the edit, so destroying a Field deletes its edit with it.
  explicit Field(int typ = typReal) {
    edit = new TVarEdit(&form);
    edit->SetTyp(typ);
    form.show();
    edit->setFocus();
  }
};

class VarEdit : public ::testing::Test {
 protected:
  void TearDown() override {
    SetModalAnswerer(nullptr);
    QLocale::setDefault(QLocale::c());
  }
};

TEST_F(VarEdit, NewRealFieldTakesDigitsFromTheRight) {
  Field f;
  // The default real mask has six positions before the point and two after it, so "12.5" ends up
  // as "____12.50".
  EXPECT_EQ(f.edit->text(), "_____0.00");
  Type(f.edit, "12.5");
  EXPECT_EQ(f.edit->text(), "____12.50");
  EXPECT_DOUBLE_EQ(f.edit->GetErgebnis().toDouble(), 12.5);
}

TEST_F(VarEdit, EntryCasesOfTheMask) {
  struct Case {
    const char* typed;
    int vor, nach;
    const char* shown;
    double value;
  } cases[] = {
      {"1234567", 6, 2, "234567.00", 234567},   // only the last six digits stay
      {"x", 6, 2, "______.00", 0},              // a started entry without a digit
      {"x.5", 6, 2, "______.50", 0.5},
      {"1.239", 6, 2, "_____1.29", 1.29},       // a third decimal replaces the second
      {"1.5", 6, 0, "____15", 15},              // no decimals: "." is ignored
      {"1,5", 6, 0, "____15", 15},
      {"7", 3, 1, "__7.0", 7},
  };
  // Each case gets a new field because the entry state, such as whether the point has been typed,
  // lasts between keys.
  for (const Case& c : cases) {
    Field f;
    f.edit->SetVorKommaStellen(c.vor);
    f.edit->SetNachKommaStellen(c.nach);
    Type(f.edit, c.typed);
    EXPECT_EQ(f.edit->text(), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(f.edit->GetErgebnis().toDouble(), c.value) << c.typed;
  }
}

TEST_F(VarEdit, BackspaceWalksBackOutOfTheDecimals) {
  Field f;
  Type(f.edit, "12.5");
  // Each backspace removes the last digit entered. Removing the only decimal leaves its position
  // as "_", and the next backspace takes "2" from "12".
  Backspace(f.edit);
  EXPECT_EQ(f.edit->text(), "____12.0_");
  Backspace(f.edit);
  EXPECT_EQ(f.edit->text(), "_____1.0_");
  EXPECT_DOUBLE_EQ(f.edit->GetErgebnis().toDouble(), 1.0);
}

TEST_F(VarEdit, DigitPositionsAreLimited) {
  TVarEdit real;
  // Number fields are limited to 10 positions on both sides of the point; a text field keeps 12 as
  // its length.
  real.SetVorKommaStellen(12);
  EXPECT_EQ(real.VorKommaStellen(), 10);
  real.SetNachKommaStellen(14);
  EXPECT_EQ(real.NachKommaStellen(), 10);
  TVarEdit text;
  text.SetTyp(typString);
  text.SetVorKommaStellen(12);
  EXPECT_EQ(text.VorKommaStellen(), 12);
}

TEST_F(VarEdit, SetInitialWertRoundsAndMasks) {
  struct Case {
    int typ, vor, nach;
    bool sign;
    double value;
    const char* shown;
    double back;
  } cases[] = {
      {typReal, 5, 2, false, 0, "____0.00", 0},
      {typReal, 5, 2, true, 0, "+____0.00", 0},
      {typReal, 5, 2, false, 12.5, "___12.50", 12.5},
      {typReal, 5, 2, true, -3, "-____3.00", -3},
      {typReal, 5, 2, false, -3, "____3.00", 3},        // no sign: the magnitude
      {typReal, 5, 2, false, 0.125, "____0.12", 0.12},  // an exact tie goes to the even digit
      {typReal, 5, 2, false, 0.375, "____0.38", 0.38},
      {typReal, 5, 2, false, 0.05, "____0.05", 0.05},
      {typReal, 4, 0, false, 2.5, "___2", 2},
      {typInteger, 5, 3, false, 1234, "____1.234", 1234},
      {typInteger, 5, 3, false, 0, "____0.000", 0},
      {typInteger, 5, 3, false, 5, "____0.005", 5},
      {typInteger, 5, 0, true, -42, "-___42", -42},
  };
  for (const Case& c : cases) {
    TVarEdit e;
    e.SetTyp(c.typ);
    e.SetVorKommaStellen(c.vor);
    e.SetNachKommaStellen(c.nach);
    e.SetVorzeichen(c.sign);
    e.SetInitialWert(c.value);
    EXPECT_EQ(e.text(), c.shown) << c.value;
    EXPECT_DOUBLE_EQ(e.GetErgebnis().toDouble(), c.back) << c.value;
  }
}

TEST_F(VarEdit, CommaLocaleReadsThePointAsItsSeparator) {
  // Even under a comma-decimal locale, the mask shows "." and the value reads back as 12.5.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TVarEdit e;
  ASSERT_TRUE(e.CommaDecimal());
  e.SetInitialWert(12.5);
  EXPECT_EQ(e.text(), "____12.50");
  EXPECT_DOUBLE_EQ(e.GetErgebnis().toDouble(), 12.5);
}

TEST_F(VarEdit, PendingSignAppliesToTheFirstDigit) {
  for (int presses : {1, 2}) {
    Field f;
    f.edit->SetVorzeichen(true);
    f.edit->SetInitialWert(7.0);
    // Taking the focus again starts a new entry over the initial 7.
    f.edit->clearFocus();
    f.edit->setFocus();
    for (int i = 0; i < presses; ++i) KeypadMinus(f.edit);
    Type(f.edit, "25");
    // One press and two presses give the same result, so a repeated minus keeps the sign negative
    // rather than switching it back.
    EXPECT_EQ(f.edit->text(), "-____25.00") << presses;
    EXPECT_DOUBLE_EQ(f.edit->GetErgebnis().toDouble(), -25) << presses;
  }
}

TEST_F(VarEdit, NavigationKeysReachTheFormAsZero) {
  Field f;
  std::vector<int> seen;
  QObject::connect(f.edit, &TVarEdit::keyDown, [&](int key, Qt::KeyboardModifiers) { seen.push_back(key); });
  for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) Key(f.edit, k);
  Key(f.edit, Qt::Key_Return, QStringLiteral("\r"));
  // The four navigation keys reach keyDown as 0, while Return passes its code 13.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 13}));
}

TEST_F(VarEdit, DeleteEmptiesTextAndRestartsNumbers) {
  Field num;
  Type(num.edit, "45");
  Key(num.edit, Qt::Key_Delete, QString(QChar(0x7F)));
  EXPECT_EQ(num.edit->text(), "_____0.00");
  EXPECT_TRUE(num.edit->FreshEntry());
  // Delete marks a new entry, so "3" replaces the old number instead of being appended to "45".
  Type(num.edit, "3");
  EXPECT_EQ(num.edit->text(), "_____3.00");

  Field text(typString);
  text.edit->SetVorKommaStellen(20);
  text.edit->SetInitialWert(QStringLiteral("abc"));
  Key(text.edit, Qt::Key_Delete, QString(QChar(0x7F)));
  EXPECT_EQ(text.edit->text(), "");
}

TEST_F(VarEdit, TextFieldInsertsAtTheCaretUpToItsLength) {
  Field f(typString);
  f.edit->SetVorKommaStellen(17);
  Type(f.edit, "ABCDEFGHIJKLMNOPQR");
  // Only the first 17 of the 18 letters fit.
  EXPECT_EQ(f.edit->text(), "ABCDEFGHIJKLMNOPQ");
  f.edit->SetInitialWert(QStringLiteral("ac"));
  // SetInitialWert puts the caret at 0, so one Right moves it between "a" and "c", where "b" is
  // inserted. Backspace then removes the character before the caret.
  EXPECT_EQ(f.edit->cursorPosition(), 0);
  Key(f.edit, Qt::Key_Right);
  Type(f.edit, "b");
  EXPECT_EQ(f.edit->text(), "abc");
  Backspace(f.edit);
  EXPECT_EQ(f.edit->text(), "ac");
  f.edit->SetCharCase(ecUpperCase);
  // With upper case set, "x" is inserted as "X", and "!" is dropped.
  Type(f.edit, "x!");  // "!" is not accepted
  EXPECT_EQ(f.edit->text(), "aXc");
}

TEST_F(VarEdit, BooleanFieldInvertsOnItsOpeningGesture) {
  Field f(typBoolean);
  f.edit->SetInitialWert(true);
  EXPECT_EQ(f.edit->text(), QString(QChar(0xFC)));
  EXPECT_EQ(f.edit->font().family(), "Wingdings");
  DoubleClick(f.edit);
  // A double-click switches true to false, shown as a blank.
  EXPECT_EQ(f.edit->text(), " ");
  EXPECT_FALSE(f.edit->GetErgebnis().toBool());
}

TEST_F(VarEdit, TextThatIsNoNumberKeepsThePreviousValue) {
  struct Case {
    int typ;
    QVariant before;
    const char* pasted;
  } cases[] = {
      {typReal, 12.5, "12a"},
      {typReal, 12.5, "1.2.3"},
      {typReal, 12.5, "inf"},
      {typReal, 12.5, ""},
      {typInteger, 77, "99999999999"},  // beyond 32 bits
      {typInteger, -4, "--4"},
  };
  // In each case the text that cannot be read as a number of the field's type leaves both the
  // value and the shown text as they were before.
  for (const Case& c : cases) {
    TVarEdit e;
    e.SetTyp(c.typ);
    e.SetVorzeichen(true);
    e.SetInitialWert(c.before);
    const QString shown = e.text();
    e.setText(QString::fromLatin1(c.pasted));  // as a paste would
    EXPECT_EQ(e.GetErgebnis(), c.before) << c.pasted;
    EXPECT_EQ(e.text(), shown) << c.pasted;
  }
}

TEST_F(VarEdit, KeyboardOpensByPressOrDoubleClickFromTheRegistry) {
  // Each check builds a new field after writing the value, because the setting is read when the
  // field is built.
  EXPECT_FALSE(TVarEdit().OpensOnPress());
  store::WriteDword(kKey, "TastaturPanel", 1);
  EXPECT_TRUE(TVarEdit().OpensOnPress());
  store::WriteDword(kKey, "TastaturPanel", 0);
  EXPECT_FALSE(TVarEdit().OpensOnPress());
  int v = 5;
  store::DeleteValue(kKey, "NewManuellPanelActive");
  // A missing value gives false and sets the output to 0.
  EXPECT_FALSE(TVarEdit::GetRegistry(500, v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(TVarEdit::SetRegistry(500, 0, 3, QString()));
  EXPECT_TRUE(TVarEdit::GetRegistry(500, v));
  EXPECT_EQ(v, 3);
}

TEST_F(VarEdit, NoSecondKeyboardWhileOneIsOpen) {
  Field first, second;
  int opened = 0;
  // The answerer runs while the first keyboard is open. The second double-click inside it opens
  // nothing, and once the dialog returns, CurrentKeyboard is cleared again.
  SetModalAnswerer([&](QDialog*) {
    ++opened;
    DoubleClick(second.edit);  // a keyboard is open: nothing happens
    return 0;
  });
  DoubleClick(first.edit);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(CurrentKeyboard, nullptr);
}

TEST_F(VarEdit, ReadOnlyOrHiddenFieldOpensNoKeyboard) {
  int opened = 0;
  SetModalAnswerer([&](QDialog*) { return ++opened; });
  Field f;
  f.edit->setReadOnly(true);
  DoubleClick(f.edit);
  f.edit->setReadOnly(false);
  f.edit->hide();
  // FormClick on a hidden field does not open a keyboard either, just as the double-click on a
  // read-only field does not, so opened stays at 0.
  f.edit->FormClick(f.edit);
  EXPECT_EQ(opened, 0);
}

}  // namespace
