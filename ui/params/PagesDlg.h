#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "components/MillimetreFields.h"
#include "settings/MacroFiles.h"
#include "ui/params/SignalAssignment.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableWidget;
class QTabWidget;
class TColorBut;
class TKeyGrabber;
class TVarEdit;

// The parameters dialog: one instance for the whole run, created at start and only hidden
// between showings, so that its pages, controls and fields keep their state.
class TPagesDlg : public QDialog, public WorkOffsetFields {
  Q_OBJECT
 public:
  explicit TPagesDlg(QWidget* parent = nullptr);
  ~TPagesDlg() override;

  // The form's own events.
  void FormCreate();
  void FormShow();
  void FormHide();
  void FormClose();
  // OK through the image and through the button; Cancel (the button, the images and Esc).
  void ImageOKClick();
  void BitBtn1Click();
  void BitBtn2Click();
  // Hover images: entering a plain image highlights it, leaving the twin ends it.
  void ImageOKMouseEnter();
  void ImageCancelMouseEnter();
  void ImageParameterSaveMouseEnter();
  void ImageOKEnabledMouseLeave();
  void ImageCancelEnabledMouseLeave();
  void ImageParameterSaveEnabledMouseLeave();
  // OnEnter of every typed edit, combo box and edit of the form.
  void SetLastSender(QObject* sender);
  // OnShow of the sheets that record their page number.
  void TabShow(QWidget* sheet);
  void AttachTabShowHandlers();
  void PCTechnologieChange();
  void ParamFensterChange();
  void PCMaschineChange();
  // Items and selections of the choice lists, default tool names, the macro lists; the
  // stopwatch's captions.
  void FillChoiceLists();
  void ApplyStopwatchTexts();

  // Steps of the showing and of OK that the fill, store, commit, unit, visibility and key
  // handling fill in (virtual, so that a test can see the order they run in).
  virtual void SetParam(QWidget* sheet);
  virtual void UpdateUnitLabels();
  virtual void UpdatePageVisibility();
  virtual void CheckParam(QObject* sender);
  virtual void ParamFormOK();
  virtual void StoreAllEdits();
  virtual void SaveParam();
  // Copies one entry's edit value into its stored value when they differ and records the
  // change; flag (a reload flag or none) is set, clearSaved forgets the job's restart point.
  void CommitParam(int n, uint8_t* flag, bool clearSaved);
  // The user-level box; the fixed key codes of the USB keypads by the edited keypad kind.
  void DKMPwClick();
  void SetKeypadKeyCodes();
  void FormKeyDown(uint16_t& key, Qt::KeyboardModifiers shift);
  void KeyGrabber1KeyDown(QObject* sender, uint16_t& key, Qt::KeyboardModifiers shift);
  // The help file F1 opens: the first of the chain that exists, else its last candidate.
  std::string HelpCandidate(bool keyCatcher) const;

  // OnShow of the sheets that record their own page number.
  void TSFormatShow();
  void TSKoordShow();
  void TSWerkzeugAktivierungShow();
  void TSWerkzeugGeschwindigkeitenShow();
  void TSWerkzeugMasseShow();
  void TSWerkzeugLaengenKorrekturShow();
  void TSWerkzeugWechslerShow();
  void TSSonstigeAnzeigeShow();
  void TSSonstigeJobausfuehrungShow();
  void TSTechnologieNutzenShow();
  void TSTechnologieRundachseShow();
  void TSTechnologieTangentialShow();
  void TSTechnologieDosierenShow();
  void TSTechnologiePlasmaShow();
  void TSMaschineSchnittstellenShow();
  void TSMaschineAchseXShow();
  void TSMaschineAchseYShow();
  void TSMaschineAchseZShow();
  void TSMaschineAchse4Show();
  void TSMaschineFunktionenShow();
  void TSMaschineMasseDimensionShow();
  void TSMaschineReferenzfahrtShow();
  void TSMaschineManuellFahrenShow();
  void TSMakroShow();

  // The fourth-axis box and the changer-on-the-fourth-axis box.
  void CBM4AchseClick();
  void cbAutomatischerWechslerMitAchse4Click();
  // The active technologies' title in the main windows' function button: from the stored
  // values (ticking the boxes it names), the same after a machine profile, from the boxes.
  void ShowTechnologyTitle();
  void ShowTechnologyTitleAfterProfileLoad();
  void ShowTechnologyTitleFromBoxes();
  // The technology pages' control groups.
  void EnableRotaryControls(bool on);
  void EnableTangentialControls(bool on);
  void EnableDosingControls(bool on);
  void EnablePlasmaControls(bool on);
  // The grey-level sliders and edits of the laser page and the box that switches them.
  void tbWeissChange();
  void tbGrauChange();
  void tbSchwarzChange();
  void vWeissChange();
  void vGrauChange();
  void vSchwarzChange();
  void cbGrauStufenClick();
  // The technology and machine pages' own OnShow handlers, the shading radios mirrored across
  // the laser, grinding and display pages, the tangential page's tool choice.
  void TSTechnologieLaserShow();
  void TSTechnologieSchleifenShow();
  void TSTechnologie3DDruckShow();
  void TSMaschinenAnzeigeShow();
  void TSMaschineUeberwachungShow();
  void TSMaschineMeldungenShow();
  void TSMaschineBahnSteuerungShow();
  void TSMaschineSpindelShow();
  void rbLaserGraustufenPWMClick();
  void rbLaserGraustufenPWMInvertiertClick();
  void rbSchleifenGraustufenPWMClick();
  void rbSchleifenGraustufenPWMInvertiertClick();
  void GBFarbAusClick();
  void rbKeineClick();
  void CBTangensClick();
  // The accessory boxes' mouse release (after their click), the tool changer box, the input
  // messages box.
  void CBMMakroMouseUp(QObject* sender);
  void cbAutomatischerWechslerClick();
  void CBMMeldungClick();

