// The language text editor: its grids, the reference language, go-to, the save into both
// language files in their exact forms (read back by the loader), a new language, and a file
// that cannot be written.
#include "ui/aux/LanguageTextEditor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DocumentOpen.h"
#include "app/LanguageTexts.h"
#include "components/VarEdit.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "tests/support/Utf16Bytes.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/params/PagesDlg.h"

namespace {

// German in the 8-bit file, English in the UTF-16 file, whose (3, 7) lies above the 8-bit
// file's highest id of section 3.
const std::string kFile8 =
    "/[Deutsch]/\r\n"
    "1      0      \"Null\"\r\n"
    "1      2      \"Zwei\"\r\n"
    "2      1      \"Gr\xF6\xDF" "e\"\r\n"
    "3      5      \"F\xFCnf\"\r\n";
// The UTF-16 file starts with a byte order mark, uses LF endings and has no spaces before the
// quote. Its (3, 7) raises section 3's row count to 8.
const std::u16string kFile16 = u"\uFEFF[English]\n1      0\"Zero\"\n1      2\"Two\"\n3      7\"Seven\"\n";

// The rows the fixture gives: (section, id) in row order.
std::vector<std::pair<int, int>> FixtureRows() {
  std::vector<std::pair<int, int>> rows;
  const int highest[10] = {0, 2, 1, 7, 0, 0, 0, 0, 0, 0};
  for (int s = 1; s <= 9; ++s)
    for (int id = 0; id <= highest[s]; ++id) rows.emplace_back(s, id);
  return rows;
}

class LanguageTextEditor : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    ExeDir = qvtest::MakeTempDir("lngedit");
    // Both language files live in `resources` under the temporary program folder.
    QDir().mkpath(QString::fromStdString(ExeDir + "resources"));
    qvtest::WriteFile(LanguageFilePath8(), kFile8);
    qvtest::WriteFile(LanguageFilePath16(), Utf16Bytes(kFile16));
    ParamTable[P::OEM].value = 0;
    LoadLanguageFiles();
    // Edit value 0 makes German the edited language. Setting it to 1 makes English the edited one.
    ParamTable[P::TX].editValue = 0;
  }
  void TearDown() override {
    // The editor is destroyed before the base tear-down, while the touch setup it relies on still
    // exists.
    editor.reset();
    TouchWindowTest::TearDown();
  }
  TFTextEdit& Make() {
    editor = std::make_unique<TFTextEdit>(nullptr);
    return *editor;
  }
  // "?" marks a missing cell item, so it cannot be confused with an empty text.
  static QString Cell(QTableWidget* grid, int row) { return grid->item(row, 0) ? grid->item(row, 0)->text() : "?"; }
  static QString Header(QTableWidget* grid) { return grid->horizontalHeaderItem(0)->text(); }
  static int RowOf(int section, int id) {
    const auto rows = FixtureRows();
    // A pair that is not in the fixture yields 19, one past the last row.
    return int(std::find(rows.begin(), rows.end(), std::make_pair(section, id)) - rows.begin());
  }
  void Edit(int section, int id, const char* text) {
    editor->EditTextGrid->item(RowOf(section, id), 0)->setText(QString::fromUtf8(text));
  }
  std::vector<int> CurrentRows() const {
    std::vector<int> rows;
    for (QTableWidget* g : {editor->IndexGrid, editor->SubIndexGrid, editor->EditTextGrid, editor->ReferenzTextGrid})
      rows.push_back(g->currentRow());
    return rows;
  }
  std::unique_ptr<TFTextEdit> editor;
};

