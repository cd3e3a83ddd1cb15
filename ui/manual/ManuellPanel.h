#pragma once
#include <QDialog>
#include <QPoint>
#include <string>
#include <vector>
#include <array>
#include <cstdint>

#include "components/MillimetreFields.h"
#include "manual/ProgramManualWindow.h"
#include "ui/manual/JogButtonRequest.h"
#include "ui/manual/ManualKeyRequests.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTimer;
class THemisphereButton;
class TImage;
class TSoftstick;
class TVarEdit;
class QAbstractButton;

// The dialog's key and softstick state (the key dispatch and the softstick read them).
extern uint8_t FastJogModifier;
extern uint8_t RasterEditPending;
// A jog started by the space bar on a jog button; its key-up stops it.
extern uint8_t KeyMoveStarted;
// Re-entry guards of the spindle and coolant handlers while they align the twin boxes.
extern int32_t SpindleClickBusy, CoolantClickBusy;
// The softstick page: speed level 0 slow, 1 mean, 2 fast; the XY stick keeps its last x
// (HoldX) or y (HoldY); the knob radius in pixels.
extern int32_t SoftstickLevel, SoftstickHoldX, SoftstickHoldY;
extern int32_t SoftstickKnobRadius;

// The manual move dialog. While it exists it is the manual engine's window; what it does
// not show itself (the touch window's side panel, the re-homing commands) it leaves to the
// program's window side it derives from.
class TManuellPanel : public QDialog, public WorkOffsetFields, public ProgramManualWindow {
  Q_OBJECT
 public:
  explicit TManuellPanel(QWidget* parent = nullptr);
  ~TManuellPanel() override;

  // Pages by index: 0 jog, 1 targeted move, 2 handwheel, 3 edge finder, 4 softstick,
  // 5 probe plate.
  static constexpr int kPages = 6;
  void ShowPage(int page);
  void ShowPageButtons();
  void ManuellBtnClick();
  // The page openers toggle their page.
  void GezFahrBtnClick();
  void HandradBtnClick();
  void KantenTasterBtnClick();
  void SoftstickBtnClick();
  void bAbtastPlatteClick();
  // The probe-plate page: the angle kept within 45 degrees, the with-angle box, the start of
  // the measuring and the take-over of its result.
  void vWinkelChange();
  void cbMitWinkelClick();
  void bStartAntastPlattenMessungClick();
  void bbUebernehmenClick();
  QLabel *Label13 = nullptr, *Label15 = nullptr, *Label18 = nullptr, *lMessungNichtUebernommen = nullptr;
  TImage* Image5 = nullptr;
  QPushButton* bbUebernehmen = nullptr;
  // The last measuring's zero point and plate top in micrometres and its angle in degrees.
  int32_t PlateResultX = 0, PlateResultY = 0, PlateResultZ = 0;
  long double PlateAngleDeg = 0;
  PlateResult ReadPlateResult() override;
  bool PlateWithAngle() override;
  void ShowPlateTakenOver(const PlateResult& result) override;
  void SetPlateResult(int32_t x, int32_t y, int32_t z) override;
  void ShowPlateAngle(double degrees) override;
  void ShowPlateTakeOver(bool offered) override;
  void PlateFailedWithAngle() override;
  // Ends manual mode ("Ende").
  void BitBtn1Click();
  // The targeted move to VarEdit1 .. VarEdit6, and the zero point of the sender's axes.
  void StartBtnClick();
  void b0SetzenXClick(QObject* sender);
  // The targeted move's targets: X, Y, Z, fourth axis, speed, spindle speed.
  TVarEdit *VarEdit1 = nullptr, *VarEdit2 = nullptr, *VarEdit3 = nullptr, *VarEdit4 = nullptr,
           *VarEdit5 = nullptr, *VarEdit6 = nullptr;
  QWidget* Panel7 = nullptr;
  void BtnStopClick();
  void Timer1Timer();
  // The popup menus beside their pictures.
  void SpeichernButtonClick();
  void AnfahrenButtonClick();

