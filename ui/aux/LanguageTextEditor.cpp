/*
 * Shows the text table in four grids kept on the same row, lets the edited column be changed in
 * place, and writes the table back to two language files. ShowTexts fills every grid from the
 * table in the order ForEachText gives. A click on any grid moves the others to that row through
 * FollowRowOf, and the reference grid's scroll position is copied onto the other three. Save
 * stores the edited grid into TextTable under the edited language. It then writes languages whose
 * names are listed for the UTF-16 file into that file and all others into the 8-bit file. A new
 * language exists only as grid content and NewLanguagePending until save appends its name to both
 * name lists.
 */
#include "ui/aux/LanguageTextEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <string>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/DialogKeys.h"
#include "ui/manual/DialogControls.h"

TFTextEdit* FTextEdit = nullptr;

namespace {

// The form's Tag, also the key for its help.
constexpr int kFormTag = 40378;
constexpr int kDesignWidth = 1128, kDesignHeight = 640;
// Column widths in pixels for the section and id grids and for the two text grids; every row is 20
// pixels high.
constexpr int kNumberColumn = 39, kTextColumn = 500, kRowHeight = 20;
// Only sections 1 to 9 are shown, edited and written.
constexpr int kFirstSection = 1, kLastSection = 9;
constexpr char kNoText[] = "No Text";

QTableWidget* Grid(QWidget* parent, const char* name, int x, int columnWidth, bool scrollBars) {
  const int frame = 2;
  // Grid width is the column plus a 2-pixel frame, and with scroll bars 18 more: a text grid with
  // bars is 520 wide, one without 502.
  const int barWidth = scrollBars ? 18 : 0;
  auto* grid = Make<QTableWidget>(parent, name, x, 40, columnWidth + frame + barWidth, 540);
  grid->setColumnCount(1);
  grid->setColumnWidth(0, columnWidth);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Nothing is editable at first; FormCreate opens the edited grid to editing once it is filled.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  // Grids without bars are still scrolled from code by ReferenzTextGridTopLeftChanged.
  if (!scrollBars) {
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  return grid;
}

TVarEdit* Field(QWidget* parent, const char* name, int typ, int digits, int x, int w) {
  auto* field = Make<TVarEdit>(parent, name, x, 598, w, 26);
  field->SetTyp(typ);
  field->SetVorKommaStellen(digits);
  field->SetNachKommaStellen(0);
  // Fields stay hidden until the new-language or go-to entry is opened.
  field->hide();
  return field;
}

QPushButton* TaggedButton(QWidget* parent, const char* name, const char* text, int tag, int x, int w = 90) {
  QPushButton* b = Button(parent, name, text, x, 596, w, 30);
  b->setProperty("Tag", tag);
  // Not an auto-default button, so Enter in a field or grid does not press it.
  b->setAutoDefault(false);
  return b;
}

QString Name(int32_t language) {
  // A language out of range has an empty name.
  if (language < 0 || language >= kTextLanguages) return {};
  return QString::fromStdString(LanguageNames[language]);
}

bool InUtf16File(const std::string& name) {
  // A language goes into the UTF-16 file when its name is among the first LastLng2Index + 1 UTF-16
  // names; every other language goes into the 8-bit file.
  for (int32_t i = 0; i <= LastLng2Index && i < kTextLanguages; ++i)
    if (Lng2LanguageNames[i] == name) return true;
  return false;
}

int32_t TextRows() {
  int32_t rows = 0;
  // Section s has ids 0 to MaxTextId[s], so MaxTextId[s] + 1 rows.
  for (int s = kFirstSection; s <= kLastSection; ++s) rows += MaxTextId[s] + 1;
  return rows;
}

// The (section, id) of every text row, in row order.
template <typename F>
void ForEachText(F&& f) {
  // Rows are numbered across sections: with MaxTextId[1] = 2, rows 0 to 2 are section 1 ids 0 to
  // 2, and row 3 is section 2 id 0.
  int32_t row = 0;
  for (int s = kFirstSection; s <= kLastSection; ++s)
    for (int id = 0; id <= MaxTextId[s] && id < kTextIds; ++id) f(row++, s, id);
}

std::string Text8(int32_t language) {
  std::string out;
  // 8-bit block: the name as /[name]/, then one CR LF line per text with section, id and the
  // quoted text.
  out += "/[" + LanguageNames[language] + "]/\r\n";
  ForEachText([&](int32_t, int s, int id) {
    out += std::to_string(s) + "      " + std::to_string(id) + "      \"" + TextTable[s][id][language] + "\"\r\n";
  });
  return out;
}

// The empty texts of the language become "No Text" in the table as well.
std::u16string Text16(int32_t language) {
  std::string out = "[" + LanguageNames[language] + "]\n";
  ForEachText([&](int32_t, int s, int id) {
    std::string& text = TextTable[s][id][language];
    if (text.empty()) text = kNoText;
    // Unlike the 8-bit form, the quote follows the id without spaces and lines end in LF only.
    out += std::to_string(s) + "      " + std::to_string(id) + "\"" + text + "\"\n";
  });
  return Utf8ToUtf16(out);
}

bool WriteFile8() {
  std::string file;
  for (int32_t l = 0; l <= LastLanguageIndex && l < kTextLanguages; ++l)
    if (!InUtf16File(LanguageNames[l])) file += Text8(l);
  // The whole 8-bit text is converted from UTF-8 to code page 1252 and written in one call.
  return WriteFileAtomic(LanguageFilePath8(), Utf8ToCp1252(file));
}

bool WriteFile16() {
  std::u16string units;
  for (int32_t l = 0; l <= LastLanguageIndex && l < kTextLanguages; ++l)
    if (InUtf16File(LanguageNames[l])) units += Text16(l);
  return WriteUtf16File(LanguageFilePath16(), units);
}

}  // namespace

TFTextEdit::TFTextEdit(QWidget* owner) : QDialog(owner) {
  setObjectName("FTextEdit");
  setWindowTitle(QStringLiteral("Texte editieren"));
  setProperty("Tag", kFormTag);
  resize(kDesignWidth, kDesignHeight);
  BuildControls();
  WireHandlers();
  FormCreate();
}

TFTextEdit::~TFTextEdit() {
  // The global is cleared only when it names this editor, so another editor's pointer is kept.
  if (FTextEdit == this) FTextEdit = nullptr;
}

void TFTextEdit::BuildControls() {
  Label1 = Caption(this, "Label1", "Referenzsprache", 8, 10, 110);
  Label1->setProperty("Tag", 40380);
  cbReferenzSprache = Make<QComboBox>(this, "cbReferenzSprache", 120, 8, 200, 26);

  IndexGrid = Grid(this, "IndexGrid", 8, kNumberColumn, false);
  SubIndexGrid = Grid(this, "SubIndexGrid", IndexGrid->geometry().right() + 1, kNumberColumn, false);
  EditTextGrid = Grid(this, "EditTextGrid", SubIndexGrid->geometry().right() + 1, kTextColumn, false);
  ReferenzTextGrid = Grid(this, "ReferenzTextGrid", EditTextGrid->geometry().right() + 1, kTextColumn, true);

  bOK = TaggedButton(this, "bOK", "OK", 30000, 8);
  bSichern = TaggedButton(this, "bSichern", "&Sichern", 30007, 104);
  bNeueSprache = TaggedButton(this, "bNeueSprache", "Neue Sprache", 40379, 220, 120);
  bNeueSprache->hide();
  vNeueSprache = Field(this, "vNeueSprache", typString, 35, 346, 260);
  vNeueSprache->setMaxLength(35);
  bSpracheOK = TaggedButton(this, "bSpracheOK", "OK", 30000, 612, 70);
  bSpracheAbbruch = TaggedButton(this, "bSpracheAbbruch", "Abbruch", 30003, 688, 90);
  bGoTo = TaggedButton(this, "bGoTo", "Gehe Zu", 40381, 800, 90);
  vSearchIndex = Field(this, "vSearchIndex", typInteger, 1, 896, 40);
  vSearchIndex->SetInitialWert(1);
  vSearchSubIndex = Field(this, "vSearchSubIndex", typInteger, 3, 942, 60);
  vSearchSubIndex->SetInitialWert(0);
  bGoToOK = TaggedButton(this, "bGoToOK", "OK", 30000, 1008, 70);
  for (QWidget* w : std::initializer_list<QWidget*>{bSpracheOK, bSpracheAbbruch, bGoToOK}) w->hide();
}

void TFTextEdit::WireHandlers() {
  connect(IndexGrid, &QTableWidget::currentCellChanged, this, [this] { IndexGridClick(); });
  connect(SubIndexGrid, &QTableWidget::currentCellChanged, this, [this] { SubIndexGridClick(); });
  connect(EditTextGrid, &QTableWidget::currentCellChanged, this, [this] { EditTextGridClick(); });
  connect(ReferenzTextGrid, &QTableWidget::currentCellChanged, this, [this] { ReferenzTextGridClick(); });
  connect(ReferenzTextGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { ReferenzTextGridTopLeftChanged(); });
  // Selecting an entry from code runs nothing; only the user's choice changes the language.
  connect(cbReferenzSprache, &QComboBox::activated, this, [this] { cbReferenzSpracheChange(); });
  connect(bNeueSprache, &QPushButton::clicked, this, [this] { bNeueSpracheClick(); });
  connect(bSpracheOK, &QPushButton::clicked, this, [this] { bSpracheOKClick(); });
  connect(bSpracheAbbruch, &QPushButton::clicked, this, [this] { bSpracheAbbruchClick(); });
  connect(bSichern, &QPushButton::clicked, this, [this] { bSichernClick(); });
  connect(bGoTo, &QPushButton::clicked, this, [this] { bGoToClick(); });
  connect(bGoToOK, &QPushButton::clicked, this, [this] { bGoToOKClick(); });
  connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
}

int32_t TFTextEdit::EditedLanguage() { return ParamTable[P::TX].editValue; }

void TFTextEdit::FormCreate() {
  LoadTexte(this);
  if (TextIdHintsOn) ShowTextIdHints(this);
  if (FormScalingOn) {
    if (TouchUiActive) {
      const QSize screen = PrimaryScreenSize();
      ScaleForm(this, true, screen.width(), screen.height(), width(), height());
      move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    } else {
      ScaleFormBySizeRule(this);
    }
  }
  NewLanguagePending = 0;
  // New Language is offered only while fewer than kTextLanguages languages exist.
  bNeueSprache->setVisible(GetLanguageCount() < kTextLanguages);
  FillReferenceChoice();
  SetHeaders();
  ShowTexts(ReferenceLanguage, EditedLanguage());
  // Editing opens only after the grids are filled; any key typed in the edited grid starts editing
  // its cell.
  EditTextGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
}

void TFTextEdit::FillReferenceChoice() {
  // Filling makes cbReferenzSpracheChange do nothing while the list is rebuilt.
  Filling = 1;
  cbReferenzSprache->clear();
  // Item index equals language number, which cbReferenzSpracheChange relies on.
  for (int32_t l = 0; l <= LastLanguageIndex && l < kTextLanguages; ++l) cbReferenzSprache->addItem(Name(l));
  // Language 1 is selected when present; with one language index 0 is selected, with none -1,
  // which selects nothing.
  cbReferenzSprache->setCurrentIndex(std::min(1, cbReferenzSprache->count() - 1));
  ReferenceLanguage = 1;
  Filling = 0;
}

void TFTextEdit::SetHeaders() {
  IndexGrid->setHorizontalHeaderLabels({QStringLiteral("IND")});
  SubIndexGrid->setHorizontalHeaderLabels({QStringLiteral("SUBI")});
  EditTextGrid->setHorizontalHeaderLabels({Name(EditedLanguage())});
  ReferenzTextGrid->setHorizontalHeaderLabels({Name(ReferenceLanguage)});
}

void TFTextEdit::ShowTexts(int32_t reference, int32_t edited) {
  const int32_t rows = TextRows();
  for (QTableWidget* grid : Grids()) {
    // Painting is off while every row gets new items and is turned on again at the end.
    grid->setUpdatesEnabled(false);
    grid->setRowCount(rows);
  }
  auto cell = [](QTableWidget* grid, int32_t row, const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    // Only the edited column stays editable.
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, 0, item);
  };
  ForEachText([&](int32_t row, int s, int id) {
    cell(IndexGrid, row, QString::number(s), false);
    cell(SubIndexGrid, row, QString::number(id), false);
    cell(EditTextGrid, row, QString::fromStdString(RawText(s, id, edited)), true);
    cell(ReferenzTextGrid, row, QString::fromStdString(RawText(s, id, reference)), false);
  });
  for (QTableWidget* grid : Grids()) grid->setUpdatesEnabled(true);
}

