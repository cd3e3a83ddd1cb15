#pragma once
#include <QMainWindow>
#include <cstdint>

#include "components/MillimetreFields.h"

class QLabel;
class QPushButton;
class QRadioButton;
class TSpeedButton;
class TVarEdit;

// The full-screen touch main window.
class TFNewQuorvex : public QMainWindow, public WorkOffsetFields {
  Q_OBJECT
 public:
  explicit TFNewQuorvex(QWidget* parent = nullptr);
  ~TFNewQuorvex() override;

  // Position readouts: the side panel, the large ones and those of the menu.
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;
  QLabel *lBigPosX = nullptr, *lBigPosY = nullptr, *lBigPosZ = nullptr, *lBigPosA = nullptr;
  QLabel *lMenuePosX = nullptr, *lMenuePosY = nullptr, *lMenuePosZ = nullptr, *lMenuePos4 = nullptr;
  QLabel* Label19 = nullptr;  // the letter of the fourth axis
  QLabel *lVorchubGeschwindigkeit = nullptr, *lSpindelDrehzahl = nullptr;
  // The targeted-move panel's fields and its coordinate choice.
  TVarEdit *VarEdit1 = nullptr, *VarEdit2 = nullptr, *VarEdit3 = nullptr, *VarEdit4 = nullptr;
  QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr;  // machine, workpiece
  // The collet pictures: closed, and open.
  QLabel *ImageSpannzange = nullptr, *ImageSpannzangeEnabled = nullptr;
  // The position labels show machine instead of workpiece coordinates.
  uint8_t ShowsMachineCoordinates = 0;
  uint8_t TargetMovePanelShown = 0;

  // Font size of the last scaled file list × 0.125 (while the touch interface is active).
  double ListTextWidthFactor = 0;
  // A manual move runs (set by DisableManualControls).
  uint8_t ManualMoveRunning = 0;
  // The set-position pick of the preview is under way (posbtnClick sets it).
  uint8_t PositionPickActive = 0;

  // Controls switched by the error display, the boxes and the end of the angle and scale
  // measurement; the window's layout places them. svManuell is the manual side panel (a
  // split view; its opened width is its "OpenedWidth" property).
  QPushButton* bPositionPruefen = nullptr;
  QWidget* PanelAnleitung = nullptr;
  QPushButton* bWinkelSkalierungAbbrechen = nullptr;
  TSpeedButton* sbWinkelSkalierung = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QWidget *pbMainMenue = nullptr, *pbMain = nullptr, *pbGrafik = nullptr;
  QLabel* lWinkelSkalierungAnweisung = nullptr;
  QWidget* svManuell = nullptr;
  // The commands that need the controller, switched by going online and offline.
  QPushButton *SpindelWarmlauf = nullptr, *bMotorTest = nullptr, *bSignalTest = nullptr, *bDigitalisieren = nullptr;
  // Read and set by the classic window: the profile label, the emergency-stop picture, and
  // the manual dialog's and the minimise button's requests.
  QLabel* lProfil = nullptr;
  QWidget* ImageNotAus = nullptr;
  uint8_t RefocusRequest = 0, RestoreRequest = 0;

  // Starts the set-position pick; opens the manual side panel; enables or disables the
  // graphic-view buttons and the main controls.
  void posbtnClick();
  void ImagePfeilRechtsClick();
  void EnableGraphicControls(bool on);
  void EnableMenuControls(bool on);

 private:
  void CreateReadoutControls();
  void CreateStateControls();
};

// The touch window's manual side panel is open.
extern uint8_t TouchManualPanelOpen;

extern TFNewQuorvex* FNewQuorvex;
