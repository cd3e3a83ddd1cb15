/*
 * Builds and runs the modal 2D-CAM settings dialog. It has a tasks page of switches and lengths, a
 * tool page with one row per tool, a results page the CAM run writes into, and four commands shown
 * either as buttons or as picture stacks. Values pass through ParamTable: opening copies each
 * value into editValue and the fields, leaving a field stores its typed value in editValue, and
 * Start copies the checkboxes and editValues back into value, saves the parameter files and calls
 * RunContourCam. While Busy is set, a second Start, Reset, the end command and the hover swaps do
 * nothing. The dialog registers itself as CamDialog for the run's result and failure texts, and F1
 * from any child opens the help document of the current page.
 */
#include "preview/cam/Konturform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "app/ButtonDesign.h"
#include "app/FileNames.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/RecentFiles.h"
#include "app/UnitArithmetic.h"
#include "components/KeyGrabber.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/Protocol.h"
#include "platform/VirtualKeys.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/CamProgress.h"
#include "preview/cam/ContourCam.h"
#include "settings/CamParamFile.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

// Set by ShowContourCamDialog for as long as the dialog is open. The destructor also clears it if
// it still points to this form.
TKonturform* Konturform = nullptr;
// The page index that Reset returns to. Before any run it is -1, which Reset maps to the first
// page.
int32_t CamReturnPage = -1;

namespace {

// These tags double as help document numbers: F1 opens <tag>.pdf for the current page, and
// KeyGrabber1 always opens the form's document.
constexpr int kFormTag = 80590;
constexpr int kPageTags[3] = {80591, 80592, 80593};
const char* const kPageCaptions[3] = {"Aufgaben", "Einstellungen", "Ergebnisse"};
constexpr int kDesignWidth = 560, kDesignHeight = 470;
constexpr int kKeyF1 = 112;

// Tags are kept as a dynamic "Tag" property, which FormKeyDown reads back to choose the help
// document.
void SetTag(QObject* o, int tag) { o->setProperty("Tag", tag); }

QCheckBox* Box(QWidget* parent, const char* name, const char* text, int x, int y, int w = 260) {
  auto* b = Make<QCheckBox>(parent, name, x, y, w, 22);
  b->setText(QString::fromUtf8(text));
  return b;
}

// A typed field by its mask: digits before the point (the "_" included) and after it.
TVarEdit* Field(QWidget* parent, const char* name, int before, int after, int x, int y, int w = 80) {
  auto* f = Make<TVarEdit>(parent, name, x, y, w, 22);
  // Any digits after the point select the real type; otherwise the field takes integers only.
  f->SetTyp(after > 0 ? typReal : typInteger);
  f->SetVorKommaStellen(before);
  f->SetNachKommaStellen(after);
  return f;
}

// A millimetre field "_0.000" with its label before and its unit after: KM<name>,
// Label<name> and Label<name>Mm.
void LengthRow(QWidget* p, const std::string& name, const char* text, int x, int fieldX, int y, QLabel*& label,
               TVarEdit*& field, QLabel*& mm) {
  // The label fills the space up to 4 pixels before the field. The unit label sits 86 pixels right
  // of the field's start, just past its 80-pixel default width.
  label = Caption(p, ("Label" + name).c_str(), text, x, y, fieldX - x - 4);
  field = Field(p, ("KM" + name).c_str(), 2, 3, fieldX, y);
  mm = Caption(p, ("Label" + name + "Mm").c_str(), "mm", fieldX + 86, y, 30);
}

void Enable(std::initializer_list<QWidget*> widgets, bool on) {
  // Null entries in the list are skipped.
  for (QWidget* w : widgets)
    if (w) w->setEnabled(on);
}

// A picture stack: shown normal, disabled, or hidden.
struct Stack {
  // All three pictures occupy the same place and at most one is shown; the enabled picture serves
  // as the hover picture.
  TImage *normal, *enabled, *disabled;
};

void ShowNormal(const Stack& s) {
  s.enabled->hide();
  s.disabled->hide();
  s.normal->show();
  s.normal->raise();
}

void ShowDisabled(const Stack& s) {
  s.normal->hide();
  s.enabled->hide();
  s.disabled->show();
  s.disabled->raise();
}

// The hover swap of a picture button: one picture in front, the other hidden.
void ShowInstead(TImage* shown, TImage* hidden) {
  hidden->hide();
  shown->show();
  shown->raise();
}

// Lengths are shown in the display unit, as StoreLengthField reads them back.
void ShowLength(TVarEdit* f, int n) {
  // value is taken as thousandths, so 2500 reaches LengthToDisplayUnit as 2.5. editValue is reset
  // to value, so a field that is never left still commits the stored value at Start.
  f->SetInitialWert(LengthToDisplayUnit(ParamTable[n].value * 0.001));
  ParamTable[n].editValue = ParamTable[n].value;
}

// The scale factors have no unit: thousandths shown as a factor in either display unit.
void ShowFactor(TVarEdit* f, int n) {
  // For example, a stored 1000 shows as 1.000.
  f->SetInitialWert(ParamTable[n].value * 0.001);
  ParamTable[n].editValue = ParamTable[n].value;
}

// The typed factor is rounded to thousandths and clamped to the entry's range, then shown back as
// stored. For example, 1.2346 becomes 1235 and shows as 1.235, and anything above maxValue shows
// as the maximum.
void StoreFactorField(TVarEdit* f, int n) {
  const ParamEntry& e = ParamTable[n];
  const double typed = std::round(f->GetErgebnis().toDouble() * 1000.0);
  const int32_t v = static_cast<int32_t>(std::clamp<double>(typed, e.minValue, e.maxValue));
  ParamTable[n].editValue = v;
  f->SetInitialWert(v * 0.001);
}

void ShowInteger(TVarEdit* f, int n) {
  f->SetInitialWert(ParamTable[n].value);
  ParamTable[n].editValue = ParamTable[n].value;
}

// A setting switched off by the dialog: stored and edited value alike, so that Start does
// not bring the old edit value back.
void ClearSetting(TVarEdit* f, int n) {
  ParamTable[n].value = ParamTable[n].editValue = 0;
  f->SetInitialWert(0.0);
}

}  // namespace