void TFTextEdit::CopyReferenceTexts() {
  for (int row = 0; row < EditTextGrid->rowCount(); ++row) {
    const QTableWidgetItem* reference = ReferenzTextGrid->item(row, 0);
    // The new items keep the default flags and so stay editable; a missing reference item gives
    // empty text.
    EditTextGrid->setItem(row, 0, new QTableWidgetItem(reference ? reference->text() : QString()));
  }
}

void TFTextEdit::StoreEditedTexts(int32_t language) {
  if (language < 0 || language >= kTextLanguages) return;
  ForEachText([&](int32_t row, int s, int id) {
    // Rows beyond the grid are skipped; a row without an item stores empty text.
    if (row >= EditTextGrid->rowCount()) return;
    const QTableWidgetItem* item = EditTextGrid->item(row, 0);
    TextTable[s][id][language] = item ? item->text().toStdString() : std::string();
  });
}

bool TFTextEdit::WriteLanguageFiles() {
  // While a new language is pending only the UTF-16 file is written and the flag cleared; the
  // 8-bit file is left as it is.
  if (NewLanguagePending) {
    NewLanguagePending = 0;
    return WriteFile16();
  }
  // Both files are written even when the first fails; the result is true only when both succeed.
  const bool written8 = WriteFile8();
  const bool written16 = WriteFile16();
  return written8 && written16;
}

