/*
 * Implements the teach-in dialog, which builds its widgets in code and routes their clicks to
 * handlers. The recorded program is the list's entries, with a blank end marker kept last. Button1
 * starts recording: it locks the format choice, enables Panel2 and seeds the list with the
 * format's start lines. Buttons 2, 3 and 7 only set TeachState and TeachMode for TeachInStep to
 * act on, while the others insert lines at once. Timer1 shows the dialog modally once teach-in
 * asks for it and sets state 20 when the dialog ends. TeachSaved drives the save prompt on Ende.
 */
#include "operations/TeachinForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/ErrorDisplay.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "operations/TeachIn.h"
#include "platform/TextFile.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/CameraForm2.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

// Set by the constructor; the destructor clears it only if it still points to the form being
// destroyed.
TTeachinForm* TeachinForm = nullptr;

namespace {
constexpr int kMinClientWidth = 568, kMinClientHeight = 345;
constexpr int kVkF1 = 112;
// Three blanks, kept as the list's last entry; Button5 never deletes it, but it is written to the
// file with the other entries.
constexpr const char* kEndMarker = "   ";
// Indexed by TeachFormat (0 HPGL, 1 drill, 2 DIN/ISO).
const char* const kDefaultNames[3] = {"TEACHIN.PLT", "TEACHIN.DRL", "TEACHIN.CNC"};

// Creates a child of owner with the given caption and object name, so Qt deletes it with its
// owner.
template <class W>
W* Named(QWidget* owner, const char* name, const char* text) {
  auto* w = new W(QString::fromUtf8(text), owner);
  w->setObjectName(name);
  return w;
}

// Treats a missing box as unticked.
bool Ticked(const QCheckBox* box) { return box && box->isChecked(); }
QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }
}  // namespace