TEST_F(LanguageTextEditor, TheGridsHoldOneRowPerTextOfSectionsOneToNine) {
  TFTextEdit& e = Make();
  const auto rows = FixtureRows();
  ASSERT_EQ(rows.size(), 19u);
  for (QTableWidget* g : {e.IndexGrid, e.SubIndexGrid, e.EditTextGrid, e.ReferenzTextGrid})
    EXPECT_EQ(g->rowCount(), int(rows.size()));
  EXPECT_EQ(Header(e.IndexGrid), "IND");
  EXPECT_EQ(Header(e.SubIndexGrid), "SUBI");
  EXPECT_EQ(Header(e.EditTextGrid), "Deutsch");
  EXPECT_EQ(Header(e.ReferenzTextGrid), "English");
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(Cell(e.IndexGrid, int(r)), QString::number(rows[r].first));
    EXPECT_EQ(Cell(e.SubIndexGrid, int(r)), QString::number(rows[r].second));
  }
  const struct {
    int section, id;
    const char *edited, *reference;
  } texts[] = {{1, 0, "Null", "Zero"}, {1, 1, "", ""}, {2, 1, "Größe", ""}, {3, 5, "Fünf", ""}, {3, 7, "", "Seven"}};
  for (const auto& t : texts) {
    EXPECT_EQ(Cell(e.EditTextGrid, RowOf(t.section, t.id)), QString::fromUtf8(t.edited));
    EXPECT_EQ(Cell(e.ReferenzTextGrid, RowOf(t.section, t.id)), QString::fromUtf8(t.reference));
  }
  EXPECT_EQ(e.cbReferenzSprache->count(), 2);
  // Index 1 means English is the starting reference.
  EXPECT_EQ(e.cbReferenzSprache->currentIndex(), 1);
  EXPECT_FALSE(e.bNeueSprache->isHidden());
  EXPECT_TRUE(e.vNeueSprache->isHidden());
  // A row chosen in one grid is the row of all four.
  e.SubIndexGrid->setCurrentCell(4, 0);
  EXPECT_EQ(CurrentRows(), (std::vector<int>{4, 4, 4, 4}));
}

TEST_F(LanguageTextEditor, ChangingTheReferenceRefillsBothColumnsAndDropsUnsavedEdits) {
  TFTextEdit& e = Make();
  Edit(1, 0, "geändert");
  // While `Filling` is set, the change handler ignores the combo box, so the unsaved edit
  // survives.
  e.Filling = 1;
  e.cbReferenzSprache->setCurrentIndex(0);
  e.cbReferenzSpracheChange();
  EXPECT_EQ(Cell(e.EditTextGrid, 0), QString::fromUtf8("geändert")) << "ignored while filling";
  e.Filling = 0;
  emit e.cbReferenzSprache->activated(0);
  EXPECT_EQ(e.ReferenceLanguage, 0);
  EXPECT_EQ(Header(e.ReferenzTextGrid), "Deutsch");
  EXPECT_EQ(Cell(e.EditTextGrid, 0), "Null");
  EXPECT_EQ(Cell(e.ReferenzTextGrid, 0), "Null");
  // The reference change reloads both columns from the table, and the table itself never held the
  // edit.
  EXPECT_EQ(RawText(1, 0, 0), "Null");
}

