#pragma once
#include <QDialog>
#include <cstdint>
#include <string>

#include "preview/cam/CamDialogHooks.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TImage;
class TKeyGrabber;
class TVarEdit;

// The 2D-CAM settings dialog: the contour engine's settings for the loaded 2D job, its start,
// the result rows, and the way to the result (Ende) or back to the source job (Reset).
class TKonturform : public QDialog, public CamDialogHooks {
  Q_OBJECT
 public:
  static constexpr int kToolRows = 10;

  explicit TKonturform(QWidget* owner = nullptr);
  ~TKonturform() override;

  void FormCreate();
  void FormShow();
  void FormDestroy();

  void KMOkBtnClick();
  void KMResetBtnClick();
  void ImageEndeEnabledClick();
  void KMCancelBtnClick();
  void CBKMClick(QCheckBox* box);
  void KMInnen1Click(QCheckBox* box);
  void KMSkalXEnter(TVarEdit* field);
  void KMSkalXExit(TVarEdit* field);
  void KMWerk1Enter(TVarEdit* field);
  void KMWerk1Exit(TVarEdit* field);
  // key: a Windows virtual-key number.
  void FormKeyDown(uint16_t key);
  void KeyGrabber1KeyDown(uint16_t key);

  void ImageStartMouseEnter();
  void ImageStartEnabledMouseLeave();
  void ImageResetMouseEnter();
  void ImageResetEnabledMouseLeave();
  void ImageEndeMouseEnter();
  void ImageEndeEnabledMouseLeave();
  void ImageAbbruchMouseEnter();
  void ImageAbbruchEnabledMouseLeave();

  // What the engine shows here while it runs.
  void SetResultCaption(int row, const std::string& text, bool visible) override;
  void SetResultValue(int row, const std::string& text, bool visible) override;
  void ShowFailedContours(const std::string& text) override;
  bool StepsFieldVisible() const override;
  void PumpMessages() override;

  QTabWidget* PageControl1 = nullptr;
  QWidget *TSAufgaben = nullptr, *TSEinstellungen = nullptr, *TSErgebnisse = nullptr;
  QWidget* pLaserMenue = nullptr;
  TKeyGrabber* KeyGrabber1 = nullptr;

  QCheckBox *CBKMBereinigen = nullptr, *CBKMSkalieren = nullptr, *CBKMLeerwege = nullptr, *CBKMAlteKontur = nullptr,
            *CBKMRadien = nullptr, *CBKMKonturenSuchen = nullptr, *CBKMNesting = nullptr,
            *CBKMKonturenEFertig = nullptr, *CBKMSchleppmesser = nullptr;
  TVarEdit *KMSkalX = nullptr, *KMSkalY = nullptr, *KMFang = nullptr, *KMAnfahr = nullptr, *KMSchleppmesser = nullptr,
           *steps = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QLabel *LabelFang = nullptr, *LabelFangMm = nullptr, *LabelAnfahr = nullptr, *LabelAnfahrMm = nullptr,
         *LabelSchleppmesser = nullptr, *LabelSchleppmesserMm = nullptr;

  // Index 1..10.
  TVarEdit *KMWerk[kToolRows + 1] = {}, *KMRadius[kToolRows + 1] = {}, *KMReihe[kToolRows + 1] = {};
  QCheckBox *KMInnen[kToolRows + 1] = {}, *KMUZS[kToolRows + 1] = {};

  // Index 1..9.
  QLabel *KMErgebnis[10] = {}, *KMWert[10] = {};
  // The contours left without a corrected path, below the result rows.
  QLabel* KMOhneKorrektur = nullptr;

  TImage *ImageStart = nullptr, *ImageStartEnabled = nullptr, *ImageStartDisabled = nullptr;
  TImage *ImageReset = nullptr, *ImageResetEnabled = nullptr, *ImageResetDisabled = nullptr;
  TImage *ImageEnde = nullptr, *ImageEndeEnabled = nullptr, *ImageEndeDisabled = nullptr;
  TImage *ImageAbbruch = nullptr, *ImageAbbruchEnabled = nullptr, *ImageAbbruchDisabled = nullptr;
  QPushButton *KMOkBtn = nullptr, *KMResetBtn = nullptr, *KMFertigBtn = nullptr, *KMCancelBtn = nullptr;

  uint8_t Busy = 0;
  TVarEdit* LastField = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Esc is Abbruch.
  void reject() override;

 private:
  void BuildControls();
  void BuildTasksPage();
  void BuildToolPage();
  void BuildResultPage();
  void BuildCommands();
  void WireHandlers();
  void FillFromStoredValues();
  void EnableAtOpening();
  void ScaleAndPlace();
  void ShowPicturesAtOpening();
  void ShowHelp(int tag);
  void PlaceGraphicBack();
  void SetApproach(bool enabled, bool clear);
  void SetKnifeField(bool enabled, bool clear);
  void SetSnapField(bool enabled);
  void Uncheck(QCheckBox* box);
  bool OnTasksPage(const TVarEdit* field) const;
};

// Null while the dialog is closed.
extern TKonturform* Konturform;
// The page (index of PageControl1) that Reset shows; -1 before any Start.
extern int32_t CamReturnPage;

// Opens the dialog modally and frees it when it closes.
void ShowContourCamDialog();
