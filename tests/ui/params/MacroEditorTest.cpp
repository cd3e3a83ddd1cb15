// The macro page: lines of the event macros, picks from the command list and from a macro
// line, the commands the edit buttons build, and the store they change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <iterator>
#include <vector>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/VarEdit.h"
#include "settings/MacroFiles.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "ui/params/PagesDlg.h"

namespace {

// Every section-4 text the page uses, "C<id>", so that a line names its command plainly.
const int kTextIds[] = {92,  121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 140,
                        141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157,
                        158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 207, 208,
                        209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 244,
                        245, 246, 247, 248, 308, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 445, 481, 482};

// Macro 1 holds every kind of command the page lists, and one it never makes (type 12).
const char kMacroFile[] =
    "P1\r\n1,1000\r\n4,1000,-2000\r\n7,1,2,25400\r\n30,500\r\n31,255\r\n31,219\r\n31,7\r\n32,9\r\n"
    "35,242\r\n35,249\r\n35,12\r\n36,243\r\n36,13\r\n37,0\r\n45,0\r\n48,12000\r\n41,25400\r\n20,50000\r\n"
    "12,5\r\n0\r\nP3\r\n30,1\r\n30,2\r\n30,3\r\n0\r\n";

// This holds the expected text of one listed line of macro 1, for millimetres (EINH 0) and inches
// (EINH 2).
struct Line {
  const char* mm;
  const char* inch;
};
const Line kLines[] = {
    {"C146  1.000", "C146  0.039"},
    {"C149  1.000 -2.000", "C149  0.039 -0.079"},
    {"C152  0.001  0.002 25.400", "C152  0.000  0.000  1.000"},
    {"C140 500", "C140 500"},
    {"C170", "C170"},
    {"C169", "C169"},
    {"C141 7", "C141 7"},
    {"C142 9", "C142 9"},
    {"C153", "C153"},
    {"C167", "C167"},
    {"C143 12", "C143 12"},
    {"C156", "C156"},
    {"C144 13", "C144 13"},
    {"C217", "C217"},
    {"C308", "C308"},
    {"C92 12000", "C92 12000"},
    {"C221 25.400", "C221  1.000"},
    {"C145 50.000", "C145  1.969"},
    {"dummy", "dummy"},
};

// Fixture: each page text is its id as C<id>, and text 135 is the empty-macro line. The macro file
// is written to a temporary program folder and loaded. Event row k shows MacroTable[k + 1]: row 0
// is macro 1, row 1 the empty macro 2, and row 2 macro 3.
class MacroEditor : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    LanguageIndex = 0;
    for (int id : kTextIds) TextTable[4][id][0] = "C" + std::to_string(id);
    // This comes after the loop, so the empty-macro text replaces the C135 that the loop set.
    TextTable[4][135][0] = "(leer)";
    dir = qvtest::MakeTempDir("macros");
    ExeDir = dir;
    // With the program folder and path inside the temporary folder, loading and saving with an
    // empty name both use QUORVEX.MAC there.
    ExePath = dir + "QUORVEX";
    qvtest::WriteFile(dir + "QUORVEX.MAC", kMacroFile);
    LoadMacroFiles("");
    dialog = std::make_unique<TPagesDlg>();
    dialog->FillChoiceLists();
    Event(0);
  }
  void TearDown() override {
    // This is reset because one test leaves the program in the running-macro state.
    CurrentZustand = ZsIdle;
    dialog.reset();
  }

  void Event(int index) {
    dialog->ListBox1->setCurrentRow(index);
    // setCurrentRow alone does not run the handler that refills the line list, so the handler is
    // called directly.
    dialog->ListBox1Click();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < dialog->ListBox2->count(); ++i) out.push_back(dialog->ListBox2->item(i)->text().toStdString());
    return out;
  }
  // Picks the command list's entry with that text id.
  void Pick(int id) {
    // Exact matching keeps one id's text from matching a longer text that starts the same way.
    const auto items = dialog->ListBox3->findItems(QString::fromStdString("C" + std::to_string(id)), Qt::MatchExactly);
    // An ASSERT in a void helper returns only from Pick; the failure is recorded and the test goes
    // on.
    ASSERT_FALSE(items.isEmpty()) << id;
    dialog->ListBox3->setCurrentItem(items.first());
    dialog->ListBox3DblClick();
  }
  void PickLine(int k) {
    dialog->ListBox2->setCurrentRow(k);
    dialog->ListBox2DblClick();
  }
  static std::vector<int32_t> FirstArguments(int n) {
    std::vector<int32_t> out;
    // This walks the macro's linked commands and gathers the first argument of each.
    for (const MacroCommand* c = MacroTable[n]; c; c = c->next) out.push_back(c->a);
    return out;
  }

  std::string dir;
  std::unique_ptr<TPagesDlg> dialog;
};

