/*
 * Builds the parameters dialog, moves between its tab sheets, prepares it on each show and closes
 * it through OK or Cancel. The constructor builds and wires all pages, records itself in the
 * global PagesDlg and installs an application-wide event filter as the key preview. Sheets are tab
 * pages found by object name; ShowSheet and SetTabVisible raise codeChange_ so that
 * SheetBecameCurrent runs the sheet's OnShow handler but not the page control's OnChange.
 * showEvent sets inFormShow_ around FormShow, which fills the pages and picks the page to reopen,
 * then runs the OnShow of the current main sheet. OnShow handlers record ShownPageNumber, which
 * Cancel copies into ReopenPageNumber for the next show.
 */
#include "ui/params/PagesDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <string>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/KeyGrabber.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/Protocol.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "platform/VirtualKeys.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlgSheets.h"

// Set by the constructor; the destructor clears it only while it still points at that instance.
TPagesDlg* PagesDlg = nullptr;
// The page the user last saw, written by the sheets' OnShow handlers and TabShow.
int32_t ShownPageNumber = 1;
// Read by SelectReopenPage and FormShow; written by Cancel and by the technology page request.
int32_t ReopenPageNumber = 33;
// Set to 1 by FormShow; vGraustufenMinChange does nothing while it is 0.
uint8_t ParamDialogShown = 0;

namespace {

// The stored value, not the edit value the pages change.
int32_t Stored(int n) { return ParamTable[n].value; }

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

}  // namespace

// The pages are built before any wiring, since WireHandlers reads their members; FormCreate runs
// last, once every part and the key filter are in place.
TPagesDlg::TPagesDlg(QWidget* parent) : QDialog(parent) {
  PagesDlg = this;
  CreateWorkOffsetFields(this, *this);
  BuildForm();
  WireHandlers();
  BuildMacroEditor();
  BuildToolPages();
  BuildColorPanel();
  WireLevellingPage();
  WirePasswordPage();
  // The key preview: the form sees a key before the control that has the focus.
  qApp->installEventFilter(this);
  FormCreate();
}

TPagesDlg::~TPagesDlg() {
  if (PagesDlg == this) PagesDlg = nullptr;
}

