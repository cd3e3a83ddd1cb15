// The macro page: the commands of the 36 event macros as text lines, the pick of a command
// from the command list or from a macro line, and the edits that go straight into the macro
// store. The files are written with the next save of the parameters.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "settings/FormatLengthValue.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

namespace {

// The value fields a command shows: none, an integer of three or five digits, an unsigned
// speed, or one to three signed lengths.
enum class Fields { None, I3, I5, S, R1, R2, R3 };

// One pickable command of the list. Several rows share a type and differ only in fixedA, as the
// output commands of types 35 and 36 with arguments 242 to 249 do.
struct CommandRow {
  int id;        // section-4 text of its name
  int type;
  int fixedA;    // the argument the pick sets; 0 for the commands that take it from a field
  Fields fields;
  const char* letters;  // axis letters of the R fields, in field order
};

// The fixed-argument rows of types 35 and 36 follow the pattern that IdOf computes: argument 245
// with type 36 gives id 154 + 2 * 3 = 160, which is the row {160, 36, 245}.
const CommandRow kCommands[] = {
    {140, 30, 0, Fields::I5, ""},      {141, 31, 0, Fields::I3, ""},      {142, 32, 0, Fields::I3, ""},
    {143, 35, 0, Fields::I3, ""},      {144, 36, 0, Fields::I3, ""},      {145, 20, 0, Fields::S, ""},
    {146, 1, 0, Fields::R1, "X"},      {147, 2, 0, Fields::R1, "Y"},      {148, 3, 0, Fields::R1, "Z"},
    {149, 4, 0, Fields::R2, "XY"},     {150, 5, 0, Fields::R2, "XZ"},     {151, 6, 0, Fields::R2, "YZ"},
    {152, 7, 0, Fields::R3, "XYZ"},    {244, 18, 0, Fields::R1, "4"},     {245, 8, 0, Fields::R1, "X"},
    {246, 9, 0, Fields::R1, "Y"},      {247, 10, 0, Fields::R1, "Z"},     {481, 11, 0, Fields::R2, "XY"},
    {482, 14, 0, Fields::R3, "XYZ"},   {248, 19, 0, Fields::R1, "4"},     {153, 35, 242, Fields::None, ""},
    {154, 36, 242, Fields::None, ""},  {155, 35, 243, Fields::None, ""},  {156, 36, 243, Fields::None, ""},
    {157, 35, 244, Fields::None, ""},  {158, 36, 244, Fields::None, ""},  {159, 35, 245, Fields::None, ""},
    {160, 36, 245, Fields::None, ""},  {161, 35, 246, Fields::None, ""},  {162, 36, 246, Fields::None, ""},
    {163, 35, 247, Fields::None, ""},  {164, 36, 247, Fields::None, ""},  {165, 35, 248, Fields::None, ""},
    {166, 36, 248, Fields::None, ""},  {167, 35, 249, Fields::None, ""},  {168, 36, 249, Fields::None, ""},
    {169, 31, 219, Fields::None, ""},  {170, 31, 255, Fields::None, ""},  {217, 37, 0, Fields::None, ""},
    {218, 38, 0, Fields::None, ""},    {219, 39, 0, Fields::None, ""},    {220, 40, 0, Fields::None, ""},
    {221, 41, 0, Fields::R1, "X"},     {222, 42, 0, Fields::R1, "Y"},     {223, 43, 0, Fields::R1, "Z"},
    {224, 44, 0, Fields::R1, "4"},     {308, 45, 0, Fields::None, ""},    {92, 48, 0, Fields::I5, ""},
    {445, 49, 0, Fields::None, ""},
};

// The order in which a chosen item's text is compared; a later equal text wins.
const int kPickOrder[] = {244, 245, 246, 247, 481, 482, 248, 146, 147, 148, 149, 150, 151, 152, 145,
                          140, 141, 142, 143, 144, 153, 155, 157, 159, 161, 163, 165, 167, 154, 156,
                          158, 160, 162, 164, 166, 168, 169, 170, 217, 218, 219, 220, 221, 222, 223,
                          224, 308, 92,  445};

// Linear search, first row with that id; null for an unknown id, which PickMacroCommand then
// ignores.
const CommandRow* RowOf(int id) {
  for (const CommandRow& row : kCommands)
    if (row.id == id) return &row;
  return nullptr;
}

std::string T(int id) { return GetText(4, id); }

std::string L(int32_t micrometres) {
  char buffer[32];
  return FormatLengthValue(micrometres, buffer);
}

// The fixed arguments of the special outputs; any other argument of types 35 and 36 is a plain
// numbered output.
bool SpecialOutput(int32_t a) { return a >= 242 && a <= 249; }

// The text id of a command's line and pick; 0 for a type the page never creates.
int IdOf(const MacroCommand& c) {
  // Types 31, 35 and 36 are told apart by argument, since several rows share them: type 31 with a
  // = 219 gives 169, with a = 7 gives 141; type 35 with a = 243 gives 155.
  switch (c.type) {
    case 31: return c.a == 255 ? 170 : c.a == 219 ? 169 : 141;
    case 35: return SpecialOutput(c.a) ? 153 + 2 * (c.a - 242) : 143;
    case 36: return SpecialOutput(c.a) ? 154 + 2 * (c.a - 242) : 144;
    default: break;
  }
  // Every other type maps to the first row of that type whose argument is not fixed.
  for (const CommandRow& row : kCommands)
    if (row.type == c.type && row.fixedA == 0) return row.id;
  return 0;
}

// Types whose arguments are micrometre lengths: the moves, the offsets 41 to 44 and the speed type
// 20. These are written with L and shown in the display unit.
bool IsLengthType(int32_t type) {
  return (type >= 1 && type <= 11) || type == 14 || type == 18 || type == 19 || type == 20 ||
         (type >= 41 && type <= 44);
}

// Three for the XYZ types 7 and 14, two for the pairs 4, 5, 6 and 11, one otherwise. This matches
// the R3, R2 and R1 rows of kCommands.
int ArgumentCount(int32_t type) {
  if (type == 7 || type == 14) return 3;
  if ((type >= 4 && type <= 6) || type == 11) return 2;
  return 1;
}

// The command's text followed by its arguments. Type 5 with a = 1000 and b = -500 gives text 150
// followed by two formatted lengths. Fixed-argument commands such as 153 to 170 show their text
// alone.
std::string LineOf(const MacroCommand& c) {
  const int id = IdOf(c);
  if (id == 0) return "dummy";
  std::string line = T(id);
  if (IsLengthType(c.type)) {
    const int32_t args[] = {c.a, c.b, c.c};
    for (int i = 0; i < ArgumentCount(c.type); ++i) line += " " + L(args[i]);
  } else if (c.type == 30 || c.type == 32 || c.type == 48 || id == 141 || id == 143 || id == 144) {
    line += " " + std::to_string(c.a);
  }
  return line;
}

// A length or speed field's value in micrometres.
double Micrometres(TVarEdit* field) { return LengthFromDisplayUnit(field->GetErgebnis().toDouble() * 1000.0); }

// Truncates toward zero: 1234.7 µm is stored as 1234, and -1234.7 as -1234.
int32_t Truncated(TVarEdit* field) { return static_cast<int32_t>(std::trunc(Micrometres(field))); }

// The reverse of Micrometres: micrometres to millimetres, then to the display unit.
double ShownLength(int32_t micrometres) { return LengthToDisplayUnit(micrometres * 0.001); }

// Sets the type, digit counts and sign, and resets the value to a zero of that type.
void SetUpField(TVarEdit* field, bool real, int digits, int decimals, bool sign) {
  field->SetTyp(real ? typReal : typInteger);
  field->SetNachKommaStellen(decimals);
  field->SetVorKommaStellen(digits);
  field->SetVorzeichen(sign);
  field->SetInitialWert(real ? QVariant(0.0) : QVariant(0));
}

}  // namespace