TEST_F(LanguageTextEditor, GoToSelectsTheTextsRowInAllFourGrids) {
  TFTextEdit& e = Make();
  const struct {
    int section, id, row;
  } cases[] = {{3, 5, RowOf(3, 5)},
               {1, 2, RowOf(1, 2)},
               {2, 5, RowOf(3, 5)},  // past the section's ids the walk goes on into the next
               {0, 0, RowOf(3, 5)}};  // no such section: the selection stays
  for (const auto& c : cases) {
    e.bGoToClick();
    // While the go-to entry is open, the new-language button is disabled.
    EXPECT_FALSE(e.bNeueSprache->isEnabled());
    EXPECT_FALSE(e.vSearchIndex->isHidden());
    e.vSearchIndex->SetInitialWert(c.section);
    e.vSearchSubIndex->SetInitialWert(c.id);
    e.bGoToOKClick();
    EXPECT_EQ(CurrentRows(), std::vector<int>(4, c.row)) << c.section << "," << c.id;
    EXPECT_TRUE(e.bNeueSprache->isEnabled());
    EXPECT_TRUE(e.bGoToOK->isHidden());
  }
  // The reference grid scrolls the other three with it, and a go-to keeps them in line.
  for (QTableWidget* g : {e.IndexGrid, e.SubIndexGrid, e.EditTextGrid, e.ReferenzTextGrid}) g->setFixedHeight(90);
  e.show();
  auto tops = [&] {
    std::vector<int> t;
    for (QTableWidget* g : {e.IndexGrid, e.SubIndexGrid, e.EditTextGrid, e.ReferenzTextGrid})
      t.push_back(g->verticalScrollBar()->value());
    return t;
  };
  e.ReferenzTextGrid->verticalScrollBar()->setValue(5);
  EXPECT_EQ(tops(), std::vector<int>(4, 5));
  e.FindText(1, 0);
  // Going to the first text brings all four grids back to the top. Going to the last text scrolls
  // all four below position 5.
  EXPECT_EQ(tops(), std::vector<int>(4, tops()[3]));
  EXPECT_EQ(tops()[3], 0);
  e.FindText(9, 0);
  EXPECT_EQ(tops(), std::vector<int>(4, tops()[3]));
  EXPECT_GT(tops()[3], 5);
}

TEST_F(LanguageTextEditor, SaveWritesBothFilesExactlyAndTheLoaderReadsThemBack) {
  TFTextEdit& e = Make();
  Edit(1, 1, "Eins \"zitiert\" hier");
  Edit(9, 0, "Neu €");
  // Both files are rewritten with one line for every fixture row, including rows with empty texts.
  e.bSichernClick();

  std::string expected8 = "/[Deutsch]/\r\n";
  std::u16string expected16 = u"\uFEFF[English]\n";
  for (const auto& [s, id] : FixtureRows()) {
    // The 8-bit file uses six spaces between fields and before the quote, with CRLF endings. The
    // UTF-16 file has no space before the quote and uses LF endings.
    const std::string head = std::to_string(s) + "      " + std::to_string(id);
    // "Gr\xF6\xDF" "e" is split because "\xDFe" would be read as a single hex escape. The euro
    // sign of the edit is expected as byte 0x80 in the 8-bit file.
    const std::string german = s == 1 && id == 0   ? "Null"
                               : s == 1 && id == 1 ? "Eins \"zitiert\" hier"
                               : s == 1 && id == 2 ? "Zwei"
                               : s == 2 && id == 1 ? "Gr\xF6\xDF" "e"
                               : s == 3 && id == 5 ? "F\xFCnf"
                               : s == 9 && id == 0 ? "Neu \x80"
                                                   : "";
    const std::string english = s == 1 && id == 0   ? "Zero"
                                : s == 1 && id == 2 ? "Two"
                                : s == 3 && id == 7 ? "Seven"
                                                    : "No Text";
    expected8 += head + "      \"" + german + "\"\r\n";
    expected16 += Utf8ToUtf16(head + "\"" + english + "\"\n");
  }
  EXPECT_EQ(qvtest::ReadFile(LanguageFilePath8()), expected8);
  EXPECT_EQ(qvtest::ReadFile(LanguageFilePath16()), Utf16Bytes(expected16));
  EXPECT_EQ(RawText(1, 1, 1), "No Text") << "the empty UTF-16 texts are filled in the table too";

  // The next start: every text, both language lists and the highest ids come back; the
  // quoted text survives the 8-bit file, an empty 8-bit text stays empty.
  LoadLanguageFiles();
  EXPECT_EQ(LastLanguageIndex, 1);
  EXPECT_EQ(LanguageNames[0], "Deutsch");
  EXPECT_EQ(LanguageNames[1], "English");
  EXPECT_EQ(LastLng2Index, 0);
  EXPECT_EQ(Lng2LanguageNames[0], "English");
  // Highest ids come back from the saved rows. Section 3 reaches 7 because of the English-only
  // text.
  const int highest[10] = {0, 2, 1, 7, 0, 0, 0, 0, 0, 0};
  for (int s = 1; s <= 9; ++s) EXPECT_EQ(MaxTextId[s], highest[s]) << s;
  EXPECT_EQ(RawText(1, 1, 0), "Eins \"zitiert\" hier");
  EXPECT_EQ(RawText(9, 0, 0), "Neu €");
  EXPECT_EQ(RawText(2, 1, 0), "Größe");
  // The empty German (3, 7) is not filled with "No Text".
  EXPECT_EQ(RawText(3, 7, 0), "");
  EXPECT_EQ(RawText(3, 7, 1), "Seven");
  EXPECT_EQ(RawText(1, 1, 1), "No Text");
}