  // The pictures' hover swap and the reset of the set-zero and move-to columns.
  void ResetZeroImages();
  void ApplyHints();
  // Caption by the teach-in point, the Z captions, the unit labels and fourth-axis letters.
  void ShowCaptionAndUnits();

  // The window side of the manual engine.
  void ShowPosition(int axis, int32_t position, const std::string& machineText,
                    const std::string& workText) override;
  void ShowJogLabels(const std::array<const char*, 4>& labels, bool zSwapped) override;
  void ShowRaster(int32_t index) override;
  void ShowRasterText(const std::string& text) override;
  void RasterToEndless() override;
  void ShowEndlessReset(bool on) override;
  void ShowFourthAxis(bool present, char letter) override;
  void SetControlsEnabled(bool enabled) override;
  bool OpenManualUi() override;
  void CloseManualUi() override;
  void UncheckSpindleBoxes() override;
  void UncheckCoolantBoxes() override;
  void ToggleSpindleBox() override;
  void ToggleCoolantBox() override;
  void PressEndButton() override { BitBtn1Click(); }
  void ShowDialogModal() override;
  bool CloseDialogOnEnd() override;
  void DisableGuardedControls() override;
  void OutputsSwitchedOff() override;

  // The pointer over the dialog: the main window's cursor zone and the arrow cursor.
  void FormMouseMove();
  // Work offset w (0..5 G54..G59, 6 G53) on the dialog's, the main window's and the touch
  // window's work-offset captions.
  void ShowWorkOffset(int32_t w);

  // Drives the dialog: the modal show and the deferred key requests (10 ms).
  QTimer* Timer1 = nullptr;

  // The measuring-device option with its camera-search notice; the click opens or closes
  // the camera view, also for the touch window's option. DeviceClickBusy is its guard.
  QCheckBox* cbUseMessgeraet = nullptr;
  QLabel* pSucheKamera = nullptr;
  uint8_t DeviceClickBusy = 0;
  void cbUseMessgeraetClick();