// ListBox1 lists the events, ListBox2 the lines of the chosen macro and ListBox3 the command list.
// The buttons, the read-only name panel and three value fields with letter labels are placed at
// fixed positions on the macro sheet.
void TPagesDlg::BuildMacroEditor() {
  QWidget* sheet = Sheet("TSMakro");
  ListBox1->setGeometry(6, 6, 170, 200);
  ListBox2->setGeometry(182, 6, 256, 200);
  ListBox3->setGeometry(444, 6, 154, 200);
  NeuladenBtn->setGeometry(6, 212, 100, 24);
  // The member pointer is taken by reference so that the new button is stored in it.
  auto button = [sheet](QPushButton*& b, const char* name, const char* caption, int x) {
    b = new QPushButton(QString::fromUtf8(caption), sheet);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 212, 62, 24);
  };
  button(EinfuegBtn, "EinfuegBtn", "Einfügen", 182);
  button(ErsetzBtn, "ErsetzBtn", "Ersetzen", 246);
  button(AnhaengBtn, "AnhaengBtn", "Anhängen", 310);
  button(LoeschBtn, "LoeschBtn", "Löschen", 374);
  // These stay off until a command is picked from ListBox3 or ListBox2.
  for (QPushButton* b : {EinfuegBtn, ErsetzBtn, AnhaengBtn}) b->setEnabled(false);
  BefehlPanel = new QLineEdit(sheet);
  BefehlPanel->setObjectName("BefehlPanel");
  BefehlPanel->setReadOnly(true);
  BefehlPanel->setGeometry(444, 212, 154, 22);
  TVarEdit** fields[] = {&Wert1, &Wert2, &Wert3};
  QLabel** letters[] = {&Label125, &Label126, &Label127};
  // The letter labels start hidden; PickMacroCommand shows the ones a command needs.
  for (int i = 0; i < 3; ++i) {
    *letters[i] = new QLabel(sheet);
    (*letters[i])->setObjectName(QStringLiteral("Label%1").arg(125 + i));
    (*letters[i])->setGeometry(444, 242 + i * 26, 14, 20);
    (*letters[i])->hide();
    *fields[i] = new TVarEdit(sheet);
    (*fields[i])->setObjectName(QStringLiteral("Wert%1").arg(i + 1));
    (*fields[i])->setGeometry(460, 240 + i * 26, 138, 24);
  }

  using namespace VclEvents;
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox2DblClick(); });
  // A single click on the command list already picks, just as a double click does.
  connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3DblClick(); });
  connect(ListBox3, &QListWidget::itemDoubleClicked, this, [this] { ListBox3DblClick(); });
  OnClick(EinfuegBtn, [this](QObject*) { EinfuegBtnClick(); });
  OnClick(ErsetzBtn, [this](QObject*) { ErsetzBtnClick(); });
  OnClick(AnhaengBtn, [this](QObject*) { AnhaengBtnClick(); });
  OnClick(LoeschBtn, [this](QObject*) { LoeschBtnClick(); });
  OnClick(NeuladenBtn, [this](QObject*) { NeuladenBtnClick(); });
}