void TPagesDlg::WireHandlers() {
  using namespace VclEvents;
  OnClick(ImageOK, [this](QObject*) { ImageOKClick(); });
  OnClick(ImageOKEnabled, [this](QObject*) { ImageOKClick(); });
  // All three cancel widgets lead to the same handler.
  for (QWidget* w : {static_cast<QWidget*>(ImageCancel), static_cast<QWidget*>(ImageCancelEnabled),
                     static_cast<QWidget*>(BitBtn2)})
    OnClick(w, [this](QObject*) { BitBtn2Click(); });
  for (QWidget* w : {static_cast<QWidget*>(ImageParameterSave), static_cast<QWidget*>(ImageParameterSaveEnabled),
                     static_cast<QWidget*>(BitBtn4)})
    OnClick(w, [this](QObject*) { SaveParam(); });
  OnClick(BitBtn1, [this](QObject*) { BitBtn1Click(); });
  WireWorkOffsetHandlers();
  WireStoreHandlers();
  WireSwitchHandlers();
  WireSignalHandlers();
  WireOptionHandlers();
  WireTechnologyHandlers();
  OnMouseEnter(ImageOK, [this](QObject*) { ImageOKMouseEnter(); });
  OnMouseEnter(ImageCancel, [this](QObject*) { ImageCancelMouseEnter(); });
  OnMouseEnter(ImageParameterSave, [this](QObject*) { ImageParameterSaveMouseEnter(); });
  OnMouseLeave(ImageOKEnabled, [this](QObject*) { ImageOKEnabledMouseLeave(); });
  OnMouseLeave(ImageCancelEnabled, [this](QObject*) { ImageCancelEnabledMouseLeave(); });
  OnMouseLeave(ImageParameterSaveEnabled, [this](QObject*) { ImageParameterSaveEnabledMouseLeave(); });
  // KeyGrabber1 handles its own keys here; eventFilter skips it so a key is not handled twice.
  KeyGrabber1->OnKeyDown = [this](QObject* sender, uint16_t& key, Qt::KeyboardModifiers shift) {
    KeyGrabber1KeyDown(sender, key, shift);
  };
  for (QTabWidget* pc : {ParamFenster, PCKoordinaten, PCWerkzeuge, PCSonstige, PCTechnologie, PCMaschine})
    connect(pc, &QTabWidget::currentChanged, this, [this, pc] { SheetBecameCurrent(pc); });
  for (QLineEdit* secret : {static_cast<QLineEdit*>(vExpertPassWort), static_cast<QLineEdit*>(vServicePassWort),
                            static_cast<QLineEdit*>(vServicePin)})
    secret->setEchoMode(QLineEdit::Password);
  // Tool lengths stay read-only unless FormShow finds EDTL set.
  for (TVarEdit* length : wlen) length->setReadOnly(true);
  for (QCheckBox* box : {cbTechnologieRundachse, cbTechnologieTangential, cbTechnologieDosieren, cbTechnologiePlasma,
                         cbTechnologie3DDruck, cbTechnologieSchleifen, cbTechnologieLaser, cbTechnologieDigitalisieren})
    connect(box, &QCheckBox::toggled, this, [this, box] { CheckTechnologieClick(box); });
  // A choice from a list raises its click before its change; a choice made by code raises none.
  connect(einheit, &QComboBox::activated, this, [this] { einheitChange(); });
  connect(x4prog, &QComboBox::activated, this, [this] {
    x4progClick(x4prog);
    x4progChange();
  });
  connect(cbx4progLink, &QComboBox::activated, this, [this] {
    x4progClick(cbx4progLink);
    cbx4progLinkChange();
  });
}

// ---- sheets -------------------------------------------------------------------------------