  QWidget *p0Setzen = nullptr, *p0Fahren = nullptr, *Panel14 = nullptr, *Panel5 = nullptr;
  QGroupBox *Maschinenkoordinaten = nullptr, *Werkstueckkoordinaten = nullptr;
  QWidget *AbsPosPanel = nullptr, *RelPosPanel = nullptr;
  QLabel *AbsPosX = nullptr, *AbsPosY = nullptr, *AbsPosZ = nullptr, *AbsPos4 = nullptr;
  QLabel *RelPosX = nullptr, *RelPosY = nullptr, *RelPosZ = nullptr, *RelPos4 = nullptr;
  QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *lManuellAchsbezeichnungAchse4 = nullptr;
  QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *lManuellAchsbezeichnung2Achse4 = nullptr;
  QWidget* PAllFunctions = nullptr;
  QWidget *FahrPanel = nullptr, *GezFahrPanel = nullptr, *HandradPanel = nullptr, *KantenPanel = nullptr,
          *SoftstickPanel = nullptr, *pAbtastPplatte = nullptr;
  QGroupBox* gbNullpunktEinstellung = nullptr;
  // The jog page's direction labels.
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr;
  QLabel *lManuellAchsbezeichnungMinusAchse4 = nullptr, *lManuellAchsbezeichnungPlusAchse4 = nullptr;
  // The pictures: each clickable image has its highlighted twin (ending "Enabled") at the
  // same place; the pointer swaps the two.
  TImage *b0SetzenX = nullptr, *b0SetzenY = nullptr, *b0SetzenZ = nullptr, *b0Setzen4 = nullptr,
         *b0SetzenXY = nullptr, *b0SetzenXYZ = nullptr;
  TImage *b0SetzenXEnabled = nullptr, *b0SetzenYEnabled = nullptr, *b0SetzenZEnabled = nullptr,
         *b0Setzen4Enabled = nullptr, *b0SetzenXYEnabled = nullptr, *b0SetzenXYZEnabled = nullptr;
  QPushButton* b0SetzenP = nullptr;
  TImage *bFahrenX = nullptr, *bFahrenY = nullptr, *bFahrenZ = nullptr, *bFahren4 = nullptr, *bFahrenXY = nullptr,
         *bFahrenP = nullptr, *bFahrenBlk = nullptr;
  TImage *bFahrenXEnabled = nullptr, *bFahrenYEnabled = nullptr, *bFahrenZEnabled = nullptr,
         *bFahren4Enabled = nullptr, *bFahrenXYEnabled = nullptr, *bFahrenPEnabled = nullptr,
         *bFahrenBlkEnabled = nullptr;
  TImage *sbNulFahrenPic = nullptr, *bFahrenXYZ = nullptr;
  TImage *ManuellBtn = nullptr, *ManuellBtnEnabled = nullptr, *GezFahrBtn = nullptr, *GezFahrBtnEnabled = nullptr,
         *HandradBtn = nullptr, *HandradBtnEnabled = nullptr, *KantenTasterBtn = nullptr,
         *KantenTasterBtnEnabled = nullptr, *SoftstickBtn = nullptr, *SoftstickBtnEnabled = nullptr,
         *bAbtastPlatte = nullptr, *bAbtastPlatteEnabled = nullptr;
  TImage *ImageEnde = nullptr, *ImageEndeEnabled = nullptr, *ImageEndeDisabled = nullptr, *ImageStop = nullptr,
         *ImageStopEnabled = nullptr, *ImageStopDisabled = nullptr, *ImageAnfahren = nullptr,
         *ImageAnfahrenEnabled = nullptr, *ImageSpeichern = nullptr, *ImageSpeichernEnabled = nullptr;
  QWidget* pGXX = nullptr;
  TImage *bG54 = nullptr, *bG55 = nullptr, *bG56 = nullptr, *bG57 = nullptr, *bG58 = nullptr, *bG59 = nullptr;
  TImage *bG54Enabled = nullptr, *bG55Enabled = nullptr, *bG56Enabled = nullptr, *bG57Enabled = nullptr,
         *bG58Enabled = nullptr, *bG59Enabled = nullptr;
  QPushButton *bMultipleZero = nullptr, *bNullpunktData = nullptr;
  TImage *ImageStartGezieltFahren = nullptr, *ImageStartGezieltFahrenEnabled = nullptr,
         *ImageStartGezieltFahrenDisabled = nullptr;
  TImage *ImageStart = nullptr, *ImageStartEnabled = nullptr, *ImageStartDisabled = nullptr;
  TImage *ImageUebernehmen = nullptr, *ImageUebernehmenEnabled = nullptr, *ImageUebernehmenDisabled = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *AnfahrenButton = nullptr, *SpeichernButton = nullptr;
  QCheckBox *SpindelSignal = nullptr, *KuehlerSignal = nullptr, *cbEndlosReset = nullptr;
  QRadioButton *RBDist001 = nullptr, *RBDist01 = nullptr, *RBDist1 = nullptr, *RBCont = nullptr, *RBStep = nullptr;
  QRadioButton *RBStep2 = nullptr, *RBDistX = nullptr;
  // The handwheel page's radio buttons only show the handwheel's selectors; with the touch
  // design on, each click is copied to the touch window's twin.
  void RBContClick();
  void RBStepClick();
  void RBStep2Click();
  void RBDist001Click();
  void RBDist01Click();
  void RBDist1Click();
  void RBDistXClick();
  void OpenHandwheelPage() override;
  bool HandwheelPageShown() override;
  void ShowHandwheelMode(int32_t mode) override;
  void ShowHandwheelDistance(int32_t distance) override;
  void FocusHandwheelAxis(int32_t axis) override;
  void ToggleHandwheelOutput(int32_t which) override;
  void CloseHandwheelPage() override;
  // A key is storing the zero point into the active work offset (the parameters dialog leaves
  // its zero-point fields alone meanwhile).
  uint8_t WorkOffsetStoring = 0;
  QCheckBox *HRSpindelSignal = nullptr, *HRKuehlerSignal = nullptr;
  QCheckBox *cbUsePilotLaser = nullptr;
  THemisphereButton *alSpindelSignal = nullptr, *alKuehlerSignal = nullptr, *alUseMessgeraet = nullptr,
                    *alUsePilotLaser = nullptr;
  QComboBox* RasterBox = nullptr;
  TVarEdit* VRasterDummy = nullptr;
  QLabel *Label39 = nullptr, *Label40 = nullptr, *lMessGeraetText = nullptr, *lUsePilotLaser = nullptr;
  // The unit and axis-name labels of the targeted-move and edge-finder pages.
  QLabel *Label14 = nullptr, *Label16 = nullptr, *Label19 = nullptr, *Label27 = nullptr, *Label20 = nullptr,
         *Label26 = nullptr, *Label35 = nullptr, *Label37 = nullptr;
  // The save and approach menus.
  QMenu *SpeichernMenu = nullptr, *AnfahrenMenu = nullptr;
  QAction *Nullpunkt1 = nullptr, *NullpunktXY1 = nullptr, *NullpunktX1 = nullptr, *NullpunktY1 = nullptr,
          *NullpunktZ1 = nullptr, *Nullpunkt4 = nullptr, *Parkposition1 = nullptr, *ZTiefe = nullptr,
          *MaxZTiefe = nullptr;
  QAction *Nullpunkt2 = nullptr, *NullpunktXY2 = nullptr, *NullpunktX2 = nullptr, *NullpunktY2 = nullptr,
          *NullpunktZ2 = nullptr, *Nullpunkt42 = nullptr, *Parkposition2 = nullptr, *SBNullpunktZ = nullptr,
          *SBTiefeZ = nullptr, *SBMaxZ = nullptr;

