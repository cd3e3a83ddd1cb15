/*
 * Builds and runs the manual move dialog, which is also the manual engine's window while it
 * exists. The constructor creates the two position groups, six pages stacked at the same spot in
 * PAllFunctions, and the zero-point table laid over them. It then runs the Build steps, registers
 * the dialog in the global ManuellPanel and hands it to ManualEngine. ShowPage and ShowPageButtons
 * keep one page visible, set the page flags and swap each opener's picture pair. The
 * ProgramManualWindow overrides show what the engine reports and open or close the dialog around
 * Timer1. When the manual UI is not the dialog, they pass the work to the base class or to the
 * touch window instead. Every close request runs through BitBtn1Click.
 */
#include "ui/manual/ManuellPanel.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/FormTexts.h"
#include "ui/manual/DialogControls.h"
#include "components/VarEdit.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "manual/SoftstickSpeed.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "manual/HandwheelInput.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "components/HemisphereButton.h"
#include "ui/manual/ManualPageState.h"
#include "ui/aux/OemRestrictionsLifted.h"

// Set at the end of the constructor. The destructor clears it only while it still points to that
// dialog.
TManuellPanel* ManuellPanel = nullptr;

namespace {

// A right-aligned 110×22 label at x 24 that shows " 0.000" until the first ShowPosition call.
QLabel* Readout(QWidget* parent, const char* name, int y) {
  QLabel* label = Make<QLabel>(parent, name, 24, y, 110, 22);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setText(" 0.000");
  return label;
}

}  // namespace

