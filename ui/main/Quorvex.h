#pragma once
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "components/MillimetreFields.h"
#include "ui/main/NcLineList.h"
#include "core/host/Serial.h"
#include "preview/PreviewFields.h"
#include "ui/main/PreviewWindowFields.h"
#include "ui/touch/CriticalAreaSender.h"

class QAction;
class QCheckBox;
class QComboBox;
class QCursor;
class QFrame;
class QGroupBox;
class QLabel;
class QFileDialog;
class QListView;
class TNcListModel;
class QMenu;
class QPainter;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class TColorBut;
class THemisphereButton;
class TImage;
class TJoystick;
class TKeyGrabber;
class TKoordinaten;
class TLeftManuellClass;
class TOpenGl;
class TPreviewPanel;
class TSpeedButton;
class TSoftstick;
class TThreadedTimer;
class TVarEdit;

// The classic main window.
class TQuorvex : public QMainWindow, public WorkOffsetFields, public JobPreviewFields,
                 public PreviewWindowFields {
  Q_OBJECT
 public:
  explicit TQuorvex(QWidget* parent = nullptr);
  ~TQuorvex() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // ---- Menus. Items whose command comes later stay disabled until it is bound.
  QMenu *Datei1 = nullptr, *Fahren2 = nullptr, *Parameter1 = nullptr, *Sonderfunktionen1 = nullptr,
        *Hilfe1 = nullptr, *Zuletztgeoeffnet = nullptr;
  QAction *Oeffnen1 = nullptr, *Oeffnen2 = nullptr, *LadeMessdatenDatei = nullptr, *EntferneMessdaten = nullptr,
          *DateiInfo = nullptr, *Editor1 = nullptr, *Installationsverzeichnisanzeigen1 = nullptr,
          *Beenden1 = nullptr;
  QAction* LetzteDatei[10] = {};
  QAction *Start1 = nullptr, *Startab1 = nullptr, *StartEinzelschritt1 = nullptr, *Referenz1 = nullptr,
          *rehoming = nullptr, *Manuell1 = nullptr, *JoystickFahren1 = nullptr, *joycal1 = nullptr,
          *NullpunktXY1 = nullptr, *Parken1 = nullptr, *Werkzeugwaehlen1 = nullptr;
  QAction *ParamSichern = nullptr, *ParamSichernals = nullptr, *Laden1 = nullptr, *MaschineSichern = nullptr,
          *MaschineLadenSelektiv = nullptr, *MaschineLaden = nullptr, *Koordinaten1 = nullptr, *Sonstige1 = nullptr,
          *Technologie1 = nullptr, *Maschine1 = nullptr, *Werkzeuge1 = nullptr, *ParameterFormat = nullptr,
          *Makro1 = nullptr;
  QAction *paramreset = nullptr, *Steuerung1 = nullptr, *SIGNALTEST1 = nullptr, *Motortest1 = nullptr,
          *SpindelWarmlauf = nullptr, *Lasertest1 = nullptr, *Laserschneidtest1 = nullptr, *flaeche = nullptr,
          *teachin = nullptr, *N2DCAM1 = nullptr;
  QAction *Index1 = nullptr, *Haftung1 = nullptr, *WasIstNeu = nullptr, *UeberQuorvex1 = nullptr;

  // ---- Main toolbar: resting X, highlight XEnabled, disabled XDisabled.
  QFrame* Panel1 = nullptr;
  TImage *FileOpenBtn = nullptr, *FileOpenBtnEnabled = nullptr, *FileOpenBtnDisabled = nullptr;
  TImage *bZuletztGeoeffnet = nullptr, *bZuletztGeoeffnetEnabled = nullptr, *bZuletztGeoeffnetDisabled = nullptr;
  TImage *ProfilBtn = nullptr, *ProfilBtnEnabled = nullptr, *ProfilBtnDisabled = nullptr;
  TImage *EditBtn = nullptr, *EditBtnEnabled = nullptr, *EditBtnDisabled = nullptr;
  TImage *StartBtn = nullptr, *StartBtnEnabled = nullptr, *StartBtnDisabled = nullptr;
  TImage *ManuellBtn = nullptr, *ManuellBtnEnabled = nullptr, *ManuellBtnDisabled = nullptr;
  TImage *sbNullFahren = nullptr, *sbNullFahrenEnabled = nullptr, *sbNullFahrenDisabled = nullptr;
  TImage *sbParkPosition = nullptr, *sbParkPositionEnabled = nullptr, *sbParkPositionDisabled = nullptr;
  TImage *ParameterBtn = nullptr, *ParameterBtnEnabled = nullptr, *ParameterBtnDisabled = nullptr;
  TImage *werkwaehlenbtn = nullptr, *werkwaehlenbtnEnabled = nullptr, *werkwaehlenbtnDisabled = nullptr;
  // The collet pictures: closed, and open (the highlight).
  TImage *Spannzangebtn = nullptr, *SpannzangebtnEnabled = nullptr, *SpannzangebtnDisabled = nullptr;
  TImage *joystickbtn = nullptr, *joystickbtnEnabled = nullptr;
  TImage *RefBtn = nullptr, *RefBtnEnabled = nullptr, *RefBtnDisabled = nullptr;
  TImage *ExitBtn = nullptr, *ExitBtnEnabled = nullptr, *ExitBtnDisabled = nullptr;
  TImage *imLevellingOn = nullptr, *imLevellingOff = nullptr, *imLevellingOnGitterOff = nullptr,
         *imLevellingOffDisabled = nullptr;
  TImage *imKritischerBereichAn = nullptr, *imKritischerBereichAus = nullptr,
         *imKritischerBereichDeaktiviert = nullptr;
  QPushButton* cbUserLevel = nullptr;
  TSpeedButton *sbActualFunction = nullptr, *HelpBtn = nullptr, *InfoBtn = nullptr;

  // ---- Graphic toolbar: resting XNormal, highlight X, disabled XDisabled.
  QFrame* Panel2 = nullptr;
  TImage *vollbtnNormal = nullptr, *vollbtn = nullptr, *vollbtnDisabled = nullptr;
  TImage *zoombtnNormal = nullptr, *zoombtn = nullptr, *zoombtnDisabled = nullptr;
  TImage *cbMoveNormal = nullptr, *cbMove = nullptr, *cbMoveDisabled = nullptr;
  TImage *sbOrbitNormal = nullptr, *sbOrbit = nullptr, *sbOrbitDisabled = nullptr;
  TImage *sbDrehenObenNormal = nullptr, *sbDrehenOben = nullptr, *sbDrehenObenDisabled = nullptr;
  TImage *sbBackColorNormal = nullptr, *sbBackColor = nullptr, *sbBackColorDisabled = nullptr;
  TImage *sbGitterNormal = nullptr, *sbGitter = nullptr, *sbGitterDisabled = nullptr;
  TImage *sbZAxisNormal = nullptr, *sbZAxis = nullptr, *sbZAxisDisabled = nullptr;
  TImage *ansichtbtnNormal = nullptr, *ansichtbtn = nullptr, *ansichtbtnDisabled = nullptr;
  TImage *posbtnNormal = nullptr, *posbtn = nullptr, *posbtnDisabled = nullptr;
  TImage *drehbtnNormal = nullptr, *drehbtn = nullptr, *drehbtnDisabled = nullptr;
  TImage *movebtnNormal = nullptr, *movebtn = nullptr, *movebtnDisabled = nullptr;
  TImage *sbScaleNormal = nullptr, *sbScale = nullptr, *sbScaleNormalDisabled = nullptr;
  TImage *acenterbtnNormal = nullptr, *acenterbtn = nullptr, *acenterbtnDisabled = nullptr;
  TImage *a90btnNormal = nullptr, *a90btn = nullptr, *a90btnDisabled = nullptr;
  TImage *a100btnNormal = nullptr, *a100btn = nullptr, *a100btnDisabled = nullptr;
  TImage *aundobtnNormal = nullptr, *aundobtn = nullptr, *aundobtnDisabled = nullptr;
  TImage *sbWinkelSkalierungNormal = nullptr, *sbWinkelSkalierung = nullptr, *sbWinkelSkalierungDisabled = nullptr;
  TImage *imMoveGitterOn = nullptr, *imMoveGitterOff = nullptr;
  TColorBut* werk[11] = {};  // werk0 .. werk10
  TColorBut *CBLeerWege = nullptr, *cbNextWerkzeugGroup = nullptr;
  TSpeedButton *CAMbtn = nullptr, *bMultipleZero = nullptr;

  // ---- Panels: coordinates and preview, the OEM picture, the instructions, recent files.
  // The 3D preview's panel; null where the platform has no OpenGL (the offscreen one).
  TPreviewPanel* PanelOpenGl = nullptr;
  QFrame *Panel3 = nullptr, *Panel4 = nullptr, *PanelAnleitung = nullptr,
         *pZuletztGeoeffnet = nullptr, *pGXX = nullptr;
  TImage* Image1 = nullptr;
  QPushButton* bLetzteDatei[10] = {};
  QLabel* lWinkelSkalierungAnweisung = nullptr;
  QPushButton *bWinkelSkalierungAbbrechen = nullptr, *bWinkelSkalierungStart = nullptr;
  QLabel *Label38 = nullptr, *Label39 = nullptr;

  // ---- The left panel and its pages (their commands come with the left panel's own work).
  QFrame *pLeft = nullptr, *pLeftManuell = nullptr, *pLeftJob = nullptr;
  QFrame *FahrPanel = nullptr, *GezFahrPanel = nullptr, *HandradPanel = nullptr, *KantenPanel = nullptr,
         *SoftstickPanel = nullptr, *pAbtastPplatte = nullptr, *Panel5 = nullptr, *p0Fahren = nullptr,
         *pPositionen = nullptr, *Panel6 = nullptr;
  QGroupBox* gbNullpunktEinstellung = nullptr;
  QListView* LBNCFile = nullptr;
  // Position, speed and spindle readouts of the left panel and of the left job panel.
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;
  QLabel *LeftJobPanelRPosX = nullptr, *LeftJobPanelRPosY = nullptr, *LeftJobPanelRPosZ = nullptr,
         *LeftJobPanelRPos4 = nullptr;
  QLabel *lVorchubGeschwindigkeit = nullptr, *lSpindelDrehzahl = nullptr;
  QLabel *Label26 = nullptr, *Label27 = nullptr, *Label30 = nullptr, *Label31 = nullptr, *lUsePilotLaser = nullptr,
         *lMessGeraetText = nullptr;
  TVarEdit *vGezPosX = nullptr, *vGezPosY = nullptr, *vGezPosZ = nullptr, *vGezPos4 = nullptr,
           *vGezGeschwindigkeit = nullptr, *VETastDia = nullptr, *VETastGes = nullptr;
  QComboBox* RasterBox = nullptr;
  QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr;
  QCheckBox* cbUseMessgeraet = nullptr;
  THemisphereButton *alUsePilotLaser = nullptr, *alUseMessgeraet = nullptr, *alSpindelSignal = nullptr,
                    *alKuehlerSignal = nullptr;
  // The jog buttons: X, Y, Z and the fourth axis, both directions, and the four diagonals,
  // each fast and slow.
  QPushButton *BtnXPlusFast = nullptr, *BtnXPlusSlow = nullptr, *BtnXMinusFast = nullptr, *BtnXMinusSlow = nullptr,
              *BtnYPlusFast = nullptr, *BtnYPlusSlow = nullptr, *BtnYMinusFast = nullptr, *BtnYMinusSlow = nullptr,
              *BtnZPlusFast = nullptr, *BtnZPlusSlow = nullptr, *BtnZMinusFast = nullptr, *BtnZMinusSlow = nullptr,
              *Btn4PlusFast = nullptr, *Btn4PlusSlow = nullptr, *Btn4MinusFast = nullptr, *Btn4MinusSlow = nullptr,
              *BtnXPYPFast = nullptr, *BtnXPYPSlow = nullptr, *BtnXMYPFast = nullptr, *BtnXMYPSlow = nullptr,
              *BtnXMYMFast = nullptr, *BtnXMYMSlow = nullptr, *BtnXPYMFast = nullptr, *BtnXPYMSlow = nullptr;
  // Left-panel pictures: resting X and highlight XEnabled.
  TImage *SoftstickBtn = nullptr, *SoftstickBtnEnabled = nullptr, *GezFahrBtn = nullptr, *GezFahrBtnEnabled = nullptr,
         *KantenTasterBtn = nullptr, *KantenTasterBtnEnabled = nullptr, *HandradBtn = nullptr,
         *HandradBtnEnabled = nullptr, *bLeftManuell = nullptr, *bLeftManuellEnabled = nullptr,
         *bAbtastPlatte = nullptr, *bAbtastPlatteEnabled = nullptr, *bFahrenBlk = nullptr,
         *bFahrenBlkEnabled = nullptr;
  TImage *bMainNullenX = nullptr, *bMainNullenXEnabled = nullptr, *bMainNullenY = nullptr,
         *bMainNullenYEnabled = nullptr, *bMainNullenZ = nullptr, *bMainNullenZEnabled = nullptr,
         *bMainNullen4 = nullptr, *bMainNullen4Enabled = nullptr, *b0SetzenManuellXY = nullptr;
  TImage *bFahrenX = nullptr, *bFahrenXEnabled = nullptr, *bFahrenY = nullptr, *bFahrenYEnabled = nullptr,
         *bFahrenZ = nullptr, *bFahrenZEnabled = nullptr, *bFahren4 = nullptr, *bFahren4Enabled = nullptr,
         *bFahrenXY = nullptr, *bFahrenXYEnabled = nullptr, *bFahrenP = nullptr, *bFahrenPEnabled = nullptr;
  TImage* bG[6] = {};         // bG54 .. bG59
  TImage* bGEnabled[6] = {};  // bG54Enabled .. bG59Enabled
  TImage *ImageRelativ = nullptr, *ImageAbsolut = nullptr, *ImageJobRelativ = nullptr, *ImageJobAbsolut = nullptr;
  TImage *ImageLeftJobStart = nullptr, *ImageLeftJobStartEnabled = nullptr, *ImageReset = nullptr,
         *ImageResetEnabled = nullptr, *ImageLeftJobAbbruch = nullptr, *ImageLeftJobAbbruchEnabled = nullptr,
         *ImageLeftJobStop = nullptr, *ImageLeftJobStopEnabled = nullptr, *ImageManuellStop = nullptr,
         *ImageUebernehmen = nullptr, *ImageUebernehmenEnabled = nullptr, *ImageStart = nullptr,
         *ImageStartEnabled = nullptr;
  TImage* ImageManuellStopDisabled = nullptr;
  // The softstick pictures: XY, Z and the fourth axis, and their sticks.
  TImage *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;
  TSoftstick* Softsticks[3] = {nullptr, nullptr, nullptr};
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;

  // ---- The left panel's own controls, pages and state.
  QLabel *Label5 = nullptr, *Label6 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label14 = nullptr,
         *Label20 = nullptr, *Label35 = nullptr, *Label37 = nullptr, *Label46 = nullptr, *Label49 = nullptr,
         *Label51 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label40 = nullptr;
  QLabel *lManuellAchsbezeichnungAchse4 = nullptr, *lManuellAchsbezeichnungPlusAchse4 = nullptr,
         *lManuellAchsbezeichnungMinusAchse4 = nullptr, *LeftJobPanelAchse4Text = nullptr,
         *lMessungNichtUebernommen = nullptr;
  TVarEdit *vGezDrehzahl = nullptr, *vWinkel = nullptr, *vAbtastPlatteDia = nullptr;
  QCheckBox *cbEndlosReset = nullptr, *cbKeineKuehlung = nullptr, *cbKeineSpindel = nullptr, *cbMitWinkel = nullptr,
            *cbUsePilotLaser = nullptr, *HRSpindelSignal = nullptr, *HRKuehlerSignal = nullptr;
  QRadioButton *RadioButton6 = nullptr, *RBCont = nullptr, *RBStep = nullptr, *RBStep2 = nullptr,
               *RBDist001 = nullptr, *RBDist01 = nullptr, *RBDist1 = nullptr, *RBDistX = nullptr;
  QPushButton *bFahrenXYZ = nullptr, *HRRefBtn = nullptr, *Set0Btn = nullptr, *Goto0Btn = nullptr,
              *Set000Btn = nullptr, *StopBtn = nullptr, *ResetBtn = nullptr, *sbJobAbsolutRelativ = nullptr,
              *bLeftPanelBtn = nullptr;
  QPushButton* BtnAx[4] = {};           // BtnAx1 .. BtnAx4
  QPushButton* WorkOffsetButton[6] = {};  // Button1 .. Button6 (G54 .. G59)
  QPushButton *KantenBtnUp = nullptr, *KantenBtnDown = nullptr, *KantenBtnLeft = nullptr, *KantenBtnRight = nullptr,
              *KantenBtnCenter = nullptr;
  QFrame *Panel14 = nullptr, *Panel16 = nullptr, *pLeftJobAnzeige = nullptr, *pVorschubSpindel = nullptr;
  TImage *ImageStartGezieltFahren = nullptr, *ImageStartGezieltFahrenEnabled = nullptr,
         *ImageStartGezieltFahrenDisabled = nullptr, *ImageStartDisabled = nullptr,
         *ImageUebernehmenDisabled = nullptr, *ImageLeftJobPause = nullptr, *ImageLeftJobPauseEnabled = nullptr,
         *ImageLeftJobStartDisabled = nullptr, *ImageResetDisabled = nullptr, *Image6 = nullptr, *Image7 = nullptr,
         *b0SetzenManuellP = nullptr;
  uint8_t ProbePlatePageOpen = 0, JogButtonHeld = 0, StepBoxEdited = 0, MouseOverJobPage = 0;
  QPushButton* ActiveJogButton = nullptr;
  int32_t MeasuredPlatePosition[3] = {0, 0, 0};
  long double MeasuredPlateAngle = 0;

  // Pages and their buttons.
  void CreateLeftPanelCommands();
  QObject* LeftPanelEventFilter = nullptr;
  // Lays the toolbars, the left panel and the preview place out along the window's edges.
  void AlignPanels();
  void ShowLeftPanelPage(int32_t page);
  void SyncPageButtons();
  void ResetGoToZeroButtons();
  void SoftstickBtnClick();
  void GezFahrBtnClick();
  void HandradBtnClick();
  void KantenTasterBtnClick();
  void bAbtastPlatteClick();
  void bLeftPanelBtnClick();
  void ResetPreviewView();
  void PanelMouseEnter(QWidget* panel);
  void PanelMouseLeave(QWidget* panel);
  void HighlightEnter(TImage* image);
  void HighlightLeave(TImage* image);
  // Jog buttons, the step box and the softstick.
  void BtnXPlusFastMouseActivate(QPushButton* button, Qt::MouseButton mouse);
  void FahrenButton(QPushButton* button, Qt::MouseButton mouse);
  void ManStoppen(QObject* sender);
  void tasetMouseLeave(QObject* sender);
  void BtnYPlusSlowKeyDown(QPushButton* button, int32_t key);
  void BtnYPlusSlowKeyUp();
  void BtnStopClick();
  // A held mouse jog whose release may never come (focus lost, window left, a box opened).
  void StopHeldJog(const char* why);
  void RasterBoxChange();
  void RasterBoxDblClick();
  void RasterBoxKeyDown();
  void RasterBoxExit();
  void cbEndlosResetClick();
  // Go-to page, zero strip, set-zero images, work-offset table, handwheel page.
  void FillGoToFields();
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void LeftGezStartBtnClick();
  void cbKeineKuehlungClick();
  void cbKeineSpindelClick();
  void bFahrenXClick(QObject* sender);
  void bMainNullenXClick(QObject* sender);
  void bGXXClick();
  void WorkOffsetButtonClick(int32_t n);
  void HandwheelPageButtonClick(QObject* sender);
  // Edge finder, probe plate, measuring device.
  void FillEdgeFinderFields();
  void FillProbePlateField();
  void VETastDiaExit(QObject* sender);
  void cbMitWinkelClick();
  void vWinkelClick();
  void KantenBtnDownClick(QObject* sender);
  void bStartAntastPlattenMessungClick();
  void bbUebernehmenClick();
  void alUseMessgeraetClick();
  // Display modes and outputs.
  void sbAbsolutRelativClick();
  void sbJobAbsolutRelativClick();
  void ImageRelativClick();
  void ImageAbsolutClick();
  void ImageStopLoadClick();
  void SpindelSignalClick(QObject* sender);
  void KuehlerSignalClick(QObject* sender);
  void cbUsePilotLaserClick();
  void alSpindelSignalClick();
  void alKuehlerSignalClick();
  void alUsePilotLaserClick();

  // ---- Status bars: StatusBar (panel 2 drawn here during the emergency stop), FileStatusBar.
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusBarPanels[7] = {};
  uint8_t MotionPanelOwnerDrawn = 0;
  QStatusBar* FileStatusBar = nullptr;
  QLabel* FileStatusBarPanels[2] = {nullptr, nullptr};

  // ---- Timers. The heartbeat (a threaded timer), the show timers, the key and beep timers.
  static Serial ControllerChannel;  // one for the whole program, there before and after the window
  TThreadedTimer *SystemTimer = nullptr, *CriticalAreaTimer = nullptr, *NcListTimer = nullptr,
                       *GraphicTimer = nullptr;
  QTimer *ShowTimerW1 = nullptr, *ShowTimerW2 = nullptr, *KeyTimerW = nullptr, *BeepTimer = nullptr;
  TJoystick* Joystick1 = nullptr;

  // ---- Fields shared by the window's parts; all 0 at creation unless the creation says otherwise.
  int32_t TimerBusy = 0;
  uint8_t DialogGuard = 0, StopGuard = 0, KeyGuard = 0;
  uint8_t JobLoaded = 0, JobRunning = 0, ExitRequested = 0, Destroying = 0, ReloadRequest = 0;
  QString ReloadFileName;
  uint8_t StartupJobPending = 0, PendingStart = 0, PendingReference = 0;
  int32_t PendingStartTicks = 0;
  int32_t StartMacroDone = 0;
  uint8_t PositionsRestored = 0, ClassicStartDone = 0, ReferenceAsked = 0, ParamsSavedFromDialog = 0,
          PreviewBusy = 0;
  TOpenGl* Preview = nullptr;  // the 3D preview, null while it is off
  TNcLineList NcLines;
  QString ProfileName, TemplateName;
  // The profile part selection's choice (0 everything, 1 template, 2 the selective profile in
  // use) and its OK.
  int32_t ProfileSaveKind = 0;
  uint8_t SelectiveSaveConfirmed = 0;
  QString ManualFileName;  // the handbook of the chosen language
  uint8_t AbsoluteDisplay = 0;  // the left panel shows machine coordinates
  QCursor* ArrowCursor = nullptr;
  QCursor* SavedCursor = nullptr;
  int32_t CursorZone = 0;  // where the mouse is for the cursor: 1 outside, 2 graphic toolbar, 3 preview
  uint8_t FirstStart = 0;
  int32_t SoftstickKnobRadius = 0;
  int32_t JobProgress = 0;
  // The stopwatch's count of the current job, in seconds and in whole minutes.
  int32_t JobTimeSeconds = 0, JobTimeMinutes = 0;
  // The running line as the job-line lists follow it: its first 7 characters and its
  // listing line number.
  int32_t CurrentCommandNo = 0;
  QString CurrentCommandText;
  // Rows the left panel's job-line list shows.
  int32_t NcVisibleLines = 0;
  // The touch listing's line selected last: its source line and its text.
  int32_t ShownSourceLine = 0;
  QString CurrentLineText;
  int32_t OpenDialogKind = 0, SaveDialogKind = 0;
  uint8_t OpenDialogResult = 0, OpenDialogToFile = 0;
  QString OpenDialogFile, SaveDialogFile, ProposedSaveName;
  int32_t LastMaskIndex = 0;
  int32_t HandwheelAnswerMode = 0;
  uint8_t StoringWorkOffset = 0, HandwheelFromDialog = 0;
  int32_t CriticalAreaState = 0;
  uint8_t CamFileLoaded = 0, PanelMoveActive = 0;
  // Left-panel page flags and softstick state.
  uint8_t SoftstickPageOpen = 0, GoToPageOpen = 0, EdgeFinderPageOpen = 0;
  int32_t SoftstickLockX = 0, SoftstickLockY = 0;
  int32_t SoftstickLevel = 0;
  // The preview's view state; the preview's own work sets it, the toolbar reads it.
  int32_t RefreshDivider = 0;
  double ZoomFactor = 0;
  uint8_t ZoomStepAllowed = 0, ZoomUsed = 0;
  double PanX = 0, PanY = 0;
  uint8_t ZoomMode = 0, PanMode = 0, OrbitMode = 0, GridOn = 0, SetPositionMode = 0, MoveToPointMode = 0,
          MeasureMode = 0, SideView = 0, ObliqueView = 0, FrontView = 0, SquarePoints = 0;
  int32_t AxisMode = 0;
  // Shown by question kind 36: the measuring file to be loaded at start.
  QString InfoText;
  // Font size of the last scaled file list × 0.125 (the file dialog's scroll width).
  double ListTextWidthFactor = 0;

  // ---- Creation and first show.
  void FormCreate();
  void FormShow();
  void InitCOMPort();
  void SetupJoystick();
  void MeasureMonitorArea();
  void ClampAllParameters();
  void ScaleToScreenClass(int32_t storedScreenClass);
  void DrawSoftstickPictures();
  void ShowProfileText(const QString& profile);
  void ApplyStartProfile();
  void ApplyStartWorkOffset();
  void ApplyStartMeasuringFile();
  static int GetTick();

  // ---- The heartbeat and its timers.
  void SystemTimerTimer();
  void PeriodicHousekeeping();
  void SidePanelStep();
  void PublishStatusToRegistry();
  void ShowTimerW1Timer();
  void ShowTimerW2Timer();
  void SetTimersEnabled(bool enable, bool freeFirstShowTimer);
  void RequestBeep(int32_t kind);
  void BeepTimerTimer();
  int32_t BeepFrequency = 0, BeepDuration = 0;

  // ---- Hooks, texts and style.
  static void AppException(const char* what);
  void ShowHintInStatusBar(const QString& hint);
  void IdleUpdate();
  void ApplyMainTexts();
  // Paints panel 2 while it is owner-drawn; false when the panel shows its text again.
  bool StatusBarDrawPanel(QLabel* panel, QPainter& canvas);

  // ---- Toolbar hover.
  void ResetMainToolbarHover();
  void ResetGraphicToolbarHover();
  void MainToolbarMouseEnter(TImage* resting);
  void MainToolbarMouseLeave(TImage* highlight);
  void GraphicToolbarMouseEnter(TImage* resting);
  void GraphicToolbarMouseLeave(TImage* highlight);
  void Panel1MouseEnter();
  void Panel2MouseEnter();
  void Panel3MouseEnter();
  void Panel3Click();

  // ---- Commands of this window that other parts of the program call.
  void posbtnClick();
  void ResizePreview();
  void ParamSichernClick();
  void bMultipleZeroClick();
  // Makes work offset 0..5 (G54..G59) or 6 (G53) the current zero point and shows it.
  void SelectWorkOffset(int32_t kind);
  void sbNullFahrenClick(QObject* sender = nullptr);
  void sbParkPositionClick(QObject* sender = nullptr);
  void WatchCamOutputFile();
  // Used by the touch window: the collet switch, the refusal of a command at this user
  // level (question 37), and the preview's move-grid mode.
  void SpannzangebtnClick();
  void ShowNotPermitted();
  uint8_t GridMoveMode = 0;
  void PollRegistryNewFile();

  // ---- Work of later issues that the creation and the heartbeat call; each does nothing
  // until its own work fills it in.
  void InitPreview(bool preferGenericRenderer);
  void ReleasePreview();
  // The graphic timer's tick: the 3D panel draws a new frame.
  void RefreshPreview();
  void Start1Click();
  void Referenz1Click(QObject* sender = nullptr);
  void ShowPendingControllerError();
  void KeyTimerTimer();
  // Forgets pending handwheel and keypad events; with takeBaseline the handwheel's counters
  // become its new rest position.
  void ClearHandwheelEvents(int32_t takeBaseline);
  // After a refused homing: the question that the machine is not homed.
  void WarnUnreferenced();
  bool AskReferenceRun();
  void ApplyPanelUnitLabels();
  void ProfilBtnClick();
  void SelectAllProfileItems(const QString& templatePath);
  // The template file that belongs to a selective profile just loaded (none for a full one).
  void WriteProfileTemplate(const QString& profilePath);
  void SetKeypadKeyCodes();
  void UpdatePreviewExtents();
  // ---- The 3D preview: its life, world window and frame.
  void ShowPreviewPanel();
  void FormResize();
  double ChooseGridStep(double a, double b) const;
  void ComputeJobCentre();
  void SetAreaCentre(double right, double left, double top, double bottom);
  void PanelOpenGlClick();
  void SpeedButton2Click();
  void GraphicTimerTimer();
  // Steps 1 and 2 of the frame: true when this tick draws nothing.
  bool RefreshSkipped();
  // Steps 3 to 18: the frame itself (the panel's paint handler).
  void DrawPreviewFrame();
  void CaptureViewBounds();
  // List 42: the job's outline moved by (dx, dy); wide draws it 3 pixels wide.
  void BuildGridMoveList(double dx, double dy, bool wide);
  void PickViewportCentre();
  // ---- Its mouse modes, view buttons and picks.
  void zoombtnClick();
  void cbMoveClick();
  void sbOrbitClick();
  void PanelOpenGlMouseDown(Qt::MouseButton button, int x, int y);
  void PanelOpenGlMouseMove(Qt::MouseButtons buttons, int x, int y);
  void PanelOpenGlMouseUp(Qt::MouseButton button, int x, int y);
  void PanelOpenGlMouseEnter();
  void PanelOpenGlMouseLeave();
  void FormMouseWheel(int wheelDelta);
  void Panel1MouseMove();
  void Panel2MouseMove();
  // The scene point under the pointer into PickScene and PickMachine; false outside the view.
  bool PickScenePoint(int x, int y);
  // Sets the preview's cursor by its resource name ("C_Arrow" for the arrow).
  void SetPreviewCursor(const char* name);
  void sbBackColorClick();
  void sbGitterClick();
  void sbZAxisClick();
  void sbDrehenObenClick();
  void vollbtnClick();
  void sbScaleClick();
  void UpdatePickButtons();
  void SetPreviewHint(const QString& hint);
  void movebtnClick();
  void imMoveGitterClick();
  void imMoveGitterOffMouseEnter();
  void imMoveGitterOnMouseLeave();
  void GridMoveStart();
  void GridMoveDrag();
  void GridMoveEnd();
  // The mouse-up pick of the set-position and move-to-point modes.
  void PreviewPick();
  void ShiftZeroToPoint(double x, double y);
  // ---- The two-point angle measurement.
  void ArmTwoPointMeasurement();
  void sbWinkelSkalierungClick();
  void bWinkelSkalierungStartClick();
  void bWinkelSkalierungAbbrechenClick();
  void StoreTwoPointSample(int32_t step, double pickedX, double pickedY);
  void ComputeTwoPointAngleScale(bool firstFromDevice, bool secondFromDevice, const double samples[8]);
  // ---- Job placement and window commands.
  void drehbtnClick();
  void ansichtbtnClick(TImage* sender);
  void Editor1Click();
  void CAMbtnClick();
  void N2DCAM1Click();
  void HelpBtnClick();
  void Haftung1Click();
  void sbActualFunctionClick();
  void Label30Click();
  void Label31Click();
  void BindPreviewCommands();
  // The job's extents after the measured rotation, in file units.
  struct Extents {
    double MinX, MinY, MaxX, MaxY;
  };
  Extents RotatedExtents = {1000000.0, 1000000.0, -1000000.0, -1000000.0};

  // ---- Job loading: what the loader sets beyond the form, and the least of the load roads.
  TKoordinaten* Koordinaten = nullptr;
  void NcListTimerTimer();
  // ---- Opening jobs, recent files, hand-over, the job text, parameter files, the close.
  struct LoadRoad;
  QFileDialog* OpenDialog = nullptr;
  // Never shown by the own dialogs: its folder is where they start for parameter files.
  QFileDialog* SaveDialogP = nullptr;
  TNcListModel* LBNCFileModel = nullptr;
  int32_t NcExpectedLines = 0, NcProgressStep = 0, NcLineCount = 0;
  uint8_t StopLoadRequest = 0, RecentPopupKeepOpen = 0;
  int32_t RecentButtonDesignWidth = 0, RecentPopupDesignWidth = 0, RecentPopupMargin = 0;
  int32_t RegistryPollTick = 0, CamWatchTick = 0;
  int64_t CamLoadedStamp = 0, CamLastSize = 0;
  std::string LastJobFolder;
  void Oeffnen1Click();
  void Oeffnen2Click();
  void ReloadCurrentJob();
  void LoadJobByName(const QString& file);
  void ReloadLastJob();
  void LoadStartupJob();
  bool JobLoadAccepted() const { return true; }
  // The OEM mode's restrictions, applied each time a connection sequence ends.
  void SetOEMMode();
  void SetJobFileFilter();
  void LoadJobRoad(const std::string& path, const LoadRoad& road);
  void EndOfOpenCommand();
  bool JobRunsNow() const;
  void AddRecentFile(const std::string& path);
  void RemoveRecentFile(const std::string& path);
  void Datei1Click();
  void LetzteDateiClick(int k);
  void ZuletztgeoeffnetClick();
  void pZuletztGeoeffnetClick();
  void pZuletztGeoeffnetMouseEnter();
  void Installationsverzeichnisanzeigen1Click();
  void DateiInfoClick() {}
  void LoadCamOutputFile();
  void LBNCFileData(int index, QString& text);
  int LBNCFileDataFind(const QString& text) const;
  void SetNcListCount(int count, bool toTop);
  void Laden1Click();
  void ParamSichernalsClick();
  void paramresetClick();
  void Beenden1Click();
  void CloseMainWindow();
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  std::string ProfileTextForClose() const;
  void CreateOpenCommands();

  // ---- The critical-area switch (CriticalAreaState 0 none, 1 off, 2 on) and the sender of
  // its queued line.
  CriticalAreaSender CriticalArea;
  void imKritischerBereichAnClick();
  void CriticalAreaTick();
  void CriticalAreaQuietCheck(int32_t limit);
  // What the switch showed before its line was sent; -1 when nothing waits for confirmation.
  int32_t CriticalAreaStateBefore = -1;

  // ---- Settings commands: profiles, parameter pages, the menu headers' level gate, About and
  // what's new, tool layers, the measuring file.
  void MaschineSichernClick();
  void MaschineLadenSelektivClick();
  void MaschineLadenClick();
  void ParameterBtnClick();
  void Koordinaten1Click();
  void Sonstige1Click();
  void Technologie1Click();
  void Maschine1Click();
  void Werkzeuge1Click();
  void ParameterFormatClick();
  void Makro1Click();
  void Parameter1Click();
  void Sonderfunktionen1Click();
  // True, after the not-permitted notice, at the operator level with user levels in force.
  bool RefusedAtOperatorLevel();
  void UeberQuorvex1Click();
  void WasIstNeuClick();
  void werk1Click(QObject* sender);
  void LadeMessdatenDateiClick();
  void EntferneMessdatenClick();
  void CreateSettingsCommands();

  // ---- What the parameters dialog reads and sets of the window: the technology field's page
  // request, the job to reopen once, the style switch; and the command that opens the dialog.
  // Taking the current position as zero point.
  uint8_t SettingZero = 0;
  uint8_t TechnologyPageRequest = 0, ReopenJobPending = 0, StyleChanged = 0;

  // ---- The measuring-device option's camera-search notice; the option's click opens or
  // closes the camera view.
  QLabel* pSucheKamera = nullptr;
  uint8_t OptionSwitchBusy = 0;  // the measuring-device and pilot-laser boxes run once at a time
  void cbUseMessgeraetClick();
  void CreateCameraOptionControls();

  // ---- Starting the job, homing, manual mode and the machine commands.
  QCheckBox *CBEinzelschritt = nullptr, *SpindelSignal = nullptr, *KuehlerSignal = nullptr;
  uint8_t LaserTestOpened = 0, OrbitWasOn = 0;
  void CreateMachineCommands();
  void Startab1Click();
  void StartEinzelschritt1Click();
  bool CheckBereiche();
  void CBEinzelschrittClick();
  void rehomingClick();
  void Manuell1Click();
  void joystickbtnClick();
  void joycal1Click();
  void JoystickButton1(bool pushed);
  void JoystickButton2(bool pushed);
  void JoystickJoyMove(int32_t x, int32_t y);
  void NullpunktXY1Click(QObject* sender = nullptr);
  void Parken1Click();
  void werkwaehlenbtnClick();
  void flaecheClick();
  void teachinClick();
  void Steuerung1Click();
  void SIGNALTEST1Click();
  void Motortest1Click();
  void SpindelWarmlaufClick();
  void Lasertest1Click();
  void Laserschneidtest1Click();
  // The left panel's job page and manual page; they come with the left panel's own work.
  void bLeftManuellClick();
  void StopBtnClick();
  void WeiterBtnClick();
  void ResetBtnClick();
  void BtnFOMinusClick(QObject* sender);
  QPushButton *WeiterBtn = nullptr, *BtnFOMinus = nullptr, *BtnFOPlus = nullptr, *BtnSOMinus = nullptr,
              *BtnSOPlus = nullptr;

  // ---- Keys, keypads and the handwheel.
  uint8_t FastJogKey = 0, KeyJogActive = 0;
  int32_t LastLoggedKey = 0;
  TKeyGrabber* KeyGrabber1 = nullptr;
  // The key map of a key pressed inside the window before its control sees it; true when
  // the key is consumed.
  bool ChildKey(int32_t key);
  void FormKeyUp(int32_t key);
  // Sets key to 0 when it consumes it.
  void FormKeyDown(QObject* sender, int32_t& key);
  void FormKeyPress(int32_t character);
  void FormShortCut(int32_t key);
  void KeyGrabber1KeyDown(int32_t key);
  void ClearHandwheelEvents(bool takeBaseline);
  void CreateKeyRouting();
  // Whether one of the edit fields that keep their keys has the focus.
  bool EditFieldFocused() const;

  // The range question of the starts; true when the start may go on.
  bool AskJobLimits(int32_t highestCode);
  struct StartKind;
  void StartChecked(const StartKind& kind);
  void DecideReference(const StartKind& kind);

 private:
  void CreateJobLoadControls();
  void CreateParameterCommand();
  void CreateForm();
  void CreateMenus();
  void CreateMainToolbar();
  void CreateGraphicToolbar();
  void CreatePanels();
  void CreateLeftPanel();
  void CreateStatusBars();
  void BindToolbarHover();
  void StopHeartbeat();

  // The side-panel manual machine, when this window made it.
  TLeftManuellClass* ownLeftManuell_ = nullptr;
};