TEST_F(LanguageTextEditor, AQuotedTextIsCutAtTheQuoteInTheUtf16File) {
  // English becomes the edited language, so the edit lands in the UTF-16 file.
  ParamTable[P::TX].editValue = 1;
  TFTextEdit& e = Make();
  EXPECT_EQ(Header(e.EditTextGrid), "English");
  Edit(1, 0, "say \"cheese\" now");
  e.bSichernClick();
  LoadLanguageFiles();
  // On reload the UTF-16 text ends at its first inner quote, so only "say " remains.
  EXPECT_EQ(RawText(1, 0, 1), "say ");
  EXPECT_EQ(RawText(1, 0, 0), "Null");
}

TEST_F(LanguageTextEditor, ANewLanguageWritesOnlyTheUtf16FileAndIsEditedAfterwards) {
  TFTextEdit& e = Make();
  // An empty name closes the entry and changes nothing.
  e.bNeueSpracheClick();
  EXPECT_FALSE(e.vNeueSprache->isHidden());
  EXPECT_TRUE(e.bGoTo->isHidden());
  // OK with an empty name leaves no language pending and brings back the go-to button.
  e.bSpracheOKClick();
  EXPECT_EQ(e.NewLanguagePending, 0);
  EXPECT_FALSE(e.bGoTo->isHidden());

  e.bNeueSpracheClick();
  e.vNeueSprache->SetInitialWert(QStringLiteral("Polski"));
  e.bSpracheOKClick();
  EXPECT_EQ(e.NewLanguagePending, 1);
  EXPECT_EQ(Header(e.EditTextGrid), "Polski");
  // A new language starts from the reference texts, here English.
  EXPECT_EQ(Cell(e.EditTextGrid, 0), "Zero") << "the reference texts to start from";
  Edit(1, 2, "Dwa");
  const std::string file8 = qvtest::ReadFile(LanguageFilePath8());
  e.bSichernClick();
  // Saving a new language leaves the 8-bit file byte for byte as it was.
  EXPECT_EQ(qvtest::ReadFile(LanguageFilePath8()), file8);
  EXPECT_EQ(e.NewLanguagePending, 0);
  EXPECT_EQ(LastLanguageIndex, 2);
  EXPECT_EQ(LanguageNames[2], "Polski");
  EXPECT_EQ(Lng2LanguageNames[1], "Polski");
  // After the save, the new language becomes the edited one and appears as a third reference
  // choice.
  EXPECT_EQ(ParamTable[P::TX].editValue, 2);
  EXPECT_EQ(e.cbReferenzSprache->count(), 3);

  LoadLanguageFiles();
  EXPECT_EQ(GetLanguageCount(), 3);
  EXPECT_EQ(Lng2LanguageNames[1], "Polski");
  EXPECT_EQ(RawText(1, 2, 2), "Dwa");
  EXPECT_EQ(RawText(1, 0, 2), "Zero");
  // Texts of the new language that were empty come back as "No Text".
  EXPECT_EQ(RawText(1, 1, 2), "No Text");
}

TEST_F(LanguageTextEditor, TheNewLanguageButtonGoesAtTwentySixLanguages) {
  for (int l = 2; l < kTextLanguages; ++l) LanguageNames[l] = "L" + std::to_string(l);
  // With every slot up to `kTextLanguages` - 1 in use, there is no room left, so the button is
  // hidden.
  LastLanguageIndex = kTextLanguages - 1;
  EXPECT_TRUE(Make().bNeueSprache->isHidden());
}