QWidget* TPagesDlg::Sheet(const char* name) const {
  // A null name yields null; otherwise the first child with that object name, at any depth.
  return name ? findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QTabWidget* TPagesDlg::PageControl(const char* name) const {
  return name ? findChild<QTabWidget*>(QString::fromLatin1(name)) : nullptr;
}

QTabWidget* TPagesDlg::PageControlOf(const QWidget* sheet) const {
  if (!sheet || !sheet->parentWidget()) return nullptr;
  // A QTabWidget keeps its pages in an inner stacked widget, so the page control is the sheet's
  // grandparent.
  return qobject_cast<QTabWidget*>(sheet->parentWidget()->parentWidget());
}

void TPagesDlg::ShowSheet(QWidget* sheet) {
  QTabWidget* pc = PageControlOf(sheet);
  if (!pc) return;
  // A counter rather than a flag, so nested code changes stay marked until the outermost one ends.
  ++codeChange_;
  pc->setCurrentWidget(sheet);
  --codeChange_;
}

void TPagesDlg::SetTabVisible(QWidget* sheet, bool visible) {
  QTabWidget* pc = PageControlOf(sheet);
  if (!pc) return;
  ++codeChange_;
  pc->setTabVisible(pc->indexOf(sheet), visible);
  --codeChange_;
}

bool TPagesDlg::TabVisible(const QWidget* sheet) const {
  QTabWidget* pc = PageControlOf(sheet);
  return pc && pc->isTabVisible(pc->indexOf(const_cast<QWidget*>(sheet)));
}

void TPagesDlg::SetSheetOnShow(QWidget* sheet, std::function<void(QWidget*)> handler) {
  // One handler per sheet: a later call replaces the earlier one, so AttachTabShowHandlers can run
  // on every show without piling up handlers.
  if (sheet) sheetOnShow_[sheet] = std::move(handler);
}

void TPagesDlg::RunSheetOnShow(QWidget* sheet) {
  if (!sheet) return;
  const auto it = sheetOnShow_.find(sheet);
  // After its own handler, the sheet runs the OnShow of the current sheet of each page control
  // directly inside it, recursively.
  if (it != sheetOnShow_.end() && it->second) it->second(sheet);
  // A sheet that holds a page control shows that control's active sheet with it.
  for (QTabWidget* nested : sheet->findChildren<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
    RunSheetOnShow(nested->currentWidget());
}

// A sheet shows while the dialog is up (not while FormShow prepares it); only a change the
// user made runs the page control's OnChange.
void TPagesDlg::SheetBecameCurrent(QTabWidget* pc) {
  if (inFormShow_ || !isVisible()) return;
  // A page control whose owner is hidden runs nothing, except one placed on Panel1.
  if (QWidget* owner = pc->parentWidget(); owner && owner != Panel1 && !owner->isVisible()) return;
  RunSheetOnShow(pc->currentWidget());
  // Changes made by code still ran OnShow above; only the OnChange handlers are left out.
  if (codeChange_) return;
  if (pc == ParamFenster) ParamFensterChange();
  if (pc == PCTechnologie) PCTechnologieChange();
  if (pc == PCMaschine) PCMaschineChange();
}

void TPagesDlg::TabShow(QWidget* sheet) {
  const SheetInfo* info = sheet ? FindSheet(sheet->objectName().toLatin1().constData()) : nullptr;
  // A sheet with page number 0 leaves ShownPageNumber as it was.
  if (info && info->pageNumber != 0) ShownPageNumber = info->pageNumber;
  ListBox1->setCurrentRow(0);
  ListBox1Click();
  // The probe and probing-plate boxes can be used only when a probe input is available.
  CBMTaster->setEnabled(ProbeInputAvailable != 0);
  cbAbtastPlatte->setEnabled(ProbeInputAvailable != 0);
}

void TPagesDlg::AttachTabShowHandlers() {
  // Runs on every FormShow; SetSheetOnShow replaces any handler set before for the same sheet.
  for (int i = 0; i < kSheetCount; ++i)
    if (kSheets[i].tabShow) SetSheetOnShow(Sheet(kSheets[i].name), [this](QWidget* sheet) { TabShow(sheet); });
  // The signal assistant keeps its own preparation beside the page number.
  SetSheetOnShow(Sheet("TSMaschineSignalAssistent"), [this](QWidget* sheet) {
    TabShow(sheet);
    TSMaschineSignalAssistentShow();
  });
}

void TPagesDlg::PCTechnologieChange() {
  // Shares the plasma check with ParamFensterChange.
  if (PCTechnologie->currentWidget() == Sheet("TSTechnologiePlasma")) RBZHKKeineClick();
}

void TPagesDlg::ParamFensterChange() {
  if (PCTechnologie->currentWidget() == Sheet("TSTechnologiePlasma")) RBZHKKeineClick();
}

void TPagesDlg::PCMaschineChange() {
  // Only the machine functions sheet updates the digitizing box, which then reflects the MDG edit
  // value when a probe input exists.
  if (PCMaschine->currentWidget() != Sheet("TSMaschineFunktionen")) return;
  if (ProbeInputAvailable) {
    CBMDigitalisieren->setChecked(ParamTable[P::MDG].editValue != 0);
    CBMDigitalisieren->setEnabled(true);
  } else {
    CBMDigitalisieren->setChecked(false);
    CBMDigitalisieren->setEnabled(false);
  }
}

// ---- creation, showing, closing ---------------------------------------------------------

void TPagesDlg::FormCreate() {
  ProtocolLine("FParam : FormCreate");
  // SuppressCheck stays 1 until FormShow clears it after filling the pages.
  SuppressCheck = 1;
  cbSaveNextJob->setChecked(false);
  SaveNextJobRequest = 0;
  if (TextIdHintsOn) bTexteEdit->setVisible(true);
  // The dialog is at least 508 by 386 pixels.
  resize(std::max(width(), 508), std::max(height(), 386));
  SetVarEditFont(this, "Arial");
  ShowTextIdHints(this);
  ScreenScalingApplied = 0;
  // A job file that is already named makes the main window reopen it.
  if (!JobFileName.empty() && Quorvex) Quorvex->ReopenJobPending = 1;
  CBEinAusAlleClick();
  ShowSheet(Sheet("TSMaschine"));

  ToolGroupOffset = 0;
  QRadioButton* const groups[] = {rb1bis10,        rb11bis20,        rb21bis30,         rbGes1bis10,
                                  rbGes11bis20,    rbGes21bis30,     rbMass1bis10,      rbMass11bis20,
                                  rbMass21bis30,   rbLaengeK1bis10,  rbLaengeK11bis20,  rbLaengeK21bis30,
                                  rbWechsler1bis10, rbWechsler11bis20, rbWechsler21bis30};
  const bool thirtyTools = Stored(P::WERK30) != 0;
  if (!thirtyTools) cb30Werkzeuge->setChecked(false);
  // The 15 radios form five groups of three; i % 3 == 0 (i = 0, 3, 6, 9, 12) ticks the first of
  // each group when there are 30 tools.
  for (int i = 0; i < 15; ++i) {
    groups[i]->setVisible(thirtyTools);
    if (thirtyTools && i % 3 == 0) groups[i]->setChecked(true);
  }

  if (TouchUiActive) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    ApplyTouchLayout();
  } else {
    // Centres the 60-pixel cancel image with OK 50 pixels to its left and save 50 to its right;
    // e.g. width 600 puts cancel at 270, OK at 220 and save at 320.
    const int cancelLeft = width() / 2 - 60 / 2;
    ImageCancel->move(cancelLeft, ImageCancel->y());
    ImageCancelEnabled->move(cancelLeft, ImageCancelEnabled->y());
    ImageOK->move(cancelLeft - 50, ImageOK->y());
    ImageOKEnabled->move(cancelLeft - 50, ImageOKEnabled->y());
    ImageParameterSave->move(cancelLeft + 50, ImageParameterSave->y());
    ImageParameterSaveEnabled->move(cancelLeft + 50, ImageParameterSaveEnabled->y());
  }

  // Basic settings opens on the machine display sheet; otherwise on the current-coordinates sheet.
  cbBasicSettings->setChecked(Stored(P::BASICSET) != 0);
  if (cbBasicSettings->isChecked()) {
    ShowSheet(Sheet("TSMaschine"));
    ShowSheet(Sheet("TSMaschinenAnzeige"));
  } else {
    ShowSheet(Sheet("TSKoord"));
    ShowSheet(Sheet("TSAktKoordinaten"));
  }
}

// The touch interface has no window-size and style choice and its own size and menu place.
void TPagesDlg::ApplyTouchLayout() {
  for (QWidget* w : {static_cast<QWidget*>(lWindowSize), static_cast<QWidget*>(CBWindowSize),
                     static_cast<QWidget*>(lWindowsStil), static_cast<QWidget*>(CBStyles),
                     static_cast<QWidget*>(cbAnzeigePanel)})
    w->hide();
  // The touch layout uses a fixed size and laser menu position.
  resize(814, 454);
  pLaserMenue->setGeometry(638, 372, 163, pLaserMenue->height());
}

void TPagesDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Makes SheetBecameCurrent ignore every sheet switch FormShow makes while preparing the pages.
  inFormShow_ = 1;
  FormShow();
  inFormShow_ = 0;
  // With preparation done, the current main sheet's OnShow runs, and through it that of each
  // nested current sheet.
  RunSheetOnShow(ParamFenster->currentWidget());
}

