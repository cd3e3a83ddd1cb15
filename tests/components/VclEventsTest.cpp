/*
 * Checks the VclEvents helpers on real Qt widgets. OnClick and OnChange attach a handler that
 * receives the widget that fired, and a second OnClick on the same button replaces the first.
 * SetChecked can clear a radio button. Changes made from code to check state, text and slider
 * value run the handlers, but a combo box runs its handler only on activated, not on
 * setCurrentIndex.
 */
#include "components/VclEvents.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>
#include <vector>

using namespace VclEvents;

TEST(VclEvents, CodeChangesRunClickAndChangeHandlersButAComboIndexDoesNot) {
  QWidget form;
  auto* box = new QCheckBox(&form);
  auto* a = new QRadioButton(&form);
  auto* b = new QRadioButton(&form);
  auto* edit = new QLineEdit(&form);
  auto* combo = new QComboBox(&form);
  auto* bar = new QSlider(&form);
  combo->addItems({"x", "y"});
  std::vector<QObject*> runs;
  auto record = [&](QObject* sender) { runs.push_back(sender); };
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(box), static_cast<QAbstractButton*>(a),
                                  static_cast<QAbstractButton*>(b)})
    OnClick(button, record);
  OnChange(edit, record);
  OnChange(combo, record);
  OnChange(bar, record);

  box->setChecked(true);
  box->setChecked(false);
  a->setChecked(true);
  b->setChecked(true);  // a clears without a click of its own
  edit->setText("1");
  bar->setValue(5);
  // Changing the combo's index from code adds nothing to runs, as the expected list shows.
  combo->setCurrentIndex(1);
  EXPECT_EQ(runs, (std::vector<QObject*>{box, box, a, b, edit, bar}));
  runs.clear();
  emit combo->activated(0);  // the user's choice
  EXPECT_EQ(runs, (std::vector<QObject*>{combo}));
}

TEST(VclEvents, AHandlerIsReplacedNotAddedAndARadioButtonCanBeCleared) {
  QWidget form;
  auto* a = new QRadioButton(&form);
  auto* b = new QRadioButton(&form);
  int first = 0, second = 0;
  OnClick(a, [&](QObject*) { ++first; });
  OnClick(a, [&](QObject*) { ++second; });
  SetChecked(a, true);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  SetChecked(a, false);
  EXPECT_FALSE(a->isChecked());
  EXPECT_FALSE(b->isChecked());
  // Clearing a leaves the button auto-exclusive, so checking b and then a still unchecks b.
  EXPECT_TRUE(a->autoExclusive());
  SetChecked(b, true);
  SetChecked(a, true);
  EXPECT_FALSE(b->isChecked());
}