  // The switches that act at once: language, text editor, style, window size.
  void texteChange(QObject* sender);
  void bTexteEditClick();
  void CBStylesChange(QObject* sender);
  void ApplyStyleByIndex(int32_t index);
  void CBWindowSizeChange(QObject* sender);
  // The external editor program.
  void Button49Click();
  // The system page's log and controller-transfer buttons.
  void logfiledeleteClick();
  void storenowClick(QObject* sender);

  // Page logic of the signal, macro, tool and plasma pages that the core calls.
  // The signal assistant: the line lists from the language texts, then the pin lists.
  virtual void CBEinAusAlleClick(QObject* sender = nullptr);
  // The pin lists for the connector set of the machine, the rows' pins, the model and
  // extension radios, the PC's port addresses and the signal summaries; then CheckParam.
  virtual void LPT1EditExit(QObject* sender = nullptr);
  virtual void RBZHKKeineClick();
  virtual void ListBox1Click();
  virtual void FillToolPage(int32_t firstToolOffset);

  // Fills every page from the stored values after they changed behind the dialog's back;
  // hidden or shown, any number of times.
  void FillAllPages();
  // The unit and fourth-axis choices: re-captions the unit labels, re-shows the speeds (and
  // with the handlers every length and speed field) from the stored values.
  void SetNewSpeeds();
  void einheitChange();
  void x4progClick(QComboBox* box);
  void x4progChange();
  void cbx4progLinkChange();
  // OnClick of the seven technology boxes.
  void CheckTechnologieClick(QCheckBox* box);
  // Any named control of the form (null when there is none).
  QWidget* Control(const char* name) const;
  // The workpiece-size box, the multiple-zero-points boxes and the work-offset fields.
  void cbDefiniereGrenzenClick();
  void cbUseMultipleZeroPointsClick();
  void vNull1XChange(QObject* sender);
  void WireWorkOffsetHandlers();


  // The signal assistant's actions: applying the chosen input and output pin, the I/O
  // extension radios, the pin test, the page's OnShow, the pictures of the messages page.
  void Button47Click();
  void Button45Click();
  void RBCPUMouseDown(QObject* sender);
  void EATestBtnClick();
  void TSMaschineSignalAssistentShow();
  void Button26Click(QObject* sender);
  // A row text key=value as key = value.
  static QString SpacedAssignmentText(const QString& row);

  // The option pages' handlers.
  void cbUseGlobalBrakeAngleClick();
  void cbBasicSettingsClick();
  void cbNeueAnsichtClick();
  void cbTastaturPanelClick();
  void cbGrafikBeschleunigungInactiveClick();
  void TSAbtastPlatteShow();
  void vAbtastSpeedXChange();
  void cbTaserblockFestMontiertClick(QObject* sender);
  void cbUseMaterialDickeClick();
  void TSJobSpeicherungShow();
  void cbJobSpeicherungClick();
  void cbSaveNextJobClick();
  void vGraustufenMinChange();
  void CBMLaserClick();
  void vWinkelChange();
  void comChange();
  // The combos that write their index straight into a parameter's edit value.
  void ComboIndexChange(QObject* sender);

  // A sheet or page control by name (null when there is none).
  QWidget* Sheet(const char* name) const;
  QTabWidget* PageControl(const char* name) const;
  // The page control that holds the sheet.
  QTabWidget* PageControlOf(const QWidget* sheet) const;
  // Shows the sheet in its page control (as ActivePage := sheet).
  void ShowSheet(QWidget* sheet);
  // Its tab is shown or hidden (TabVisible).
  void SetTabVisible(QWidget* sheet, bool visible);
  bool TabVisible(const QWidget* sheet) const;
  // OnShow of a sheet; replaces the one it had.
  void SetSheetOnShow(QWidget* sheet, std::function<void(QWidget*)> handler);

