#pragma once
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "components/MillimetreFields.h"
#include "ui/touch/CriticalAreaSender.h"
#include "ui/touch/TouchKeyDispatch.h"
#include "ui/touch/SplitView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class TClockTimer;
class TColorBut;
class TSpeedButton;
class TThreadedTimer;
class TTouchImage;
class TTouchHover;
class TVarEdit;
class TSoftstick;
class TNcListModel;

// The full-screen touch main window. It keeps almost no machine logic: its buttons call the
// classic window, the job-run dialog and the manual dialog, and its 5 ms tick runs the
// heartbeat while the touch interface is in use.
class TFNewQuorvex : public QMainWindow, public WorkOffsetFields, public TouchKeyFields {
  Q_OBJECT
 public:
  // The size the form is laid out at; FormCreate scales it to the monitor.
  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 800;

  explicit TFNewQuorvex(QWidget* parent = nullptr);
  ~TFNewQuorvex() override;

  void FormCreate();
  void FormShow();
  void MirrorTimerTimer();
  void MirrorWatchdogTimer();
  void CriticalAreaTimerTimer();
  void CheckCriticalAreaQuiet(int32_t limit);
  void SidePanelTimerTimer();
  void ColorBut12Click();
  void Button7Click();
  void ShowTimerW1Timer();
  void ShowTimerW2Timer();
  void KeyTimerWTimer();
  void SetSursorBackTimer();
  void ApplyGlyphStyle();
  void LoadFunctionGlyphs(bool negative);
  void imKritischerBereichAnClick();
  void cbStopEinzelschrittClick();
  // The child-key message of a key-down in any control of the window (true: consumed, the
  // control does not see the key), and the key-up handler that ends what a held key started.
  bool WndProc(int32_t key);
  void FormKeyUp(int32_t key);
  // F1 opens the help of what the window shows; every key passes on unchanged.
  void FormKeyDown(int32_t key);
  // The preview's view buttons, the form's wheel and the mouse on the graphic panel and the
  // menu window, each handed to the classic window's preview.
  void vollbtnClick();
  void sbOrbitClick();
  void zoombtnClick();
  void cbMoveClick();
  void sbDrehenObenClick();
  void FormMouseWheel(int wheelDelta);
  void pGrafikClick();
  void pGrafikMouseDown(Qt::MouseButton button, int x, int y);
  void pGrafikMouseUp(Qt::MouseButton button, int x, int y);
  void pGrafikMouseMove(Qt::MouseButtons buttons, int x, int y);
  void pGrafikMouseEnter();
  void pGrafikMouseLeave();
  // The graphic-function pictures and the tool-layer colour buttons.
  void drehbtnClick();
  void ansichtbtnClick();
  void sbScaleClick();
  void acenterbtnClick();
  void a90btnClick();
  void a100btnClick();
  void movebtnClick();
  void aundobtnClick();
  void sbGitterClick();
  void sbZAxisClick();
  void werk1Click(QObject* sender);
  void cbNextWerkzeugGroupClick();
  // Two-point angle and scale: the bar, its start and cancel, the angle box and field.
  void sbWinkelSkalierungClick();
  void bWinkelSkalierungStartClick();
  void bWinkelSkalierungAbbrechenClick();
  void cbMitWinkelClick();
  void vWinkelChange();
  QPushButton* bWinkelSkalierungStart = nullptr;
  // The pause between the start's first steps and its push of the run.
  TClockTimer* TwoPointPause = nullptr;

  // Neighbours' operations on this form, in the least form their own work needs until it
  // comes.
  void posbtnClick();
  void ImagePfeilRechtsClick();
  // The side panel's opener: a click opens it (pinned by the arrow or the button), the
  // close arrow closes it; the mouse over the opener strip opens it unpinned.
  void Panel3Click(QObject* sender);
  void Panel3MouseMove(QObject* sender);