TManuellPanel::TManuellPanel(QWidget* parent) : QDialog(parent) {
  setObjectName("ManuellPanel");
  // The form's Tag, from which PageHelpFile builds the name of the F1 help file.
  setProperty("Tag", 10201);
  // A dialog frame without the system menu and close box: manual mode ends through Ende.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(661, 430);
  // The pointer over the form itself gives the arrow back.
  setMouseTracking(true);
  // The work offset fields of the zero-point table, by their names.
  CreateWorkOffsetFields(this, *this);

  p0Setzen = Make<QWidget>(this, "p0Setzen", 0, 0, 44, 325);
  // The two position groups: axis captions and readouts, by their names.
  struct PositionGroup {
    QGroupBox** box;
    QWidget** panel;
    const char *boxName, *title, *panelName;
    int y;
    QLabel** captions[4];
    const char* captionNames[4];
    QLabel** readouts[4];
    const char* readoutNames[4];
  };
  // Machine coordinates sit at y 0 and work coordinates at y 156. Inside each panel the four rows
  // are 30 px apart, so the fourth-axis row sits at 4 + 3·30 = 94.
  const PositionGroup groups[2] = {
      {&Maschinenkoordinaten, &AbsPosPanel, "Maschinenkoordinaten", "Maschinenkoordinaten", "AbsPosPanel", 0,
       {&Label10, &Label11, &Label12, &lManuellAchsbezeichnungAchse4},
       {"Label10", "Label11", "Label12", "lManuellAchsbezeichnungAchse4"},
       {&AbsPosX, &AbsPosY, &AbsPosZ, &AbsPos4}, {"AbsPosX", "AbsPosY", "AbsPosZ", "AbsPos4"}},
      {&Werkstueckkoordinaten, &RelPosPanel, "Werkstueckkoordinaten", "Werkstückkoordinaten", "RelPosPanel", 156,
       {&Label7, &Label8, &Label9, &lManuellAchsbezeichnung2Achse4},
       {"Label7", "Label8", "Label9", "lManuellAchsbezeichnung2Achse4"},
       {&RelPosX, &RelPosY, &RelPosZ, &RelPos4}, {"RelPosX", "RelPosY", "RelPosZ", "RelPos4"}}};
  // The fourth caption reads "4" until ShowFourthAxis puts the axis letter there.
  static const char* const kAxisNames[4] = {"X", "Y", "Z", "4"};
  for (const PositionGroup& g : groups) {
    *g.box = Make<QGroupBox>(this, g.boxName, 48, g.y, 160, 150);
    (*g.box)->setTitle(g.title);
    *g.panel = Make<QWidget>(*g.box, g.panelName, 4, 18, 152, 128);
    for (int axis = 0; axis < 4; ++axis) {
      *g.captions[axis] = Caption(*g.panel, g.captionNames[axis], kAxisNames[axis], 2, 4 + axis * 30);
      *g.readouts[axis] = Readout(*g.panel, g.readoutNames[axis], 4 + axis * 30);
    }
  }

  PAllFunctions = Make<QWidget>(this, "PAllFunctions", 212, 0, 353, 325);
  const char* const kPageNames[kPages] = {"FahrPanel",  "GezFahrPanel",   "HandradPanel",
                                          "KantenPanel", "SoftstickPanel", "pAbtastPplatte"};
  QWidget** pages[kPages] = {&FahrPanel, &GezFahrPanel, &HandradPanel, &KantenPanel, &SoftstickPanel,
                             &pAbtastPplatte};
  // All six pages share one geometry. Only their visibility, set by ShowPage, decides which page
  // is seen.
  for (int i = 0; i < kPages; ++i) {
    *pages[i] = Make<QFrame>(PAllFunctions, kPageNames[i], 3, 2, 347, 321);
    static_cast<QFrame*>(*pages[i])->setFrameShape(QFrame::StyledPanel);
  }
  // Same geometry as the pages, so the table covers whichever page is open.
  gbNullpunktEinstellung = Make<QGroupBox>(PAllFunctions, "gbNullpunktEinstellung", 3, 2, 347, 321);
  gbNullpunktEinstellung->setTitle("Nullpunkte");
  // The table lies over the pages: nothing of the page below may show through.
  gbNullpunktEinstellung->setAutoFillBackground(true);
  // The zero-point table: one row per work offset G54..G59, the axes across.
  TVarEdit* const offsets[24] = {vNull1X, vNull1Y, vNull1Z, vNull14, vNull2X, vNull2Y, vNull2Z, vNull24,
                                 vNull3X, vNull3Y, vNull3Z, vNull34, vNull4X, vNull4Y, vNull4Z, vNull44,
                                 vNull5X, vNull5Y, vNull5Z, vNull54, vNull6X, vNull6Y, vNull6Z, vNull64};
  // Row r is G(54+r) at y 30 + 44r, and field (r, axis) is offsets[r·4 + axis]. For example, row 2
  // is G56 at y 118, and axis 1 there is offsets[9] (vNull3Y) at x 122.
  for (int row = 0; row < 6; ++row) {
    QLabel* name = Caption(gbNullpunktEinstellung, "", "", 8, 30 + row * 44, 40);
    name->setText(QString("G%1").arg(54 + row));
    for (int axis = 0; axis < 4; ++axis) {
      QWidget* field = offsets[row * 4 + axis];
      // Moves the fields that CreateWorkOffsetFields made onto the table group box, where the loop
      // places them.
      field->setParent(gbNullpunktEinstellung);
      field->setGeometry(50 + axis * 72, 30 + row * 44, 68, 24);
    }
  }
  // The jog page's direction signs. ShowJogLabels later replaces the X and Y texts and may
  // exchange the two Z texts.
  Label1 = Caption(FahrPanel, "Label1", "X-", 20, 150);
  Label2 = Caption(FahrPanel, "Label2", "X+", 230, 150);
  Label3 = Caption(FahrPanel, "Label3", "Y+", 125, 10);
  Label4 = Caption(FahrPanel, "Label4", "Y-", 125, 290);
  Label5 = Caption(FahrPanel, "Label5", "Z-", 300, 10);
  Label6 = Caption(FahrPanel, "Label6", "Z+", 300, 290);
  lManuellAchsbezeichnungMinusAchse4 = Caption(FahrPanel, "lManuellAchsbezeichnungMinusAchse4", "4-", 20, 300);
  lManuellAchsbezeichnungPlusAchse4 = Caption(FahrPanel, "lManuellAchsbezeichnungPlusAchse4", "4+", 230, 300);
  // Twins of SpindelSignal and KuehlerSignal on the handwheel page. UntickQuietly clears each pair
  // together.
  HRSpindelSignal = Make<QCheckBox>(HandradPanel, "HRSpindelSignal", 10, 250, 120, 22);
  HRKuehlerSignal = Make<QCheckBox>(HandradPanel, "HRKuehlerSignal", 10, 280, 120, 22);
  HRSpindelSignal->setText("Spindel");
  HRKuehlerSignal->setText(QString::fromUtf8("Kühlung"));
  // The handwheel's step and mode radios; the touch window's twins copy them.
  struct HandwheelRadio {
    QRadioButton** radio;
    const char *name, *text;
    int x, y;
  };
  const HandwheelRadio radios[] = {{&RBDist001, "RBDist001", "0.01", 10, 150}, {&RBDist01, "RBDist01", "0.1", 80, 150},
                                   {&RBDist1, "RBDist1", "1", 150, 150},        {&RBCont, "RBCont", "Cont", 10, 190},
                                   {&RBStep, "RBStep", "Step", 80, 190},        {&RBStep2, "RBStep2", "Step", 150, 190},
                                   {&RBDistX, "RBDistX", "x.x mm", 220, 150}};
  for (const HandwheelRadio& r : radios) {
    *r.radio = Make<QRadioButton>(HandradPanel, r.name, r.x, r.y, 66, 22);
    (*r.radio)->setText(r.text);
    (*r.radio)->setAutoExclusive(false);
  }

  p0Fahren = Make<QWidget>(this, "p0Fahren", 569, 0, 44, 325);

  Panel14 = Make<QWidget>(this, "Panel14", 0, 330, 300, 100);

  Panel5 = Make<QWidget>(this, "Panel5", 304, 330, 357, 100);
  AnfahrenButton = Button(Panel5, "AnfahrenButton", "&Anfahren...", 0, 0, 1, 1);
  SpeichernButton = Button(Panel5, "SpeichernButton", "&Speichern...", 0, 0, 1, 1);
  BitBtn1 = Button(Panel5, "BitBtn1", "&Ende", 0, 0, 1, 1);
  BitBtn2 = Button(Panel5, "BitBtn2", "&Stop", 0, 0, 1, 1);
  // The four buttons are made 1×1 and hidden at once. Their clicked signals still reach the
  // handlers connected below.
  for (QPushButton* hidden : {AnfahrenButton, SpeichernButton, BitBtn1, BitBtn2}) hidden->hide();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BtnStopClick(); });
  connect(AnfahrenButton, &QPushButton::clicked, this, [this] { AnfahrenButtonClick(); });
  connect(SpeichernButton, &QPushButton::clicked, this, [this] { SpeichernButtonClick(); });
  // The build steps run only after the frame widgets, pages and zero-point table above exist.
  BuildPictures();
  BuildTargetFields();
  BuildJogButtons();
  BuildPageFields();
  BuildOutputs();
  BuildPageLabels();
  BuildMenus();
  BuildTargetControls();
  BuildProbePlatePage();
  BuildHandwheelButtons();
  BuildHandwheelRadios();
  BuildOutputHandlers();
  BuildKeyRouting();
  ApplyTags();
  WirePointerZones();

  // The 10 ms timer is created stopped. OpenManualUi starts it, and CloseModal or CloseDialogOnEnd
  // stop it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  // At creation the jog page is shown, the others and the zero-point table hidden.
  for (int i = 1; i < kPages; ++i) Page(i)->hide();
  gbNullpunktEinstellung->hide();
  // Hidden at creation; ShowPage shows it again only when a handwheel is present.
  HandradBtn->hide();
  ConstructionSteps();
  FormCreate();

  // Registered last, so neither the global nor the engine can reach a dialog that is only half
  // built.
  ManuellPanel = this;
  ManualEngine.SetWindow(this);
}