  // The form's fields.
  std::array<SignalAssignment, 256> InputAssignments, OutputAssignments;
  QString TemplateFile;  // the profile template in use (registry LastUsedTemplate)
  QPointer<QObject> LastSender;
  uint8_t EditHandlersWired = 0;
  uint8_t SuppressCheck = 0;
  uint8_t FillingPages = 0;
  uint8_t TrackBarSync = 0;
  // A work-offset field was edited; OK reads and clears it.
  uint8_t WorkOffsetChanged = 0;
  // The tool count changed on this acceptance; the layout of the main window changed.
  uint8_t JobReloadNeeded = 0;
  uint8_t MainLayoutChanged = 0;
  // The pin-list refresh found pins for the spindle and the coolant outputs.
  uint8_t SpindleOutputAssigned = 0, CoolantOutputAssigned = 0;
  uint8_t LanguageChanged = 0;
  uint8_t UseMultipleZeroPointsShown = 0;
  int32_t ToolGroupOffset = 0;

  // The frame: the upper panel with the main page control, the lower panel with the OK,
  // Cancel and Save images and buttons, the key catcher and the four file and colour dialogs.
  QWidget *Panel1 = nullptr, *pLaserMenue = nullptr;
  QTabWidget *ParamFenster = nullptr, *PCKoordinaten = nullptr, *PCWerkzeuge = nullptr, *PCSonstige = nullptr,
             *PCTechnologie = nullptr, *PCMaschine = nullptr;
  QLabel *ImageOK = nullptr, *ImageCancel = nullptr, *ImageParameterSave = nullptr;
  QLabel *ImageOKEnabled = nullptr, *ImageCancelEnabled = nullptr, *ImageParameterSaveEnabled = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn4 = nullptr;
  TKeyGrabber* KeyGrabber1 = nullptr;
  QColorDialog* ColorDialog = nullptr;
  QFileDialog *MPictureDialog = nullptr, *ExtEditDialog = nullptr, *ODMessdatei = nullptr;