  // The jog page's buttons and the fourth-axis row, the targeted-move coordinate choice,
  // the edge-finder and probe-plate fields, the softstick pads and their labels.
  QPushButton *BtnXMinusSlow = nullptr, *BtnXMinusFast = nullptr, *BtnXPlusSlow = nullptr, *BtnXPlusFast = nullptr,
              *BtnYMinusSlow = nullptr, *BtnYMinusFast = nullptr, *BtnYPlusSlow = nullptr, *BtnYPlusFast = nullptr,
              *BtnZMinusSlow = nullptr, *BtnZMinusFast = nullptr, *BtnZPlusSlow = nullptr, *BtnZPlusFast = nullptr,
              *Btn4MinusSlow = nullptr, *Btn4MinusFast = nullptr, *Btn4PlusSlow = nullptr, *Btn4PlusFast = nullptr,
              *BtnXPYPSlow = nullptr, *BtnXPYPFast = nullptr, *BtnXMYPSlow = nullptr, *BtnXMYPFast = nullptr,
              *BtnXMYMSlow = nullptr, *BtnXMYMFast = nullptr, *BtnXPYMSlow = nullptr, *BtnXPYMFast = nullptr;
  QWidget* Panel2 = nullptr;
  QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr;
  TVarEdit *VETastDia = nullptr, *VETastGes = nullptr, *vAbtastPlatteDia = nullptr, *vWinkel = nullptr;
  QCheckBox *cbMitWinkel = nullptr, *cbSetVideoParameter = nullptr;
  TImage *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
  QLabel *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr;
  QWidget* Panel9 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
  // The sticks of Image1 (XY), Image2 (Z) and Image3 (fourth axis).
  TSoftstick* Softsticks[3] = {nullptr, nullptr, nullptr};
  // "X" holds Y, "Y" holds X, "lock" frees both; the radio buttons set the speed level.
  void Label30Click();
  void Label31Click();
  void Label32Click();
  void RadioButton1Click() { SoftstickLevel = 0; }
  void RadioButton2Click() { SoftstickLevel = 1; }
  void RadioButton3Click() { SoftstickLevel = 2; }
  std::vector<QWidget*> JogButtons() const;
  std::vector<QWidget*> FourthAxisJogButtons() const;
  std::vector<QWidget*> ZJogButtons() const;
  std::vector<QWidget*> DiagonalJogButtons() const;

  // The next key release does not stop the running move.
  uint8_t KeepMoveOnRelease = 0;