// Stores the dialog's position under ManualLeft and ManualTop, then calls
// RestoreProgramManualWindow before the global is released.
TManuellPanel::~TManuellPanel() {
  RegWriteValue(RegValueId::ManualLeft, x(), x(), nullptr);
  RegWriteValue(RegValueId::ManualTop, y(), y(), nullptr);
  ProtocolLine("ManualPanel : FormDestroy");
  RestoreProgramManualWindow();
  // The check keeps the destructor from clearing the registration of a newer dialog.
  if (ManuellPanel == this) ManuellPanel = nullptr;
}

// No range check: callers pass 0..kPages-1. ShowPage filters its argument before calling this.
QWidget* TManuellPanel::Page(int page) const {
  QWidget* const pages[kPages] = {FahrPanel, GezFahrPanel, HandradPanel, KantenPanel, SoftstickPanel,
                                  pAbtastPplatte};
  return pages[page];
}

// Index 0 is the opener's normal picture and index 1 its highlighted twin at the same place.
std::array<TImage*, 2> TManuellPanel::PageButtons(int page) const {
  const std::array<TImage*, 2> buttons[kPages] = {
      {ManuellBtn, ManuellBtnEnabled},           {GezFahrBtn, GezFahrBtnEnabled},
      {HandradBtn, HandradBtnEnabled},           {KantenTasterBtn, KantenTasterBtnEnabled},
      {SoftstickBtn, SoftstickBtnEnabled},       {bAbtastPlatte, bAbtastPlatteEnabled}};
  return buttons[page];
}