TTeachinForm::TTeachinForm(QWidget* owner) : QDialog(owner) {
  setObjectName("TeachinForm");
  setWindowTitle(QStringLiteral("Teachin"));
  Panel1 = new QGroupBox(this);
  Panel1->setObjectName("Panel1");
  rbHPGL = Named<QRadioButton>(Panel1, "rbHPGL", "HPGL");
  rbBohren = Named<QRadioButton>(Panel1, "rbBohren", "Bohren");
  rbDINISO = Named<QRadioButton>(Panel1, "rbDINISO", "DIN/ISO");
  // HPGL is the default format.
  rbHPGL->setChecked(true);
  auto* formats = new QVBoxLayout(Panel1);
  for (QRadioButton* b : {rbHPGL, rbBohren, rbDINISO}) formats->addWidget(b);
  Button1 = Named<QPushButton>(this, "Button1", "Teachin starten");
  Button2 = Named<QPushButton>(this, "Button2", "Nullpunkt anfahren");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(QFont("Courier New"));

  Panel2 = new QGroupBox(this);
  Panel2->setObjectName("Panel2");
  auto* toolBox = new QWidget(Panel2);
  auto* tools = new QGridLayout(toolBox);
  tools->setContentsMargins(0, 0, 0, 0);
  // Tools 1 to 10 lie in two rows of five: tool 7 (i = 6) is at row 1, column 1.
  for (int i = 0; i < 10; ++i) {
    const std::string name = "RadioButton" + std::to_string(i + 1);
    RadioButton[i] = Named<QRadioButton>(toolBox, name.c_str(), std::to_string(i + 1).c_str());
    tools->addWidget(RadioButton[i], i / 5, i % 5);
  }
  Button3 = Named<QPushButton>(Panel2, "Button3", "Linie fahren");
  Button4 = Named<QPushButton>(Panel2, "Button4", "übernehmen");
  Button5 = Named<QPushButton>(Panel2, "Button5", "löschen");
  Button6 = Named<QPushButton>(Panel2, "Button6", "Programmende");
  auto* liftBox = new QWidget(Panel2);
  auto* lift = new QHBoxLayout(liftBox);
  lift->setContentsMargins(0, 0, 0, 0);
  RadioButton11 = Named<QRadioButton>(liftBox, "RadioButton11", "Heben");
  RadioButton12 = Named<QRadioButton>(liftBox, "RadioButton12", "Senken");
  // "Heben" (lifted) is the default.
  RadioButton11->setChecked(true);
  lift->addWidget(RadioButton11);
  lift->addWidget(RadioButton12);
  Button7 = Named<QPushButton>(Panel2, "Button7", "Kreisbogen");
  CheckBox1 = Named<QCheckBox>(Panel2, "CheckBox1", "Spindel an");
  CheckBox2 = Named<QCheckBox>(Panel2, "CheckBox2", "Kühlung an");
  Label1 = Named<QLabel>(Panel2, "Label1", "Geschwindigkeit");
  VarEdit1 = new TVarEdit(Panel2);
  VarEdit1->setObjectName("VarEdit1");
  // Two decimals, matching the hundredths that TeachFeedLine writes.
  VarEdit1->SetTyp(typReal);
  VarEdit1->SetVorKommaStellen(4);
  VarEdit1->SetNachKommaStellen(2);
  auto* panel2 = new QGridLayout(Panel2);
  panel2->addWidget(toolBox, 0, 0, 1, 2);
  panel2->addWidget(Button3, 1, 0);
  panel2->addWidget(Button7, 1, 1);
  panel2->addWidget(Button4, 2, 0);
  panel2->addWidget(Button5, 2, 1);
  panel2->addWidget(liftBox, 3, 0, 1, 2);
  panel2->addWidget(CheckBox1, 4, 0);
  panel2->addWidget(CheckBox2, 4, 1);
  panel2->addWidget(Label1, 5, 0);
  panel2->addWidget(VarEdit1, 5, 1);
  panel2->addWidget(Button6, 6, 0, 1, 2);

  BitBtn1 = Named<QPushButton>(this, "BitBtn1", "Speichern");
  EndeBtn = Named<QPushButton>(this, "EndeBtn", "&Ende");
  cbUseMessgeraet = Named<QCheckBox>(this, "cbUseMessgeraet", "Messgerät aktivieren");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(100);

  auto* left = new QVBoxLayout;
  left->addWidget(Panel1);
  left->addWidget(Button1);
  left->addWidget(Button2);
  left->addWidget(cbUseMessgeraet);
  left->addStretch(1);
  left->addWidget(BitBtn1);
  left->addWidget(EndeBtn);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left);
  main->addWidget(ListBox1, 1);
  main->addWidget(Panel2);

  using VclEvents::OnClick;
  // All of these share one handler, which tells them apart by sender; the format buttons match
  // none of its cases and insert nothing.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbHPGL, rbBohren, rbDINISO, RadioButton11,
                                                                   RadioButton12, CheckBox1, CheckBox2})
    OnClick(b, [this](QObject* s) { RadioButton1Click(s); });
  for (QRadioButton* b : RadioButton) OnClick(b, [this](QObject* s) { RadioButton1Click(s); });
  OnClick(Button1, [this](QObject*) { Button1Click(); });
  OnClick(Button2, [this](QObject*) { Button2Click(); });
  OnClick(Button3, [this](QObject*) { Button3Click(); });
  OnClick(Button4, [this](QObject*) { Button4Click(); });
  OnClick(Button5, [this](QObject*) { Button5Click(); });
  OnClick(Button6, [this](QObject*) { Button6Click(); });
  OnClick(Button7, [this](QObject*) { Button7Click(); });
  OnClick(BitBtn1, [this](QObject*) { BitBtn1Click(); });
  OnClick(EndeBtn, [this](QObject*) { EndeBtnClick(); });
  OnClick(cbUseMessgeraet, [this](QObject*) { cbUseMessgeraetClick(); });
  // The feed line is inserted when the field is left, not on each keystroke.
  VclEvents::OnExit(VarEdit1, [this](QObject*) { VarEdit1Change(); });
  connect(Timer1, &QTimer::timeout, this, &TTeachinForm::Timer1Timer);
  TeachinForm = this;
  FormCreate();
}