// Row plus one: with no row selected (-1) the result is 0, which Editable refuses.
int TPagesDlg::EditedMacro() const { return ListBox1->currentRow() + 1; }

void TPagesDlg::ListBox1Click() {
  ListBox2->clear();
  const int n = EditedMacro();
  // An empty or out-of-range macro shows text 135 as a single placeholder line in row 0.
  if (n < 0 || n >= kMacroCount || !MacroTable[n]) {
    ListBox2->addItem(QString::fromStdString(T(135)));
  } else {
    // One line per command in list order, so row k stands for the command reached after k links.
    for (const MacroCommand* c = MacroTable[n]; c; c = c->next) ListBox2->addItem(QString::fromStdString(LineOf(*c)));
  }
  ListBox2->setCurrentRow(0);
}

void TPagesDlg::ListBox2Click() { LoeschBtn->setEnabled(true); }

// Sets the pending type and fixed argument, shows the name and prepares the fields. An R2 row with
// letters "XZ" gives two signed real fields (4 digits, 3 decimals) labelled X and Z, with the
// third field hidden.
void TPagesDlg::PickMacroCommand(int id) {
  const CommandRow* row = RowOf(id);
  if (!row) return;
  PendingMacroCommand.type = row->type;
  PendingMacroCommand.a = row->fixedA;
  BefehlPanel->setText(QString::fromStdString(T(id)));
  TVarEdit* const fields[] = {Wert1, Wert2, Wert3};
  QLabel* const labels[] = {Label125, Label126, Label127};
  int shown = 0;
  switch (row->fields) {
    case Fields::None:
      break;
    case Fields::I3:
    case Fields::I5:
      SetUpField(Wert1, false, row->fields == Fields::I3 ? 3 : 5, 0, false);
      shown = 1;
      break;
    case Fields::S:
      SetUpField(Wert1, true, 5, 3, false);
      shown = 1;
      break;
    case Fields::R1:
    case Fields::R2:
    case Fields::R3:
      shown = row->fields == Fields::R1 ? 1 : row->fields == Fields::R2 ? 2 : 3;
      for (int i = 0; i < shown; ++i) SetUpField(fields[i], true, 4, 3, true);
      break;
  }
  const bool lettered = row->letters[0] != '\0';
  for (int i = 0; i < 3; ++i) {
    fields[i]->setVisible(i < shown);
    labels[i]->setVisible(lettered && i < shown);
    if (lettered && i < shown) labels[i]->setText(QString(QLatin1Char(row->letters[i])));
  }
}