// The handwheel opener (2) needs a handwheel, and the edge-finder opener (3) needs the probe
// input. The probe-plate opener (5) needs both the probe input and the plate option. Every other
// page is always offered.
bool TManuellPanel::PageButtonOffered(int page) const {
  if (page == 2) return HandwheelInput.Present != 0;
  if (page == 3) return ProbeInputAvailable != 0;
  if (page == 5) return ProbeInputAvailable != 0 && OptionTicked(&TPagesDlg::cbAbtastPlatte);
  return true;
}

// An out-of-range page is ignored. Only pages 1, 3, 4 and 5 have flags, so ShowPage(0) or
// ShowPage(2) clears all four; ShowPage(4), for example, leaves only SoftstickShown at 1. The open
// page's own opener pictures are left untouched here; ShowPageButtons sets them.
void TManuellPanel::ShowPage(int page) {
  if (page < 0 || page >= kPages) return;
  for (int i = 0; i < kPages; ++i) Page(i)->setVisible(i == page);
  Page(page)->raise();
  SoftstickShown = page == 4;
  TargetedPageShown = page == 1;
  EdgeFinderPageShown = page == 3;
  PlatePageShown = page == 5;
  for (int i = 0; i < kPages; ++i) {
    if (i == page || !PageButtonOffered(i)) continue;
    PageButtons(i)[0]->show();
    PageButtons(i)[0]->raise();
  }
  // On the jog page the edge finder's highlighted picture must not stay over its opener.
  if (page == 0 && ProbeInputAvailable) KantenTasterBtnEnabled->hide();
  gbNullpunktEinstellung->hide();
}

// For each offered page, the highlighted picture shows when the page is open and the normal
// picture when it is closed. isVisibleTo(this) judges this relative to the dialog, so it also
// works while the dialog itself is hidden.
void TManuellPanel::ShowPageButtons() {
  for (int i = 0; i < kPages; ++i) {
    if (!PageButtonOffered(i)) continue;
    const bool open = Page(i)->isVisibleTo(this);
    PageButtons(i)[0]->setVisible(!open);
    PageButtons(i)[1]->setVisible(open);
    if (open) PageButtons(i)[1]->raise();
  }
}