TTeachinForm::~TTeachinForm() {
  // Closes the camera window if it is still open.
  CloseCamera();
  if (TeachinForm == this) TeachinForm = nullptr;
}

void TTeachinForm::FormCreate() {
  setMinimumSize(kMinClientWidth, kMinClientHeight);
  resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
  // Recording controls stay disabled until Button1 starts teach-in.
  Panel2->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Button7, CheckBox1, CheckBox2, Label1, VarEdit1, BitBtn1})
    w->setEnabled(false);
  const bool laser = PagesDlg && Ticked(PagesDlg->cbLaser);
  const bool camera = PagesDlg && Ticked(PagesDlg->cbKamera);
  cbUseMessgeraet->setVisible(laser || camera);
  if (laser) cbUseMessgeraet->setText(Text(4, 395));
  // When both laser and camera are ticked, the camera caption wins.
  if (camera) cbUseMessgeraet->setText(Text(4, 398));
  // Nothing is unsaved yet, so Ende does not ask to save.
  TeachSaved = 1;
  // Without form scaling the size stays as set above.
  if (!FormScalingOn) return;
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->pMenueWindow) {
    // Over the touch window's menu area, without a frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QWidget* menu = FNewQuorvex->pMenueWindow;
    setGeometry(QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size()));
  } else {
    ScaleFormBySizeRule(this);
  }
}

void TTeachinForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Texts and fonts are applied on every show.
void TTeachinForm::FormShow() {
  LoadTexte(this);
  SetVarEditFont(this, "Arial");
  setFont(QFont("Arial", font().pointSize()));
}

// DIN/ISO is checked first, then drill, and anything else is HPGL.
TeachFormat TTeachinForm::Format() const {
  if (rbDINISO->isChecked()) return TeachDin;
  if (rbBohren->isChecked()) return TeachDrill;
  return TeachHpgl;
}

bool TTeachinForm::Lowered() const { return RadioButton12->isChecked(); }

TeachLineRules TTeachinForm::LineRules() const {
  TeachLineRules rules;
  rules.format = Format();
  // The parameters are read at each call, so a change applies to the next line.
  rules.melsuda = ParamTable[P::MELSUDA].value != 0;
  rules.fourthAxis = FourthAxisOn != 0;
  rules.fourthLetter = FourthAxisLetter(ParamTable[P::X4PROG].value);
  return rules;
}

// Inserts before the selected row, or at the end when nothing is selected. The selection then
// moves one down to the same entry as before. Example: with the marker selected at row 2, the line
// goes to row 2 and row 3, the marker, is selected again. Any insert enables saving and marks the
// list unsaved.
void TTeachinForm::TeachInsertLine(const std::string& text) {
  int row = ListBox1->currentRow();
  if (row < 0) row = ListBox1->count();
  ListBox1->insertItem(row, QString::fromStdString(text));
  ListBox1->setCurrentRow(row + 1);
  ListBox1->update();
  BitBtn1->setEnabled(true);
  TeachSaved = 0;
}

void TTeachinForm::InsertLines(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) TeachInsertLine(l);
}

// Includes the end marker.
std::vector<std::string> TTeachinForm::ProgramLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < ListBox1->count(); ++i) lines.push_back(ListBox1->item(i)->text().toStdString());
  return lines;
}

void TTeachinForm::RadioButton1Click(QObject* sender) {
  const TeachFormat format = Format();
  for (int i = 0; i < 10; ++i)
    if (sender == RadioButton[i]) return TeachInsertLine(TeachToolLine(format, i + 1));
  // MELSUDA HPGL writes every point as PA, so pen down and up go in as their own lines.
  const bool melsudaHpgl = format == TeachHpgl && ParamTable[P::MELSUDA].value != 0;
  if (sender == CheckBox1) {
    TeachInsertLine(CheckBox1->isChecked() ? "M3" : "M5");
  } else if (sender == CheckBox2) {
    TeachInsertLine(CheckBox2->isChecked() ? "M7" : "M9");
  } else if (sender == RadioButton12) {
    // Arcs can be started only while "Senken" (lowered) is chosen.
    Button7->setEnabled(true);
    if (melsudaHpgl) TeachInsertLine("PD;");
  } else if (sender == RadioButton11) {
    Button7->setEnabled(false);
    if (melsudaHpgl) TeachInsertLine("PU;");
  }
}