// Each id whose text equals the item is picked in turn, so the last match in kPickOrder wins. The
// buttons are enabled even if nothing matched, and the pending type then stays 0.
void TPagesDlg::ListBox3DblClick() {
  PendingMacroCommand = MacroCommand{};
  for (TVarEdit* field : {Wert1, Wert2, Wert3}) field->SetInitialWert(QVariant(0));
  const QListWidgetItem* item = ListBox3->currentItem();
  if (item) {
    const std::string text = item->text().toStdString();
    for (int id : kPickOrder)
      if (text == T(id)) PickMacroCommand(id);
  }
  for (QPushButton* b : {EinfuegBtn, ErsetzBtn, AnhaengBtn}) b->setEnabled(true);
}

void TPagesDlg::ListBox2DblClick() {
  PendingMacroCommand = MacroCommand{};
  const int n = EditedMacro();
  if (n < 0 || n >= kMacroCount || !MacroTable[n]) return;
  // With no line selected, the first command is taken.
  const int k = std::max(ListBox2->currentRow(), 0);
  const MacroCommand* c = MacroTable[n];
  for (int i = 0; i < k && c; ++i) c = c->next;
  // An empty macro or a line past the end returns before the buttons are enabled.
  if (!c) return;
  const int id = IdOf(*c);
  if (id != 0) {
    PickMacroCommand(id);
    TVarEdit* const fields[] = {Wert1, Wert2, Wert3};
    if (IsLengthType(c->type)) {
      // The offsets as every other length: in the display unit, so that a pick and a
      // replace in inches keep the value.
      const int32_t args[] = {c->a, c->b, c->c};
      for (int i = 0; i < ArgumentCount(c->type); ++i) fields[i]->SetInitialWert(ShownLength(args[i]));
    } else if (id == 140 || id == 92 || id == 141 || id == 142 || id == 143 || id == 144) {
      // The integer commands 140, 92 and 141 to 144 load their argument. Fixed-argument picks keep
      // the zero that PickMacroCommand set.
      Wert1->SetInitialWert(QVariant(static_cast<int>(c->a)));
    }
  }
  for (QPushButton* b : {EinfuegBtn, ErsetzBtn, AnhaengBtn}) b->setEnabled(true);
}

// Returns a new heap command built from the pending pick and the fields; the caller links it in or
// deletes it. Commands without fields keep the pending values unchanged.
MacroCommand* TPagesDlg::NewPendingCommand() {
  auto* c = new MacroCommand{PendingMacroCommand.type, PendingMacroCommand.a, PendingMacroCommand.b,
                             PendingMacroCommand.c, nullptr};
  const int32_t type = c->type;
  if ((type >= 1 && type <= 11) || type == 14 || type == 18 || type == 19) {
    int32_t* args[] = {&c->a, &c->b, &c->c};
    TVarEdit* const fields[] = {Wert1, Wert2, Wert3};
    for (int i = 0; i < ArgumentCount(type); ++i) *args[i] = Truncated(fields[i]);
  } else if (type == 20) {
    c->a = Truncated(Wert1);
    // A speed above GMX is cut to GMX, and the field shows the cut value.
    const int32_t limit = ParamTable[P::GMX].value;
    if (c->a > limit) {
      c->a = limit;
      Wert1->SetInitialWert(ShownLength(limit));
    }
  } else if (type == 30 || type == 48) {
    c->a = Wert1->GetErgebnis().toInt();
  } else if (type == 31 || type == 32 || type == 35 || type == 36) {
    // The field counts only when the pick fixed no argument. Typing 300 stores 255, and the field
    // then shows 255.
    if (PendingMacroCommand.a == 0) {
      c->a = Wert1->GetErgebnis().toInt();
      if (c->a > 255) {
        c->a = 255;
        Wert1->SetInitialWert(QVariant(255));
      }
    }
  } else if (type >= 41 && type <= 44) {
    // The offsets are rounded to the nearest micrometre instead of being truncated.
    c->a = static_cast<int32_t>(std::nearbyint(Micrometres(Wert1)));
  }
  return c;
}