// Ignored while the axes move. Pages with a mode of their own are first closed through their own
// openers, so that mode ends before the jog page shows.
void TManuellPanel::ManuellBtnClick() {
  if (AxesMoving) return;
  if (SoftstickShown) SoftstickBtnClick();
  if (TargetedPageShown) GezFahrBtnClick();
  if (EdgeFinderPageShown) KantenTasterBtnClick();
  ShowPage(0);
  FahrPanel->raise();
  ShowPageButtons();
}

// Opens or closes the softstick page and starts or ends softstick mode with it. Hidden in the
// touch design the touch window hosts the sticks: only the mode changes.
void TManuellPanel::SoftstickBtnClick() {
  if (AxesMoving) return;
  // An unready machine leaves both the page and the mode as they are and only records controller
  // error number 14.
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  // The touch branch never clears SoftstickShown.
  if (TouchUiActive && !isVisible()) {
    if (!SoftstickShown) {
      SoftstickShown = 1;
      SetManuellIdle();
      SetSoftstickSpeed(0, 0, 0);
    } else {
      SetSoftstickSpeed(0, 1, 0);
    }
    return;
  }
  // The targeted, edge-finder and handwheel pages are closed through their handlers first, so only
  // one mode is active at a time.
  if (TargetedPageShown) GezFahrBtnClick();
  if (EdgeFinderPageShown) KantenTasterBtnClick();
  if (HandradPanel->isVisible()) {
    HandradBtnClick();
    HandradPanel->hide();
  }
  if (!SoftstickShown) {
    SoftstickShown = 1;
    SetManuellIdle();
    ShowPage(4);
    SoftstickPanel->raise();
    SetSoftstickSpeed(0, 0, 0);
  } else {
    SoftstickShown = 0;
    SoftstickPanel->hide();
    SetSoftstickSpeed(0, 1, 0);
    ShowPage(0);
  }
  ShowPageButtons();
}

// FormShow runs after Qt has finished its own show handling.
void TManuellPanel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Ignoring the event keeps the dialog open. BitBtn1Click ends manual mode, and closing then goes
// through CloseModal's done(1).
void TManuellPanel::closeEvent(QCloseEvent* event) {
  // Only the end of manual mode closes the dialog.
  event->ignore();
  BitBtn1Click();
}

void TManuellPanel::reject() { BitBtn1Click(); }

void TManuellPanel::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove();
  QDialog::mouseMoveEvent(event);
}

void TManuellPanel::BtnStopClick() {
  ProtocolLine("Stop OnExit");
  StopManBtn();
}

// The raw position value is unused; only the two texts are shown. Axes outside 0..3 are ignored.
void TManuellPanel::ShowPosition(int axis, int32_t, const std::string& machineText, const std::string& workText) {
  QLabel* const machine[4] = {AbsPosX, AbsPosY, AbsPosZ, AbsPos4};
  QLabel* const work[4] = {RelPosX, RelPosY, RelPosZ, RelPos4};
  if (axis < 0 || axis > 3) return;
  machine[axis]->setText(QString::fromStdString(machineText));
  work[axis]->setText(QString::fromStdString(workText));
}

// The four labels go to Label1..Label4, which start as X-, X+, Y+ and Y-. With zSwapped, Label5
// reads "Z+" and Label6 "Z-".
void TManuellPanel::ShowJogLabels(const std::array<const char*, 4>& labels, bool zSwapped) {
  QLabel* const four[4] = {Label1, Label2, Label3, Label4};
  for (int i = 0; i < 4; ++i) four[i]->setText(labels[i]);
  Label5->setText(zSwapped ? "Z+" : "Z-");
  Label6->setText(zSwapped ? "Z-" : "Z+");
}

// An index outside the box's items leaves the current selection, but the box is still repainted.
void TManuellPanel::ShowRaster(int32_t index) {
  if (index >= 0 && index < RasterBox->count()) RasterBox->setCurrentIndex(index);
  RasterBox->update();
}

void TManuellPanel::ShowRasterText(const std::string& text) { RasterBox->setEditText(QString::fromStdString(text)); }

void TManuellPanel::ShowEndlessReset(bool on) { cbEndlosReset->setChecked(on); }

