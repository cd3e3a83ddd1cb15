/*
 * Tests the on-screen keyboards that a value field opens: the numeric keypad, the text keyboard
 * and the date keyboard. The fixture fixes the screen size used for placement. Open replaces the
 * keyboard's modal run with a callback that works it through synthetic mouse taps and then
 * returns, after which the test checks the field's result and text. Keys are found by their
 * captions; digit keys act on the mouse press, other keys on the full tap. Placement also depends
 * on stored panel settings, which the tests write and read back through the settings store.
 */
#include "components/OnScreenKeyboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "platform/SettingsStore.h"

namespace {

// The settings key under which the panel placement values are stored.
const char* const kKey = "Software\\Talvio\\Quorvex";

// The press lands at (3, 3) inside the widget, with the global point mapped from that same spot.
void Press(QWidget* w) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Release(QWidget* w) {
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Tap(QWidget* w) {
  Press(w);
  Release(w);
}
// Taps the keys of a keyboard by their captions.
void TapKeys(TVarEingabe* kb, std::initializer_list<const char*> captions) {
  for (const char* c : captions) {
    TColorBut* key = kb->Key(QString::fromUtf8(c));
    // ASSERT_NE returns only from this helper, so the remaining captions are skipped but the
    // calling test goes on.
    ASSERT_NE(key, nullptr) << c;
    Tap(key);
  }
}

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect&) const = default;
};
// Captures a widget's geometry in parent coordinates; the operator<< below makes a failed
// comparison print it.
Rect Of(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }
std::ostream& operator<<(std::ostream& o, const Rect& r) { return o << r.x << "," << r.y << " " << r.w << "x" << r.h; }

class Keyboards : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries 2 and 3 serve as the screen width and height, so the centring checked below is for a
    // 1024x768 screen.
    ScreenMetrics[2] = 1024;
    ScreenMetrics[3] = 768;
    form.show();
  }
  // Clears the answerer in case a test failed before Open could clear it.
  void TearDown() override { SetModalAnswerer(nullptr); }

  TVarEdit* NewField(int typ) {
    auto* f = new TVarEdit(&form);
    f->SetTyp(typ);
    f->show();
    return f;
  }
  // Opens the field's keyboard; the answerer works it while it is open.
  void Open(TVarEdit* field, std::function<void(TVarEingabe*)> work) {
    // The answerer stands in for the modal loop: it works the open keyboard and returns 0 as the
    // dialog result.
    SetModalAnswerer([work](QDialog* d) {
      work(static_cast<TVarEingabe*>(d));
      return 0;
    });
    // Opens the field's keyboard; by the time this returns, the answerer has worked it.
    field->FormClick(field);
    SetModalAnswerer(nullptr);
  }
  QWidget form;
};

TEST_F(Keyboards, NumericKeypadGeometryOnAFixedScreen) {
  TVarEdit* field = NewField(typReal);
  field->SetVorzeichen(true);
  TNumEingabe kb(field, 0.0);
  EXPECT_EQ(kb.width(), 320);
  EXPECT_EQ(kb.height(), 384);
  // (1024-320)/2 = 352 and (768-384)/2 = 192 centre the keypad.
  EXPECT_EQ(kb.pos(), QPoint((1024 - 320) / 2, (768 - 384) / 2));
  // sx 0.4, sy 0.64: kW 76, kH 67, mL 4, mT 6, hG 2, vG 3
  EXPECT_EQ(Of(kb.Display), (Rect{4, 6, 232, 43}));
  // Rows step by 70 = kH 67 + vG 3 (76, 146, 216, 286), and columns by 78 = kW 76 + hG 2 (4, 82,
  // 160, 238).
  EXPECT_EQ(Of(kb.Key("7")), (Rect{4, 76, 76, 67}));
  EXPECT_EQ(Of(kb.Key("9")), (Rect{160, 76, 76, 67}));
  EXPECT_EQ(Of(kb.Key("1")), (Rect{4, 216, 76, 67}));
  EXPECT_EQ(Of(kb.Key("0")), (Rect{82, 286, 76, 67}));
  EXPECT_EQ(Of(kb.Key("Clear")), (Rect{238, 146, 76, 67}));
  EXPECT_EQ(Of(kb.Key("Abort")), (Rect{238, 216, 76, 67}));
  EXPECT_EQ(Of(kb.Key("Enter")), (Rect{238, 286, 76, 67}));
  EXPECT_EQ(Of(kb.Key(".")), (Rect{4, 286, 76, 67}));
  EXPECT_EQ(Of(kb.Key("+/-")), (Rect{160, 286, 76, 67}));
  EXPECT_EQ(kb.Key("7")->property("Tag").toInt(), '7');
  EXPECT_EQ(kb.Key("7")->font().pointSize(), 21);
  EXPECT_EQ(kb.Key("Enter")->font().pointSize(), 16);
  EXPECT_EQ(kb.Key(".")->Alignment(), TColorBut::alBottomCenter);
}