  // The jog buttons: a mouse press jogs until the release, a second press or the pointer
  // leaving the button; the space bar on a focused button jogs until its release.
  uint8_t MouseJogActive = 0;
  QObject* ActiveJogControl = nullptr;
  QWidget *Panel4 = nullptr, *Panel3 = nullptr;
  void BtnXPlusFastMouseActivate(QWidget* sender, Qt::MouseButton button);
  void FahrenButton(QObject* sender, Qt::MouseButton button);
  void ManStoppen(QObject* sender);
  void BtnXPYMSlowMouseLeave(QObject* sender);
  void BtnYPlusSlowKeyDown(QObject* sender, int key);
  void BtnYPlusSlowKeyUp(QObject* sender, int key);
  // The direction and speed a jog button is drawn for; false for any other control.
  bool JogButtonDirection(const QObject* button, JogButtonKind& direction, bool& fast) const;

  // The raster box: an item or a typed free step (parsed when the box is left).
  void RasterBoxChange();
  void RasterBoxDblClick();
  void RasterBoxKeyDown();
  void RasterBoxExit();
  void VRasterDummyChange();
  void cbEndlosResetClick();
  // The 19 items of the save and approach menus; Panel5 hides the touch menu panels.
  void PopupClick(QObject* sender);
  void Panel5Click();
  // The spindle and coolant boxes with their twins on the handwheel page and their lamps.
  void SpindelSignalClick(QObject* sender);
  void KuehlerSignalClick(QObject* sender);
  void alSpindelSignalClick();
  void alKuehlerSignalClick();
  void cbKeineKuehlungClick();
  void cbKeineSpindelClick();
  QCheckBox *cbKeineKuehlung = nullptr, *cbKeineSpindel = nullptr;
  // The handwheel page's buttons.
  void HRRefBtnClick();
  void Set0BtnClick();
  void Set000BtnClick();
  void Goto0BtnClick();
  void BtnAx1Click();
  QPushButton *BtnAx1 = nullptr, *BtnAx2 = nullptr, *BtnAx3 = nullptr, *BtnAx4 = nullptr, *HRRefBtn = nullptr,
              *Set0Btn = nullptr, *Set000Btn = nullptr, *Goto0Btn = nullptr;

  // The targeted move's fields by the coordinate choice, the edge finder's probes and
  // fields, the move-to-zero pictures, the touch menu panels' buttons, the work offsets and
  // the pilot laser.
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void FillTargetFields();
  void KantenBtnDownClick(QObject* sender);
  void VETastGesExit(QObject* sender);
  void bFahrenXClick(QObject* sender);
  void bParkPositionClick();
  void bZTiefeClick();
  void bMaxZTiefeClick();
  void bZasterNullZClick();
  void bTasterZTiefeClick();
  void bTasterMaxZTiefeClick();
  void bNullpunktDataClick();
  void WorkOffsetButtonClick(int32_t n);
  void bMultipleZeroClick();
  void alUseMessgeraetClick();
  void cbUsePilotLaserClick();
  void alUsePilotLaserClick();
  QPushButton *KantenBtnUp = nullptr, *KantenBtnDown = nullptr, *KantenBtnRight = nullptr, *KantenBtnLeft = nullptr,
              *KantenBtnCenter = nullptr, *StartBtn = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
              *Button6 = nullptr;
  QWidget *pSpeichernMenue = nullptr, *pAnfahrenMenue = nullptr;
  QPushButton *bParkPosition = nullptr, *bZTiefe = nullptr, *bMaxZTiefe = nullptr, *bZasterNullZ = nullptr,
              *bTasterZTiefe = nullptr, *bTasterMaxZTiefe = nullptr, *bStartAntastPlattenMessung = nullptr;
  TargetFields ReadTargetFields() override;
  bool DeviceOffsetOn() override;
  // The page buttons that the zero-point table disables while it is shown.
  std::vector<QWidget*> PageOpeners() const;

  // Page flags.
  int32_t SoftstickShown = 0, TargetedPageShown = 0, EdgeFinderPageShown = 0, PlatePageShown = 0;
  // Deferred requests of the key dispatch, run by Timer1.
  uint8_t CloseRequested = 0, ApproachMenuRequested = 0, SaveMenuRequested = 0;
  uint8_t ShowInProgress = 0, FirstShowPending = 0;