TEST_F(MacroEditor, EveryKindOfCommandIsListedByTheLineRuleInMillimetresAndInches) {
  for (int einh : {0, 2}) {
    SCOPED_TRACE(einh);
    ParamTable[P::EINH].value = einh;
    // The handler relists the same event in the new unit.
    dialog->ListBox1Click();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), std::size(kLines));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], einh == 2 ? kLines[i].inch : kLines[i].mm) << i;
    EXPECT_EQ(dialog->ListBox2->currentRow(), 0);
  }
  Event(1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"(leer)"});
  Event(2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C140 1", "C140 2", "C140 3"}));
}

TEST_F(MacroEditor, APickFromTheCommandListSetsTheFieldsLettersAndPendingCommand) {
  struct Case {
    int id, type, a, fields;
    const char* letters;
    int typ, digits, decimals;
    bool sign;
  };
  // Each case gives the pending type and fixed argument, the number of value fields, the axis
  // letters on the labels, and the first field's kind, digits before and after the point, and
  // sign. For example, 151 opens two signed real fields lettered Y and Z, and 160 is type 36 with
  // argument 245 and no field.
  const Case cases[] = {
      {140, 30, 0, 1, "", typInteger, 5, 0, false},   {141, 31, 0, 1, "", typInteger, 3, 0, false},
      {145, 20, 0, 1, "", typReal, 5, 3, false},      {146, 1, 0, 1, "X", typReal, 4, 3, true},
      {151, 6, 0, 2, "YZ", typReal, 4, 3, true},      {482, 14, 0, 3, "XYZ", typReal, 4, 3, true},
      {248, 19, 0, 1, "4", typReal, 4, 3, true},      {160, 36, 245, 0, "", 0, 0, 0, false},
      {169, 31, 219, 0, "", 0, 0, 0, false},          {170, 31, 255, 0, "", 0, 0, 0, false},
      {220, 40, 0, 0, "", 0, 0, 0, false},            {224, 44, 0, 1, "4", typReal, 4, 3, true},
      {92, 48, 0, 1, "", typInteger, 5, 0, false},    {445, 49, 0, 0, "", 0, 0, 0, false},
  };
  TVarEdit* const fields[] = {dialog->Wert1, dialog->Wert2, dialog->Wert3};
  QLabel* const labels[] = {dialog->Label125, dialog->Label126, dialog->Label127};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A marker command is set first, so each pick is seen to overwrite type and a and to reset b
    // to 0.
    dialog->PendingMacroCommand = MacroCommand{99, 9, 9, 9, nullptr};
    Pick(c.id);
    EXPECT_EQ(dialog->PendingMacroCommand.type, c.type);
    EXPECT_EQ(dialog->PendingMacroCommand.a, c.a);
    EXPECT_EQ(dialog->PendingMacroCommand.b, 0);
    EXPECT_EQ(dialog->BefehlPanel->text().toStdString(), "C" + std::to_string(c.id));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(!fields[i]->isHidden(), i < c.fields) << i;
      const bool lettered = i < static_cast<int>(std::strlen(c.letters));
      EXPECT_EQ(!labels[i]->isHidden(), lettered) << i;
      if (lettered) {
        EXPECT_EQ(labels[i]->text().toStdString(), std::string(1, c.letters[i]));
      }
    }
    if (c.fields > 0) {
      EXPECT_EQ(dialog->Wert1->Typ(), c.typ);
      EXPECT_EQ(dialog->Wert1->VorKommaStellen(), c.digits);
      EXPECT_EQ(dialog->Wert1->NachKommaStellen(), c.decimals);
      EXPECT_EQ(dialog->Wert1->Vorzeichen(), c.sign);
      // Each pick starts the first field at 0.
      EXPECT_EQ(dialog->Wert1->GetErgebnis().toDouble(), 0.0);
    }
  }
  // Two commands with one text: the later one in the comparison order wins.
  TextTable[4][221][0] = "C146";
  // The list is refilled so it carries the changed text.
  dialog->FillChoiceLists();
  Pick(146);
  // Text 221 (type 41) now reads the same as 146 (type 1), and the pick yields type 41.
  EXPECT_EQ(dialog->PendingMacroCommand.type, 41);
}