  // Controls bound to parameters, by sheet (the work offsets come from WorkOffsetFields). A
  // family name[10] is the ten controls name1 .. name10.
  // TSAktKoordinaten
  TVarEdit *maxx = nullptr, *maxy = nullptr, *maxz = nullptr, *minx = nullptr, *miny = nullptr,
           *minz = nullptr, *nullx = nullptr, *nully = nullptr, *nullz = nullptr, *parkx = nullptr,
           *parky = nullptr, *parkz = nullptr, *tlift = nullptr, *vMaterialDicke = nullptr,
           *x4null = nullptr, *skalx = nullptr, *skaly = nullptr, *skalz = nullptr;
  QCheckBox *abcheck = nullptr, *cbDefiniereGrenzen = nullptr;
  QComboBox *nullpunkt = nullptr, *x4nullreihe = nullptr;
  // TSLevelling
  QRadioButton *rbAus = nullptr, *rbEin = nullptr, *rbEinMitGitter = nullptr;
  QCheckBox *cbUseAutoLevelling = nullptr;
  QLineEdit *eAutoMessDatei = nullptr;
  // TSWerkzeugAktivierung
  QCheckBox *wakt[10] = {};
  TColorBut *wfarb[10] = {};
  TVarEdit *wdreh[10] = {};
  QLineEdit *wbez[10] = {};
  // TSWerkzeugGeschwindigkeiten
  TVarEdit *waus[10] = {}, *weges[10] = {}, *wbd[10] = {}, *wvges[10] = {};
  // TSWerkzeugMasse
  TVarEdit *wtief[10] = {}, *zust[10] = {}, *wied[10] = {};
  // TSWerkzeugLaengenKorrektur
  QCheckBox *wlautomess = nullptr, *wlenanaus = nullptr, *wlnull = nullptr, *wlschnell = nullptr,
            *wlsichern = nullptr;
  TVarEdit *wlen[10] = {}, *wlenx = nullptr, *wleny = nullptr, *wlenz = nullptr;
  // TSWerkzeugWechsler
  QCheckBox *cbMessNachGrab = nullptr, *cbMessNachRelease = nullptr, *cbMessVorRelease = nullptr,
            *cbatcnz0 = nullptr, *cbnomb = nullptr;
  TVarEdit *wwu[10] = {}, *wwx[10] = {}, *wwy[10] = {}, *wwz[10] = {};
  // TSSonstigeAnzeige
  QCheckBox *CBNCFile = nullptr, *PosAnzeige = nullptr, *autoload = nullptr,
            *cbBeendenMitSicherheitsAbfrage = nullptr, *cbFahrButtonMitSicherheitsAbfrage = nullptr,
            *cbKeepPar = nullptr, *cbMonitorMagazine = nullptr, *cbMonitorSensor = nullptr,
            *cbParameterImmerSpeichern = nullptr, *cbParameterJobstart = nullptr, *cbWindowsDialog = nullptr,
            *drilljob = nullptr, *posspeich = nullptr, *skipfile = nullptr, *stopuhr = nullptr;
  QRadioButton *GBFarbAus = nullptr, *GBFarbDreh = nullptr, *GBFarbDrehNeg = nullptr, *GBFarbZ = nullptr,
               *GBFarbZ2 = nullptr, *RBAutoSortFrage = nullptr, *RBAutoSortImmer = nullptr,
               *RBAutoSortNie = nullptr;
  // TSSonstigeJobausfuehrung
  TVarEdit *progwied = nullptr, *vSpindelGeschwindigkeit = nullptr, *vVorschubGeschwindigkeit = nullptr,
           *wartheb = nullptr, *wartsenk = nullptr;
  QCheckBox *refjob = nullptr, *resume = nullptr, *zclipping = nullptr;
  QComboBox *OvrReset = nullptr, *startend = nullptr, *werkwech = nullptr;
  // TSPasswort
  TVarEdit *vExpertPassWort = nullptr, *vServicePassWort = nullptr, *pwda = nullptr;
  QCheckBox *DKMPw = nullptr;
  // TSTechnologieNutzen
  TVarEdit *NutzenAnzX = nullptr, *NutzenAnzY = nullptr, *NutzenDiffX = nullptr, *NutzenDiffY = nullptr;
  // TSTechnologieRundachse
  QCheckBox *RAEna = nullptr, *cbTechnologieRundachse = nullptr;
  TVarEdit *RADurchmesser = nullptr;
  // TSTechnologieTangential
  QCheckBox *CBTangens = nullptr, *aushebpupd = nullptr, *cbTechnologieTangential = nullptr,
            *dreh360 = nullptr;
  QRadioButton *CBT2alle = nullptr, *CBT2gerade = nullptr, *CBT2ungerade = nullptr;
  TVarEdit *TanW1 = nullptr, *TanW2 = nullptr, *TanH = nullptr;
  // TSTechnologieDosieren
  QCheckBox *cbDosierenLeistungsreduktion = nullptr, *cbTechnologieDosieren = nullptr;
  TVarEdit *dosnachlauf = nullptr, *dosvorlauf = nullptr;
  // TSTechnologiePlasma
  QRadioButton *RBZHKAnalog = nullptr, *RBZHKEing = nullptr, *RBZHKKeine = nullptr, *RBZHKTast = nullptr,
               *RBZHKTolmik = nullptr, *RBZHKTolmikPro = nullptr;
  TVarEdit *VEZHKAEOff = nullptr, *VEZHKAETot = nullptr, *VEZHKAEVerst = nullptr, *VEZHKOSZeit = nullptr,
           *olzkorr = nullptr, *VEZHKOSRueck = nullptr, *VEZHKOSSchnitt = nullptr, *VEZHKOSDick = nullptr,
           *VEZHKOSMess = nullptr, *VEZHKSchnittGes = nullptr;
  QCheckBox *CBZHKAGignore = nullptr, *CBZHKOSEna = nullptr, *CBZHKZKoordIgnore = nullptr,
            *cbTechnologiePlasma = nullptr;
  // TSTechnologie3DDruck
  QCheckBox *cbTechnologie3DDruck = nullptr;
  TVarEdit *vKantenReduktion = nullptr;
  // TSTechnologieLaser
  QCheckBox *cbAutoLasGx = nullptr, *cbGrauStufen = nullptr, *cbHoehenErmittlung = nullptr,
            *cbKLMitAbfrage = nullptr, *cbKantenLeistundreduktion = nullptr, *cbLaserToolPar = nullptr,
            *cbNormierungGreyScale = nullptr, *cbTechnologieLaser = nullptr;
  TVarEdit *vGrau = nullptr, *vGraustufenMax = nullptr, *vGraustufenMin = nullptr, *vSchwarz = nullptr,
           *vWeiss = nullptr, *vLeistungPilotLaser = nullptr, *vFocusZHoehe = nullptr,
           *vLasergeschwindigkeit = nullptr;
  QRadioButton *rbKeine = nullptr, *rbLaserGraustufenPWM = nullptr, *rbLaserGraustufenPWMInvertiert = nullptr;
  QSlider *tbGrau = nullptr, *tbSchwarz = nullptr, *tbWeiss = nullptr;
  // TSTechnologieSchleifen
  QRadioButton *rbSchleifenGraustufenPWM = nullptr, *rbSchleifenGraustufenPWMInvertiert = nullptr;
  QCheckBox *cbTechnologieSchleifen = nullptr;
  // TSMakro
  QCheckBox *CBIgnoreSignals = nullptr, *CBMakroInaktiv = nullptr, *CBMakroJobendeAbbruch = nullptr;
  // TSSystem
  QCheckBox *ForceHoming = nullptr, *JogEndless = nullptr, *dynamicm2 = nullptr, *edittoollen = nullptr,
            *leavez = nullptr, *logfile = nullptr, *makro2prj = nullptr, *no3datg0 = nullptr,
            *noatcstop = nullptr, *noautomassai = nullptr, *noautomasshp = nullptr, *nonumlock = nullptr,
            *noprojectparams = nullptr, *notzdown = nullptr, *ohnemakro = nullptr, *paramcc = nullptr,
            *refremain = nullptr, *relkoord = nullptr, *toolpar2prj = nullptr, *zaxdis = nullptr;
  TVarEdit *GrafUpd1 = nullptr, *GrafUpd2 = nullptr, *kreis = nullptr, *oemvers = nullptr,
           *tobremsen = nullptr, *tofahren = nullptr, *toparam = nullptr;
  QComboBox *combaud = nullptr;
  QPushButton *logfiledelete = nullptr, *storenow = nullptr, *loadnow = nullptr;
  // TSFormat
  QCheckBox *autoident = nullptr, *drehignore = nullptr, *gesignore = nullptr, *ijabsolut = nullptr,
            *noautoout = nullptr, *pa00ignore = nullptr, *xspieg = nullptr, *yspieg = nullptr,
            *zinvert = nullptr;
  QRadioButton *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton5 = nullptr,
               *RadioButton8 = nullptr, *RadioButton9 = nullptr, *rbDinIso = nullptr, *rbHPGL = nullptr,
               *rbIsel = nullptr, *rbMulticam2d = nullptr, *RadioButton10 = nullptr;
  QComboBox *einheit = nullptr, *masseinheit = nullptr, *cbx4progLink = nullptr, *drehen = nullptr;
  TVarEdit *vWinkel = nullptr;
  // TSMaschineSchnittstellen
  QComboBox *CBHandrad = nullptr, *USBKeypad = nullptr, *com = nullptr, *gameport = nullptr,
            *keypad = nullptr, *cB_EthernetAdapter = nullptr;
  QCheckBox *taktinv = nullptr;
  QLineEdit *stepport = nullptr;
  TVarEdit *taktlaenge = nullptr;
  // TSMaschineAchseX
  TVarEdit *auflx = nullptr, *rampx = nullptr, *spielx = nullptr, *geilx = nullptr, *gssx = nullptr,
           *gmaxx = nullptr, *auflwx = nullptr, *veParAxOffX = nullptr;
  QComboBox *richtx = nullptr;
  // TSMaschineAchseY
  TVarEdit *aufly = nullptr, *rampy = nullptr, *spiely = nullptr, *geily = nullptr, *gssy = nullptr,
           *gmaxy = nullptr, *auflwy = nullptr, *veParAxOffY = nullptr;
  QComboBox *richty = nullptr;
  // TSMaschineAchseZ
  TVarEdit *auflz = nullptr, *rampz = nullptr, *spielz = nullptr, *geilz = nullptr, *gssz = nullptr,
           *gmaxz = nullptr, *auflwz = nullptr;
  QComboBox *richtz = nullptr;
  // TSMaschineAchse4
  TVarEdit *x4aufl = nullptr, *x4ramp = nullptr, *x4spiel = nullptr, *x4geil = nullptr, *x4gmax = nullptr,
           *x4gss = nullptr, *x4auflw = nullptr;
  QComboBox *x4prog = nullptr, *x4richt = nullptr;
  // TSMaschineFunktionen
  QCheckBox *CBM3D = nullptr, *CBMLaenge = nullptr, *CBMTaster = nullptr, *cb30Werkzeuge = nullptr,
            *cbAbtastPlatte = nullptr, *cbAutomatischerWechsler = nullptr,
            *cbAutomatischerWechslerMitAchse4 = nullptr, *cbKamera = nullptr, *cbLaser = nullptr,
            *cbLevelling = nullptr, *CBMDigitalisieren = nullptr, *CBMDosieren = nullptr,
            *CBMLaser = nullptr, *CBMPlasma = nullptr, *CBMRundgravur = nullptr, *CBMSchleifen = nullptr,
            *CBMTangential = nullptr;
  // TSMaschineMasseDimension
  TVarEdit *abmaxx = nullptr, *abmaxy = nullptr, *abmaxz = nullptr, *abminx = nullptr, *abminy = nullptr,
           *abminz = nullptr, *vNullOffsetX = nullptr, *vNullOffsetY = nullptr;
  QCheckBox *cbDontSaveMultipleZeroPointsToProfil = nullptr, *cbUseMultipleZeroPoints = nullptr,
            *mbcheck = nullptr;
  // TSMaschineReferenzfahrt
  QComboBox *refreihe = nullptr, *refrichtx = nullptr, *refrichty = nullptr, *refrichtz = nullptr,
            *x4refreihe = nullptr, *x4refricht = nullptr;
  TVarEdit *offsetx = nullptr, *offsety = nullptr, *offsetz = nullptr, *refposx = nullptr,
           *refposy = nullptr, *refposz = nullptr, *x4ref1 = nullptr, *x4ref2 = nullptr, *ref1x = nullptr,
           *ref2x = nullptr, *ref1y = nullptr, *ref2y = nullptr, *ref1z = nullptr, *ref2z = nullptr,
           *x4offset = nullptr;
  QCheckBox *reffrei = nullptr;
  // TSMaschineManuellFahren
  TVarEdit *x4man1 = nullptr, *x4man2 = nullptr, *man1x = nullptr, *man2x = nullptr, *man1y = nullptr,
           *man2y = nullptr, *man1z = nullptr, *man2z = nullptr, *uzeit = nullptr;
  QCheckBox *cbendless = nullptr;
  // TSMaschineSignalAssistent
  QLineEdit *LPT1Edit = nullptr, *LPT2Edit = nullptr;
  // TSMaschineSpindel
  QCheckBox *szangedefzu = nullptr, *wartenaufspindel = nullptr;
  TVarEdit *stddrehzahl = nullptr, *wartspindel = nullptr, *drehzahl = nullptr, *mindrehzahl = nullptr;
  // TSMaschineBahnSteuerung
  TVarEdit *CVmin = nullptr, *bahnfaktor = nullptr, *vGlobalBrakeAngle = nullptr;
  QCheckBox *CBZweiRamp = nullptr, *cbUseGlobalBrakeAngle = nullptr;
  // TSMaschineMeldungen
  QCheckBox *MQuit[10] = {}, *MStop[10] = {};
  QLabel *Image[10] = {};
  QLineEdit *MEdit[10] = {};
  // TSMaschineUeberwachung
  TVarEdit *vKB1MaxX = nullptr, *vKB1MaxY = nullptr, *vKB1MaxZ = nullptr, *vKB1MinX = nullptr,
           *vKB1MinY = nullptr, *vKB1MinZ = nullptr, *vKB2MaxX = nullptr, *vKB2MaxY = nullptr,
           *vKB2MaxZ = nullptr, *vKB2MinX = nullptr, *vKB2MinY = nullptr, *vKB2MinZ = nullptr,
           *vKB3MaxX = nullptr, *vKB3MaxY = nullptr, *vKB3MaxZ = nullptr, *vKB3MinX = nullptr,
           *vKB3MinY = nullptr, *vKB3MinZ = nullptr;
  QCheckBox *cbBereich1Aktiv = nullptr, *cbBereich2Aktiv = nullptr, *cbBereich3Aktiv = nullptr,
            *pwaktiv = nullptr, *sensorautomatik = nullptr, *sensorreferenzfahrt = nullptr,
            *wartenaufspannung = nullptr, *wartenaufstart = nullptr, *wartenaufz = nullptr,
            *wartenaufzoben = nullptr, *wiederholung = nullptr;
  // TSMaschinenAnzeige
  QCheckBox *CBUSLayout = nullptr, *cbAnzeigePanel = nullptr, *cbBasicSettings = nullptr,
            *cbGrafikBeschleunigungInactive = nullptr, *cbNeueAnsicht = nullptr,
            *cbNoGrafikEchtzeit = nullptr, *cbProfil = nullptr, *cbTastaturPanel = nullptr;
  QComboBox *CBStyles = nullptr, *CBWindowSize = nullptr, *texte = nullptr;
  TVarEdit *tastenorient = nullptr;
  QLineEdit *ExtEdit = nullptr;
  QPushButton* Button49 = nullptr;
  // TSAbtastPlatte
  TVarEdit *vAbtastKantenLaenge = nullptr, *vAbtastOffsetX = nullptr, *vAbtastOffsetY = nullptr,
           *vAbtastOffsetZ = nullptr, *vAbtastPlatteDia = nullptr, *surfaceblock = nullptr,
           *wfixlenx = nullptr, *wfixleny = nullptr, *wfixlenz = nullptr, *vAbtastSpeedX = nullptr,
           *vAbtastSpeedY = nullptr, *vAbtastSpeedZ = nullptr;
  QCheckBox *cbSetMaxZ = nullptr, *cbTaserblockFestMontiert = nullptr, *cbUseMaterialDicke = nullptr;
  // TSJobSpeicherung
  QCheckBox *cbJobStartWithI255 = nullptr;