TEST_F(Keyboards, PointAndSignKeysOnlyWhereTheFieldHasThem) {
  TVarEdit* field = NewField(typReal);
  field->SetNachKommaStellen(0);
  TNumEingabe kb(field, 0.0);
  EXPECT_EQ(kb.Key("."), nullptr);
  EXPECT_EQ(kb.Key("+/-"), nullptr);
  // Ten digits plus Clear, Abort and Enter make 13 keys.
  EXPECT_EQ(kb.Keys().size(), 13u);
}

TEST_F(Keyboards, DigitsReplaceTheOldValueAndEnterHandsThemBack) {
  TVarEdit* field = NewField(typReal);
  field->SetInitialWert(45.0);
  Open(field, [](TVarEingabe* kb) {
    EXPECT_EQ(CurrentKeyboard, kb);
    for (const char* k : {"1", "2", "3"}) Press(kb->Key(k));  // digits act on the press
    // The first digit replaces the opening 45 instead of being appended to it.
    EXPECT_EQ(kb->Display->text(), "___123.00");
    TapKeys(kb, {"Enter"});
  });
  EXPECT_EQ(field->text(), "___123.00");
  EXPECT_DOUBLE_EQ(field->GetErgebnis().toDouble(), 123);
  EXPECT_EQ(CurrentKeyboard, nullptr);
  // FreshEntry holds again once the entry is confirmed.
  EXPECT_TRUE(field->FreshEntry());
}

TEST_F(Keyboards, ClearShowsTheZeroMaskAndAbortReturnsTheOpeningValue) {
  TVarEdit* field = NewField(typReal);
  field->SetInitialWert(45.0);
  Open(field, [](TVarEingabe* kb) {
    TapKeys(kb, {"Clear"});
    EXPECT_EQ(kb->Display->text(), "_____0.00");
    for (const char* k : {"9", "9"}) Press(kb->Key(k));
    TapKeys(kb, {"Abort"});
  });
  // Abort returns the value the keyboard opened with, not the cleared or typed one.
  EXPECT_DOUBLE_EQ(field->GetErgebnis().toDouble(), 45);
}

TEST_F(Keyboards, SignKeyOnAFreshDisplayMakesTheValueNegative) {
  TVarEdit* field = NewField(typReal);
  field->SetVorzeichen(true);
  field->SetInitialWert(8.0);
  Open(field, [](TVarEingabe* kb) {
    TapKeys(kb, {"+/-"});
    Press(kb->Key("5"));
    // +/- on the untouched display starts a negative entry, so 5 is confirmed as -5.
    TapKeys(kb, {".", "Enter"});
  });
  EXPECT_DOUBLE_EQ(field->GetErgebnis().toDouble(), -5);
  EXPECT_EQ(field->text(), "-_____5.00");
}

TEST_F(Keyboards, AbortOnANegativeIntegerFieldKeepsTheSign) {
  TVarEdit* field = NewField(typInteger);
  field->SetVorzeichen(true);
  field->SetNachKommaStellen(0);
  field->SetInitialWert(-25);
  Open(field, [](TVarEingabe* kb) {
    Press(kb->Key("3"));
    TapKeys(kb, {"Abort"});
  });
  EXPECT_EQ(field->GetErgebnis().toInt(), -25);
  // The restored text keeps the minus ahead of the padded digits.
  EXPECT_EQ(field->text(), "-____25");
}

TEST_F(Keyboards, EnterOnThePhysicalKeyboardConfirmsAndResetsThePanelPlacement) {
  store::WriteDword(kKey, "NewManuellPanelActive", 1);
  TVarEdit* field = NewField(typReal);
  Open(field, [](TVarEingabe* kb) {
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    // Keys typed on the physical keyboard go to the display, and Return confirms like the Enter
    // key.
    QApplication::sendEvent(kb->Display, &seven);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(kb->Display, &enter);
  });
  EXPECT_DOUBLE_EQ(field->GetErgebnis().toDouble(), 7);
  // Confirming writes 0 back to the panel-active setting.
  EXPECT_EQ(store::ReadDword(kKey, "NewManuellPanelActive").value_or(-1), 0);
}