// present is not read. With letter 'A' both captions read "A" and the jog signs read "A-" and
// "A+".
void TManuellPanel::ShowFourthAxis(bool present, char letter) {
  const QString l(QChar::fromLatin1(letter));
  lManuellAchsbezeichnungAchse4->setText(l);
  lManuellAchsbezeichnung2Achse4->setText(l);
  lManuellAchsbezeichnungMinusAchse4->setText(l + "-");
  lManuellAchsbezeichnungPlusAchse4->setText(l + "+");
}

// The base class goes first. In the touch design, when the dialog was not opened from the touch
// window, only the touch window's same-named controls change and this dialog's controls are left
// as they are.
void TManuellPanel::SetControlsEnabled(bool enabled) {
  ProgramManualWindow::SetControlsEnabled(enabled);
  if (TouchUiActive && FNewQuorvex && !FNewQuorvex->ManualDialogFromTouch) {
    for (const char* name : {"SpeichernButton", "AnfahrenButton", "RasterBox", "SpindelSignal", "KuehlerSignal",
                             "HRSpindelSignal", "HRKuehlerSignal", "cbEndlosReset", "sbKantentaster", "sbSoftstick",
                             "sbGezieltFahren", "sbManuell", "sbHandrad", "sbAbtastPlatte", "cbUseMessgeraet"})
      if (auto* w = FNewQuorvex->findChild<QWidget*>(name)) w->setEnabled(enabled);
    return;
  }
  for (QWidget* w : {static_cast<QWidget*>(AnfahrenButton), static_cast<QWidget*>(RasterBox),
                     static_cast<QWidget*>(SpindelSignal), static_cast<QWidget*>(alSpindelSignal),
                     static_cast<QWidget*>(KuehlerSignal), static_cast<QWidget*>(alKuehlerSignal),
                     static_cast<QWidget*>(HRSpindelSignal), static_cast<QWidget*>(HRKuehlerSignal),
                     static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(cbEndlosReset),
                     static_cast<QWidget*>(SoftstickBtn), static_cast<QWidget*>(GezFahrBtn),
                     static_cast<QWidget*>(ManuellBtn), static_cast<QWidget*>(cbUseMessgeraet),
                     static_cast<QWidget*>(cbUsePilotLaser), static_cast<QWidget*>(bMultipleZero), p0Fahren,
                     p0Setzen})
    w->setEnabled(enabled);
  if (QCheckBox* laser = MainPilotLaserBox()) laser->setEnabled(enabled);
  // The main window's measuring-device box is switched back on here but never switched off.
  if (enabled && Quorvex && Quorvex->cbUseMessgeraet) Quorvex->cbUseMessgeraet->setEnabled(true);
  const int32_t oem = ParamTable[P::OEM].value;
  // For OEM values 6 and 7, saving stays off unless OemRestrictionsLifted is set. With enabled
  // true, oem 6 and nothing lifted, the button is disabled.
  SpeichernButton->setEnabled(enabled && !((oem == 6 || oem == 7) && !OemRestrictionsLifted));
  const bool edgeFinder = ProbeInputAvailable && OptionTicked(&TPagesDlg::CBMTaster);
  KantenTasterBtn->setEnabled(enabled && edgeFinder);
  // The probe plate additionally needs its option and must not be used during the angle and scale
  // measurement state.
  bAbtastPlatte->setEnabled(enabled && edgeFinder && CurrentZustand != ZsAngleScale &&
                            OptionTicked(&TPagesDlg::cbAbtastPlatte));
  HandradBtn->setEnabled(enabled && HandwheelInput.Present);
  // The end button's disabled picture lies in front while it is disabled.
  ImageEndeDisabled->setVisible(!enabled);
  ImageEnde->setVisible(enabled);
  if (!enabled) {
    ImageEndeEnabled->hide();
    ImageEndeDisabled->raise();
  } else {
    ImageEnde->raise();
  }
}

