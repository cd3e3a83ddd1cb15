/*
 * Checks that LoadTexte writes language texts into a form's widgets and that ShowTextIdHints puts
 * section and id into their tooltips. Each widget carries a Tag property packing section × 10000 +
 * id, so 10203 is section 1, id 203 and the form's 50026 is section 5, id 26. SetUp fills section
 * 1 ids 1 to 8 and section 5 id 26 in two languages and selects language 0, so SetLanguage(1)
 * followed by another LoadTexte switches the texts. A QLabel subclass keeps its own text yet still
 * gets a hint, which the OwnLabel type makes visible.
 */
#include "app/FormTexts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"

namespace {

// Differs from QLabel only by its class, which is enough for LoadTexte to leave its text alone.
class OwnLabel : public QLabel {
 public:
  using QLabel::QLabel;
};

// if constexpr compiles the setText call only for QLabel and QAbstractButton descendants, so types
// without setText, such as QGroupBox, can use the same helper.
template <typename T>
T* Tagged(QWidget* form, int tag, const QString& text = QStringLiteral("old")) {
  auto* w = new T(form);
  w->setProperty("Tag", tag);
  if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QAbstractButton, T>) w->setText(text);
  return w;
}

// One widget of each class the texts apply to, and some that keep their own text.
struct Form {
  // The top-level widget owns every child created below, so they are deleted with the Form.
  QWidget form;
  QLabel* label;
  QCheckBox* check;
  QRadioButton* radio;
  QPushButton* button;
  QToolButton* tool;
  TColorBut* colour;
  QGroupBox* group;
  QTabWidget* tabs;
  QWidget* page;
  QMenu* menu;
  QAction* action;
  QLineEdit* edit;
  OwnLabel* ownLabel;
  TVarEdit* varEdit;
  QLabel* untagged;

  Form() {
    form.setProperty("Tag", 50026);
    form.setWindowTitle("form");
    label = Tagged<QLabel>(&form, 10001);
    check = Tagged<QCheckBox>(&form, 10002);
    radio = Tagged<QRadioButton>(&form, 10003);
    button = Tagged<QPushButton>(&form, 10001);
    tool = Tagged<QToolButton>(&form, 10004);
    colour = Tagged<TColorBut>(&form, 10001);
    group = Tagged<QGroupBox>(&form, 10005);
    tabs = new QTabWidget(&form);
    // The page has no parent yet; addTab reparents it into the tab widget, and its Tag drives the
    // tab text rather than any text of the page.
    page = new QWidget;
    page->setProperty("Tag", 10006);
    tabs->addTab(page, "old tab");
    menu = new QMenu(&form);
    menu->setProperty("Tag", 10007);
    // The action's Tag 10008 gives it Öffnen or Open, while the menu's 10007 sets the menu title
    // to Datei or File.
    action = new QAction("old action", &form);
    action->setProperty("Tag", 10008);
    menu->addAction(action);
    edit = Tagged<QLineEdit>(&form, 10001);
    edit->setText("typed");
    ownLabel = Tagged<OwnLabel>(&form, 10001);
    varEdit = Tagged<TVarEdit>(&form, 10001);
    // Without a Tag property this label keeps its text, yet ShowTextIdHints still gives it the
    // hint ( 0,0 ).
    untagged = new QLabel("mine", &form);
  }
};

class FormTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLanguageTexts();
    // Index 1 as the last language means two languages, 0 and 1, which the loop below fills.
    LastLanguageIndex = 1;
    // Index 0 of each array is a placeholder so that de[id] and en[id] line up with ids 1 to 8;
    // the "\\r" in id 1 is a literal backslash and r, the escape that labels and buttons treat
    // differently.
    const char* de[] = {nullptr, "Zeile eins\\rZeile zwei", "Prüfen", "Wahl", "Werkzeug", "Gruppe", "Seite", "Datei",
                        "Öffnen"};
    const char* en[] = {nullptr, "line one\\rline two", "Check", "Choice", "Tool", "Group", "Page", "File", "Open"};
    for (int id = 1; id <= 8; ++id) {
      TextTable[1][id][0] = de[id];
      TextTable[1][id][1] = en[id];
    }
    TextTable[5][26][0] = "Formular";
    TextTable[5][26][1] = "Form";
    SetLanguage(0);
    TextIdHintsOn = false;
  }
  // Removes the answerer installed by the null-form case so it answers no boxes in later cases.
  void TearDown() override { SetModalAnswerer(nullptr); }
};