TEST_F(Keyboards, PanelPlacementFromTheRegistry) {
  TVarEdit* field = NewField(typReal);
  // With the panel setting on, the keyboard is placed from the stored left and top values instead
  // of being centred.
  store::WriteDword(kKey, "NewManuellPanelActive", 1);
  {
    TNumEingabe kb(field, 0.0);
    EXPECT_EQ(kb.pos(), QPoint(100, 300));  // both places missing
  }
  store::WriteDword(kKey, "NewManuellPanelEingabeLeft", 40);
  store::WriteDword(kKey, "NewManuellPanelEingabeTop", 50);
  TNumEingabe kb(field, 0.0);
  EXPECT_EQ(kb.pos(), QPoint(40, 50));
}

TEST_F(Keyboards, TextKeyboardGeometryOnAFixedScreen) {
  TVarEdit* field = NewField(typString);
  TStringEingabe kb(field, QStringLiteral("abc"), typString);
  EXPECT_EQ(kb.width(), 960);
  EXPECT_EQ(kb.height(), 512);
  // sx 1.2, sy 0.8533: kW 72, kH 68, mL 6, mT 8, hG 3, vG 4, P 75
  EXPECT_EQ(Of(kb.Key("1")), (Rect{95, 80, 72, 68}));
  // Rows step by 72 = kH 68 + vG 4 from 80, and each row starts at its own x: 95 for the digits,
  // 99 for Q, 43 for A.
  EXPECT_EQ(Of(kb.Key("Q")), (Rect{99, 152, 72, 68}));
  EXPECT_EQ(Of(kb.Key("A")), (Rect{43, 224, 72, 68}));
  EXPECT_EQ(Of(kb.Key("Y")), (Rect{137, 296, 72, 68}));
  EXPECT_EQ(Of(kb.Key("Abort")), (Rect{6, 80, 86, 68}));
  EXPECT_EQ(Of(kb.Key("Caps")), (Rect{6, 152, 90, 68}));
  EXPECT_EQ(Of(kb.Key("Space")), (Rect{306, 368, 360, 68}));
  EXPECT_EQ(Of(kb.Key("DEL")), (Rect{756, 368, 72, 68}));
  EXPECT_EQ(Of(kb.Key("Exit")), (Rect{849, 368, 90, 68}));
  // Tag holds the character code, 0xDC for Ü.
  EXPECT_EQ(kb.Key("\u00DC")->property("Tag").toInt(), 0xDC);
}

TEST_F(Keyboards, TextKeysFollowCapsLock) {
  TVarEdit* field = NewField(typString);
  field->SetVorKommaStellen(30);
  Open(field, [](TVarEingabe* kb) {
    TapKeys(kb, {"A", "\u00C4", "#", "-"});
    TapKeys(kb, {"Caps", "A", "\u00C4", "#", "-", "Caps", "B"});
    // Letters come out in lower case until Caps is on, and # and - are the same either way.
    EXPECT_EQ(kb->Display->text(), "a\u00E4#-A\u00C4#-b");
    TapKeys(kb, {"Exit"});
  });
  EXPECT_EQ(field->GetErgebnis().toString(), "a\u00E4#-A\u00C4#-b");
}

TEST_F(Keyboards, TextKeyboardEditsAtTheCaret) {
  TVarEdit* field = NewField(typString);
  field->SetVorKommaStellen(30);
  field->SetInitialWert(QStringLiteral("xyz"));
  Open(field, [](TVarEingabe* kb) {
    // The caret starts at 0, so two right moves place it after "xy" and the Backspace below
    // removes y.
    TapKeys(kb, {"->", "->"});
    // the first "<-" is Backspace (row 0), the second moves the caret
    for (TColorBut* k : kb->Keys())
      if (k->Caption() == "<-" && k->y() < 100) Tap(k);
    EXPECT_EQ(kb->Display->text(), "xz");
    // Space inserts at the caret, between x and z.
    TapKeys(kb, {"Space"});
    EXPECT_EQ(kb->Display->text(), "x z");
    TapKeys(kb, {"DEL"});
    // DEL clears the whole display.
    EXPECT_EQ(kb->Display->text(), "");
    TapKeys(kb, {"Abort"});
  });
  // Abort returns the opening text.
  EXPECT_EQ(field->GetErgebnis().toString(), "xyz");
}

TEST_F(Keyboards, DateKeyboardHandsBackThePickedDate) {
  TVarEdit* field = NewField(typDate);
  Open(field, [](TVarEingabe* kb) {
    ASSERT_NE(kb->DatePicker, nullptr);
    kb->DatePicker->setDate(QDate(2024, 3, 9));
    TapKeys(kb, {"Enter"});
  });
  // The picked date is written back as a two-digit day, a two-digit month and a four-digit year,
  // separated by dots.
  EXPECT_EQ(field->text(), "09.03.2024");
}

}  // namespace