// BuildControls must come first, because WireHandlers and FormCreate use the widgets it creates.
// CamDialog is set before FormCreate runs.
TKonturform::TKonturform(QWidget* owner) : QDialog(owner) {
  setObjectName("Konturform");
  setWindowTitle("2D-CAM");
  SetTag(this, kFormTag);
  resize(kDesignWidth, kDesignHeight);
  BuildControls();
  WireHandlers();
  CamDialog = this;
  FormCreate();
}

// FormDestroy writes the position first. The globals are cleared only when they still point to
// this form.
TKonturform::~TKonturform() {
  FormDestroy();
  if (CamDialog == this) CamDialog = nullptr;
  if (Konturform == this) Konturform = nullptr;
}

void TKonturform::BuildControls() {
  PageControl1 = Make<QTabWidget>(this, "PageControl1", 4, 4, kDesignWidth - 8, 376);
  QWidget** pages[3] = {&TSAufgaben, &TSEinstellungen, &TSErgebnisse};
  const char* names[3] = {"TSAufgaben", "TSEinstellungen", "TSErgebnisse"};
  for (int i = 0; i < 3; ++i) {
    *pages[i] = new QWidget;
    (*pages[i])->setObjectName(names[i]);
    SetTag(*pages[i], kPageTags[i]);
    PageControl1->addTab(*pages[i], QString::fromUtf8(kPageCaptions[i]));
  }
  BuildTasksPage();
  BuildToolPage();
  BuildResultPage();
  BuildCommands();
  // A 1-by-1 control whose key-down handler is attached in WireHandlers.
  KeyGrabber1 = Make<TKeyGrabber>(this, "KeyGrabber1", 0, 0, 1, 1);
}

void TKonturform::BuildTasksPage() {
  QWidget* p = TSAufgaben;
  int y = 8;
  // row() returns the current y and then advances it by step. Starting at 8, two calls return 8
  // and 33 and leave y at 58.
  auto row = [&y](int step = 25) { return (y += step) - step; };
  CBKMBereinigen = Box(p, "CBKMBereinigen", "Daten bereinigen", 12, row());
  CBKMSkalieren = Box(p, "CBKMSkalieren", "Daten skalieren", 12, row());
  // The scale row sits one pixel higher than the step would place it. KMSkalY's row(28) both
  // places that field and advances past the line.
  y -= 1;
  Label1 = Caption(p, "Label1", "Skalierungsfaktoren", 32, y, 140);
  Label2 = Caption(p, "Label2", "X", 176, y, 14);
  KMSkalX = Field(p, "KMSkalX", 3, 3, 192, y);
  Label3 = Caption(p, "Label3", "Y", 284, y, 14);
  KMSkalY = Field(p, "KMSkalY", 3, 3, 300, row(28));
  CBKMLeerwege = Box(p, "CBKMLeerwege", "Leerwege optimieren", 12, row());
  CBKMKonturenSuchen = Box(p, "CBKMKonturenSuchen", "Konturen/Linien suchen", 12, row());
  LengthRow(p, "Fang", "Fangfenster", 32, 192, row(28), LabelFang, KMFang, LabelFangMm);
  CBKMNesting = Box(p, "CBKMNesting", "Umschlossene Konturen erkennen", 32, row());
  CBKMKonturenEFertig = Box(p, "CBKMKonturenEFertig", "Teile einzeln fertigstellen", 32, row());
  CBKMRadien = Box(p, "CBKMRadien", "Radienkorrektur berechnen", 32, row());
  CBKMAlteKontur = Box(p, "CBKMAlteKontur", "alte Konturen integrieren", 52, row());
  LengthRow(p, "Anfahr", "Anfahrstrecke", 52, 212, row(28), LabelAnfahr, KMAnfahr, LabelAnfahrMm);
  CBKMSchleppmesser = Box(p, "CBKMSchleppmesser", "Schleppmesserkorrektur berechnen", 32, row());
  // The knife row uses y without advancing, as the last row of the page.
  LengthRow(p, "Schleppmesser", "Schleppmesser Versatz", 52, 212, y, LabelSchleppmesser, KMSchleppmesser,
            LabelSchleppmesserMm);
  // Placed at the page's top right; FormCreate shows it only when PagesDlg has a visible TSSystem
  // sheet.
  steps = Field(p, "steps", 1, 0, 440, 10, 60);
}