TEST_F(MacroEditor, APickFromAMacroLineLoadsItsValuesByType) {
  struct Case {
    int line, type, a;
    double w1, w2, w3;  // the shown values, millimetres
  };
  // Line is the row in macro 1. Row 2 (7,1,2,25400) shows 0.001, 0.002 and 25.4 mm; row 8 (35,242)
  // keeps 242 as its fixed argument and shows no value; row 10 (35,12) shows 12 with argument 0.
  const Case cases[] = {
      {1, 4, 0, 1.0, -2.0, 0},  {2, 7, 0, 0.001, 0.002, 25.4}, {3, 30, 0, 500, 0, 0}, {6, 31, 0, 7, 0, 0},
      {10, 35, 0, 12, 0, 0},    {8, 35, 242, 0, 0, 0},         {16, 41, 0, 25.4, 0, 0}, {17, 20, 0, 50.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The fields are zeroed so that a value left by the previous case cannot pass.
    for (TVarEdit* f : {dialog->Wert1, dialog->Wert2, dialog->Wert3}) f->SetInitialWert(QVariant(0));
    PickLine(c.line);
    EXPECT_EQ(dialog->PendingMacroCommand.type, c.type);
    EXPECT_EQ(dialog->PendingMacroCommand.a, c.a);
    EXPECT_NEAR(dialog->Wert1->GetErgebnis().toDouble(), c.w1, 1e-9);
    EXPECT_NEAR(dialog->Wert2->GetErgebnis().toDouble(), c.w2, 1e-9);
    EXPECT_NEAR(dialog->Wert3->GetErgebnis().toDouble(), c.w3, 1e-9);
    EXPECT_TRUE(dialog->ErsetzBtn->isEnabled());
  }
  // In inches a move and an offset show the same converted value, so that a pick and a
  // replace keep what is stored.
  ParamTable[P::EINH].value = 2;
  dialog->ListBox1Click();
  // Row 2 holds 25400 as its third value, and row 16 is the offset 41,25400. Both show 1.000 inch,
  // and a replace writes back the same 25400.
  for (int line : {2, 16}) {
    SCOPED_TRACE(line);
    PickLine(line);
    dialog->ErsetzBtnClick();
  }
  EXPECT_EQ(MacroTable[1]->next->next->c, 25400);
  int k = 0;
  const MacroCommand* offset = MacroTable[1];
  // Sixteen steps along the list reach row 16.
  for (; k < 16; ++k) offset = offset->next;
  EXPECT_EQ(offset->type, 41);
  EXPECT_EQ(offset->a, 25400);
  // A command of a kind the page never makes picks nothing but arms the buttons.
  PickLine(18);
  // Type 0 means nothing is pending.
  EXPECT_EQ(dialog->PendingMacroCommand.type, 0);
  EXPECT_TRUE(dialog->AnhaengBtn->isEnabled());
}

TEST_F(MacroEditor, TheAddedCommandTakesItsValuesByTheBuildRules) {
  // A GMX of 50000 caps the speed command at 50.000 mm.
  ParamTable[P::GMX].value = 50000;
  struct Case {
    int einh, id;
    double w1, w2;
    int32_t a, b;
    double shownAfter;  // Wert1 after the add
  };
  // Here a and b are the stored values in thousandths of a millimetre. For example, 1.001 mm
  // truncates to 1000 for a move but rounds to 1001 for an offset, and 1.0 and -0.5 inch become
  // 25400 and -12700.
  const Case cases[] = {
      {0, 146, 1.001, 0, 1000, 0, 1.001},      // lengths truncate toward zero
      {0, 146, -1.001, 0, -1000, 0, -1.001},
      {0, 221, 1.001, 0, 1001, 0, 1.001},      // offsets round
      {2, 149, 1.0, -0.5, 25400, -12700, 1.0},
      {2, 222, 1.0, 0, 25400, 0, 1.0},          // offsets in the display unit too
      {0, 145, 60.0, 0, 50000, 0, 50.0},        // the speed stops at GMX and shows it
      {0, 145, 20.5, 0, 20500, 0, 20.5},
      {0, 143, 300, 0, 255, 0, 255},            // output numbers stop at 255
      {0, 142, 17, 0, 17, 0, 17},
      {0, 153, 5, 0, 242, 0, 5},                // the spindle keeps its fixed output
      {0, 140, 1500, 0, 1500, 0, 1500},
  };
  // Row 1 shows macro 2, which each case empties so that the added command becomes its head.
  Event(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ParamTable[P::EINH].value = c.einh;
    ClearMacro(2);
    // The list is refreshed so the page works on the emptied macro, in the case's unit.
    dialog->ListBox1Click();
    Pick(c.id);
    // The values are set after the pick, because the pick starts the field at 0.
    dialog->Wert1->SetInitialWert(c.w1);
    dialog->Wert2->SetInitialWert(c.w2);
    dialog->AnhaengBtnClick();
    ASSERT_NE(MacroTable[2], nullptr);
    EXPECT_EQ(MacroTable[2]->a, c.a);
    EXPECT_EQ(MacroTable[2]->b, c.b);
    EXPECT_NEAR(dialog->Wert1->GetErgebnis().toDouble(), c.shownAfter, 1e-9);
  }
  // The pending command stays: a second press adds the same command again.
  ClearMacro(2);
  dialog->ListBox1Click();
  Pick(153);
  dialog->EinfuegBtnClick();
  dialog->EinfuegBtnClick();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C153", "C153"}));
}

TEST_F(MacroEditor, InsertReplaceAppendAndDeleteKeepTheirSelections) {
  enum Op { Insert, Replace, Append, Delete };
  struct Case {
    Op op;
    int selected;
    std::vector<int32_t> after;
    int selectedAfter;
  };
  // Selection -1 means no line is chosen. Insert puts the command before the selection, or first
  // when nothing is chosen, then selects the row after it. Replace with nothing chosen replaces
  // the first command, and append adds at the end and selects it. Delete keeps the row number, or
  // clears the selection after the last line; with nothing chosen it changes nothing and leaves
  // the flag at 0.
  const Case cases[] = {
      {Insert, 0, {9, 1, 2, 3}, 1},  {Insert, 1, {1, 9, 2, 3}, 2}, {Insert, 2, {1, 2, 9, 3}, 3},
      {Insert, -1, {9, 1, 2, 3}, 1}, {Replace, 0, {9, 2, 3}, 0},   {Replace, 2, {1, 2, 9}, 2},
      {Replace, -1, {9, 2, 3}, 0},   {Append, 1, {1, 2, 3, 9}, 3}, {Delete, 0, {2, 3}, 0},
      {Delete, 1, {1, 3}, 1},        {Delete, 2, {1, 2}, -1},      {Delete, -1, {1, 2, 3}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.op << " " << c.selected);
    ClearMacro(3);
    // Macro 3 is rebuilt as 1, 2, 3 for every case.
    for (int32_t a : {1, 2, 3}) AppendMacroCommand(3, 30, a, 0, 0);
    MacrosModified = 0;
    Event(2);
    Pick(140);
    // 9 is the value that the built command carries.
    dialog->Wert1->SetInitialWert(QVariant(9));
    dialog->ListBox2->setCurrentRow(c.selected);
    switch (c.op) {
      case Insert: dialog->EinfuegBtnClick(); break;
      case Replace: dialog->ErsetzBtnClick(); break;
      case Append: dialog->AnhaengBtnClick(); break;
      case Delete: dialog->LoeschBtnClick(); break;
    }
    EXPECT_EQ(FirstArguments(3), c.after);
    EXPECT_EQ(dialog->ListBox2->currentRow(), c.selectedAfter);
    EXPECT_EQ(MacrosModified, c.selected < 0 && c.op == Delete ? 0 : 1);
  }
  // An empty macro: delete does nothing, the three others make its only command.
  for (Op op : {Delete, Insert, Replace, Append}) {
    SCOPED_TRACE(op);
    ClearMacro(2);
    Event(1);
    Pick(140);
    dialog->Wert1->SetInitialWert(QVariant(4));
    void (TPagesDlg::*const edit)() = op == Delete    ? &TPagesDlg::LoeschBtnClick
                                      : op == Insert  ? &TPagesDlg::EinfuegBtnClick
                                      : op == Replace ? &TPagesDlg::ErsetzBtnClick
                                                      : &TPagesDlg::AnhaengBtnClick;
    (dialog.get()->*edit)();
    // On an empty macro, insert, replace and append each make the one command, while delete leaves
    // the macro empty.
    EXPECT_EQ(FirstArguments(2), op == Delete ? std::vector<int32_t>{} : std::vector<int32_t>{4});
    EXPECT_EQ(Lines(), std::vector<std::string>{op == Delete ? "(leer)" : "C140 4"});
  }
}

TEST_F(MacroEditor, TheEditButtonsAreArmedByTheFirstPick) {
  // Before any pick only delete is enabled, and the first pick arms the other three buttons.
  EXPECT_FALSE(dialog->EinfuegBtn->isEnabled());
  EXPECT_FALSE(dialog->ErsetzBtn->isEnabled());
  EXPECT_FALSE(dialog->AnhaengBtn->isEnabled());
  EXPECT_TRUE(dialog->LoeschBtn->isEnabled());
  Pick(166);
  EXPECT_TRUE(dialog->EinfuegBtn->isEnabled());
  EXPECT_TRUE(dialog->ErsetzBtn->isEnabled());
  EXPECT_TRUE(dialog->AnhaengBtn->isEnabled());
  dialog->LoeschBtn->setEnabled(false);
  // A click on a macro line enables delete again.
  dialog->ListBox2Click();
  EXPECT_TRUE(dialog->LoeschBtn->isEnabled());
}

TEST_F(MacroEditor, WithNoEventChosenTheButtonsChangeNothing) {
  Pick(140);
  // Row -1 leaves no event chosen, and the list shows the empty-macro line. Under the row + 1
  // numbering it would point at MacroTable[0], which stays empty.
  Event(-1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"(leer)"});
  for (void (TPagesDlg::*edit)() :
       {&TPagesDlg::EinfuegBtnClick, &TPagesDlg::ErsetzBtnClick, &TPagesDlg::AnhaengBtnClick,
        &TPagesDlg::LoeschBtnClick})
    (dialog.get()->*edit)();
  EXPECT_EQ(MacroTable[0], nullptr);
  EXPECT_EQ(MacrosModified, 0);
}