void TFTextEdit::FindText(int32_t section, int32_t id) {
  const QString sectionText = QString::number(section), idText = QString::number(id);
  const int rows = IndexGrid->rowCount();
  int row = 0;
  while (row < rows && IndexGrid->item(row, 0)->text() != sectionText) ++row;
  if (row >= rows) return;
  IndexGrid->setCurrentCell(row, 0);
  while (row < rows && SubIndexGrid->item(row, 0)->text() != idText) ++row;
  if (row < rows) SubIndexGrid->setCurrentCell(row, 0);
}

void TFTextEdit::FollowRowOf(QTableWidget* grid) {
  // Moving the other grids' current cells fires their own currentCellChanged; following_ turns
  // those nested calls away.
  if (following_) return;
  following_ = 1;
  const int row = grid->currentRow();
  for (QTableWidget* other : Grids())
    if (other != grid && row >= 0) other->setCurrentCell(row, 0);
  // Each grid scrolls its own current row into view: the reference grid's place is put back
  // on all four, so that their rows stay side by side.
  if (row >= 0) ReferenzTextGrid->scrollToItem(ReferenzTextGrid->item(row, 0));
  ReferenzTextGridTopLeftChanged();
  following_ = 0;
}

void TFTextEdit::ReferenzTextGridTopLeftChanged() {
  // The reference grid is the only one with a scroll bar; its value is copied onto the other
  // three.
  const int top = ReferenzTextGrid->verticalScrollBar()->value();
  for (QTableWidget* grid : {IndexGrid, SubIndexGrid, EditTextGrid}) grid->verticalScrollBar()->setValue(top);
}