void TKonturform::BuildToolPage() {
  QWidget* p = TSEinstellungen;
  const char* heads[] = {"Neue Wkz.nummer", "Radius", "Innen", "Gleichlauf", "Reihenfolge"};
  const int columns[] = {40, 164, 274, 344, 434};
  for (int c = 0; c < 5; ++c)
    Caption(p, QString("LabelSpalte%1").arg(c + 1).toUtf8().constData(), heads[c], columns[c], 6, 118);
  // Arrays run from 1 to kToolRows, and row n lies at y = 6 + 30n, so row 1 is at 36, below the
  // headings at 6.
  for (int n = 1; n <= kToolRows; ++n) {
    const int y = 6 + n * 30;
    const std::string i = std::to_string(n);
    Caption(p, ("LabelZeile" + i).c_str(), i.c_str(), 10, y, 28);
    KMWerk[n] = Field(p, ("KMWerk" + i).c_str(), 2, 0, 44, y, 60);
    KMRadius[n] = Field(p, ("KMRadius" + i).c_str(), 2, 3, 164, y, 80);
    KMInnen[n] = Box(p, ("KMInnen" + i).c_str(), "", 290, y, 24);
    KMUZS[n] = Box(p, ("KMUZS" + i).c_str(), "", 364, y, 24);
    KMReihe[n] = Field(p, ("KMReihe" + i).c_str(), 2, 0, 434, y, 60);
  }
}

void TKonturform::BuildResultPage() {
  QWidget* p = TSErgebnisse;
  // Nine caption/value pairs, 30 pixels apart and indexed 1 to 9. Only the first caption, with its
  // waiting text, starts visible; the run reveals the others through SetResultCaption and
  // SetResultValue.
  for (int r = 1; r <= 9; ++r) {
    const std::string i = std::to_string(r);
    KMErgebnis[r] = Caption(p, ("KMErgebnis" + i).c_str(), "", 16, 12 + (r - 1) * 30, 300);
    KMWert[r] = Caption(p, ("KMWert" + i).c_str(), "", 330, 12 + (r - 1) * 30, 180);
  }
  KMErgebnis[1]->setText(QString::fromUtf8("Warte auf Start der Optimierung..."));
  // Stays hidden until ShowFailedContours fills it.
  KMOhneKorrektur = Caption(p, "KMOhneKorrektur", "", 16, 12 + 9 * 30, 500);
  KMOhneKorrektur->setStyleSheet("color: #b00000; font-weight: bold");
  for (int r = 2; r <= 9; ++r) KMErgebnis[r]->hide();
  for (int r = 1; r <= 9; ++r) KMWert[r]->hide();
  KMOhneKorrektur->hide();
}

void TKonturform::BuildCommands() {
  pLaserMenue = Make<QWidget>(this, "pLaserMenue", 0, 384, kDesignWidth, 82);
  pLaserMenue->setProperty("VclClass", "TPanel");
  QWidget* p = pLaserMenue;
  // Four 120-pixel commands with five equal gaps: (560 - 480) / 5 = 16, so command i starts at 16
  // + 136i.
  const int w = 120, h = 70, gap = (kDesignWidth - 4 * w) / 5;
  TImage** stacks[4][3] = {{&ImageStart, &ImageStartEnabled, &ImageStartDisabled},
                           {&ImageReset, &ImageResetEnabled, &ImageResetDisabled},
                           {&ImageEnde, &ImageEndeEnabled, &ImageEndeDisabled},
                           {&ImageAbbruch, &ImageAbbruchEnabled, &ImageAbbruchDisabled}};
  const char* bases[4] = {"ImageStart", "ImageReset", "ImageEnde", "ImageAbbruch"};
  for (int i = 0; i < 4; ++i) {
    const int x = gap + i * (w + gap);
    const QString base = QString::fromUtf8(bases[i]);
    *stacks[i][0] = Picture(p, base, x, 6, w, h);
    *stacks[i][1] = Picture(p, base + "Enabled", x, 6, w, h);
    *stacks[i][2] = Picture(p, base + "Disabled", x, 6, w, h);
    // The three pictures of one command overlap exactly, and the button of the same command lies
    // over them.
    for (TImage** t : stacks[i]) (*t)->setProperty("VclClass", "TImage");
  }
  KMOkBtn = Button(p, "KMOkBtn", "Start", gap, 24, w, 32);
  KMResetBtn = Button(p, "KMResetBtn", "Reset", gap + (w + gap), 24, w, 32);
  KMFertigBtn = Button(p, "KMFertigBtn", "Fertig", gap + 2 * (w + gap), 24, w, 32);
  KMCancelBtn = Button(p, "KMCancelBtn", "Abbruch", gap + 3 * (w + gap), 24, w, 32);
  for (QPushButton* b : {KMOkBtn, KMResetBtn, KMFertigBtn, KMCancelBtn}) b->setProperty("VclClass", "TBitBtn");
  KMFertigBtn->setEnabled(false);
}