void TPagesDlg::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Spontaneous hides, raised by the window system, are not logged as the end of the dialog.
  if (!event->spontaneous()) FormHide();
}

void TPagesDlg::FormShow() {
  SuppressCheck = 1;
  ParamDialogShown = 1;
  SetFrameHints();
  // Wired once per dialog instance, so later shows do not add a second handler.
  if (!EditHandlersWired) {
    EditHandlersWired = 1;
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
      // Mask edits never become the last sender; Qt's own inner edits have no name.
      if (edit->objectName().isEmpty() || edit->property("VclClass").toString() == QLatin1String("TMaskEdit"))
        continue;
      VclEvents::OnEnter(edit, [this](QObject* sender) { SetLastSender(sender); });
    }
    for (QComboBox* box : findChildren<QComboBox*>())
      VclEvents::OnEnter(box, [this](QObject* sender) { SetLastSender(sender); });
  }
  if (Quorvex && Quorvex->GraphicTimer) Quorvex->GraphicTimer->SetEnabled(false);
  // With the internal core, a fixed command is sent to the controller channel on each show.
  if (UseInternalCore) TQuorvex::ControllerChannel.SendString("@-\r");
  ProtocolLine("Parameters dialog");
  cbDefiniereGrenzenClick();
  CBEinAusAlleClick();
  KeyGrabber1->setFocus();

  // Scaling happens once; FormCreate resets ScreenScalingApplied to 0.
  if (!ScreenScalingApplied) {
    if (TouchUiActive) {
      ApplyTouchLayout();
      // The touch layout then loses a further 43 pixels of height.
      resize(width(), height() - 43);
    } else if (DesignWidth > 0 && DesignHeight > 0 && TargetWidth > 0 && TargetHeight > 0) {
      ScaleForm(this, true, TargetWidth, TargetHeight, DesignWidth, DesignHeight);
    }
    ScreenScalingApplied = 1;
  }

  BitBtn1->hide();
  BitBtn2->hide();
  BitBtn4->hide();
  ImageOK->show();
  ImageCancel->show();
  ImageParameterSave->show();

  QWidget* lengthSheet = Sheet("TSWerkzeugLaengenKorrektur");
  // The length correction sheet shows only with a tool sensor assigned and, when user levels are
  // on, only at level 2.
  if (ToolSensorAssigned) {
    if (UserLevelsOn && CurrentUserLevel != 2) {
      SetTabVisible(lengthSheet, false);
    } else {
      SetTabVisible(lengthSheet, true);
      CBMLaenge->setChecked(true);
    }
  } else {
    SetTabVisible(lengthSheet, false);
    CBMLaenge->setChecked(false);
  }

  SelectReopenPage();
  ShowTextIdHints(this);

  // Fills the pages' controls from the parameters before the visibility below reads their ticks.
  for (const char* sheet : {"TSKoord", "TSMaschine", "TSWerk", "TSSonst"}) SetParam(Sheet(sheet));
  RBZHKKeineClick();
  // The message page too, so that OK writes back the table it shows.
  for (const char* sheet : {"TSFormat", "TSSystem", "TSMaschineSignalAssistent", "TSMakro", "TSMaschineMeldungen"})
    SetParam(Sheet(sheet));

  // The PIN field shows the stored PW2 value.
  vServicePin->SetInitialWert(QVariant(ParamTable[P::PW2].value));
  AttachTabShowHandlers();
  LoadTexte(this);
  ApplyPwaktivCaption();
  ApplyZeroPointLabels();
  UpdateUnitLabels();
  // Runs after the filling so it works on the boxes as filled.
  UpdatePageVisibility();
  FillChoiceLists();

  // Any number without a case, e.g. 12 or 33, opens TSTechnologieNutzen.
  if (ParamFenster->currentWidget() == Sheet("TSTechnologie") && ReopenPageNumber != 0) {
    const char* sheet = "TSTechnologieNutzen";
    switch (ReopenPageNumber) {
      case 13: sheet = "TSTechnologieRundachse"; break;
      case 14: sheet = "TSTechnologieTangential"; break;
      case 15: sheet = "TSTechnologieDosieren"; break;
      case 16: sheet = "TSTechnologiePlasma"; break;
      case 34: sheet = "TSTechnologie3DDruck"; break;
      case 35: sheet = "TSTechnologieLaser"; break;
      case 36: sheet = "TSTechnologieSchleifen"; break;
      default: break;
    }
    ShowSheet(Sheet(sheet));
  }
  // A nonzero EDTL makes the tool lengths editable.
  if (Stored(P::EDTL) != 0)
    for (TVarEdit* length : wlen) length->setReadOnly(false);
  SetTabVisible(Sheet("TSJobSpeicherung"), cbJobSpeicherung->isChecked());

  // From here on, changes count as user changes again.
  SuppressCheck = 0;
  FillToolPage(ToolGroupOffset);
  if (ProbeInputAvailable) {
    // Sensor monitoring needs length measurement or a probe block that is both used and fixed.
    cbMonitorSensor->setEnabled(Stored(P::LKMESS) != 0 || (Stored(P::USETASTBL) != 0 && Stored(P::TASTFIX) != 0));
    cbMonitorMagazine->setEnabled(Stored(P::ATW) != 0);
  }
  // These four are disabled on every show, whatever the filling set before.
  for (QWidget* w : {static_cast<QWidget*>(cB_EthernetAdapter), static_cast<QWidget*>(Label52),
                     static_cast<QWidget*>(lComSchnittstelle), static_cast<QWidget*>(com)})
    w->setEnabled(false);
}