  // Further named controls of the pages.
  QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr, *ListBox3 = nullptr;
  QPushButton *NeuladenBtn = nullptr, *bTexteEdit = nullptr;
  QLabel *werkwechsel = nullptr, *lTasterText = nullptr, *lArcGoodText = nullptr, *lWindowSize = nullptr,
         *lWindowsStil = nullptr, *Label52 = nullptr, *lComSchnittstelle = nullptr;
  QLabel *lKoordWerkstueckBereichVonUnit = nullptr, *lKoordWerkstueckBereichBisUnit = nullptr, *Label17 = nullptr,
         *Label18 = nullptr, *lKoordinatenZ = nullptr, *Label24 = nullptr, *Label20 = nullptr;
  QLabel *lNullpunkt[6] = {}, *lAchse4Nullpunkt[6] = {};
  QTableWidget *VLEEingang = nullptr, *VLEAusgang = nullptr;
  // The tool-group buttons of the five tool sheets: tools 1 to 10, 11 to 20, 21 to 30.
  QRadioButton *rb1bis10 = nullptr, *rb11bis20 = nullptr, *rb21bis30 = nullptr;
  QRadioButton *rbGes1bis10 = nullptr, *rbGes11bis20 = nullptr, *rbGes21bis30 = nullptr;
  QRadioButton *rbMass1bis10 = nullptr, *rbMass11bis20 = nullptr, *rbMass21bis30 = nullptr;
  QRadioButton *rbLaengeK1bis10 = nullptr, *rbLaengeK11bis20 = nullptr, *rbLaengeK21bis30 = nullptr;
  QRadioButton *rbWechsler1bis10 = nullptr, *rbWechsler11bis20 = nullptr, *rbWechsler21bis30 = nullptr;
  QCheckBox *cbSaveNextJob = nullptr, *cbJobSpeicherung = nullptr, *CBM4Achse = nullptr,
            *cbTechnologieDigitalisieren = nullptr;
  // The service password as the PIN query reads it: hidden, masked.
  TVarEdit* vServicePin = nullptr;
  // The signal assistant's pin lists, apply buttons, model, extension and port panels.
  QComboBox *cbeingang = nullptr, *cbausgang = nullptr;
  QPushButton *Button47 = nullptr, *Button45 = nullptr, *EATestBtn = nullptr;
  QWidget *Panel17 = nullptr, *Panel13 = nullptr, *Panel14 = nullptr;
  QRadioButton *RBUSB = nullptr, *RBUSBSC = nullptr, *RBUSB100 = nullptr, *RBUSB2 = nullptr, *RBUSB2SC = nullptr,
               *RBUSB2100 = nullptr, *RBNET = nullptr;
  QRadioButton *RBCPU = nullptr, *RBXQ904517 = nullptr, *RBLPT2 = nullptr, *RBLPT2BIDI = nullptr;
  QLabel *Label231 = nullptr, *Label233 = nullptr, *Label235 = nullptr, *Label236 = nullptr, *Label237 = nullptr;
  // The other pages' labels that name assigned lines.
  QLabel *lStartEingang = nullptr, *lWerkzeugTasterText = nullptr, *lI221Taster = nullptr,
         *lTasterSignalText = nullptr, *lSpindleDrehzahlErreicht = nullptr, *lDosierAusgangText = nullptr,
         *lLaserAusgangText = nullptr, *lSpindelEinAus = nullptr, *lDrehzahlPWM = nullptr, *lQ218PWM = nullptr,
         *lCameraPointerAusgangsText = nullptr;
  // The messages page's ".." buttons, message 1 to 10 (Button26, Button28, Button37 .. Button44).
  QPushButton* MessagePictureButton[10] = {};
  // The job-start input has no pin: the place of "n/a" in its label, 0 when it has one.
  int32_t StartInputUnassigned = 0;

