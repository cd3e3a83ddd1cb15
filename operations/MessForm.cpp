/*
 * Builds the digitizing dialog in code and turns stacks of pictures into buttons whose clicks call
 * the digitizing functions and the measuring-file reader and writers. The dialog shows itself
 * through Timer1: EnableDialogTimer starts a 10 ms timer, and each tick calls ShowDigitizeDialog,
 * which runs the form modally once DialogPending is set and ControllerErrorNo is 0, then clears
 * MessForm and deletes the form later. While the form is open, ShowDisplay picks which picture of
 * each stack is visible for each MessDisplay state, and FieldMicrons and ShowMicrons convert
 * between the display unit and micrometres. Escape, the window system's close and reject all run
 * EndeBtnClick, which closes only when DigitizeSubstate is 10.
 */
#include "operations/MessForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/FileNames.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "components/HemisphereButton.h"
#include "components/KeyGrabber.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/ReceiveState.h"
#include "operations/Digitize.h"
#include "operations/DigitizeGrid.h"
#include "operations/DigitizeProgram.h"
#include "operations/MesFile.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchDialogPlace.h"

// The single live form. It is cleared by the destructor when it points to this form, and by
// ShowDigitizeDialog after the modal run.
TMessForm* MessForm = nullptr;

namespace {
// Used both as the form's Tag and as the file name of the help PDF in FormKeyDown.
constexpr int kFormTag = 50019;
// Design size that all child coordinates refer to; FormCreate keeps at least 465 x 443.
constexpr int kDesignWidth = 470, kDesignHeight = 571;

// Stores the tag as the dynamic property "Tag" on the object.
void SetTag(QObject* o, int tag) { o->setProperty("Tag", tag); }

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// A picture stack: the normal picture, its highlighted twin and its disabled twin.
struct Stack {
  // normal is always dereferenced; enabled and disabled may be null, as in the stop stack, which
  // has no highlight twin.
  TImage *normal, *enabled, *disabled;
};

void ShowStack(const Stack& s) {
  s.normal->show();
  if (s.enabled) s.enabled->hide();
  if (s.disabled) s.disabled->hide();
}

void DisableStack(const Stack& s) {
  s.normal->hide();
  if (s.enabled) s.enabled->hide();
  if (s.disabled) {
    // raise puts the disabled twin above the other pictures that share its place.
    s.disabled->show();
    s.disabled->raise();
  }
}

// The highlight while the mouse is over the normal picture.
void WireHover(const Stack& s) {
  // Needs a non-null enabled twin; every stack passed in WireHandlers has one. The stack is
  // captured by value, so the handlers stay valid after the caller's array is gone.
  s.normal->OnMouseEnter = [s](QObject*) {
    s.normal->hide();
    s.enabled->show();
    s.enabled->raise();
  };
  s.enabled->OnMouseLeave = [s](QObject*) {
    s.enabled->hide();
    s.normal->show();
  };
}

// A signed real field with 4 digits before and 3 after the decimal point, 96 x 24 in design size.
TVarEdit* Field(QWidget* parent, const char* name, int x, int y) {
  auto* f = Make<TVarEdit>(parent, name, x, y, 96, 24);
  f->SetTyp(typReal);
  f->SetVorzeichen(true);
  f->SetVorKommaStellen(4);
  f->SetNachKommaStellen(3);
  return f;
}

// A tag of 0 means no Tag property is set.
QLabel* Text(QWidget* parent, const char* name, const char* text, int x, int y, int w, int tag = 0) {
  QLabel* l = Caption(parent, name, text, x, y, w);
  if (tag) SetTag(l, tag);
  return l;
}

// A radio button or check box with its caption and text tag.
template <typename W>
W* Option(QWidget* parent, const char* name, const char* text, int x, int y, int w, int tag) {
  W* b = Make<W>(parent, name, x, y, w, 22);
  b->setText(QString::fromUtf8(text));
  SetTag(b, tag);
  return b;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* title, int y, int h, int tag) {
  auto* g = Make<QGroupBox>(parent, name, 8, y, 454, h);
  g->setTitle(QString::fromUtf8(title));
  SetTag(g, tag);
  return g;
}

// A picture of the drawn set by its glyph: the corner buttons show the manual-move glyph, the
// two save buttons the save and the program glyph. "Enabled" and "Disabled" name the looks.
TImage* GlyphPicture(QWidget* parent, const QString& name, const QString& glyph, int x, int y, int w, int h) {
  TImage* image = Picture(parent, name, x, y, w, h);
  // The look comes from the name's suffix alone, so a twin whose name does not end in "Enabled" or
  // "Disabled" gets the resting look. The picture is painted on demand at whatever size it is
  // given.
  const PictureLook look = name.endsWith("Enabled")    ? PictureLook::Highlight
                           : name.endsWith("Disabled") ? PictureLook::Disabled
                                                       : PictureLook::Resting;
  image->SetPicturePainter([glyph, look](QSize size) { return CommandPicture(glyph, look, size); });
  return image;
}

// A VCL filter's text with its patterns matched in any letter case.
QString AnyCase(const QString& pattern) {
  // Turns each letter into a two-case bracket, so "*.MES" becomes "*.[Mm][Ee][Ss]" and the filter
  // matches either case on case-sensitive file systems.
  QString out;
  for (QChar c : pattern) out += c.isLetter() ? QString("[%1%2]").arg(c.toUpper(), c.toLower()) : QString(c);
  return out;
}
}  // namespace