void TPagesDlg::SetFrameHints() {
  const std::pair<QLabel*, int> hints[] = {{ImageOK, 201},        {ImageOKEnabled, 201},
                                           {ImageCancel, 202},    {ImageCancelEnabled, 202},
                                           {ImageParameterSave, 203}, {ImageParameterSaveEnabled, 203}};
  // Each image and its lit twin share one tooltip text from section 6.
  for (const auto& [image, id] : hints) image->setToolTip(Text(6, id));
}

// The page within the active main page; the technology field's request opens the technology
// page on the first ticked technology.
void TPagesDlg::SelectReopenPage() {
  // The request is consumed here, so it opens the technology page only once.
  if (Quorvex && Quorvex->TechnologyPageRequest) {
    Quorvex->TechnologyPageRequest = 0;
    ShowSheet(Sheet("TSTechnologie"));
    // Digitizing has no sheet number: it keeps the number, as when none is ticked.
    const std::pair<QCheckBox*, int> order[] = {{cbTechnologieRundachse, 13}, {cbTechnologieTangential, 14},
                                                {cbTechnologieDosieren, 15},  {cbTechnologiePlasma, 16},
                                                {cbTechnologie3DDruck, 34},   {cbTechnologieLaser, 35}};
    // The first ticked box in this order sets the number; with none ticked the number stays.
    for (const auto& [box, number] : order)
      if (box->isChecked()) {
        ReopenPageNumber = number;
        break;
      }
    return;
  }
  QWidget* main = ParamFenster->currentWidget();
  // 0 means no page is to be reopened.
  if (ReopenPageNumber == 0) return;
  auto sheetOfNumber = [](const char* pageControl, int number) -> const char* {
    for (int i = 0; i < kSheetCount; ++i)
      if (kSheets[i].pageNumber == number && std::string(kSheets[i].pageControl) == pageControl)
        return kSheets[i].name;
    return nullptr;
  };
  if (main == Sheet("TSWerk")) {
    const char* sheet = sheetOfNumber("PCWerkzeuge", ReopenPageNumber);
    // On the tools page, numbers 4 to 7 reopen their own sheet, e.g. 5 reopens TSWerkzeugMasse;
    // any other number, e.g. 3, opens the activation sheet.
    ShowSheet(Sheet(ReopenPageNumber >= 4 && ReopenPageNumber <= 7 ? sheet : "TSWerkzeugAktivierung"));
  } else if (main == Sheet("TSSonst")) {
    // Number 11 reopens job execution; any other number opens the display sheet.
    ShowSheet(Sheet(ReopenPageNumber == 11 ? "TSSonstigeJobausfuehrung" : "TSSonstigeAnzeige"));
  } else if (main == Sheet("TSMaschine")) {
    // Numbers outside these ranges leave the machine page as it was; a number without a sheet
    // gives null, which ShowSheet ignores.
    if ((ReopenPageNumber >= 17 && ReopenPageNumber <= 30) || ReopenPageNumber == 33 || ReopenPageNumber == 37)
      ShowSheet(Sheet(sheetOfNumber("PCMaschine", ReopenPageNumber)));
  }
}

