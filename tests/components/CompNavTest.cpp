#include "components/CompNav.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <map>
#include <string>

namespace {
// Sends a key to the field that has the focus; true when something took it before the field.
bool Press(int qtKey) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return false;
  QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
  e.setAccepted(false);
  const int cursorBefore = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->cursorPosition() : -1;
  QApplication::sendEvent(w, &e);
  auto* edit = qobject_cast<QLineEdit*>(w);
  // A line edit moves its cursor on Left and Home; it did not see a swallowed key.
  return edit && cursorBefore == edit->cursorPosition() && (qtKey == Qt::Key_Left || qtKey == Qt::Key_Home);
}

class Form : public ::testing::Test {
 protected:
  QLineEdit* Field(const char* name, int left, int top) {
    auto* e = new QLineEdit(&form);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(left, top, 80, 20);
    e->setText(QStringLiteral("text"));
    fields[name] = e;
    return e;
  }
  void Show() {
    form.resize(400, 300);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
  }
  void Focus(const char* name) {
    fields[name]->setFocus();
    ASSERT_TRUE(fields[name]->hasFocus());
  }
  std::string FocusName() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : "";
  }
  const TCompNavElement* Of(const char* name) const { return nav.ElementOf(fields.at(name)); }

  QWidget form;
  TCompNav nav{&form};
  std::map<std::string, QLineEdit*> fields;
};
}  // namespace

// Centres: A (90, 30), C (240, 30) / B (90, 70), D (240, 70) / E (240, 110).
TEST_F(Form, FieldsAreSortedIntoColumnsAndRowsAndTheKeysWalkThem) {
  Field("A", 50, 20);
  Field("B", 50, 60);
  Field("C", 200, 20);
  Field("D", 200, 60);
  Field("E", 200, 100);
  Show();
  nav.SetAutoSelect(true);
  ASSERT_EQ(nav.ElementCount(), 5);
  const std::map<std::string, std::pair<uint32_t, uint32_t>> places = {
      {"A", {98, 99}}, {"B", {99, 99}}, {"C", {98, 100}}, {"D", {99, 100}}, {"E", {100, 100}}};
  for (const auto& [name, rc] : places) {
    EXPECT_EQ(Of(name.c_str())->Row, rc.first) << name;
    EXPECT_EQ(Of(name.c_str())->Column, rc.second) << name;
  }

  const struct {
    const char* from;
    int key;
    const char* to;
  } moves[] = {
      {"A", Qt::Key_Right, "C"}, {"C", Qt::Key_Right, "A"},  // wraps to the left end
      {"A", Qt::Key_Left, "C"},                              // wraps to the right end
      {"A", Qt::Key_Down, "B"},  {"B", Qt::Key_Down, "A"},   // wraps to the top
      {"C", Qt::Key_Down, "D"},  {"D", Qt::Key_Down, "E"},   {"C", Qt::Key_Up, "E"},
      {"E", Qt::Key_Left, "E"},                              // alone in its row
      {"A", Qt::Key_Return, "B"},                            // the next one down
      {"B", Qt::Key_Return, "C"},                            // top of the next column
      {"E", Qt::Key_Enter, "A"},                             // last column: home
      {"E", Qt::Key_Home, "A"},  {"A", Qt::Key_End, "E"},
  };
  for (const auto& m : moves) {
    Focus(m.from);
    Press(m.key);
    EXPECT_EQ(FocusName(), m.to) << m.from << " key " << std::hex << m.key;
  }
  // The keys never reach the field, also where no other field is found.
  Focus("E");
  EXPECT_TRUE(Press(Qt::Key_Left));
  // Other keys are left to the field.
  Focus("A");
  fields["A"]->setCursorPosition(2);
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(fields["A"], &x);
  EXPECT_EQ(fields["A"]->text(), QStringLiteral("texxt"));
}

TEST_F(Form, FieldsWithin20PixelsShareAColumn) {
  Field("U", 60, 90);   // centre (100, 100)
  Field("L", 75, 130);  // centre (115, 140)
  Show();
  nav.SetAutoSelect(true);
  EXPECT_EQ(Of("U")->Column, Of("L")->Column);
  EXPECT_LT(Of("U")->Row, Of("L")->Row);
  Focus("U");
  Press(Qt::Key_Down);
  EXPECT_EQ(FocusName(), "L");
  Press(Qt::Key_Down);
  EXPECT_EQ(FocusName(), "U");
}

TEST_F(Form, DebugInfoShowsRowAndColumnAsHints) {
  Field("Top", 50, 20);
  Field("Below", 50, 80);
  nav.SetAutoSelect(true);
  nav.SetDebugInfo(true);
  EXPECT_EQ(fields["Top"]->toolTip(), QStringLiteral("R:99,C:100"));
  EXPECT_EQ(fields["Below"]->toolTip(), QStringLiteral("R:100,C:100"));
}

TEST_F(Form, OnlyEnabledEditFieldsOfAFormAreRegisteredWhileAutoSelectIsOn) {
  Field("A", 50, 20);
  QLineEdit* off = Field("Off", 200, 20);
  off->setEnabled(false);
  auto* spin = new QSpinBox(&form);  // holds a line edit of its own
  spin->setGeometry(50, 100, 80, 20);
  auto* button = new QPushButton(&form);
  button->setGeometry(50, 150, 80, 20);
  Show();
  nav.SetAutoSelect(true);
  EXPECT_EQ(nav.ElementCount(), 1);
  EXPECT_NE(nav.ElementOf(fields["A"]), nullptr);

  Focus("A");
  fields["A"]->setCursorPosition(3);
  EXPECT_TRUE(Press(Qt::Key_Left));  // swallowed: alone in its row
  nav.SetAutoSelect(false);
  EXPECT_EQ(nav.ElementCount(), 0);
  EXPECT_FALSE(Press(Qt::Key_Left)) << "nothing is swallowed any more";
  EXPECT_EQ(fields["A"]->cursorPosition(), 2);

  // A navigator whose owner is no form registers nothing.
  TCompNav inner(fields["A"]);
  inner.SetAutoSelect(true);
  EXPECT_EQ(inner.ElementCount(), 0);
}