  // The side panel's pages and function buttons.
  void VisibleInVisiblePanel(uint32_t page);
  void sbManuellClick(QObject* sender);
  void sbGezieltFahrenClick(QObject* sender);
  void sbHandradClick(QObject* sender);
  void sbKantentasterClick(QObject* sender);
  void sbSoftstickClick(QObject* sender);
  void sbAbtastPlatteClick(QObject* sender);
  void sbGXXClick(QObject* sender);
  void pGrafiShowMouseEnter();
  void TopPanelMouseEnter();
  void pBetriebsartenMouseEnter();
  // Opening the side panel starts manual mode, closing it ends it.
  void svManuellOpening();
  void svManuellClosing();
  void svManuellClosed();
  void svManuellFunctionsOpening();
  void svManuellFunctionsClosing();
  // The jog buttons hand their presses to the manual dialog's buttons of the same name.
  void BtnXPlusFastMouseActivate(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void BtnXPYPFastMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void BtnXPYPFastMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void BtnXPlusFastMouseLeave(QObject* sender);
  // The side panel's functions: targeted move, stop, edge finder, probe plate, zero strip.
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void BitBtn2Click();
  void KantenBtnDownClick(QObject* sender);
  void bStartAntastPlattenMessungClick();
  void bbUebernehmenClick();
  void VETastGesExit(QObject* sender);
  void bFahrenXClick(QObject* sender);
  void bOpenManuellFunctionsClick();
  // The softstick's speed radios and axis locks.
  void RadioButton1Click() { SoftstickSpeedLevel = 0; }
  void RadioButton2Click() { SoftstickSpeedLevel = 1; }
  void RadioButton3Click() { SoftstickSpeedLevel = 2; }
  void Label30Click();
  void Label31Click();
  // The switches, the raster box and the hover rules of the side panel.
  void SpindelSignalClick();
  void KuehlerSignalClick();
  void cbUseMessgeraetClick(QObject* sender);
  void ImageKameraAusMouseEnter();
  void RasterBoxDblClick();
  void RasterBoxChange();
  void pVorschubSpindelMouseEnter();
  void pGxxButtonsMouseEnter();
  void pButtonsRightMouseEnter();
  void pGrafikFunkMouseEnter();
  void pGrafikFunkMouseLeave();
  void pGrafikFunkMouseMove();
  void RestoreButtonImages();

  // The enable rules: each sets the picture stacks of its group from the current view and
  // machine state. The view is known by its tab's colour only.
  void EnableGraphicControls(bool enable);
  void EnableMenuControls(bool enable);
  void EnableOperationImages(bool enable);
  void EnableMenuBar(bool enable);
  bool MenuViewActive() const;
  bool GraphicViewActive() const;
  // The touch start was pressed or a job runs.
  bool JobActive() const;
  // The classic window's collet picture is enabled.
  bool ColletAvailable() const;
  // The edit overlay by the argument, kept in front for PostScript and DXF jobs.
  void SetEditOverlay(bool enable);
  // The collet picture and its overlay, or both pictures hidden without a collet.
  void SetColletPictures(bool enable);

  // The status display: every text and picture that follows the parameters and options.
  void RefreshDisplay();
  void ShowWorkOffsetImage(int32_t kind);
  int32_t GetNcListIndex() const;
  void HideMenuPages();
  // The parameters dialog's gate: refuses the operator, asks the user-level check and
  // shows the basic-settings page by the level; false when the dialog must not open.
  bool ParametersDialogPermitted();
  void sbActualFunctionClick();
  void RefreshUnitLabels();
  // The unit labels and the fourth axis's letters; the status display also sets the feed,
  // diameter and spindle units and the fourth axis's unit without a fourth axis.
  void ApplyUnitAndAxisLabels(bool statusDisplay);
  void RefreshHints();
  // The fourth-axis controls shown or hidden together.
  void ShowFourthAxisControls(bool shown);
  // The pilot-laser and camera pictures from the parameters dialog's options.
  void ShowLaserAndCameraImages();

  // The work-offset strip, the zero-point table and the coordinate display mode.
  void SelectWorkOffset(uint32_t kind);
  void ApplyWorkOffset(uint32_t kind);
  void ShowWorkOffsetButtons(bool show);
  void cbG53Click();
  void cbGxxClick(int n);  // G54 + n
  void cbG54Click() { cbGxxClick(0); }
  void cbG55Click() { cbGxxClick(1); }
  void cbG56Click() { cbGxxClick(2); }
  void cbG57Click() { cbGxxClick(3); }
  void cbG58Click() { cbGxxClick(4); }
  void cbG59Click() { cbGxxClick(5); }
  void ButtonNClick(int n);  // the table's button n + 1
  void Button1Click() { ButtonNClick(0); }
  void Button2Click() { ButtonNClick(1); }
  void Button3Click() { ButtonNClick(2); }
  void Button4Click() { ButtonNClick(3); }
  void Button5Click() { ButtonNClick(4); }
  void Button6Click() { ButtonNClick(5); }
  void ImageRelativClick();
  void ImageAbsolutClick();

  // Views and the graphic's place. A place is what PlaceGraphicPanel takes.
  struct GraphicPlace {
    bool show;
    int left, width, height;
  };
  void PlaceGraphicPanel(bool show, int left, int width, int height);
  void PlaceGraphicPanel(const GraphicPlace& place) { PlaceGraphicPanel(place.show, place.left, place.width, place.height); }
  // The three places a dialog inside the window gives the graphic: the menu window's (also on
  // closing), beside a dialog of width w at the menu area's left edge, and hidden.
  GraphicPlace MenuWindowPlace() const;
  GraphicPlace BesideDialogPlace(int dialogLeft, int dialogWidth) const;
  GraphicPlace HiddenPlace() const;
  void LayoutMenuWindow();
  void RefreshMainView();
  void cbMainClick();
  void cbGrafikClick();
  void cbMainMenueClick();
  void cbDateiClick();
  void cbFahrenClick();
  void cbParameterClick();
  void cbSonderfunktionenClick();
  void cbHilfeClick();
  void pbMainClick();
  void pbGrafikClick();
  void pbMainMenueClick();
  void pbDateiClick();
  void pbFahrenClick();
  void pbParameterClick();
  void pbSonderfunktionenClick();
  void pbHilfeClick();
  void imMoveGitterOffClick();
  // The window-level pictures: help, minimise, collet.
  void ImageHelpClick();
  void ImageMinimizedClick();
  void ImageSpannzangeEnabledClick();
  // The help file of the window's current state; the F1 key adds the zero-point group's page.
  std::string HelpFileName(bool forF1Key) const;

  // Job controls, the NC listing and the start, pause and stop pictures.
  void StopBtnClick();
  void StartBtnClick();
  void ImageStartClick();
  void ImageStartAbClick();
  void ImageStartPauseClick(QObject* sender);
  void BtnFOMinusClick(QObject* sender);  // sender: one of the four override buttons
  void ImageWerkzeugClick();
  void LBNCFileClick();
  void ShowNcLine(int32_t n);
  // The listing is a virtual list over the classic window's job text.
  void LBNCFileData(int index, QString& text) const;
  int LBNCFileDataFind(const QString& text) const;
  // The number of rows, and with toTop the first line at the top and selected.
  void SetNcListCount(int count, bool toTop);
  QListView* LBNCFile = nullptr;
  TNcListModel* LBNCFileModel = nullptr;
  // Set-zero pictures, the move-to-zero controls, the parameters picture, manual mode.
  void b0SetzenXClick(QObject* sender);
  void bNullenXClick();
  void ParameterBtnClick();
  void Manuell1Click();
  // The right bar's machine pictures and the menu pages' buttons.
  void ImageReferenzButtonClick();
  void ImageNullFahrenButtonClick();
  void ImageParkButtonClick();
  void bParameterAendernClick();
  void bMotorTestClick();
  void b2DCAMClick();
  void bSteuerungClick();
  void bPositionPruefenClick();
  void bAuslieferungszustandClick();
  void bDigitalisierenClick();
  void bTeachInClick();
  void bNeuClick();
  void bStartClick();
  void bStartAbClick();
  void bStartEinzelSchrittClick();
  void bNullpunktXYClick();
  void bParkenClick();
  void bReferenzClick();
  void bManuellFahrenClick();
  void bWerkzeugWaehlenClick();
  void bIndexClick();
  void bHaftungClick();
  void bUeberQuorvexClick();
  void BitBtn1Click();
  // The file and service buttons.
  void ImageEditClick();
  void ImageDateiOeffnenClick();
  void ImageDateiZuletztGeoeffnetClick();
  void bDateiOeffnenClick();
  void bZuletztGeoeffnetClick();
  void bDateiOeffnenOhneParameterClick();
  void bEditorClick();
  void bInstallationsVerzeichnisClick();
  void bSignalTestClick();
  void bLaserGraustufenTestClick();
  void bLaserSchneidTestClick();
  // Profiles and parameter files.
  void bProfilSichernClick();
  void bProfilSichernSelektivClick();
  void bProfilLadenClick();
  void ImageProfilLadenClick();
  void bParameterSichernClick();
  void bParameterSichernAlsClick();
  void bParameterLadenClick();
  // The two halves of the bracket around a modal action: the menu pages hidden, the
  // operation pictures and the menu bar off, the picture shown without its highlight and the
  // menu window as backdrop; then the menu window hidden unless a caller keeps it.
  void OpenModalBracket(const char* picture);
  void CloseMenuWindowBackdrop();
  // The user-level gate: false (after the notice) for the operator while user levels are on.
  bool OperatorPermitted();

  // The side panel's pictures by the machine's options, and the relays of its raster box,
  // endless-reset box and targeted-move speed to the manual dialog.
  void RefreshSideImages();
  void svManuellMouseMove();
  void svManuellFunctionsClosed();
  void cbEndlosResetClick();
  void RasterBoxKeyDown(int32_t key, Qt::KeyboardModifiers shift);
  void RasterBoxExit();
  void VarEdit5Change();
  void VRasterDummyChange();
  // The switch pictures: pilot laser, move grid and levelling.
  void ImagePilotLaserEinClick();
  void cbUsePilotLaserClick();
  void ImagePilotLaserAusMouseEnter();
  void ImagePilotLaserAusEnabledMouseLeave();
  void imMoveGitterOffMouseEnter();
  void imMoveGitterOnMouseLeave();
  void imLevellingOnClick(QObject* sender);
  void imLevellingOffClick(QObject* sender);
  // The short handlers of the menu pages, the handwheel page, the stopwatch and the panels.
  void HRRefBtnClick();
  void Set0BtnClick();
  void Goto0BtnClick();
  void Set000BtnClick();
  void SpindelWarmlaufClick();
  void UhrStartBtnClick();
  void UhrStopBtnClick();
  void UhrResetBtnClick();
  void VarEdit1Exit();
  void svManuellOpened();
  void cbKeineKuehlungClick();
  void cbKeineSpindelClick();
  void FormClick();
  void LadeMessdatenDateiClick(QObject* sender);
  void EntferneMessdatenClick(QObject* sender);
  void cbUserLevelClick();
  void bGrundEinstellungenAnzeigenClick();
  void pGrafiShowMouseMove();
  void pGrafiShowMouseLeave();
  void pPositionenMouseEnter(QObject* sender);
  QCheckBox *cbUsePilotLaser = nullptr, *cbEndlosReset = nullptr, *cbKeineKuehlung = nullptr,
            *cbKeineSpindel = nullptr;

  // Every control of the form by its name (the inventory's controls and the fixed ones).
  QWidget* Control(const QString& name) const { return controls_.value(name); }
  TTouchImage* Image(const QString& name) const;
  QLabel* Text(const QString& name) const;

  // The glyphs of the six function speed buttons, in the order of the strip.
  static constexpr int kFunctionButtons = 6;
  TSpeedButton* FunctionButton(int i) const;
  const QImage& FunctionGlyph(int i) const { return functionGlyphs_[i]; }

  // Threaded timers (created off by FormCreate) and the designed timers on the program clock.
  TThreadedTimer *MirrorTimer = nullptr, *MirrorWatchdog = nullptr, *SidePanelTimer = nullptr;
  // Owned by the classic window, so it lives as long as that window does.
  QPointer<TThreadedTimer> CriticalAreaTimer;
  TClockTimer *ShowTimerW1 = nullptr, *ShowTimerW2 = nullptr, *KeyTimerW = nullptr, *SetSursorBack = nullptr;

  // Position readouts: the side panel, the large ones and those of the menu.
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;
  QLabel *lBigPosX = nullptr, *lBigPosY = nullptr, *lBigPosZ = nullptr, *lBigPosA = nullptr;
  QLabel *lMenuePosX = nullptr, *lMenuePosY = nullptr, *lMenuePosZ = nullptr, *lMenuePos4 = nullptr;
  QLabel* Label19 = nullptr;  // the letter of the fourth axis
  QLabel *lVorchubGeschwindigkeit = nullptr, *lSpindelDrehzahl = nullptr;
  // The targeted-move panel's fields and its coordinate choice.
  TVarEdit *VarEdit1 = nullptr, *VarEdit2 = nullptr, *VarEdit3 = nullptr, *VarEdit4 = nullptr;
  QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr;  // machine, workpiece
  TVarEdit *VarEdit5 = nullptr, *VarEdit6 = nullptr;  // speed, spindle speed
  // The command number of the listing's current line.
  TVarEdit* vAktBefehl = nullptr;
  // The collet pictures: closed, and open.
  QLabel *ImageSpannzange = nullptr, *ImageSpannzangeEnabled = nullptr;
  // The side panel and the function strip.
  TSplitView *svManuell = nullptr, *svManuellFunctions = nullptr;
  QWidget *pOpenManuell = nullptr, *pManuellFunctions = nullptr, *pVorschubSpindel = nullptr;
  QWidget *pGrafiShow = nullptr, *pParameter = nullptr, *pMenueWindow = nullptr, *pJobFortschritt = nullptr;
  QWidget *pButtonsRight = nullptr, *pGxxButtons = nullptr, *pGrafikColorMenue = nullptr;
  // The preview frame, and the measuring-device option with its camera-search notice.
  QWidget* pGrafik = nullptr;
  QCheckBox* cbUseMessgeraet = nullptr;
  QWidget* pSucheKamera = nullptr;
  // Read and set by the classic window: the profile label, the emergency-stop picture, and
  // the manual dialog's and the minimise button's requests.
  QLabel* lProfil = nullptr;
  QWidget* ImageNotAus = nullptr;
  uint8_t RefocusRequest = 0, RestoreRequest = 0;
  TColorBut *cbMain = nullptr, *cbGrafik = nullptr, *cbMainMenue = nullptr, *cbStopEinzelschritt = nullptr;
  TColorBut *cbDatei = nullptr, *cbFahren = nullptr, *cbParameter = nullptr, *cbSonderfunktionen = nullptr,
            *cbHilfe = nullptr;
  QWidget *pPosPanel = nullptr, *pGrafikFunk = nullptr, *pMenuePositions = nullptr, *MenuePanel = nullptr;
  TSpeedButton *sbActualFunction = nullptr, *sbGXX = nullptr;
  QComboBox* RasterBox = nullptr;
  QLabel* Label45 = nullptr;

  // Controls switched by the error display, the boxes and the end of the angle and scale
  // measurement.
  QPushButton* bPositionPruefen = nullptr;
  QWidget* PanelAnleitung = nullptr;
  QPushButton* bWinkelSkalierungAbbrechen = nullptr;
  TTouchImage* sbWinkelSkalierung = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QWidget *pbMainMenue = nullptr, *pbMain = nullptr, *pbGrafik = nullptr;
  QLabel* lWinkelSkalierungAnweisung = nullptr;
  // The commands that need the controller, switched by going online and offline.
  QPushButton *SpindelWarmlauf = nullptr, *bMotorTest = nullptr, *bSignalTest = nullptr, *bDigitalisieren = nullptr;

  // The form's state.
  uint8_t InFormCreate = 0;
  uint8_t ExitRequested = 0;
  uint8_t TextsReloadRequest = 0;
  uint8_t ShownReferenced = 0;
  uint8_t PosInfoHidden = 0;
  uint8_t GraphicPageShown = 0;
  int32_t MainView = 0;
  // The overview's graphic place, recorded at creation.
  int32_t GraphicPanelLeft = 0, GraphicPanelWidth = 0, GraphicPanelHeight = 0;
  QSize OverviewGraphicSize;
  int32_t ParameterPanelHeight = 0;
  int32_t ShownNcLine = 0;
  uint8_t ShowMachineCoords = 0;
  int32_t SoftstickKnobRadius = 0;
  int32_t Softstick1CentreX = 0, Softstick1CentreY = 0, Softstick2CentreX = 0, Softstick2CentreY = 0,
          Softstick3CentreX = 0, Softstick3CentreY = 0;
  int32_t SoftstickSpeedLevel = 0;
  int32_t SoftstickXLocked = 0, SoftstickYLocked = 0;
  uint8_t SoftstickPageShown = 0;
  // The side panel is pinned open (the padlock picture shows it).
  uint8_t SidePanelPinned = 0;
  // The next parameters dialog opens on its basic-settings page.
  uint8_t ShowBasicSettingsPage = 0;
  uint8_t StartPressed = 0, PausePressed = 0, StopLatched = 0, StopPressed = 0, PauseShown = 0;
  uint8_t SingleStep = 0, SingleStepRunShown = 0, SingleStepWaitShown = 0;
  // Set by the classic window when its digitize command was refused at the reference question.
  uint8_t DigitizeRefused = 0;
  uint8_t RepeatRunStarted = 0, JobEnded = 0, ResumeEnabled = 0, JobRunSeen = 0, IdleShown = 0;
  uint8_t RunControlsLocked = 0, RunDialogButtonPressed = 0;
  // EnableGraphicControls(false) switched the graphic buttons off; their hover does nothing.
  uint8_t GraphicControlsOff = 0;
  // The function strip is opening or open.
  uint8_t FunctionStripOpen = 0;
  // The critical-area command sender (its command, last command and wait stamp).
  CriticalAreaSender CriticalArea;
  // What the critical-area pictures showed before the unconfirmed line; -1: nothing waits.
  int32_t CriticalAreaStateBefore = -1;

  // Font size of the last scaled file list × 0.125 (while the touch interface is active).
  double ListTextWidthFactor = 0;
  // The own save dialog's proposed name, and the recent-files dialog's choice (-1: none).
  QString ProposedSaveName;
  int32_t RecentFileChoice = 0;
  // A file-page button keeps the menu window for itself; the recent file being loaded.
  uint8_t KeepMenuWindow = 0;
  QString RecentFilePath;
  // The classic digitize command's question was not answered OK.
  uint8_t DigitizeDeclined = 0;
  // A measuring file was chosen on the levelling page; cleared when the main menu is rebuilt.
  uint8_t MeasuringFileChosen = 0;
  // The side panel's controls stay enabled during manual moves of the manual dialog.
  uint8_t KeepManualControls = 0;
  // A manual move runs (set by DisableManualControls).
  uint8_t ManualMoveActive = 0;
  // The set-position pick of the preview is under way (posbtnClick sets it).
  uint8_t PositionPickActive = 0;
  // The graphic panel's request to put the mouse pointer back where it was.
  uint8_t CursorRestorePending = 0;
  QPoint SavedCursorPos;
  int32_t CursorRestoreTicks = 0;
  uint8_t MinimizedByButton = 0;
  // The dialog area, recorded once after the creation's scaling: left, top, width, height.
  QRect MenuArea;
  // Set while the special functions switch a test window's picture sets: its hover handlers
  // leave the pictures alone.
  uint8_t ImageSwapLock = 0;
  // The side panel's page shown, for help (at most one is set; the softstick's is above).
  uint8_t TargetedMovePageShown = 0, EdgeFinderPageShown = 0, ProbePlatePageShown = 0;
  // The probe-plate page's result, as the manual machines measured it, its angle in degrees
  // and the look of its take-over.
  int32_t PlateResultX = 0, PlateResultY = 0, PlateResultZ = 0;
  long double PlateAngleDeg = 0;
  void SetPlateResult(int32_t x, int32_t y, int32_t z);
  void ShowPlateAngle(double degrees);
  void ShowPlateTakeOver(bool offered);
  // The side panel: open, manual mode started by its opening, the display refreshed once
  // for it.
  uint8_t SidePanelOpen = 0, ManualModeFromPanel = 0, DisplayRefreshed = 0;
  // Set while the program itself changes the camera or pilot-laser box: their handlers then
  // switch nothing.
  int32_t CheckBoxSyncGuard = 0;
  // The mouse is over the preview.
  uint8_t MouseOverGraphic = 0;
  // A jog-button press is in progress, and its button.
  uint8_t JogButtonActive = 0;
  QPointer<QWidget> HeldJogButton;
  // Where the on-screen keypads of the side panel's fields open.
  int32_t ScreenWidth = 0, ScreenHeight = 0, KeypadWidth = 0, KeypadHeight = 0, KeypadLeft = 0, KeypadTop = 0;
  // The side panel's pages.
  QWidget *PAllFunctions = nullptr, *FahrPanel = nullptr, *GezFahrPanel = nullptr, *HandradPanel = nullptr,
          *KantenPanel = nullptr, *SoftstickPanel = nullptr, *pAbtastPplatte = nullptr;
  int32_t Softstick1Dragging = 0, Softstick2Dragging = 0, Softstick3Dragging = 0;
  // The three softstick pictures: pad, Z bar, fourth-axis bar.
  std::unique_ptr<TSoftstick> Softsticks[3];
  // Hover guards: the side pictures are being refreshed; the outputs were switched off by the
  // program (the next enter only clears the flag); the spindle-on picture was held back.
  TTouchHover* Hover = nullptr;
  uint8_t SideImagesRefreshing = 0, SpindleHoverSkip = 0, CoolantHoverSkip = 0, SpindleImageHeld = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  friend class TouchWindowKeyPort;
  void CreateControls();
  // Routes the key events of the window's controls to WndProc and FormKeyUp.
  void BindKeys();
  void BindControls();
  void CreateTimers();
  void InstallHover();
  void BindWorkOffsetControls();
  void BindCommandControls();
  // The switch pictures, the side panel's relays and the short command handlers.
  void BindSwitchesAndRelays();
  void RefreshPositionLabels();
  void SelectMenuBarButton(TColorBut* chosen);
  void DrawSoftsticks();
  void BindSidePanel();
  // The two roads of the opener share one opening; the mouse road differs where noted.
  void ChooseSidePage(bool mouseRoad);
  void PlaceKeypads();
  void OpenSidePanel(bool mouseRoad);
  // The page shown, remembered for the next opening.
  void RememberShownPage();
  // Closes the side panel unless a manual move runs or it is pinned; true when it closed.
  bool CloseUnpinnedSidePanel();
  // Ends the manual mode the panel's opening started.
  void EndPanelManualMode(bool onlyWhenTimerRuns);
  void SetSwitchImages(const char* on, const char* off, bool ticked);
  void DrawPictures();
  void RunningDisplay();
  void IdleDisplay();
  void RunExit();
  void CloseWindow();
  QString StepWaitingText() const;
  // The graphic's buttons and mouse, the tool layers and the two-point bar.
  void BindGraphicControls();
  // The pointer 10 pixels inside the graphic's right edge; the next move over it brings it back.
  void MovePointerAside();
  // Closes an unpinned side panel for the preview and lets the classic preview see the mouse.
  void ClosePanelForPreview();
  void PrepareTwoPointBar();
  void RestoreTwoPointBar();
  void FitPreviewToGraphic();
  void TwoPointPauseTimer();

  QHash<QString, QWidget*> controls_;
  QImage functionGlyphs_[kFunctionButtons];
  // A tick that comes while an earlier tick still runs (a box opened inside the heartbeat
  // runs its own loop) does nothing.
  uint8_t tickRunning_ = 0;
};

// The touch window's manual side panel is open.
extern uint8_t TouchSidePanelOpen;
// The mouse is over the touch window's graphic tool strip.
extern uint8_t GraphicToolbarHover;

extern TFNewQuorvex* FNewQuorvex;