void TPagesDlg::FormHide() { ProtocolLine("Parameters dialog end"); }

void TPagesDlg::FormClose() {
  // The left manual panel's state is cleared only while that panel is visible.
  if (Quorvex && Quorvex->pLeft && !Quorvex->pLeft->isHidden() && LeftManuellClass) LeftManuellClass->ClearState();
  if (Quorvex && Quorvex->GraphicTimer) Quorvex->GraphicTimer->SetEnabled(true);
}

void TPagesDlg::done(int result) {
  // Fields that lose the focus as the dialog closes store nothing more.
  SuppressCheck = 1;
  FormClose();
  QDialog::done(result);
}

// ---- OK, Cancel, hover ------------------------------------------------------------------

void TPagesDlg::ImageOKClick() {
  // The result is Accepted before the last field is checked and ParamFormOK runs.
  setResult(QDialog::Accepted);
  // The field entered last is stored even when it has not been left.
  CheckParam(LastSender.data());
  ParamFormOK();
  done(QDialog::Accepted);
}

void TPagesDlg::BitBtn1Click() {
  // This path stores every edit rather than only the last field entered.
  StoreAllEdits();
  ParamFormOK();
  done(QDialog::Accepted);
}

// Closing by Escape or the window takes the Cancel path, so the shown page is recorded as well.
void TPagesDlg::reject() { BitBtn2Click(); }

