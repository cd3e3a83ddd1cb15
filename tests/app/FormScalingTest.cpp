/*
 * Checks how the form scaling routines resize a dialog and its child widgets from a design size to
 * a target size, with each widget kind getting its own rule for bounds, font and item height. The
 * fixture fixes the screen at 1920×1080 through the screen size provider and the design size at
 * 1000×700, so each expected number follows from plain division, and TearDown drops the provider
 * again. Scaling state lives in globals such as ScaleFormBusy, TargetWidth and ParamTable, which
 * the cases set directly before calling ScaleForm, ScaleFormBySizeRule or ScaleBoxForm.
 */
#include "app/FormScaling.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "components/PanelButton.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/Quorvex.h"

namespace {

// Creates a named child of form with the given bounds and point size; Qt's parent ownership
// deletes it with the form, so the raw pointer needs no freeing.
template <typename T>
T* Add(QWidget* form, const char* name, QRect bounds, int pointSize = 10) {
  auto* w = new T(form);
  w->setObjectName(name);
  w->setGeometry(bounds);
  QFont f = w->font();
  f.setPointSize(pointSize);
  w->setFont(f);
  return w;
}

class FormScaling : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed screen keeps every expected size independent of the display the cases run on.
    SetScreenSizeProvider([] { return QSize(1920, 1080); });
    DesignWidth = 1000;
    DesignHeight = 700;
    form.setObjectName("Form");
    form.resize(1000, 700);
  }
  void TearDown() override { SetScreenSizeProvider(nullptr); }
  QDialog form;
};

TEST_F(FormScaling, SizeRuleScalesFormAndControlsByTheScreenClass) {
  auto* label = Add<QLabel>(&form, "Label1", QRect(10, 10, 100, 13), 8);
  // Screen class 2 scales the 1000×700 design by 1.5 to 1500×1050; the label's 13 px height
  // becomes 19.5 and is cut to 19, and its 8 pt font becomes 12 pt.
  ParamTable[P::SCREEN].value = 2;
  ScaleFormBySizeRule(&form);
  EXPECT_EQ(TargetWidth, 1500);
  EXPECT_EQ(TargetHeight, 1050);
  EXPECT_EQ(form.size(), QSize(1500, 1050));
  EXPECT_EQ(label->geometry(), QRect(15, 15, 150, 19));
  EXPECT_EQ(label->font().pointSize(), 12);
  EXPECT_EQ(label->font().family(), "Arial");
  // The busy count is back at 0 once a scaling has finished.
  EXPECT_EQ(ScaleFormBusy, 0);

  // Classes 5 and 6 take the screen itself.
  QDialog second;
  second.resize(1000, 700);
  // With class 5 the target is the provider's 1920×1080 rather than a multiple of the design size.
  ParamTable[P::SCREEN].value = 5;
  ScaleFormBySizeRule(&second);
  EXPECT_EQ(second.size(), QSize(1920, 1080));
}

TEST_F(FormScaling, ValuesAreCutTowardZeroAlsoForNegativePositions) {
  // fx 3/2, fy 7/5: -9 → -13.5 → -13, 9 → 12.6 → 12, 13 → 19.5 → 19 and 18.2 → 18.
  auto* panel = new QFrame(&form);
  panel->setObjectName("Panel1");
  panel->setGeometry(-9, 9, 13, 13);
  ScaleForm(&form, false, 1500, 980, 1000, 700);
  EXPECT_EQ(panel->geometry(), QRect(-13, 12, 19, 18));
  EXPECT_EQ(form.size(), QSize(1000, 700));  // resizeForm false
}