void TKonturform::WireHandlers() {
  using namespace VclEvents;
  // All task checkboxes share CBKMClick, which tells them apart by pointer.
  for (QCheckBox* b : {CBKMBereinigen, CBKMSkalieren, CBKMLeerwege, CBKMAlteKontur, CBKMRadien, CBKMKonturenSuchen,
                       CBKMNesting, CBKMKonturenEFertig, CBKMSchleppmesser})
    OnClick(b, [this, b](QObject*) { CBKMClick(b); });
  for (int n = 1; n <= kToolRows; ++n)
    for (QCheckBox* b : {KMInnen[n], KMUZS[n]}) OnClick(b, [this, b](QObject*) { KMInnen1Click(b); });
  // Entering a field records it as LastField and leaving stores it, so Start can also store a
  // field that is still being edited.
  for (TVarEdit* f : {KMSkalX, KMSkalY, KMFang, KMAnfahr, KMSchleppmesser}) {
    OnEnter(f, [this, f](QObject*) { KMSkalXEnter(f); });
    OnExit(f, [this, f](QObject*) { KMSkalXExit(f); });
  }
  for (int n = 1; n <= kToolRows; ++n)
    for (TVarEdit* f : {KMWerk[n], KMRadius[n], KMReihe[n]}) {
      OnEnter(f, [this, f](QObject*) { KMWerk1Enter(f); });
      OnExit(f, [this, f](QObject*) { KMWerk1Exit(f); });
    }
  auto click = [](std::initializer_list<TImage*> images, std::function<void()> handler) {
    for (TImage* i : images) i->OnClick = [handler](QObject*) { handler(); };
  };
  // The normal and the hover picture of a command both run its handler; the disabled pictures get
  // none.
  click({ImageStart, ImageStartEnabled}, [this] { KMOkBtnClick(); });
  click({ImageReset, ImageResetEnabled}, [this] { KMResetBtnClick(); });
  click({ImageEnde, ImageEndeEnabled}, [this] { ImageEndeEnabledClick(); });
  click({ImageAbbruch, ImageAbbruchEnabled}, [this] { KMCancelBtnClick(); });
  OnClick(KMOkBtn, [this](QObject*) { KMOkBtnClick(); });
  OnClick(KMResetBtn, [this](QObject*) { KMResetBtnClick(); });
  OnClick(KMCancelBtn, [this](QObject*) { KMCancelBtnClick(); });
  // Each hover swap is wired one way: entering the normal picture raises the enabled one over it,
  // and leaving the enabled one brings the normal one back.
  ImageStart->OnMouseEnter = [this](QObject*) { ImageStartMouseEnter(); };
  ImageStartEnabled->OnMouseLeave = [this](QObject*) { ImageStartEnabledMouseLeave(); };
  ImageReset->OnMouseEnter = [this](QObject*) { ImageResetMouseEnter(); };
  ImageResetEnabled->OnMouseLeave = [this](QObject*) { ImageResetEnabledMouseLeave(); };
  ImageEnde->OnMouseEnter = [this](QObject*) { ImageEndeMouseEnter(); };
  ImageEndeEnabled->OnMouseLeave = [this](QObject*) { ImageEndeEnabledMouseLeave(); };
  ImageAbbruch->OnMouseEnter = [this](QObject*) { ImageAbbruchMouseEnter(); };
  ImageAbbruchEnabled->OnMouseLeave = [this](QObject*) { ImageAbbruchEnabledMouseLeave(); };
  // A help key held down opens the help once: the key release is not a second request.
  KeyGrabber1->OnKeyDown = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers) { KeyGrabber1KeyDown(key); };
  // The form's key preview: every key of a control passes the form first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void TKonturform::FormCreate() {
  // Enforces a minimum size of 400 by 352.
  resize(std::max(width(), 400), std::max(height(), 352));
  SetVarEditFont(this, "Arial");
  int32_t left = 0, top = 0;
  // The stored position is applied only when a top is stored; a missing left keeps the current x.
  const bool hasLeft = RegReadValue(RegValueId::CAMLeft, &left, nullptr, nullptr, 0);
  if (RegReadValue(RegValueId::CAMTop, &top, nullptr, nullptr, 0)) move(hasLeft ? left : x(), top);
  ProtocolLine("CAM dialog");
  // The CAM parameter file is loaded before any field is filled from ParamTable.
  LoadCamParamFile();
  FillFromStoredValues();
  EnableAtOpening();
  for (int n = 1; n <= kToolRows; ++n) {
    ShowInteger(KMWerk[n], P::KMWERK1 + n - 1);
    ShowInteger(KMReihe[n], P::KMREIHE1 + n - 1);
    ShowLength(KMRadius[n], P::KMRADIUS1 + n - 1);
    // Tool-row boxes are checked only for a value of exactly 1, unlike the task boxes, which are
    // checked for any value above 0.
    VclEvents::SetChecked(KMInnen[n], ParamTable[P::KMINNEN1 + n - 1].value == 1);
    VclEvents::SetChecked(KMUZS[n], ParamTable[P::KMLINKS1 + n - 1].value == 1);
  }
  PageControl1->setCurrentWidget(TSAufgaben);
  // The steps field is visible only when the settings dialog shows its TSSystem page.
  steps->setVisible(PagesDlg && PagesDlg->Sheet("TSSystem") && PagesDlg->TabVisible(PagesDlg->Sheet("TSSystem")));
  steps->SetInitialWert(CamStepLimit);
  // Scaling runs only after every control is built and filled.
  ScaleAndPlace();
  ShowPicturesAtOpening();
}