  // The macro page: the command the next insert, replace or append adds (its link unused),
  // the picked command's name, its value fields with their axis letters and the edit buttons.
  MacroCommand PendingMacroCommand;
  QLineEdit* BefehlPanel = nullptr;
  TVarEdit *Wert1 = nullptr, *Wert2 = nullptr, *Wert3 = nullptr;
  QLabel *Label125 = nullptr, *Label126 = nullptr, *Label127 = nullptr;
  QPushButton *EinfuegBtn = nullptr, *ErsetzBtn = nullptr, *AnhaengBtn = nullptr, *LoeschBtn = nullptr;
  void ListBox2Click();
  void ListBox2DblClick();
  void ListBox3DblClick();
  void PickMacroCommand(int id);
  void EinfuegBtnClick();
  void ErsetzBtnClick();
  void AnhaengBtnClick();
  void LoeschBtnClick();
  void NeuladenBtnClick();
  // The tool sheets: their row numbers and notices, the ten-tool windows and the 30-tools box.
  uint8_t SyncingToolRadios = 0;
  QLabel *Label67 = nullptr, *Label85 = nullptr, *Label87 = nullptr;
  QLabel *lAkt[10] = {}, *lGes[10] = {}, *lMass[10] = {}, *lLaengeK[10] = {}, *lAutoW[10] = {};
  void rb1bis10Click(QObject* sender);
  void rb11bis20Click(QObject* sender);
  void rb21bis30Click(QObject* sender);
  void cb30WerkzeugeClick();
  // The tool colour palette: C[r][c] is the grid button C<r+1>_<c+1>.
  int32_t PaletteRow = 0;
  QWidget* pColorPanel = nullptr;
  TColorBut* C[4][4] = {};
  QLabel *ImageSelectRed = nullptr, *ImageSelectBlue = nullptr, *ImageSelectGreen = nullptr,
         *ImageSelectYellow = nullptr, *ImageSelectNorm = nullptr, *ImageCloseColorPanel = nullptr,
         *ImageCloseColorPanelEnabled = nullptr;
  void wfarb1Click(QObject* sender);
  void C1_1Click(QObject* sender);
  void cbNormClick();
  void cbRedClick();
  void cbBlueClick();
  void cbGreenClick();
  void cbYellowClick();
  void ImageCloseColorPanelClick();
  void ImageCloseColorPanelMouseEnter();
  void ImageCloseColorPanelEnabledMouseLeave();
  // The levelling page and the password page.
  void cbLevellingClick();
  void cbUseAutoLevellingClick();
  void UseAutoLevellingClick();
  void pwaktivClick();
  void vServicePinChange();
  void vServicePinClick();
  void vServicePassWortClick();
  void vExpertPassWortClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // Ends the modal showing through FormClose, as closing the original form does.
  void done(int result) override;
  // Esc and a close by the window system cancel as the Cancel button does.
  void reject() override;