TEST_F(LanguageTextEditor, AFileThatCannotBeWrittenKeepsItsContentAndTheTableTheEdit) {
  TFTextEdit& e = Make();
  const std::string file8 = qvtest::ReadFile(LanguageFilePath8());
  const std::string file16 = qvtest::ReadFile(LanguageFilePath16());
  Edit(1, 0, "Nicht gespeichert");
  // The failed atomic rename is switched off right after the save, so later writes in the test
  // work.
  SetAtomicRenameFailureForTest(true);
  e.bSichernClick();
  SetAtomicRenameFailureForTest(false);
  EXPECT_EQ(qvtest::ReadFile(LanguageFilePath8()), file8);
  EXPECT_EQ(qvtest::ReadFile(LanguageFilePath16()), file16);
  // The edit stays in the in-memory table even though neither file changed.
  EXPECT_EQ(RawText(1, 0, 0), "Nicht gespeichert");
  // Only the two language files remain in `resources`.
  EXPECT_TRUE(QDir(QString::fromStdString(ExeDir + "resources")).entryList(QDir::Files).size() == 2)
      << "no temporary file is left behind";
}

TEST_F(LanguageTextEditor, F1OpensTheEditorsHelpOrAsks) {
  TFTextEdit& e = Make();
  std::vector<std::string> opened;
  SetDocumentOpener([&opened](const std::string& path) { opened.push_back(path); });
  QuestionAnswers questions;
  uint16_t f1 = 112;
  e.FormKeyDown(f1);
  // With no help file present, question 17 is asked. Once 40378.pdf exists, the same key opens it.
  EXPECT_EQ(questions.asked, std::vector<int32_t>{17});
  qvtest::WriteFile(PdfDir + "40378.pdf", "%PDF");
  e.FormKeyDown(f1);
  EXPECT_EQ(opened, std::vector<std::string>{PdfDir + "40378.pdf"});
  SetDocumentOpener(nullptr);
}

// The parameters dialog's button: a text edited and saved there is the text of the next start.
TEST_F(LanguageTextEditor, TheParametersDialogsButtonSavesATextForTheNextStart) {
  TPagesDlg pages;
  int shown = 0;
  // The callback handles every modal dialog. It returns 0 for any dialog other than the editor,
  // and otherwise edits, saves and closes through OK.
  ModalAnswers answers([&](QDialog* d) {
    auto* e = qobject_cast<TFTextEdit*>(d);
    if (!e) return 0;
    ++shown;
    EXPECT_EQ(FTextEdit, e);
    e->EditTextGrid->item(RowOf(1, 2), 0)->setText("Zwei (neu)");
    e->bSichernClick();
    e->bOKClick();
    return e->result();
  });
  pages.bTexteEditClick();
  EXPECT_EQ(shown, 1);
  // `FTextEdit` points to the editor only while it is shown.
  EXPECT_EQ(FTextEdit, nullptr);
  EXPECT_EQ(GetText(1, 2), "Zwei (neu)");
  LoadLanguageFiles();
  // Reloading and selecting German again shows the text came from the file, not just from memory.
  SetLanguage(0);
  EXPECT_EQ(GetText(1, 2), "Zwei (neu)");
}

TEST_F(LanguageTextEditor, ScreenshotWithTheShippedTexts) {
  LoadShippedTexts();  // read only: nothing is saved here
  TFTextEdit& e = Make();
  EXPECT_EQ(e.windowTitle(), "Texte editieren");
  EXPECT_EQ(e.bNeueSprache->text(), "Neue Sprache");
  // Row (1, 27) of the shipped texts is brought into view before the image is taken.
  e.FindText(1, 27);
  e.show();
  const QString artifacts = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(artifacts);
  // The image is written into the test artifacts folder, which is created first.
  EXPECT_TRUE(e.grab().toImage().save(artifacts + "/language-text-editor.png"));
}

}  // namespace