void TKonturform::FillFromStoredValues() {
  using VclEvents::SetChecked;
  // check also copies value into editValue, so an untouched box matches the stored setting.
  auto check = [](QCheckBox* b, int n) {
    ParamTable[n].editValue = ParamTable[n].value;
    SetChecked(b, ParamTable[n].value > 0);
  };
  ShowFactor(KMSkalX, P::KMSKALIERENX);
  ShowFactor(KMSkalY, P::KMSKALIERENY);
  check(CBKMBereinigen, P::KMBEREINIGEN);
  check(CBKMKonturenSuchen, P::KMSUCHEN);
  check(CBKMRadien, P::KMRADIEN);
  check(CBKMAlteKontur, P::KMALTKONTUR);
  check(CBKMNesting, P::KMNESTING);
  check(CBKMLeerwege, P::KMLEERWEGE);
  check(CBKMSkalieren, P::KMSKALIEREN);
  ShowLength(KMFang, P::KMFANG);
  ShowLength(KMAnfahr, P::KMANFAHR);
  check(CBKMKonturenEFertig, P::KMEFERTIG);
  check(CBKMSchleppmesser, P::KMSCHLEPP);
  ShowLength(KMSchleppmesser, P::KMSCHLEPPWEG);
}

// Applies CBKMClick's dependencies to the loaded state without clearing any length. Without
// contour search, nesting, single finishing, radius and knife are unchecked and disabled. Radius
// is then unchecked, so the second branch also runs: it disables old contours and the approach
// field and enables the knife box again.
void TKonturform::EnableAtOpening() {
  Enable({KMSkalX, KMSkalY, Label1}, CBKMSkalieren->isChecked());
  if (CBKMKonturenSuchen->isChecked()) {
    SetSnapField(true);
    Enable({CBKMNesting, CBKMKonturenEFertig, CBKMRadien, CBKMSchleppmesser}, true);
  } else {
    SetSnapField(false);
    for (QCheckBox* b : {CBKMNesting, CBKMKonturenEFertig, CBKMRadien, CBKMSchleppmesser}) {
      Uncheck(b);
      b->setEnabled(false);
    }
  }
  if (!CBKMRadien->isChecked()) {
    Uncheck(CBKMAlteKontur);
    CBKMAlteKontur->setEnabled(false);
    SetApproach(false, false);
    CBKMSchleppmesser->setEnabled(true);
  }
  if (!CBKMSchleppmesser->isChecked()) SetKnifeField(false, false);
}

void TKonturform::ScaleAndPlace() {
  if (TouchUiActive && FNewQuorvex) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // cut is the panel's bottom plus one. With the designed layout that is 384 + 82 = 466, so a
    // 300-pixel menu area gives a width of 560 * 300 / 466 = 360.
    const int cut = pLaserMenue->geometry().bottom() + 1;
    resize(width(), cut);
    const QRect area = FNewQuorvex->MenuArea;
    if (area.height() > 0 && cut > 0) ScaleForm(this, true, width() * area.height() / cut, area.height(), width(), cut);
    move(FNewQuorvex->mapToGlobal(area.topLeft()));
    // The graphic panel is then placed beside the dialog's new width.
    FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->BesideDialogPlace(area.left(), width()));
  } else if (FormScalingOn) {
    ScaleFormBySizeRule(this);
  }
}

// Resets the commands to their state before a run: Start and cancel are active and Reset is
// disabled. With the graphic design, Start and the cancel picture show normal while Reset and the
// end picture show disabled; otherwise every picture is hidden and the buttons are shown.
void TKonturform::ShowPicturesAtOpening() {
  const bool graphic = GraphicButtonDesign != 0;
  for (QPushButton* b : {KMOkBtn, KMResetBtn, KMFertigBtn, KMCancelBtn}) b->setVisible(!graphic);
  KMOkBtn->setEnabled(true);
  KMResetBtn->setEnabled(false);
  KMCancelBtn->setEnabled(true);
  const Stack start{ImageStart, ImageStartEnabled, ImageStartDisabled};
  const Stack reset{ImageReset, ImageResetEnabled, ImageResetDisabled};
  const Stack ende{ImageEnde, ImageEndeEnabled, ImageEndeDisabled};
  const Stack abbruch{ImageAbbruch, ImageAbbruchEnabled, ImageAbbruchDisabled};
  if (!graphic) {
    for (const Stack& s : {start, reset, ende, abbruch})
      for (TImage* i : {s.normal, s.enabled, s.disabled}) i->hide();
    return;
  }
  ShowNormal(start);
  ShowDisabled(reset);
  ShowDisabled(ende);
  ShowNormal(abbruch);
}