namespace {

// The command at line k and the one before it (null for the first).
MacroCommand* At(int n, int k, MacroCommand** before) {
  // Walks k links. A k past the end returns null, with before left on the last command.
  MacroCommand* prev = nullptr;
  MacroCommand* c = MacroTable[n];
  for (int i = 0; i < k && c; ++i) {
    prev = c;
    c = c->next;
  }
  if (before) *before = prev;
  return c;
}

// An empty macro gets the command as its only one, and the line selected before stays
// selected; false when the macro has commands.
bool StartMacro(TPagesDlg& d, int n, MacroCommand* c) {
  if (MacroTable[n]) return false;
  // ListBox1Click resets the row to 0, so the row is saved here and restored after.
  const int kept = d.ListBox2->currentRow();
  MacroTable[n] = c;
  d.ListBox1Click();
  d.ListBox2->setCurrentRow(kept);
  return true;
}

// With no event chosen the page stands on macro 0, which the files do not carry back: the
// edit buttons change nothing then.
bool Editable(int n) { return n >= 1 && n < kMacroCount; }

}  // namespace

// Inserts before the selected line and keeps that line selected: with A, B, C and row 1, the list
// becomes A, N, B, C with row 2 on B. A row past the end appends.
void TPagesDlg::EinfuegBtnClick() {
  const int n = EditedMacro();
  if (!Editable(n)) return;
  MacroCommand* c = NewPendingCommand();
  if (!StartMacro(*this, n, c)) {
    if (ListBox2->currentRow() < 0) ListBox2->setCurrentRow(0);
    const int k = ListBox2->currentRow();
    MacroCommand* before = nullptr;
    c->next = At(n, k, &before);
    (before ? before->next : MacroTable[n]) = c;
    ListBox1Click();
    ListBox2->setCurrentRow(k + 1);
  }
  MacrosModified = 1;
}

void TPagesDlg::ErsetzBtnClick() {
  const int n = EditedMacro();
  if (!Editable(n)) return;
  MacroCommand* c = NewPendingCommand();
  if (StartMacro(*this, n, c)) {
    ListBox2->setCurrentRow(0);
  } else {
    const int k = std::max(ListBox2->currentRow(), 0);
    MacroCommand* before = nullptr;
    MacroCommand* old = At(n, k, &before);
    // A line past the end frees the new command and changes nothing, and MacrosModified is left as
    // it was.
    if (!old) {
      delete c;
      return;
    }
    // A new command in the old one's place, so that a running macro that stands on the old
    // one goes on from it unchanged.
    c->next = old->next;
    (before ? before->next : MacroTable[n]) = c;
    // The old command goes to RetireMacroCommand instead of being deleted here.
    RetireMacroCommand(old);
    ListBox1Click();
    ListBox2->setCurrentRow(k);
  }
  MacrosModified = 1;
}

void TPagesDlg::AnhaengBtnClick() {
  const int n = EditedMacro();
  if (!Editable(n)) return;
  MacroCommand* c = NewPendingCommand();
  if (!StartMacro(*this, n, c)) {
    MacroCommand* last = MacroTable[n];
    int count = 1;
    // count ends as the index of the new line: with three commands it is 3, and row 3 is the new
    // fourth line.
    for (; last->next; last = last->next) ++count;
    last->next = c;
    ListBox1Click();
    ListBox2->setCurrentRow(count);
  }
  MacrosModified = 1;
}

void TPagesDlg::LoeschBtnClick() {
  const int n = EditedMacro();
  const int k = ListBox2->currentRow();
  // Needs a selected line in a non-empty macro.
  if (!Editable(n) || k < 0 || !MacroTable[n]) return;
  MacroCommand* before = nullptr;
  MacroCommand* gone = At(n, k, &before);
  if (!gone) return;
  (before ? before->next : MacroTable[n]) = gone->next;
  RetireMacroCommand(gone);
  ListBox1Click();
  // The same row stays selected if it still exists. Deleting the last of three (k = 2) clears the
  // selection. Deleting the only command leaves the placeholder in row 0 selected.
  ListBox2->setCurrentRow(k < ListBox2->count() ? k : -1);
  MacrosModified = 1;
}

// Refills the page from what LoadMacroFiles leaves in the macro store; MacrosModified is not
// changed here.
void TPagesDlg::NeuladenBtnClick() {
  LoadMacroFiles(JobFileName);
  ListBox1Click();
}