void TTeachinForm::VarEdit1Change() {
  // The field is enabled only for DIN/ISO, so other formats get no feed lines.
  if (!VarEdit1->isEnabled()) return;
  TeachInsertLine(TeachFeedLine(VarEdit1->GetErgebnis().toDouble()));
}

// The list is reset to only the end marker, and the start lines go in before it.
void TTeachinForm::Button1Click() {
  for (QWidget* w : std::initializer_list<QWidget*>{Panel1, Button1, Button2, rbHPGL, rbBohren, rbDINISO})
    w->setEnabled(false);
  Panel2->setEnabled(true);
  for (QWidget* w : RadioButton) w->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton11, RadioButton12, Button3, Button4, Button5, Button6,
                                                   ListBox1})
    w->setEnabled(true);
  ListBox1->clear();
  ListBox1->addItem(QString::fromLatin1(kEndMarker));
  ListBox1->setCurrentRow(0);
  InsertLines(TeachStartLines(Format()));
  if (Format() == TeachDin) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, VarEdit1, CheckBox1, CheckBox2}) w->setEnabled(true);
    // Rapid and feed moves; a language without these texts keeps the captions.
    if (!Text(6, 96).isEmpty()) RadioButton11->setText(Text(6, 96));
    if (!Text(6, 97).isEmpty()) RadioButton12->setText(Text(6, 97));
  }
}

// TeachInStep jogs to the zero point and takes it as the origin.
void TTeachinForm::Button2Click() { TeachState = 30; }

void TTeachinForm::Button3Click() {
  TeachMode = 0;
  TeachState = 40;
}

void TTeachinForm::Button7Click() {
  // An arc starts at the last point reached.
  TeachArc[0] = TeachLastPoint;
  TeachMode = 1;
  TeachState = 40;
}

void TTeachinForm::Button4Click() {
  // Takes the current point without a move: it is both p and last, and allAxes writes every axis.
  TeachInsertLine(TeachPointLine(LineRules(), Lowered(), TeachLastPoint, TeachLastPoint, TeachOrigin, true));
}

void TTeachinForm::Button5Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= ListBox1->count() - 1) return;  // the end marker stays
  delete ListBox1->takeItem(row);
  // The same index now selects the entry after the deleted one.
  ListBox1->setCurrentRow(row);
  TeachSaved = 0;
}

// The end lines go in before the selection, as often as pressed.
void TTeachinForm::Button6Click() { InsertLines(TeachEndLines(Format())); }

bool TTeachinForm::WriteProgram(const std::string& path) const {
  std::string text;
  // Lines are joined with CR LF.
  for (const std::string& line : ProgramLines()) text += line + "\r\n";
  return WriteFileAtomic(path, text);
}