 private:
  void BuildForm();
  void WireStoreHandlers();
  // One control's rows of the store; storeAll: as the OK button's pass stores it.
  void StoreControl(QWidget* control, bool storeAll);
  void StoreGreyLevel(TVarEdit* field);
  void BuildFrame();
  void BuildSheets();
  void BuildControls();
  void BuildRuleControls();
  // The technology and accessory pages' groups and captions the handlers name; their wiring.
  void BuildTechnologyControls();
  void WireTechnologyHandlers();
  void BuildTechnologyTitle(int source);
  // One level of the grey-level calibration after its slider moved.
  void GreyLevelMoved(TVarEdit* edit, QSlider* bar, TVarEdit* higher, QSlider* higherBar, TVarEdit* lower,
                      QSlider* lowerBar, int lowestLevel, int highestLevel);
  // Loads an accessory's technology controls from the parameters.
  void FillAccessoryControls(QObject* accessory);
  void BuildSignalControls();
  void WireSignalHandlers();
  void WireOptionHandlers();
  // The signal assistant's steps: a scheme's part of the rebuild, the rows' pins, the
  // summaries (spindleLamp: the classic window's spindle lamp follows), applying a pin.
  void BuildUsbConnectorLists();
  void BuildPcParallelPortLists();
  void BuildEaConnectorLists();
  void ShowAssignedPins();
  void RefreshSignalSummaries(bool inputs, bool outputs, bool spindleLamp, bool fromApply);
  void ApplyChosenPin(bool outputs);
  void ReleaseOutputRow(int row);
  void WireSwitchHandlers();
  // The password box's caption with MATINST 1; the captions of the six zero points.
  void ApplyPwaktivCaption();
  void ApplyZeroPointLabels();
  void RetextForLanguage(bool rasterBoxes);
  void BindControls();
  void WireHandlers();
  void SetFrameHints();
  void ApplyTouchLayout();
  void SelectReopenPage();
  void HighlightImage(QLabel* plain);
  void RunSheetOnShow(QWidget* sheet);
  void SheetBecameCurrent(QTabWidget* pageControl);
  template <typename T>
  void Bind(T*& member, const char* name);
  template <typename T, size_t N>
  void BindFamily(T* (&members)[N], const char* prefix);