void TFTextEdit::cbReferenzSpracheChange() {
  if (Filling) return;
  // The combo index is the language number, since FillReferenceChoice lists languages in order.
  ReferenceLanguage = cbReferenzSprache->currentIndex();
  ReferenzTextGrid->setHorizontalHeaderLabels({Name(ReferenceLanguage)});
  // Both columns are rebuilt from the table, so edits not yet saved in the edited grid are
  // replaced.
  ShowTexts(ReferenceLanguage, EditedLanguage());
}

void TFTextEdit::bNeueSpracheClick() {
  vNeueSprache->SetInitialWert(QString());
  vNeueSprache->setAlignment(Qt::AlignLeft);
  for (QWidget* w : std::initializer_list<QWidget*>{vNeueSprache, bSpracheOK, bSpracheAbbruch}) w->show();
  // Go To is hidden while the new name is entered.
  bGoTo->hide();
  vNeueSprache->setFocus();
}

void TFTextEdit::CloseNewLanguageEntry() {
  for (QWidget* w : std::initializer_list<QWidget*>{vNeueSprache, bSpracheOK, bSpracheAbbruch}) w->hide();
  bGoTo->show();
}

void TFTextEdit::bSpracheOKClick() {
  CloseNewLanguageEntry();
  const QString name = vNeueSprache->text().trimmed();
  // An empty or blank name only closes the entry.
  if (name.isEmpty()) return;
  EditTextGrid->setHorizontalHeaderLabels({name});
  // The new language starts as a copy of the reference texts; it is created only at save.
  CopyReferenceTexts();
  NewLanguagePending = 1;
}

