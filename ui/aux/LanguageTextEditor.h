#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TVarEdit;

// The language text editor, opened modally from the parameters dialog: every text of
// sections 1 to 9 of the edited language (the language the parameters dialog has selected)
// beside the same text of a reference language, editable in place; a new language; and the
// save that writes the text table back into both language files. Its owner applies the
// texts again when it closes.
class TFTextEdit : public QDialog {
  Q_OBJECT
 public:
  explicit TFTextEdit(QWidget* owner);
  ~TFTextEdit() override;

  // One column each, kept on one row: section, id, edited text, reference text. The header
  // row is each grid's column header; grid row r holds the text of table row r + 1.
  QTableWidget *IndexGrid = nullptr, *SubIndexGrid = nullptr, *EditTextGrid = nullptr, *ReferenzTextGrid = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* cbReferenzSprache = nullptr;
  QPushButton *bOK = nullptr, *bSichern = nullptr, *bNeueSprache = nullptr, *bSpracheOK = nullptr,
              *bSpracheAbbruch = nullptr, *bGoTo = nullptr, *bGoToOK = nullptr;
  TVarEdit *vNeueSprache = nullptr, *vSearchIndex = nullptr, *vSearchSubIndex = nullptr;

  int32_t ReferenceLanguage = 1;
  uint8_t Filling = 0;
  uint8_t NewLanguagePending = 0;
  int32_t SearchSection = 0, SearchId = 0;

  void FormCreate();
  void FormKeyDown(uint16_t& key);
  void IndexGridClick() { FollowRowOf(IndexGrid); }
  void SubIndexGridClick() { FollowRowOf(SubIndexGrid); }
  void EditTextGridClick() { FollowRowOf(EditTextGrid); }
  void ReferenzTextGridClick() { FollowRowOf(ReferenzTextGrid); }
  void ReferenzTextGridTopLeftChanged();
  void cbReferenzSpracheChange();
  void bNeueSpracheClick();
  void bSpracheOKClick();
  void bSpracheAbbruchClick();
  void bSichernClick();
  void bGoToClick();
  void bGoToOKClick();
  void bOKClick();

  void ShowTexts(int32_t reference, int32_t edited);
  void CopyReferenceTexts();
  void StoreEditedTexts(int32_t language);
  // Both language files, or only the UTF-16 one while a new language is pending; false when
  // a file could not be written (it then keeps its old content).
  bool WriteLanguageFiles();
  void FindText(int32_t section, int32_t id);

  // The language the parameters dialog has selected (TX's edit value).
  static int32_t EditedLanguage();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void WireHandlers();
  void FillReferenceChoice();
  void SetHeaders();
  void CloseNewLanguageEntry();
  void FollowRowOf(QTableWidget* grid);
  std::array<QTableWidget*, 4> Grids() const { return {IndexGrid, SubIndexGrid, EditTextGrid, ReferenzTextGrid}; }
  uint8_t following_ = 0;
};

// The editor while it is open, null otherwise.
extern TFTextEdit* FTextEdit;