  // The fill: one engine for the opening (SetParam, opening set) and for FillAllPages.
  struct FillOptions {
    bool opening;  // SetParam: its sections' boxes test > 0, the track bars read their edits back
  };
  void ShowRow(const void* row, int k, bool aboveZero, bool editUnit);
  void ShowControl(const char* control, bool aboveZero = false, const char* entry = nullptr);
  void ShowSection(const char* section, bool opening);
  void ShowRadios(const char* entry, const char* sheet, bool anyOtherToDefault);
  void ShowUnitFieldsInEditUnit();
  void FillPasswords();
  void FillAccessoryBoxes();
  void FillProbeBlockBoxes(bool withFixedBox);
  void FillDigitizing();
  void FillTechnologies();
  void FillLaser(const FillOptions& o);
  void FillBrakeAngle();
  void FillProbingSpeeds();
  void FillSignalAssistantSection(const FillOptions& o);
  void FillFormatSection(const FillOptions& o);
  void FillMachineSection(const FillOptions& o);
  void FillCoordinatesSection(const FillOptions& o);
  void FillRotaryAndTangential();
  void FillToolSection(const FillOptions& o);
  void FillOtherSection(const FillOptions& o);
  void FillSystemSection(const FillOptions& o);
  void FillMacroSection(const FillOptions& o);
  void FillMessageSection(const FillOptions& o);
  void FillKeyboardPanel();
  void FillWorkOffsetPass();
  void LockZeroFields(bool locked);
  void ShowInChosenUnits();
  void EnableProbeControls(bool materialAndFixed);
  void FillCriticalAreas();
  void BuildMacroEditor();
  void BuildToolPages();
  void BuildColorPanel();
  void WireLevellingPage();
  void WirePasswordPage();
  // The macro the page edits (0 while no event is chosen) and the command the next edit adds.
  int EditedMacro() const;
  MacroCommand* NewPendingCommand();
  void LoadColorSet(int set);
  void SelectToolWindow(QObject* sender, int offset, int window);
  void OpenKeypadOnClick(TVarEdit* field);

  uint8_t inFormShow_ = 0;
  int codeChange_ = 0;
  std::map<const QWidget*, std::function<void(QWidget*)>> sheetOnShow_;
};

extern TPagesDlg* PagesDlg;

// The page number of the sheet shown last; the page FormShow opens within the active main
// page; the dialog has been shown.
extern int32_t ShownPageNumber;
extern int32_t ReopenPageNumber;
extern uint8_t ParamDialogShown;