void TPagesDlg::BitBtn2Click() {
  // Only Cancel records the page to reopen; OK leaves ReopenPageNumber as it was.
  ReopenPageNumber = ShownPageNumber;
  done(QDialog::Rejected);
}

void TPagesDlg::HighlightImage(QLabel* plain) {
  const std::pair<QLabel*, QLabel*> pairs[] = {
      {ImageOK, ImageOKEnabled}, {ImageCancel, ImageCancelEnabled}, {ImageParameterSave, ImageParameterSaveEnabled}};
  for (const auto& [image, lit] : pairs) {
    // Only the hovered pair shows its lit image; the other two show their plain ones.
    lit->setVisible(image == plain);
    image->setVisible(image != plain);
  }
}

void TPagesDlg::ImageOKMouseEnter() { HighlightImage(ImageOK); }
void TPagesDlg::ImageCancelMouseEnter() { HighlightImage(ImageCancel); }
void TPagesDlg::ImageParameterSaveMouseEnter() { HighlightImage(ImageParameterSave); }

void TPagesDlg::ImageOKEnabledMouseLeave() {
  ImageOKEnabled->hide();
  ImageOK->show();
}
void TPagesDlg::ImageCancelEnabledMouseLeave() {
  ImageCancelEnabled->hide();
  ImageCancel->show();
}
void TPagesDlg::ImageParameterSaveEnabledMouseLeave() {
  ImageParameterSaveEnabled->hide();
  ImageParameterSave->show();
}

void TPagesDlg::SetLastSender(QObject* sender) { LastSender = sender; }

// ---- keys ---------------------------------------------------------------------------------

bool TPagesDlg::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets every other event go on as usual.
  if (event->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this || w == KeyGrabber1) return false;
  // Once per key: at the control that has the focus, or at the form when none has.
  QWidget* focus = QApplication::focusWidget();
  // When a control in this dialog has the focus, only the event at that control is handled;
  // otherwise only the event at the dialog itself.
  if (focus && focus->window() == this ? w != focus : w != this) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  // The keypad modifier is passed along so keypad keys map separately.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  FormKeyDown(key, e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  // The event is consumed only when key ends up 0 after FormKeyDown; any other key goes on to its
  // control.
  return key == 0;
}