TEST_F(FormTexts, LoadTexteSetsEachClassByItsTagAndLeavesOthers) {
  Form f;
  LoadTexte(&f.form);
  EXPECT_EQ(f.form.windowTitle(), "Formular");
  EXPECT_EQ(f.label->text(), "Zeile eins\\rZeile zwei");  // labels show the escape as it stands
  EXPECT_EQ(f.check->text(), "Prüfen");
  EXPECT_EQ(f.radio->text(), "Wahl");
  EXPECT_EQ(f.button->text(), "Zeile eins\nZeile zwei");  // buttons break the line
  EXPECT_EQ(f.tool->text(), "Werkzeug");
  EXPECT_EQ(f.colour->Caption(), "Zeile eins\nZeile zwei");
  EXPECT_EQ(f.group->title(), "Gruppe");
  EXPECT_EQ(f.tabs->tabText(0), "Seite");
  EXPECT_EQ(f.menu->title(), "Datei");
  EXPECT_EQ(f.action->text(), "Öffnen");
  EXPECT_EQ(f.edit->text(), "typed");
  EXPECT_EQ(f.ownLabel->text(), "old");  // a subclass sets its own text
  EXPECT_EQ(f.untagged->text(), "mine");

  SetLanguage(1);
  LoadTexte(&f.form);
  EXPECT_EQ(f.form.windowTitle(), "Form");
  EXPECT_EQ(f.check->text(), "Check");
  EXPECT_EQ(f.tabs->tabText(0), "Page");
  EXPECT_EQ(f.action->text(), "Open");
}

TEST_F(FormTexts, FormWithTagZeroKeepsItsCaption) {
  QWidget form;
  form.setWindowTitle("own caption");
  LoadTexte(&form);
  EXPECT_EQ(form.windowTitle(), "own caption");
}

TEST_F(FormTexts, NullFormShowsTheMessageOfEachRoutine) {
  std::vector<QString> shown;
  SetModalAnswerer([&](QDialog* d) {
    if (auto* box = qobject_cast<QMessageBox*>(d)) shown.push_back(box->text());
    return 0;
  });
  LoadTexte(nullptr);
  ShowTextIdHints(nullptr);  // without -hint: nothing at all
  TextIdHintsOn = true;
  ShowTextIdHints(nullptr);
  // Exactly two messages arrive: LoadTexte's own and ShowTextIdHints', which carries the ScaleForm
  // label.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "(LoadTexte) NULL-Pointer!");
  EXPECT_EQ(shown[1], "(ScaleForm) NULL-Pointer!");
}

TEST_F(FormTexts, TextIdHintsNameSectionAndIdOfCaptionedControls) {
  Form f;
  // Tag 10203 splits into section 1 and id 203, as the hint below shows.
  f.label->setProperty("Tag", 10203);
  ShowTextIdHints(&f.form);
  EXPECT_TRUE(f.label->toolTip().isEmpty());  // only with -hint

  TextIdHintsOn = true;
  ShowTextIdHints(&f.form);
  EXPECT_EQ(f.label->toolTip(), "( 1,203 )");
  EXPECT_EQ(f.ownLabel->toolTip(), "( 1,1 )");  // descendants take hints
  EXPECT_EQ(f.check->toolTip(), "( 1,2 )");
  EXPECT_EQ(f.group->toolTip(), "( 1,5 )");
  EXPECT_EQ(f.action->toolTip(), "( 1,8 )");
  // The action's hint only appears if the menu shows tooltips, which ShowTextIdHints turns on.
  EXPECT_TRUE(f.menu->toolTipsVisible());
  EXPECT_EQ(f.tabs->tabToolTip(0), "( 1,6 )");
  EXPECT_EQ(f.untagged->toolTip(), "( 0,0 )");
  // The colour button, the line edit and the tool button stay without a hint although each is
  // tagged.
  EXPECT_TRUE(f.colour->toolTip().isEmpty());
  EXPECT_TRUE(f.edit->toolTip().isEmpty());
  EXPECT_TRUE(f.tool->toolTip().isEmpty());
}

}  // namespace