void TKonturform::FormShow() {
  // LoadTexte may replace every caption, so the window title is set again afterwards.
  LoadTexte(this);
  // A page whose text the language file lacks keeps its designed caption.
  for (int i = 0; i < PageControl1->count() && i < 3; ++i)
    if (PageControl1->tabText(i).isEmpty()) PageControl1->setTabText(i, QString::fromUtf8(kPageCaptions[i]));
  setWindowTitle("2D-CAM");
  ShowTextIdHints(this);
}

void TKonturform::FormDestroy() {
  // Stores the position that FormCreate reads back at the next opening.
  RegWriteValue(RegValueId::CAMLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::CAMTop, y(), 0, nullptr);
  ProtocolLine("CAM dialog end");
}

void TKonturform::Uncheck(QCheckBox* box) { VclEvents::SetChecked(box, false); }

void TKonturform::SetSnapField(bool enabled) { Enable({KMFang, LabelFang, LabelFangMm}, enabled); }

void TKonturform::SetApproach(bool enabled, bool clear) {
  Enable({KMAnfahr, LabelAnfahr, LabelAnfahrMm}, enabled);
  // With clear, the approach setting is zeroed in both value and editValue.
  if (clear) ClearSetting(KMAnfahr, P::KMANFAHR);
}

void TKonturform::SetKnifeField(bool enabled, bool clear) {
  Enable({KMSchleppmesser, LabelSchleppmesser, LabelSchleppmesserMm}, enabled);
  if (clear) ClearSetting(KMSchleppmesser, P::KMSCHLEPPWEG);
}

// Keeps radius correction and knife correction exclusive, and makes both depend on contour search.
// Radius on enables old contours and approach, turns contour search on and unchecks the knife.
// Knife on disables old contours and approach, unchecks radius and clears the approach length.
// Knife off clears approach and knife lengths and, with contour search on, enables radius again.
// Contour search off unchecks and disables every dependent box.
void TKonturform::CBKMClick(QCheckBox* box) {
  const bool on = box->isChecked();
  if (box == CBKMSkalieren) {
    Enable({KMSkalX, KMSkalY, Label1, Label2, Label3}, on);
  } else if (box == CBKMRadien && on) {
    CBKMAlteKontur->setEnabled(true);
    SetApproach(true, false);
    if (!CBKMKonturenSuchen->isChecked()) {
      SetSnapField(true);
      VclEvents::SetChecked(CBKMKonturenSuchen, true);
    }
    Uncheck(CBKMSchleppmesser);
    SetKnifeField(false, false);
  } else if (box == CBKMRadien) {
    Uncheck(CBKMAlteKontur);
    CBKMAlteKontur->setEnabled(false);
    SetApproach(false, true);
  } else if (box == CBKMSchleppmesser && on) {
    Uncheck(CBKMAlteKontur);
    CBKMAlteKontur->setEnabled(false);
    SetApproach(false, false);
    SetKnifeField(true, false);
    Uncheck(CBKMRadien);
    ClearSetting(KMAnfahr, P::KMANFAHR);
  } else if (box == CBKMSchleppmesser) {
    Uncheck(CBKMAlteKontur);
    CBKMAlteKontur->setEnabled(false);
    SetApproach(false, true);
    SetKnifeField(false, true);
    if (CBKMKonturenSuchen->isChecked()) {
      Enable({CBKMRadien, CBKMAlteKontur}, true);
      SetApproach(true, false);
    }
  } else if (box == CBKMKonturenSuchen && on) {
    SetSnapField(true);
    Enable({CBKMNesting, CBKMKonturenEFertig, CBKMRadien, CBKMSchleppmesser}, true);
  } else if (box == CBKMKonturenSuchen) {
    SetSnapField(false);
    for (QCheckBox* b : {CBKMNesting, CBKMKonturenEFertig, CBKMRadien, CBKMAlteKontur, CBKMSchleppmesser}) {
      Uncheck(b);
      b->setEnabled(false);
    }
    SetApproach(false, true);
    SetKnifeField(false, false);
  }
}

void TKonturform::KMInnen1Click(QCheckBox* box) {
  for (int n = 1; n <= kToolRows; ++n) {
    // The tool-row boxes write value directly, not editValue; Start copies no editValue for them.
    if (box == KMInnen[n]) ParamTable[P::KMINNEN1 + n - 1].value = box->isChecked() ? 1 : 0;
    if (box == KMUZS[n]) ParamTable[P::KMLINKS1 + n - 1].value = box->isChecked() ? 1 : 0;
  }
}

void TKonturform::KMSkalXEnter(TVarEdit* field) { LastField = field; }
void TKonturform::KMWerk1Enter(TVarEdit* field) { LastField = field; }