TEST_F(FormScaling, EachKindGetsItsOwnTreatment) {
  auto* memo = Add<QPlainTextEdit>(&form, "Memo1", QRect(10, 10, 200, 100), 10);
  auto* files = Add<QListWidget>(&form, "FileListBox1", QRect(0, 0, 100, 100), 10);
  // The VclClass property selects the file-list rule, under which the ItemHeight of 40 set here
  // has no influence, while the plain list's 16 scales with fy to 24.
  files->setProperty("VclClass", "TFileListBox");
  files->setProperty("ItemHeight", 40);
  auto* list = Add<QListWidget>(&form, "ListBox1", QRect(0, 0, 100, 100), 10);
  list->setProperty("ItemHeight", 16);
  auto* bitmap = Add<QPushButton>(&form, "BitBtn1", QRect(10, 10, 80, 30), 10);
  // Same QPushButton class as Button1, but the TBitBtn marker makes its font follow fx (10 → 20
  // pt) instead of fy (10 → 15 pt); both get the same scaled bounds.
  bitmap->setProperty("VclClass", "TBitBtn");
  auto* push = Add<QPushButton>(&form, "Button1", QRect(10, 10, 80, 30), 10);
  auto* edit = Add<QLineEdit>(&form, "Edit1", QRect(10, 10, 80, 20), 10);
  auto* varEdit = Add<TVarEdit>(&form, "VarEdit1", QRect(10, 10, 80, 20), 10);
  auto* panelButton = Add<TPanelButton>(&form, "PanelButton1", QRect(10, 10, 80, 40), 10);
  // Manual panel mode with explicit panel sizes makes the panel scale visible: height 20 × 1.5 =
  // 30, width 30 × 2 = 60, and the bounds 80×40 become 160×60.
  panelButton->SetPanelMode(pmManual);
  panelButton->SetPanelHeight(20);
  panelButton->SetPanelWidth(30);
  // Qt's own parts of a composite widget are no components.
  auto* inner = Add<QLabel>(&form, "qt_inner", QRect(10, 10, 10, 10), 10);
  auto* unnamed = Add<QLabel>(&form, "", QRect(10, 10, 10, 10), 10);

  ScaleForm(&form, true, 2000, 1050, 1000, 700);  // fx 2, fy 1.5
  EXPECT_EQ(form.size(), QSize(2000, 1050));
  EXPECT_EQ(memo->geometry(), QRect(10, 10, 200, 100));  // position and size kept
  EXPECT_EQ(memo->font().pointSize(), 15);
  EXPECT_EQ(memo->font().family(), "Arial");
  EXPECT_EQ(files->property("ItemHeight").toInt(), 28);  // always 19 × fy, cut
  EXPECT_EQ(list->property("ItemHeight").toInt(), 24);
  EXPECT_EQ(bitmap->font().pointSize(), 20);  // bitmap buttons follow fx
  EXPECT_EQ(bitmap->geometry(), QRect(20, 15, 160, 45));
  EXPECT_EQ(push->font().pointSize(), 15);
  EXPECT_EQ(push->geometry(), QRect(20, 15, 160, 45));
  // Line edits, TVarEdit included, are centred in addition to having their font or bounds scaled.
  EXPECT_EQ(edit->alignment(), Qt::AlignCenter);
  EXPECT_EQ(edit->font().pointSize(), 15);
  EXPECT_EQ(varEdit->alignment(), Qt::AlignCenter);
  EXPECT_EQ(varEdit->geometry(), QRect(20, 15, 160, 30));
  // A panel button is also a speed button: its panel and its bounds.
  EXPECT_EQ(panelButton->PanelHeight(), 30);
  EXPECT_EQ(panelButton->PanelWidth(), 60);
  EXPECT_EQ(panelButton->geometry(), QRect(20, 15, 160, 60));
  EXPECT_EQ(inner->geometry(), QRect(10, 10, 10, 10));
  EXPECT_EQ(unnamed->geometry(), QRect(10, 10, 10, 10));
}

TEST_F(FormScaling, LabelsOfTheQuestionBoxFollowTheHorizontalFactor) {
  // The same label LFrage is scaled once in a dialog named Frage and once in another; only under
  // Frage does its 10 pt font take fx, 800 / 400 = 2 → 20 pt, elsewhere fy, 150 / 100 = 1.5 → 15
  // pt.
  for (const char* name : {"Frage", "Other"}) {
    SCOPED_TRACE(name);
    QDialog box;
    box.setObjectName(name);
    box.resize(400, 100);
    auto* label = Add<QLabel>(&box, "LFrage", QRect(0, 0, 100, 20), 10);
    ScaleForm(&box, true, 800, 150, 400, 100);
    EXPECT_EQ(label->font().pointSize(), std::string(name) == "Frage" ? 20 : 15);
  }
}