TEST_F(MacroEditor, EditsAreSavedWithTheParametersAndReloadThrowsThemAway) {
  Event(2);
  dialog->ListBox2->setCurrentRow(0);
  dialog->LoeschBtnClick();
  ASSERT_EQ(MacrosModified, 1);
  // Saving the parameters writes the macro file too and clears the macro flag.
  ASSERT_TRUE(SaveParamFiles(""));
  EXPECT_EQ(MacrosModified, 0);
  const std::string saved = qvtest::ReadFile(dir + "QUORVEX.MAC");
  // Macro 3 is saved without its deleted first command, 30,1.
  EXPECT_NE(saved.find("P3\r\n30,2\r\n30,3\r\n0\r\n"), std::string::npos) << saved;

  qvtest::WriteFile(dir + "QUORVEX.MAC", "P3\r\n48,7\r\n0\r\n");
  // An edit just before the reload sets the flag. The reload is then seen to clear the flag and to
  // drop the edit in favour of the file's 48,7.
  dialog->LoeschBtnClick();
  dialog->NeuladenBtnClick();
  EXPECT_EQ(Lines(), std::vector<std::string>{"C92 7"});
  EXPECT_EQ(MacrosModified, 0);
  // Without a macro file the edits stay.
  std::remove((dir + "QUORVEX.MAC").c_str());
  Pick(140);
  dialog->AnhaengBtnClick();
  dialog->NeuladenBtnClick();
  // Without a file, the appended C140 0 stays beside the loaded macro and the flag stays set.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"C92 7", "C140 0"}));
  EXPECT_EQ(MacrosModified, 1);
}