  // The key stages. WndProc is the child-key stage: it sees every key press first and returns
  // true when it consumed the key. FormKeyDown sees the rest before the focused control
  // (key 0 afterwards: the control does not get it); FormKeyUp is the release rule.
  bool WndProc(int32_t key);
  void FormKeyDown(QObject* sender, int32_t& key, Qt::KeyboardModifiers shift);
  void FormKeyUp(QObject* sender, int32_t key, Qt::KeyboardModifiers shift);
  // F1: the page's help file, else the manual, else question 17.
  void OpenHelp();
  // The file F1 looks for first: the form's Tag with the letter of the page shown.
  std::string PageHelpFile() const;
  int32_t LastChildKey = 0;
  uint16_t LastFormKey = 0;
  // The key whose press set FastJogModifier; its release clears the modifier again.
  int32_t ModifierSetByKey = 0;
  ManualKeyRequests* KeyRequests = &EngineKeyRequests();
  // Key helpers shared by the two stages.
  bool EditFieldFocused() const;
  bool ShownInDialog(const QWidget* w) const;
  void KeyJog(JogButtonKind direction, bool fast);
  void KeyJogAxis(int32_t axis, bool plus, bool fast);
  // Esc: stops a running move, else asks the timer to close the dialog.
  void EscapeKey();
  // The job start or homing that a key asks the main window for; the dialog closes.
  void RequestJobStart();
  void RequestReference();
  // After a set-zero by key: the zero point goes into the active work offset.
  void StoreKeyZeroPoint();
  // The form stage's jogs: by the keypad codes (layouts 3 to 5), else by the numeric pad
  // with the zero and park keys.
  void KeypadJog(int32_t key, bool fast);
  void NumericPadJog(int32_t& key, Qt::KeyboardModifiers shift);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 public:
  // Esc ends manual mode as Ende does.
  void reject() override;

 private:
  void BuildPictures();
  void BuildTargetFields();
  void BuildMenus();
  void BuildOutputs();
  // The pilot-laser and measuring-device lamps by the options and the assigned outputs.
  void ShowDeviceLamps();
  void BuildPageLabels();
  void ApplyTags();
  void WirePointerZones();
  void PictureEnter(TImage* normal);
  void PictureLeave(TImage* twin);
  TImage* Twin(TImage* normal) const;
  void BuildJogButtons();
  void WireJogButton(QWidget* button);
  void WireJogLabel(QWidget* label);
  void BuildRasterControls();
  void BuildSaveItems();
  void BuildOutputHandlers();
  void BuildKeyRouting();
  void BuildTargetControls();
  void BuildProbePlatePage();
  void BuildHandwheelButtons();
  void BuildHandwheelRadios();
  void MirrorRadio(QRadioButton* radio);
  // Stores the zero point just set into the active work offset (several zero points in use).
  void StoreSetZeroIntoWorkOffset(bool refreshPositions, bool showWorkOffset = true);
  void BuildPageFields();
  void DrawSoftstickPads();
  void ConstructionSteps();
  void FormCreate();
  void FormShow();
  void FormClose();
  void ChooseStartPage();
  void ShowRasterFromEngine();
  void ApplyProbeEnabling();
  void ApplyOemAndAxisRules();
  void ApplyOemHiding();
  void ApplyFourthAxisOption();
  void ApplyDeviceOptions();
  void ScaleToScreen();
  void TakeOverLeftPanelOutputs();
  void CloseCameraWithDialog();
  // Closes the shown dialog with the modal result 1 and gives the main window the focus.
  void CloseModal();
  QCheckBox* MainPilotLaserBox() const;
  // Stored placement applies (not after the touch design's centring).
  bool UseStoredPosition = true;
  QWidget* Page(int page) const;
  std::array<TImage*, 2> PageButtons(int page) const;
  bool PageButtonOffered(int page) const;
};

extern TManuellPanel* ManuellPanel;