// The order matters: handlers need the built controls, and FormCreate resizes, scales and reads
// GroupBox2's geometry.
TMessForm::TMessForm(QWidget* owner) : QDialog(owner) {
  setObjectName("MessForm");
  setWindowTitle(QString::fromUtf8("Digitalisieren"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetTag(this, kFormTag);
  resize(kDesignWidth, kDesignHeight);
  BuildControls();
  WireHandlers();
  FormCreate();
}

TMessForm::~TMessForm() {
  if (MessForm == this) MessForm = nullptr;
}

void TMessForm::BuildControls() {
  // All positions are design-size coordinates; FormCreate may scale them afterwards.
  GroupBox1 = Group(this, "GroupBox1", "Bereich und Maße", 6, 318, 60073);
  QWidget* g = GroupBox1;
  rbQuadrat = Option<QRadioButton>(g, "rbQuadrat", "Rechteck", 12, 22, 120, 60261);
  rbKreis = Option<QRadioButton>(g, "rbKreis", "Kreis", 140, 22, 120, 60262);
  Label24 = Text(g, "Label24", "Linke untere Ecke", 12, 52, 120, 60074);
  minx = Field(g, "minx", 134, 50);
  miny = Field(g, "miny", 236, 50);
  Label15 = Text(g, "Label15", "mm", 336, 52, 40);
  Label1 = Text(g, "Label1", "Rechte obere Ecke", 12, 86, 120, 60075);
  maxx = Field(g, "maxx", 134, 84);
  maxy = Field(g, "maxy", 236, 84);
  Label16 = Text(g, "Label16", "mm", 336, 86, 40);
  // The normal, highlight and disabled pictures of each corner button share one position and glyph
  // and differ only by name suffix.
  auto corner = [g](const char* name, int y) { return GlyphPicture(g, name, "ManuellBtn", 392, y, 34, 34); };
  ManuellBtnLeftCorner = corner("ManuellBtnLeftCorner", 44);
  ManuellBtnLeftCornerEnabled = corner("ManuellBtnLeftCornerEnabled", 44);
  ManuellBtnLeftCornerDisabled = corner("ManuellBtnLeftCornerDisabled", 44);
  ManuellBtnRightCorner = corner("ManuellBtnRightCorner", 80);
  ManuellBtnRightCornerEnabled = corner("ManuellBtnRightCornerEnabled", 80);
  ManuellBtnRightCornerDisabled = corner("ManuellBtnRightCornerDisabled", 80);
  // Hints go only on the normal and highlight pictures, so the disabled one shows none.
  for (TImage* i : {ManuellBtnLeftCorner, ManuellBtnLeftCornerEnabled, ManuellBtnRightCorner,
                    ManuellBtnRightCornerEnabled})
    i->SetHint(QString::fromUtf8("Manuell Fahren"));
  Label2 = Text(g, "Label2", "Meßabstand", 12, 120, 120, 60076);
  diffx = Field(g, "diffx", 134, 118);
  diffy = Field(g, "diffy", 236, 118);
  Label19 = Text(g, "Label19", "mm", 336, 120, 40);
  Label9 = Text(g, "Label9", "Höhe bei Start der Messung", 12, 154, 220, 60077);
  startz = Field(g, "startz", 236, 152);
  Label20 = Text(g, "Label20", "mm", 336, 154, 40);
  Label3 = Text(g, "Label3", "Rückzugshöhe (relativ zum letzten Meßpunkt)", 12, 180, 220, 60078);
  Label3->setWordWrap(true);
  Label3->setFixedHeight(36);
  hochz = Field(g, "hochz", 236, 186);
  Label21 = Text(g, "Label21", "mm", 336, 188, 40);
  Label13 = Text(g, "Label13", "Messgeschwindigkeit", 12, 222, 220, 60079);
  vmess = Field(g, "vmess", 236, 220);
  Label23 = Text(g, "Label23", "mm/s", 336, 222, 60);
  cbmvorrueck = Option<QCheckBox>(g, "cbmvorrueck", "vorwärts/rückwärts", 12, 254, 200, 60086);
  // Starts black; ShowProbeLamp turns it red.
  led = Make<THemisphereButton>(g, "led", 392, 250, 28, 28);
  led->SetFaceColor(Qt::black);
  Caption(g, "LabelPoints", "Messpunkte", 12, 286, 120);
  // The speed field has its caption already (Label13): this one is kept for its text only.
  Label22 = Text(g, "Label22", "Geschwindigkeit", 396, 222, 56, 40145);
  Label22->hide();
  Label11 = Text(g, "Label11", "0 / 0", 134, 286, 200);

  GroupBox2 = Group(this, "GroupBox2", "Daten sichern/laden", 330, 118, 60080);
  QWidget* f = GroupBox2;
  Label4 = Text(f, "Label4", "Daten aus Messdatei laden", 52, 26, 236, 60081);
  Label5 = Text(f, "Label5", "Daten als Messdatei speichern", 52, 58, 236, 60082);
  Label6 = Text(f, "Label6", "Daten als DIN/ISO-Programm speichern", 52, 90, 236, 60083);
  // Stacks three pictures at the same spot; the name suffixes choose their looks in GlyphPicture.
  auto trio = [f](const char* base, const char* glyph, int y, TImage*& n, TImage*& e, TImage*& d) {
    n = GlyphPicture(f, base, glyph, 12, y, 30, 30);
    e = GlyphPicture(f, QString(base) + "Enabled", glyph, 12, y, 30, 30);
    d = GlyphPicture(f, QString(base) + "Disabled", glyph, 12, y, 30, 30);
  };
  trio("FileOpenBtn", "FileOpenBtn", 20, FileOpenBtn, FileOpenBtnEnabled, FileOpenBtnDisabled);
  FileOpenBtnEnabled->SetHint(QString::fromUtf8("Datei öffnen"));
  trio("ImageMessDateiSave", "ImageSpeichern", 52, ImageMessDateiSave, ImageMessDateiSaveEnabled,
       ImageMessDateiSaveDisabled);
  trio("ImageDinIsoSave", "EditBtn", 84, ImageDinIsoSave, ImageDinIsoSaveEnabled, ImageDinIsoSaveDisabled);
  Label7 = Text(f, "Label7", "Bahnen erzeugen", 290, 26, 150, 60084);
  cbkreuz = Option<QCheckBox>(f, "cbkreuz", "kreuzweise", 290, 54, 150, 60085);
  cbvorrueck = Option<QCheckBox>(f, "cbvorrueck", "vorwärts/rückwärts", 290, 84, 150, 60086);

  Panel1 = Make<QWidget>(this, "Panel1", 8, 454, 454, 32);
  Caption(Panel1, "LabelPosX", "X", 8, 5, 16);
  AbsPosX = Text(Panel1, "AbsPosX", "0.000", 26, 5, 110);
  Caption(Panel1, "LabelPosY", "Y", 158, 5, 16);
  AbsPosY = Text(Panel1, "AbsPosY", "0.000", 176, 5, 110);
  Caption(Panel1, "LabelPosZ", "Z", 308, 5, 16);
  AbsPosZ = Text(Panel1, "AbsPosZ", "0.000", 326, 5, 110);

  Panel2 = Make<QWidget>(this, "Panel2", 8, 492, 454, 72);
  QWidget* p = Panel2;
  StartBtn = Picture(p, "StartBtn", 8, 8, 56, 56);
  StartBtnEnabled = Picture(p, "StartBtnEnabled", 8, 8, 56, 56);
  StartBtnDisabled = Picture(p, "StartBtnDisabled", 8, 8, 56, 56);
  ImageManuellStop = Picture(p, "ImageManuellStop", 72, 8, 56, 56);
  ImageManuellStopDisabled = Picture(p, "ImageManuellStopDisabled", 72, 8, 56, 56);
  SetTag(ImageManuellStop, 7);
  SetTag(ImageManuellStopDisabled, 7);
  ImageEnde = Picture(p, "ImageEnde", 390, 8, 56, 56);
  ImageEndeEnabled = Picture(p, "ImageEndeEnabled", 390, 8, 56, 56);
  ImageEndeDisabled = Picture(p, "ImageEndeDisabled", 390, 8, 56, 56);
  // The three arrays run in parallel. The index i is also the kind passed to TransformGrid in
  // minvertbtnClick, so their order must not change.
  const char* speedNames[] = {"minvertbtn", "mduprebtn", "mduplibtn", "mdupobbtn", "mdupunbtn"};
  const char* speedCaptions[] = {"±Z", "→", "←", "↑", "↓"};
  TSpeedButton** speed[] = {&minvertbtn, &mduprebtn, &mduplibtn, &mdupobbtn, &mdupunbtn};
  for (int i = 0; i < 5; ++i) {
    *speed[i] = Make<TSpeedButton>(p, speedNames[i], 148 + i * 46, 20, 40, 32);
    (*speed[i])->SetCaption(QString::fromUtf8(speedCaptions[i]));
  }

  // One save dialog serves both save buttons; ChooseFile sets its suffix and proposed name on each
  // use.
  SaveDialogM = new QFileDialog(this);
  SaveDialogM->setObjectName("SaveDialogM");
  SaveDialogM->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialogM->setNameFilter(QString::fromUtf8("Mess- oder CNC-Datei (%1 %2)").arg(AnyCase("*.MES"), AnyCase("*.CNC")));
  SaveDialogM->setDefaultSuffix("MES");
  OpenDialogM = new QFileDialog(this);
  OpenDialogM->setObjectName("OpenDialogM");
  OpenDialogM->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialogM->setFileMode(QFileDialog::ExistingFile);
  OpenDialogM->setNameFilter(QString::fromUtf8("Messdatei (%1)").arg(AnyCase("*.MES")));
  OpenDialogM->setDefaultSuffix("MES");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Not started here; EnableDialogTimer starts it.
  Timer1->setInterval(10);
  KeyGrabber1 = Make<TKeyGrabber>(this, "KeyGrabber1", 0, 0, 1, 1);
}

void TMessForm::WireHandlers() {
  using namespace VclEvents;
  const Stack hovered[] = {{StartBtn, StartBtnEnabled, StartBtnDisabled},
                           {ImageEnde, ImageEndeEnabled, ImageEndeDisabled},
                           {ImageMessDateiSave, ImageMessDateiSaveEnabled, ImageMessDateiSaveDisabled},
                           {ImageDinIsoSave, ImageDinIsoSaveEnabled, ImageDinIsoSaveDisabled},
                           {FileOpenBtn, FileOpenBtnEnabled, FileOpenBtnDisabled},
                           {ManuellBtnLeftCorner, ManuellBtnLeftCornerEnabled, ManuellBtnLeftCornerDisabled},
                           {ManuellBtnRightCorner, ManuellBtnRightCornerEnabled, ManuellBtnRightCornerDisabled}};
  for (const Stack& s : hovered) WireHover(s);
  auto click = [](std::initializer_list<TImage*> images, std::function<void()> handler) {
    // Both the normal picture and its highlight twin are wired, because under the mouse the twin
    // is the one shown. The stop stack has no hover and only its normal picture answers clicks.
    for (TImage* i : images) i->OnClick = [handler](QObject*) { handler(); };
  };
  click({StartBtn, StartBtnEnabled}, [this] { StartBtnClick(); });
  click({ImageManuellStop}, [this] { StopBtnClick(); });
  click({ImageEnde, ImageEndeEnabled}, [this] { EndeBtnClick(); });
  click({ManuellBtnLeftCorner, ManuellBtnLeftCornerEnabled}, [this] { AnfahrBtn1Click(); });
  click({ManuellBtnRightCorner, ManuellBtnRightCornerEnabled}, [this] { AnfahrBtn2Click(); });
  click({FileOpenBtn, FileOpenBtnEnabled}, [this] { LadBtnClick(); });
  click({ImageMessDateiSave, ImageMessDateiSaveEnabled}, [this] { SpeichBtn1Click(); });
  click({ImageDinIsoSave, ImageDinIsoSaveEnabled}, [this] { SpeichBtn2Click(); });
  for (TSpeedButton* b : {minvertbtn, mduprebtn, mduplibtn, mdupobbtn, mdupunbtn})
    b->OnClick = [this](QObject* sender) { minvertbtnClick(sender); };
  OnClick(rbKreis, [this](QObject*) { rbKreisClick(); });
  OnClick(rbQuadrat, [this](QObject*) { rbQuadratClick(); });
  for (TVarEdit* e : {minx, miny, maxx, maxy, diffx, diffy, startz, hochz, vmess})
    OnExit(e, [this](QObject* sender) { minxExit(sender); });
  KeyGrabber1->OnKeyDown = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers) { KeyGrabber1KeyDown(key); };
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TMessForm::FormCreate() {
  // Keeps at least the minimum size and sets the field font before the early return, so both
  // happen even without scaling.
  resize(std::max(width(), 465), std::max(height(), 443));
  SetVarEditFont(this, "Arial");
  if (!FormScalingOn) return;
  if (!TouchUiActive || !FNewQuorvex) {
    ScaleFormBySizeRule(this);
    return;
  }
  // Inside the touch window: no border, cut off below the file group, as tall as the work
  // area, at its top; beside the graphic while a job is shown, else over the menu window.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // At design size GroupBox2's bottom() is 330 + 118 - 1 = 447, so 451 is passed, which lies above
  // Panel1's top at 454.
  PlaceDialogInMenuArea(this, GroupBox2->geometry().bottom() + 4);
}

void TMessForm::FormShow() {
  const int32_t unit = ParamTable[P::EINH].value;
  // With EINH 2 the texts are 84 and 85; with 1 they are 81 and 83; any other value gives 81 and
  // 82.
  const int lengthId = unit == 2 ? 84 : 81;
  const int speedId = unit == 2 ? 85 : unit == 1 ? 83 : 82;
  for (QLabel* l : {Label15, Label16, Label19, Label20, Label21}) l->setText(Text(4, lengthId));
  Label23->setText(Text(4, speedId));
  LoadTexte(this);
  ShowTextIdHints(this);
  TSpeedButton* speed[] = {minvertbtn, mduprebtn, mduplibtn, mdupobbtn, mdupunbtn};
  // Tooltips come from texts 7/27 to 7/31, in the same button order as the TransformGrid kinds.
  for (int i = 0; i < 5; ++i) speed[i]->setToolTip(Text(7, 27 + i));
  // Runs after LoadTexte, so the two corner captions always end up following the radio choice.
  SetCornerCaptions();
}

void TMessForm::FormClose() {}

void TMessForm::FormKeyDown(uint16_t& key) {
  // 27 and 112 are the Windows virtual-key codes for Escape and F1. F1 passes the form's PDF path
  // and the manual path, which is empty when there is no Quorvex window.
  if (key == 27) {
    EndeBtnClick();
  } else if (key == 112) {
    const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
    OpenHelpOrAsk(PdfDir + std::to_string(kFormTag) + ".pdf", manual, this);
  }
}

void TMessForm::KeyGrabber1KeyDown(uint16_t& key) { FormKeyDown(key); }

void TMessForm::keyPressEvent(QKeyEvent* event) {
  // Only Escape and F1 are consumed here. Every other key goes to QDialog, whose own Escape
  // handling would call reject in any case.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  if (key == 27 || key == 112) {
    FormKeyDown(key);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Closing by the window system is the end command: it acts only while the machine is idle,
// so that the digitizing state never loses its dialog.
void TMessForm::closeEvent(QCloseEvent* event) {
  // Ignoring the event first means the window stays open unless EndeBtnClick's done(1) closes it.
  event->ignore();
  EndeBtnClick();
}

// Routes QDialog's own cancel path through the same idle check.
void TMessForm::reject() { EndeBtnClick(); }

void TMessForm::StartBtnClick() { RequestDigitizeStart(); }

void TMessForm::StopBtnClick() { StopDigitizing(); }

void TMessForm::EndeBtnClick() {
  // Settings are saved, and the touch window restored, only when the form is really closing.
  // done(1) ends the modal run in ShowDigitizeDialog.
  if (DigitizeSubstate != 10) return;
  SaveDigitizeSettings();
  if (TouchUiActive && FNewQuorvex) {
    FNewQuorvex->cbMainClick();
    FNewQuorvex->EnableMenuBar(true);
  }
  done(1);
}

void TMessForm::AnfahrBtn1Click() {
  // Marks the manual dialog as coming from the touch window before asking for a move to corner 1;
  // AnfahrBtn2Click does the same for corner 2.
  if (FNewQuorvex) FNewQuorvex->ManualDialogFromTouch = 1;
  RequestCornerMove(1);
}

void TMessForm::AnfahrBtn2Click() {
  if (FNewQuorvex) FNewQuorvex->ManualDialogFromTouch = 1;
  RequestCornerMove(2);
}

// The registry holds the last full file path. Everything up to and including the last separator is
// returned, so "C:\jobs\A.MES" gives "C:\jobs\". The result is empty when no value is stored or
// the path has no separator.
QString TMessForm::LastFolder() const {
  std::string last;
  if (!RegReadValue(RegValueId::LastMessDir, nullptr, nullptr, &last)) return QString();
  const size_t cut = last.find_last_of("/\\");
  return cut == std::string::npos ? QString() : QString::fromStdString(last.substr(0, cut + 1));
}

// Returns an empty string when the dialog is cancelled or nothing is selected. Otherwise it
// returns the first selected file.
QString TMessForm::ChooseFile(QFileDialog* dialog, const QString& proposed, const QString& suffix) {
  const QString folder = LastFolder();
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  dialog->setDefaultSuffix(suffix);
  if (!proposed.isEmpty()) dialog->selectFile(proposed);
  if (ShowModalForm(dialog) != QDialog::Accepted) return QString();
  const QStringList files = dialog->selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

void TMessForm::LadBtnClick() {
  const QString file = ChooseFile(OpenDialogM, QString(), "MES");
  // Loading reads the remembered folder but never writes it; only the two save handlers store a
  // path.
  if (file.isEmpty() || !FileReadable(file.toStdString())) return;
  ReadMesFile(file.toStdString());
}

void TMessForm::SpeichBtn1Click() {
  const QString file = ChooseFile(SaveDialogM, "NONAME.MES", "MES");
  if (file.isEmpty()) return;
  WriteMesFile(file.toStdString());
  // The path is stored whether or not WriteMesFile wrote anything.
  RegWriteValue(RegValueId::LastMessDir, 0, 0, file.toStdString().c_str());
}

void TMessForm::SpeichBtn2Click() {
  const QString file = ChooseFile(SaveDialogM, "NONAME.CNC", "CNC");
  if (file.isEmpty()) return;
  WriteDigitizeProgram(file.toStdString());
  RegWriteValue(RegValueId::LastMessDir, 0, 0, file.toStdString().c_str());
}

void TMessForm::minvertbtnClick(QObject* sender) {
  const QObject* kinds[] = {minvertbtn, mduprebtn, mduplibtn, mdupobbtn, mdupunbtn};
  // The kind is the button's position in the list: ±Z is 0, right 1, left 2, up 3 and down 4.
  for (int32_t k = 0; k < 5; ++k)
    if (sender == kinds[k]) TransformGrid(k);
}

void TMessForm::SetCornerCaptions() {
  const bool circle = rbKreis->isChecked();
  // A circle uses texts 6/263 and 6/264 for the two captions; a rectangle uses 6/74 and 6/75.
  Label24->setText(Text(6, circle ? 263 : 74));
  Label1->setText(Text(6, circle ? 264 : 75));
}

void TMessForm::rbKreisClick() { SetCornerCaptions(); }

void TMessForm::rbQuadratClick() { SetCornerCaptions(); }

void TMessForm::minxExit(QObject* sender) {
  auto* field = qobject_cast<TVarEdit*>(sender);
  // Only diffx and diffy are checked. A step of 0 is replaced by 0.1 in the display unit, so a
  // zero measuring step cannot be left in place.
  if (!field || (field != diffx && field != diffy)) return;
  if (field->GetErgebnis().toDouble() == 0.0) {
    field->SetInitialWert(0.1);
    field->repaint();
  }
}

void TMessForm::Timer1Timer() { ShowDigitizeDialog(); }

void TMessForm::EnableDialogTimer() { Timer1->start(); }

void TMessForm::ShowDisplay(MessDisplay display) {
  // No highlight twin exists, so ShowStack and DisableStack skip the null.
  const Stack stop{ImageManuellStop, nullptr, ImageManuellStopDisabled};
  const Stack end{ImageEnde, ImageEndeEnabled, ImageEndeDisabled};
  const Stack start{StartBtn, StartBtnEnabled, StartBtnDisabled};
  const Stack corners[] = {{ManuellBtnLeftCorner, ManuellBtnLeftCornerEnabled, ManuellBtnLeftCornerDisabled},
                           {ManuellBtnRightCorner, ManuellBtnRightCornerEnabled, ManuellBtnRightCornerDisabled}};
  const Stack load{FileOpenBtn, FileOpenBtnEnabled, FileOpenBtnDisabled};
  const Stack saves[] = {{ImageMessDateiSave, ImageMessDateiSaveEnabled, ImageMessDateiSaveDisabled},
                         {ImageDinIsoSave, ImageDinIsoSaveEnabled, ImageDinIsoSaveDisabled}};
  auto transforms = [this](bool on) {
    for (TSpeedButton* b : {minvertbtn, mduprebtn, mduplibtn, mdupobbtn, mdupunbtn}) b->setEnabled(on);
  };
  auto both = [](const Stack (&pair)[2], bool shown) {
    for (const Stack& s : pair) shown ? ShowStack(s) : DisableStack(s);
  };
  // Each state sets only the stacks it lists. WalkComplete and FileLoaded leave start, stop and
  // end as they were. Start and WalkComplete set the transform buttons; Running and Idle leave
  // them alone.
  switch (display) {
    case MessDisplay::Start:
      DisableStack(stop);
      ShowStack(end);
      ShowStack(start);
      both(corners, true);
      ShowStack(load);
      both(saves, false);
      transforms(false);
      break;
    case MessDisplay::Running:
      ShowStack(stop);
      DisableStack(end);
      DisableStack(start);
      both(corners, false);
      DisableStack(load);
      both(saves, false);
      break;
    case MessDisplay::WalkComplete:
      both(corners, true);
      ShowStack(load);
      both(saves, true);
      transforms(true);
      break;
    case MessDisplay::Idle:
      DisableStack(stop);
      ShowStack(end);
      ShowStack(start);
      both(corners, true);
      ShowStack(load);
      both(saves, true);
      break;
    case MessDisplay::FileLoaded:
      both(saves, true);
      transforms(true);
      break;
  }
}

int32_t TMessForm::FieldMicrons(TVarEdit* field) const {
  // Display value to micrometres: a display value that converts to 1.5 gives 1500.
  return RoundToInt(LengthFromDisplayUnit(field->GetErgebnis().toDouble()) * 1000.0);
}

void TMessForm::ShowMicrons(TVarEdit* field, int32_t microns) {
  // The inverse of FieldMicrons: micrometres times 0.001, converted to the display unit.
  field->SetInitialWert(LengthToDisplayUnit(microns * 0.001));
}

// The same conversion as FieldMicrons, per second, for the speed field.
int32_t TMessForm::SpeedMicrons() const { return RoundToInt(SpeedFromDisplayUnit(vmess->GetErgebnis().toDouble()) * 1000.0); }

void TMessForm::ShowSpeed(int32_t micronsPerSecond) { vmess->SetInitialWert(SpeedToDisplayUnit(micronsPerSecond * 0.001)); }

void TMessForm::ShowProbeLamp(bool on) { led->SetFaceColor(on ? QColor(255, 0, 0) : QColor(0, 0, 0)); }

// Kinds 1 to 4 refresh maxX, minX, maxY and minY; any other value does nothing.
void TMessForm::ShowGridLimit(int32_t kind) {
  const DigitizeGridData& g = DigitizeGrid;
  switch (kind) {
    case 1: ShowMicrons(maxx, g.maxX); break;
    case 2: ShowMicrons(minx, g.minX); break;
    case 3: ShowMicrons(maxy, g.maxY); break;
    case 4: ShowMicrons(miny, g.minY); break;
    default: break;
  }
}

// Fills the corners, steps and start height from DigitizeGrid; hochz and vmess are not touched.
void TMessForm::ShowGridFields() {
  const DigitizeGridData& g = DigitizeGrid;
  ShowMicrons(minx, g.minX);
  ShowMicrons(miny, g.minY);
  ShowMicrons(maxx, g.maxX);
  ShowMicrons(maxy, g.maxY);
  ShowMicrons(diffx, g.stepX);
  ShowMicrons(diffy, g.stepY);
  ShowMicrons(startz, g.startZ);
}

void TMessForm::ShowAxisPosition(int32_t axis) {
  QLabel* labels[] = {AbsPosX, AbsPosY, AbsPosZ};
  // Axes 0, 1 and 2 are X, Y and Z; any other axis is ignored. The machine position is in
  // micrometres, shown with three decimals in the display unit. repaint draws it at once rather
  // than at the next event cycle.
  if (axis < 0 || axis > 2) return;
  labels[axis]->setText(QString::asprintf("%6.3f", LengthToDisplayUnit(MachinePosition[axis] * 0.001)));
  labels[axis]->repaint();
}

void TMessForm::ShowProgress(int32_t done, int64_t expected) {
  Label11->setText(QString::asprintf("%d / %lld", done, static_cast<long long>(expected)));
}

int64_t TMessForm::ExpectedRectanglePoints() const {
  // Per axis this is round(span / step + 1), and a zero step counts as 1 point. For example, X
  // from 0 to 10 mm with step 2 mm gives 10000 / 2000 + 1 = 6, and Y from 0 to 4 mm with step 1 mm
  // gives 5, for 30 points.
  auto count = [this](TVarEdit* low, TVarEdit* high, TVarEdit* step) -> double {
    const double s = FieldMicrons(step);
    return s == 0 ? 1.0 : std::round((static_cast<double>(FieldMicrons(high)) - FieldMicrons(low)) / s + 1.0);
  };
  const double points = count(minx, maxx, diffx) * count(miny, maxy, diffy);
  // A product that is not finite, or whose magnitude reaches 9e18, is reported as 0, so the cast
  // to int64_t stays in range.
  return std::isfinite(points) && std::fabs(points) < 9e18 ? static_cast<int64_t>(points) : 0;
}

void ShowDigitizeDialog() {
  TMessForm* form = MessForm;
  // Until a dialog is pending and no controller error is set, each tick returns and the timer
  // keeps running.
  if (!form || !DialogPending || ControllerErrorNo != 0) return;
  // The pending flag is cleared and the timer stopped before the modal run, so ticks cannot show
  // the form a second time while it is open.
  DialogPending = 0;
  form->Timer1->stop();
  form->FormShow();
  ShowModalForm(form);
  // The timer that runs this belongs to the form: the form goes once its signal has returned.
  if (MessForm == form) MessForm = nullptr;
  form->deleteLater();
}