// Returns false when manual mode does not use the dialog. Otherwise it only starts Timer1; showing
// the dialog is ShowDialogModal's job.
bool TManuellPanel::OpenManualUi() {
  if (!ManualUiIsDialog()) return false;
  Timer1->start();
  return true;
}

// A stopping error has already left manual mode: the dialog only closes.
void TManuellPanel::CloseManualUi() {
  if (!ManualUiIsDialog()) {
    // Without the dialog, the touch window's move flag is cleared before the base class closes.
    if (FNewQuorvex) FNewQuorvex->ManualMoveActive = 0;
    ProgramManualWindow::CloseManualUi();
    return;
  }
  CloseModal();
}

// Timer1 stops first so that no deferred key request runs during the close. FormClose and done(1)
// run only for a visible dialog, but the main window is activated in every case.
void TManuellPanel::CloseModal() {
  Timer1->stop();
  if (isVisible()) {
    FormClose();
    repaint();
    done(1);
  }
  if (Quorvex) Quorvex->activateWindow();
}

namespace {
// The output is already off: the boxes follow without their handlers switching again.
void UntickQuietly(QCheckBox* box, QCheckBox* twin) {
  // An unticked box leaves its twin as it is. Both blockers stay active until the function
  // returns.
  if (!box->isChecked()) return;
  const QSignalBlocker quiet(box), quietTwin(twin);
  box->setChecked(false);
  twin->setChecked(false);
}
}  // namespace

void TManuellPanel::UncheckSpindleBoxes() { UntickQuietly(SpindelSignal, HRSpindelSignal); }
void TManuellPanel::UncheckCoolantBoxes() { UntickQuietly(KuehlerSignal, HRKuehlerSignal); }

// The box's handler switches the output.
void TManuellPanel::ToggleSpindleBox() { SpindelSignal->setChecked(!SpindelSignal->isChecked()); }
void TManuellPanel::ToggleCoolantBox() { KuehlerSignal->setChecked(!KuehlerSignal->isChecked()); }

namespace {
// The motion box stays on top of everything but the modal manual dialog.
void SetStayOnTop(QWidget* w, bool on) {
  // Nothing happens for null or when the flag already matches. Changing window flags hides a shown
  // window in Qt, so it is shown again.
  if (!w || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool shown = w->isVisible();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) w->show();
}
}  // namespace

// The motion box stops staying on top while the modal show runs, so it does not cover the dialog,
// and gets the flag back after.
void TManuellPanel::ShowDialogModal() {
  SetStayOnTop(FahrMeldung, false);
  ShowModalForm(this);
  raise();
  SetStayOnTop(FahrMeldung, true);
}

// Returns false, with Timer1 stopped, when the dialog is hidden or manual mode does not use the
// dialog; the caller then handles the end itself.
bool TManuellPanel::CloseDialogOnEnd() {
  if (!isVisible() || !ManualUiIsDialog()) {
    Timer1->stop();
    return false;
  }
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->ManualDialogFromTouch = 0;
  // With the pointer laser the camera search pushed a state of its own: it goes too.
  if (OptionTicked(&TPagesDlg::cbLaser) && cbUseMessgeraet->isChecked() && ZustandDepth > 0) ZustandOp(POP, 0);
  CloseModal();
  return true;
}

void TManuellPanel::OutputsSwitchedOff() {
  if (TouchUiActive && FNewQuorvex && !FNewQuorvex->ManualDialogFromTouch) {
    for (const char* name : {"SpindelSignal", "KuehlerSignal", "cbUsePilotLaser"}) {
      auto* box = FNewQuorvex->findChild<QCheckBox*>(name);
      if (!box) continue;
      // The touch window's handlers must not switch the outputs again.
      const QSignalBlocker quiet(box);
      box->setChecked(false);
    }
  }
  // The main window's boxes are unticked with their signals live, unlike the touch window's boxes
  // above.
  if (!TouchUiActive && Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible()) {
    for (QCheckBox* box : {Quorvex->SpindelSignal, Quorvex->KuehlerSignal})
      if (box) box->setChecked(false);
  }
}