TEST_F(MacroEditor, CommandsDeletedOrReplacedUnderARunningMacroStayValid) {
  // In the running-macro state, the edits must leave alone the commands the executor may still
  // hold.
  CurrentZustand = ZsMacro;
  Event(2);
  // The executor stands on the second command.
  const MacroCommand* cursor = MacroTable[3]->next;
  dialog->ListBox2->setCurrentRow(1);
  dialog->LoeschBtnClick();
  Pick(140);
  dialog->Wert1->SetInitialWert(QVariant(8));
  dialog->ListBox2->setCurrentRow(1);
  dialog->ErsetzBtnClick();
  // The second command, 2, was deleted, and its successor, 3, was then replaced by 8.
  EXPECT_EQ(FirstArguments(3), (std::vector<int32_t>{1, 8}));
  // The run goes on from where it stood, over the list as it was when it got there.
  EXPECT_EQ(cursor->type, 30);
  EXPECT_EQ(cursor->a, 2);
  ASSERT_NE(cursor->next, nullptr);
  // The deleted command still reaches the old third command, with argument 3, through its next
  // link.
  EXPECT_EQ(cursor->next->a, 3);
  // Back at idle, a delete works on the list as it now stands.
  CurrentZustand = ZsIdle;
  dialog->ListBox2->setCurrentRow(0);
  dialog->LoeschBtnClick();
  EXPECT_EQ(FirstArguments(3), std::vector<int32_t>{8});
}

TEST_F(MacroEditor, ThePageWithAMacroAndAPickIsSavedAsAPicture) {
  // Readable texts are set for the picture and refilled into the command list.
  TextTable[4][121][0] = "Programmstart";
  TextTable[4][146][0] = "FahreX";
  TextTable[4][149][0] = "FahreXY";
  dialog->FillChoiceLists();
  Event(0);
  // A double click on row 9 picks as the user would, and the two values then fill its fields.
  dialog->ListBox3->setCurrentRow(9);
  dialog->ListBox3DblClick();
  dialog->Wert1->SetInitialWert(12.5);
  dialog->Wert2->SetInitialWert(-3.25);
  dialog->show();
  dialog->ShowSheet(dialog->Sheet("TSMakro"));
  // Pending paint events run before the grab.
  QApplication::processEvents();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-macro-editor.png")));
}

}  // namespace