// Dispatches by pointer: the factors go through StoreFactorField and the three lengths through
// StoreLengthField.
void TKonturform::KMSkalXExit(TVarEdit* field) {
  if (field == KMSkalX) StoreFactorField(field, P::KMSKALIERENX);
  if (field == KMSkalY) StoreFactorField(field, P::KMSKALIERENY);
  if (field == KMFang) StoreLengthField(field, P::KMFANG);
  if (field == KMAnfahr) StoreLengthField(field, P::KMANFAHR);
  if (field == KMSchleppmesser) StoreLengthField(field, P::KMSCHLEPPWEG);
}

void TKonturform::KMWerk1Exit(TVarEdit* field) {
  for (int n = 1; n <= kToolRows; ++n) {
    if (field == KMWerk[n]) StoreIntegerField(field, P::KMWERK1 + n - 1);
    if (field == KMReihe[n]) StoreIntegerField(field, P::KMREIHE1 + n - 1);
    if (field == KMRadius[n]) StoreLengthField(field, P::KMRADIUS1 + n - 1);
  }
}

bool TKonturform::OnTasksPage(const TVarEdit* field) const {
  // Walks up the parent chain; a field on the tool page gives false.
  for (const QWidget* w = field; w; w = w->parentWidget())
    if (w == TSAufgaben) return true;
  return false;
}

void TKonturform::KMOkBtnClick() {
  if (Busy) return;  // a click that the engine's message pump delivers: no second run
  // The step limit is read even when the steps field is hidden.
  CamStepLimit = steps->GetErgebnis().toInt();
  CamReturnPage = PageControl1->indexOf(TSAufgaben);
  // The last field entered is stored once more, so a value typed without leaving the field is kept
  // too. Reset will return to that field's page.
  if (LastField) {
    const bool tasks = OnTasksPage(LastField);
    if (tasks)
      KMSkalXExit(LastField);
    else
      KMWerk1Exit(LastField);
    CamReturnPage = PageControl1->indexOf(tasks ? TSAufgaben : TSEinstellungen);
  }
  const std::pair<QCheckBox*, int> boxes[] = {
      {CBKMBereinigen, P::KMBEREINIGEN}, {CBKMRadien, P::KMRADIEN},     {CBKMAlteKontur, P::KMALTKONTUR},
      {CBKMNesting, P::KMNESTING},       {CBKMLeerwege, P::KMLEERWEGE}, {CBKMSkalieren, P::KMSKALIEREN},
      {CBKMKonturenSuchen, P::KMSUCHEN}, {CBKMKonturenEFertig, P::KMEFERTIG}, {CBKMSchleppmesser, P::KMSCHLEPP}};
  // Checkboxes become 1 or 0, and the typed fields are committed from editValue.
  for (const auto& [box, n] : boxes) ParamTable[n].value = box->isChecked() ? 1 : 0;
  for (int n : {int(P::KMSKALIERENX), int(P::KMSKALIERENY), int(P::KMFANG), int(P::KMANFAHR), int(P::KMSCHLEPPWEG)})
    ParamTable[n].value = ParamTable[n].editValue;
  for (int k = 0; k < kToolRows; ++k)
    for (int n : {P::KMWERK1 + k, P::KMRADIUS1 + k, P::KMREIHE1 + k}) ParamTable[n].value = ParamTable[n].editValue;

  // Busy stays set for the whole run, so hover handlers and a second Start reaching the form
  // during RunContourCam are ignored.
  Busy = 1;
  const Stack start{ImageStart, ImageStartEnabled, ImageStartDisabled};
  const Stack reset{ImageReset, ImageResetEnabled, ImageResetDisabled};
  const Stack ende{ImageEnde, ImageEndeEnabled, ImageEndeDisabled};
  const bool graphic = GraphicButtonDesign != 0;
  if (graphic)
    for (const Stack& s : {start, reset, ende}) ShowDisabled(s);
  Enable({KMOkBtn, KMResetBtn}, false);
  PageControl1->setCurrentWidget(TSErgebnisse);
  KMOhneKorrektur->hide();

  ProtocolLine("Save projekt parameters");
  // Both parameter files are saved before the run starts.
  SaveParamFiles(MakeExeFileName(JobFileName, "QVI"));
  SaveCamParamFile();

  // The stages each test CamCancelled, so it must be cleared before the run.
  CamCancelled = 0;
  setCursor(Qt::WaitCursor);
  RunContourCam();
  unsetCursor();

  // After the run, Reset and the end command become active and the cancel picture shows disabled.
  // Start stays disabled until Reset calls ShowPicturesAtOpening.
  if (graphic) {
    ShowNormal(reset);
    ShowNormal(ende);
    ShowDisabled({ImageAbbruch, ImageAbbruchEnabled, ImageAbbruchDisabled});
  }
  KMResetBtn->setEnabled(true);
  Busy = 0;
}

void TKonturform::KMResetBtnClick() {
  if (Busy) return;
  // The job file name goes back to CamSourceFileName and is recorded in the registry.
  JobFileName = CamSourceFileName;
  RegWriteValue(RegValueId::NewFile, 0, 0, JobFileName.c_str());
  // Busy is held while the pictures change, so the hover handlers leave them alone.
  Busy = 1;
  ShowPicturesAtOpening();
  Busy = 0;
  PageControl1->setCurrentIndex(std::max(0, CamReturnPage));
  ShowCamProgress(0, 0);
  KMOhneKorrektur->hide();
}