void TFTextEdit::bSpracheAbbruchClick() { CloseNewLanguageEntry(); }

void TFTextEdit::bSichernClick() {
  // A new language is added only when both name lists have room; otherwise the pending flag is
  // dropped and both files are written.
  if (NewLanguagePending && LastLanguageIndex + 1 < kTextLanguages && LastLng2Index + 1 < kTextLanguages) {
    // Names are 8-bit text in the files: what the code page cannot hold is lost here.
    const std::string name = Cp1252ToUtf8(Utf8ToCp1252(vNeueSprache->text().trimmed().toStdString()));
    ++LastLanguageIndex;
    ++LastLng2Index;
    // The name goes at the end of both lists, and being in the UTF-16 list puts the language into
    // the UTF-16 file.
    Lng2LanguageNames[LastLng2Index] = name;
    LanguageNames[LastLanguageIndex] = name;
    // Setting TX's edit value makes the new language the edited one, so StoreEditedTexts below
    // stores the grid under it.
    ParamTable[P::TX].editValue = LastLanguageIndex;
  } else {
    NewLanguagePending = 0;
  }
  bNeueSprache->setVisible(GetLanguageCount() < kTextLanguages);
  StoreEditedTexts(EditedLanguage());
  // Rebuilt so the reference choice lists the new language; the reference goes back to language 1.
  FillReferenceChoice();
  // The result is not checked here.
  WriteLanguageFiles();
}

void TFTextEdit::bGoToClick() {
  // New Language is disabled while the go-to fields are open.
  bNeueSprache->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{vSearchIndex, vSearchSubIndex, bGoToOK}) w->show();
}

void TFTextEdit::bGoToOKClick() {
  SearchSection = vSearchIndex->GetErgebnis().toInt();
  SearchId = vSearchSubIndex->GetErgebnis().toInt();
  // Results are read as whole numbers.
  FindText(SearchSection, SearchId);
  bNeueSprache->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{vSearchIndex, vSearchSubIndex, bGoToOK}) w->hide();
}

void TFTextEdit::bOKClick() { accept(); }

void TFTextEdit::FormKeyDown(uint16_t& key) {
  // Key 112 opens the help for this form's tag.
  if (key == 112) OpenWindowHelp(kFormTag, this);
}

void TFTextEdit::keyPressEvent(QKeyEvent* event) {
  // Key 112 is offered to FormKeyDown; when PassKeyToForm does not take the key, the dialog's own
  // handling runs.
  if (!PassKeyToForm(event, {112}, [this](uint16_t& key) { FormKeyDown(key); })) QDialog::keyPressEvent(event);
}