// Repeats the file dialog until the list is saved or saving is declined, so nothing happens when
// TeachSaved is already set. Cancelling the file dialog or the overwrite question counts as
// declined. Any other answer than OK asks for a new name, and a failed write shows error 41 and
// asks again. The chosen folder is remembered before writing.
void TTeachinForm::BitBtn1Click() {
  std::string folder;
  RegReadValue(RegValueId::LastMessDir, nullptr, nullptr, &folder);
  QFileDialog dialog(this, Text(5, 22) + " " + Text(3, 38));
  dialog.setObjectName("SaveDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDirectory(QString::fromStdString(folder));
  dialog.selectFile(QString::fromLatin1(kDefaultNames[Format()]));
  while (!TeachSaved) {
    if (ShowModalForm(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      TeachSaved = 1;
      break;
    }
    const std::string path = dialog.selectedFiles().first().toStdString();
    const std::string chosenFolder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString() + "/";
    RegWriteValue(RegValueId::LastMessDir, 0, 0, chosenFolder.c_str());
    if (QFileInfo::exists(QString::fromStdString(path))) {
      // The question state is pushed only while the overwrite question is open.
      ZustandOp(PUSH, ZsQuestion);
      Frage = new TFrage(this);
      const int32_t answer = Frage->Ask(4);
      delete Frage;
      Frage = nullptr;
      ZustandOp(POP, 0);
      if (answer == QuestionCancel) {
        TeachSaved = 1;
        break;
      }
      if (answer != QuestionOk) continue;
    }
    if (!WriteProgram(path)) {
      ShowError(41);
      continue;
    }
    TeachSaved = 1;
  }
}

void TTeachinForm::Timer1Timer() {
  // Waits until teach-in asks for the dialog and no controller error is pending.
  if (!TeachFormShowPending || ControllerErrorNo != 0) return;
  TeachFormShowPending = 0;
  // Stopped first so that the dialog is shown only once.
  Timer1->stop();
  ShowModalForm(this);
  // Reached after ShowModalForm returns, so the dialog has ended.
  TeachState = 20;
}

// Closes and deletes the global camera window and clears the pointer.
void TTeachinForm::CloseCamera() {
  if (!FCameraForm2) return;
  FCameraForm2->close();
  delete FCameraForm2;
  FCameraForm2 = nullptr;
}

void TTeachinForm::EndeBtnClick() {
  // Unsaved changes are offered for saving before the dialog ends.
  if (!TeachSaved) BitBtn1Click();
  CloseCamera();
  if (TouchUiActive && FNewQuorvex) {
    if (FNewQuorvex->SidePanelTimer) FNewQuorvex->SidePanelTimer->SetEnabled(false);
    FNewQuorvex->cbMainClick();
  }
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  done(QDialog::Accepted);
}

void TTeachinForm::cbUseMessgeraetClick() {
  // Blocks re-entry while this handler runs.
  if (measuringBusy_) return;
  measuringBusy_ = true;
  const bool ticked = cbUseMessgeraet->isChecked();
  // Unticks the box without emitting its signals.
  const auto takeBack = [this] {
    const QSignalBlocker quiet(cbUseMessgeraet);
    cbUseMessgeraet->setChecked(false);
  };
  if (MachineLocked) {
    if (ticked) {
      takeBack();
      // A nonzero ControllerErrorNo makes TeachInStep close the dialog and clear the error.
      ControllerErrorNo = 14;
    }
  } else if (GuardOpen) {
    if (ticked) {
      takeBack();
      ShowError(12);
    }
  } else if (ticked) {
    // The same output call is made again when the box is unticked without a camera window.
    if (PagesDlg && Ticked(PagesDlg->cbLaser)) SwitchManualOutputs(3);
    if (PagesDlg && Ticked(PagesDlg->cbKamera)) {
      FCameraForm2 = new TFCameraForm2(nullptr);
      FCameraForm2->show();
      // Without a camera, the box is unticked and the window closed again.
      if (NoCameraFound) {
        NoCameraFound = 0;
        takeBack();
        CloseCamera();
      }
    }
  } else if (FCameraForm2) {
    CloseCamera();
  } else {
    SwitchManualOutputs(3);
  }
  measuringBusy_ = false;
}

void TTeachinForm::FormClose() { CloseCamera(); }

void TTeachinForm::closeEvent(QCloseEvent* event) {
  // The camera window is closed whichever way the dialog closes.
  FormClose();
  QDialog::closeEvent(event);
}

void TTeachinForm::FormKeyDown(int key) {
  if (key != kVkF1) return;
  // F1 opens the PDF named after the dialog's Tag property, offering the program manual as the
  // alternative.
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  OpenHelpOrAsk(PdfDir + std::to_string(property("Tag").toInt()) + ".pdf", manual, this);
}

void TTeachinForm::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
  // F1 goes to help; every other key gets QDialog's default handling.
  if (key == kVkF1) return FormKeyDown(key);
  QDialog::keyPressEvent(event);
}