// Program-wide variables that the window sets.
extern uint8_t ScaledToTarget;
extern int32_t BaseMenuFontSize;
extern int32_t MonitorWidth, MonitorLeft, MonitorHeight, UsableScreenBottom;
extern uint8_t ParamLoadAtStart;  // the first parameter load leaves its values unclamped
extern uint8_t LeftPanelShown;
// The active work offset G54..G59 (0..5) and the copy of UX, UY, UZ taken when it was chosen.
extern int32_t ActiveWorkOffset;
extern int32_t ActiveZeroX, ActiveZeroY, ActiveZeroZ;
// Set by the window's job-open paths before a job file is loaded; the loader clears it.
extern uint8_t JobLoadActive;
// The two-point angle and scale measurement: its sub-step and its two point flags.
extern int32_t AngleScaleStep;
extern uint8_t PointOneFromDevice, PointTwoFromDevice;
// Set by the side-panel machine before it reports an error; the error display clears it.
extern uint8_t SidePanelErrorPending;
// The Tick at which a guard flag was last set (they are cleared 200 ms after it).
extern int32_t GuardTick;
// The program ends from the touch window (the close then stores no window position).
extern uint8_t ExitFromTouch;
extern uint8_t AccessFailureShown;
// The controller port is the USB link (CC 12).
extern uint8_t ControllerPortIsUsbLink;
// The parameters were changed since they were last saved.
extern uint8_t ParamsModified;
// The forms use the image-button design.
extern uint8_t ImageDesignOn;
// The preview is made without graphics acceleration.
extern uint8_t GraphicsAccelerationOff;
// The preview's view: 0 job, 1 workpiece area, 2 machine table.
extern int32_t ViewMode;
// Scale factors of the two-point measurement, in thousandths (1000 = 1.0).
extern int32_t TwoPointScaleX, TwoPointScaleY;
// Set by others, consumed by the heartbeat.
extern uint8_t PreviewRebuilt, CloseAfterMacro;
extern int32_t ProfileSelectAtStart;
// Set by the parameters dialog's signal page: an output drives the camera pointer, the laser.
extern uint8_t CameraPointerOutputAssigned, DosingOutputAssigned;
// The height map: its correction is on, and the layers it is drawn with.
extern uint8_t SurfaceCorrectionOn;
extern int32_t SurfaceMapLayers;
extern uint8_t UserLevelsOn;
extern int32_t CurrentUserLevel;
extern int32_t ToolCount;
// The emergency-stop state as the receive side keeps it (event bytes 10/11 and error 214).
bool EmergencyStopActive();

extern TQuorvex* Quorvex;