TEST_F(FormScaling, FileListsSetTheListTextWidthFactorOfTheClassicWindow) {
  // The classic main window exists before the scaling and its factor is read afterwards;
  // resizeForm false still scales the file list, whose 8 pt font becomes 16 pt with fy 1400 / 700
  // = 2.
  TQuorvex classic;
  auto* files = Add<QListWidget>(&form, "FileListBox1", QRect(0, 0, 100, 100), 8);
  files->setProperty("VclClass", "TFileListBox");
  ScaleForm(&form, false, 2000, 1400, 1000, 700);
  EXPECT_DOUBLE_EQ(classic.ListTextWidthFactor, 2.0);  // 16 pt × 0.125
}

TEST_F(FormScaling, ANestedScalingChangesNothing) {
  auto* label = Add<QLabel>(&form, "Label1", QRect(10, 10, 100, 20), 10);
  // A busy count above zero makes ScaleForm return at once: no resize, and the count is neither
  // raised nor lowered.
  ScaleFormBusy = 1;
  ScaleForm(&form, true, 2000, 1400, 1000, 700);
  EXPECT_EQ(form.size(), QSize(1000, 700));
  EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
  EXPECT_EQ(ScaleFormBusy, 1);
}

TEST_F(FormScaling, FitsScreenHeightUpToTheScreenHeightExactly) {
  form.resize(1000, 720);
  EXPECT_TRUE(FitsScreenHeight(&form, 0, 1080, 0, 720));   // 1080 = 1080
  EXPECT_FALSE(FitsScreenHeight(&form, 0, 1081, 0, 720));
  EXPECT_TRUE(FitsScreenHeight(&form, 0, 1, 0, 1));
}

TEST_F(FormScaling, WithoutAFormAMessageSaysSo) {
  QString shown;
  // ModalAnswers hands each modal dialog to this lambda, which records a message box's text and
  // answers 1.
  ModalAnswers answers([&](QDialog* d) {
    if (auto* box = qobject_cast<QMessageBox*>(d)) shown = box->text();
    return 1;
  });
  ScaleForm(nullptr, true, 2, 2, 1, 1);
  EXPECT_EQ(shown, "(ScaleForm) NULL-Pointer!");
  // A null form is reported and leaves the busy count at 0.
  EXPECT_EQ(ScaleFormBusy, 0);
  shown.clear();
  // SetVarEditFont reports a null root with the same ScaleForm-labelled message.
  SetVarEditFont(nullptr, "Arial");
  EXPECT_EQ(shown, "(ScaleForm) NULL-Pointer!");
}

TEST_F(FormScaling, SetVarEditFontReachesNestedEditFieldsOnly) {
  auto* panel = new QFrame(&form);
  // The TVarEdit sits one level down inside a frame, so the font must reach nested children; the
  // plain QLineEdit on the form keeps the family it had.
  auto* nested = new TVarEdit(panel);
  auto* plain = new QLineEdit(&form);
  const QString plainFamily = plain->font().family();
  SetVarEditFont(&form, "Courier");
  EXPECT_EQ(nested->font().family(), "Courier");
  EXPECT_EQ(plain->font().family(), plainFamily);
}

TEST_F(FormScaling, BoxesScaleToAQuarterOfTheScreenInTheTouchInterface) {
  // With scaling and the touch interface both on, the 470×141 box gets a height of 1080 / 4 = 270
  // and keeps its aspect, so its width is 270 × 470 / 141 = 900.
  FormScalingOn = 1;
  TouchUiActive = true;
  QDialog box;
  box.resize(470, 141);
  ScaleBoxForm(&box);
  EXPECT_EQ(box.size(), QSize(270 * 470 / 141, 270));
}

}  // namespace