void TKonturform::PlaceGraphicBack() {
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->MenuWindowPlace());
}

void TKonturform::ImageEndeEnabledClick() {
  if (Busy) return;
  PlaceGraphicBack();
  // The job file joins the recent list before the dialog closes as accepted.
  if (Quorvex) Quorvex->AddRecentFile(JobFileName);
  SaveRecentFiles();
  done(QDialog::Accepted);
}

void TKonturform::KMCancelBtnClick() {
  // Not blocked by Busy, so cancel can close the dialog during a run. reject routes Esc and the
  // window's close button here as well.
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  CancelContourCam();
  PlaceGraphicBack();
  done(QDialog::Rejected);
}

void TKonturform::reject() { KMCancelBtnClick(); }

void TKonturform::ImageStartMouseEnter() {
  if (!Busy) ShowInstead(ImageStartEnabled, ImageStart);
}

void TKonturform::ImageStartEnabledMouseLeave() {
  if (Busy) return;
  ImageStartDisabled->hide();
  ShowInstead(ImageStart, ImageStartEnabled);
}

void TKonturform::ImageResetMouseEnter() {
  // While the Start picture is visible, which is before a run, hovering Reset shows its disabled
  // picture; otherwise it shows the enabled one.
  if (!Busy) ShowInstead(ImageStart->isVisibleTo(this) ? ImageResetDisabled : ImageResetEnabled, ImageReset);
}

void TKonturform::ImageResetEnabledMouseLeave() {
  if (!Busy) ShowInstead(ImageStart->isVisibleTo(this) ? ImageResetDisabled : ImageReset, ImageResetEnabled);
}

void TKonturform::ImageEndeMouseEnter() {
  if (!Busy) ShowInstead(ImageEndeEnabled, ImageEnde);
}

void TKonturform::ImageEndeEnabledMouseLeave() {
  if (!Busy) ShowInstead(ImageEnde, ImageEndeEnabled);
}

void TKonturform::ImageAbbruchMouseEnter() {
  if (!Busy) ShowInstead(ImageAbbruchEnabled, ImageAbbruch);
}

void TKonturform::ImageAbbruchEnabledMouseLeave() {
  if (!Busy) ShowInstead(ImageAbbruch, ImageAbbruchEnabled);
}

void TKonturform::ShowHelp(int tag) {
  // Without Quorvex the manual path passed to OpenHelpOrAsk is empty.
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  OpenHelpOrAsk(PdfDir + std::to_string(tag) + ".pdf", manual, this);
}

void TKonturform::FormKeyDown(uint16_t key) {
  if (key != kKeyF1) return;
  QWidget* page = PageControl1->currentWidget();
  // The current page's Tag selects the document, for example 80592 on the tool page; with no page,
  // the form's tag is used.
  ShowHelp(page ? page->property("Tag").toInt() : kFormTag);
}

void TKonturform::KeyGrabber1KeyDown(uint16_t key) {
  if (key == kKeyF1) ShowHelp(kFormTag);
}

bool TKonturform::eventFilter(QObject* watched, QEvent* event) {
  // F1 pressed in any child other than KeyGrabber1 is consumed here and opens the page help; other
  // keys pass on.
  if (event->type() == QEvent::KeyPress && watched != KeyGrabber1) {
    auto* e = static_cast<QKeyEvent*>(event);
    const uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
    if (key == kKeyF1) {
      FormKeyDown(key);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TKonturform::keyPressEvent(QKeyEvent* event) {
  // The same F1 handling for keys that reach the dialog itself.
  const uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  if (key == kKeyF1) {
    FormKeyDown(key);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TKonturform::SetResultCaption(int row, const std::string& text, bool visible) {
  // Rows outside 1 to 9 are ignored. repaint paints at once instead of waiting for the event loop.
  if (row < 1 || row > 9) return;
  KMErgebnis[row]->setText(QString::fromStdString(text));
  KMErgebnis[row]->setVisible(visible);
  KMErgebnis[row]->repaint();
}

void TKonturform::SetResultValue(int row, const std::string& text, bool visible) {
  if (row < 1 || row > 9) return;
  KMWert[row]->setText(QString::fromStdString(text));
  KMWert[row]->setVisible(visible);
  KMWert[row]->repaint();
}

void TKonturform::ShowFailedContours(const std::string& text) {
  KMOhneKorrektur->setText(QString::fromStdString(text));
  KMOhneKorrektur->show();
}

bool TKonturform::StepsFieldVisible() const { return !steps->isHidden(); }

void TKonturform::PumpMessages() { QCoreApplication::processEvents(); }

// The form is created, shown modal and deleted here, so Konturform points to it only in between.
void ShowContourCamDialog() {
  auto* form = new TKonturform(Quorvex);
  Konturform = form;
  form->FormShow();
  ShowModalForm(form);
  delete form;
  Konturform = nullptr;
}
