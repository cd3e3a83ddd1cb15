/*
 * Runs the first-start dialog where the user picks a language and, when a machine type list file
 * exists, a machine type. The work then proceeds as a state machine in MTState, driven by a
 * threaded timer. OK sets state 2, where Prepare reads the chosen list line and, given a system
 * file, builds MTCommandList. States 3 and 4 then send one command at a time and wait for its
 * reply until the list ends. State 5 loads the type's parameter file, 6 stores the language and
 * saves, and 9 finishes. Cancel goes through state 8, which only moves the list aside before
 * finishing.
 */
#include "settings/TypwahlForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <cstdio>

#include "app/BoxImage.h"
#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "core/host/Serial.h"
#include "operations/CommandSequencer.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "settings/MachineTypeLines.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsDialogParts.h"
#include "ui/main/Quorvex.h"

TTypwahlForm* TypwahlForm = nullptr;
// 0 means idle, 2 to 6 are the steps after OK, 8 is cancel and 9 is finishing. MTTimerTimer
// dispatches on this value.
int32_t MTState = 0;
std::vector<std::string> MTCommandList;
int32_t MTCommandIndex = 0;
// The number of commands before the closing "#W\r", used as the progress denominator.
int32_t MTCommandCount = 0;
std::string MachineSysFileName, MachineParamFileName, MachinePictureName;

namespace {

constexpr int kMinWidth = 492;
constexpr int kMinHeight = 333;

TFahrMeldung* progressBox = nullptr;
// Set when the progress box is created, and handled on the next timer tick, which shows the box.
uint8_t progressBoxDue = 0;
// CC as it was before the type's parameter file is loaded, put back after LoadParamFiles.
int32_t rememberedCC = 0;
int32_t waitTick = 0;

QLabel* NewLabel(QWidget* owner, const char* name, const char* text, int top) {
  auto* l = new QLabel(QString::fromUtf8(text), owner);
  l->setObjectName(name);
  l->setGeometry(24, top, 440, 18);
  return l;
}

QComboBox* NewCombo(QWidget* owner, const char* name, int top) {
  auto* box = new QComboBox(owner);
  box->setObjectName(name);
  box->setGeometry(24, top, 440, 26);
  return box;
}

void ShowProfileDefault() {
  if (!Quorvex) return;
  Quorvex->ProfileName = QStringLiteral("default");
  Quorvex->ShowProfileText(Quorvex->ProfileName);
}

void MoveListToDone() {
  const std::string list = MachineTypeFile();
  if (!FileExists(list)) return;
  const std::string done = MachineTypeDoneFile();
  // Any earlier done file is removed before the list takes its name. A failed rename is only
  // logged.
  std::remove(done.c_str());
  if (std::rename(list.c_str(), done.c_str()) != 0) ProtocolLine("*** " + list + " not moved");
}

}  // namespace

std::string MachineTypeFile() {
  const std::string beside = MakeExeFileName(ExePath, "MAT");
  // The list beside the program wins, and the MAT subfolder is checked next. When neither exists,
  // the path beside the program is returned, so reading it fails.
  if (FileExists(beside)) return beside;
  const std::string sub = MakeExeSubdirFileName(ExePath, "MAT/", "MAT");
  return FileExists(sub) ? sub : beside;
}

std::string MachineTypeDoneFile() { return MachineTypeFile().substr(0, MachineTypeFile().size() - 1); }

TTypwahlForm::TTypwahlForm(QWidget* owner) : QDialog(owner) {
  setObjectName("TypwahlForm");
  setWindowTitle(QStringLiteral("Quorvex"));
  resize(kMinWidth, kMinHeight);
  Label1 = NewLabel(this, "Label1", "Bitte wählen Sie die Sprache....", 16);
  Label2 = NewLabel(this, "Label2", "Please select your language....", 36);
  Label5 = NewLabel(this, "Label5", "Sélectionner la langue....", 56);
  CBSprache = NewCombo(this, "CBSprache", 80);
  Label3 = NewLabel(this, "Label3", "Bitte Maschinentyp wählen....", 126);
  Label4 = NewLabel(this, "Label4", "Please select your machine type....", 146);
  Label6 = NewLabel(this, "Label6", "Sélectionner la machine....", 166);
  CBMaschine = NewCombo(this, "CBMaschine", 190);
  // activated fires only on a user choice, so the setCurrentIndex(0) in FormCreate does not enable
  // OK.
  connect(CBMaschine, &QComboBox::activated, this, &TTypwahlForm::CBMaschineChange);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setGeometry(120, 276, 100, 32);
  CancelBtn = new QPushButton(QStringLiteral("&Abbruch"), this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(272, 276, 100, 32);
  connect(OkBtn, &QPushButton::clicked, this, &TTypwahlForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TTypwahlForm::CancelBtnClick);
  ImageOK = NewDialogImage(this, "ImageOK", QRect(148, 270, 44, 44), QStyle::SP_DialogOkButton);
  ImageOKEnabled = NewDialogImage(this, "ImageOKEnabled", QRect(148, 270, 44, 44), QStyle::SP_DialogYesButton);
  ImageCancel = NewDialogImage(this, "ImageCancel", QRect(300, 270, 44, 44), QStyle::SP_DialogCancelButton);
  ImageCancelEnabled = NewDialogImage(this, "ImageCancelEnabled", QRect(300, 270, 44, 44), QStyle::SP_DialogNoButton);
  // Both images of each pair lead to the same slot, whichever of them is visible.
  for (TBoxImage* i : {ImageOK, ImageOKEnabled}) connect(i, &TBoxImage::clicked, this, &TTypwahlForm::OkBtnClick);
  for (TBoxImage* i : {ImageCancel, ImageCancelEnabled})
    connect(i, &TBoxImage::clicked, this, &TTypwahlForm::CancelBtnClick);
  PairWithLitTwin(ImageOK, ImageOKEnabled);
  PairWithLitTwin(ImageCancel, ImageCancelEnabled);
  MTTimer = new TThreadedTimer(this);
  MTTimer->SetInterval(2);
  MTTimer->SetThreadPriority(tpTimeCritical);
  // Each tick runs MTTimerTimer. The timer is enabled at the end of FormCreate and disabled in
  // Finish and the destructor.
  MTTimer->SetOnTimer([this](QObject*) { MTTimerTimer(); });
  TypwahlForm = this;
  FormCreate();
}

TTypwahlForm::~TTypwahlForm() {
  MTTimer->SetEnabled(false);
  delete progressBox;
  progressBox = nullptr;
  if (TypwahlForm == this) TypwahlForm = nullptr;
}

void TTypwahlForm::FormCreate() {
  std::string text;
  // The first two items are the prompt and Standard, so list line k sits at combo index k + 2.
  // Prepare relies on this offset.
  if (ReadFileBytes(MachineTypeFile(), text)) {
    CBMaschine->addItem(QStringLiteral("Wählen/Select"));
    CBMaschine->addItem(QStringLiteral("Standard"));
    for (const std::string& line : MachineTypeListLines(text))
      CBMaschine->addItem(QString::fromStdString(ParseMachineTypeLine(line).name));
  } else {
    // Without a list only the language choice is shown. OK, by button or image, then does nothing,
    // because OkBtnClick checks the button's enabled state and no combo change can enable it.
    for (QWidget* w : {static_cast<QWidget*>(CBMaschine), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
      w->hide();
  }
  CBMaschine->setCurrentIndex(0);
  OkBtn->setEnabled(false);
  setMinimumSize(kMinWidth, kMinHeight);
  if (TouchUiActive) {
    // Touch mode doubles the size, recentres the dialog and swaps the buttons for the images.
    resize(width() * 2, height() * 2);
    if (const QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
    OkBtn->hide();
    CancelBtn->hide();
    ImageOK->show();
    ImageCancel->show();
  } else if (FormScalingOn) {
    ScaleFormBySizeRule(this);
  }
  for (int l = 0; l < GetLanguageCount(); ++l) CBSprache->addItem(QString::fromStdString(LanguageNames[l]));
  // The current TX value selects the language entry. It is written back in
  // StoreLanguageAndMarkUsed.
  CBSprache->setCurrentIndex(ParamTable[P::TX].value);
  MTTimer->SetEnabled(true);
}

// Index 0 is the prompt, so any real choice, including Standard, enables OK.
void TTypwahlForm::CBMaschineChange() { OkBtn->setEnabled(CBMaschine->currentIndex() != 0); }

void TTypwahlForm::OkBtnClick() {
  if (!OkBtn->isEnabled()) return;
  SetDialogGuard();
  // The work starts on the next timer tick; the form only steps aside here.
  MTState = 2;
  StepAside();
}

void TTypwahlForm::CancelBtnClick() {
  SetDialogGuard();
  MTState = 8;
  StepAside();
}

// Hiding a modal dialog would end its modal loop, and with it the work: the form only
// turns invisible and takes no more input.
void TTypwahlForm::StepAside() {
  setEnabled(false);
  setWindowOpacity(0.0);
}

void TTypwahlForm::done(int r) {
  // Closing waits until the work has ended; the modal loop keeps running hidden.
  if (FormCloseQuery()) QDialog::done(r);
}

// A close request from the window frame is ignored while FormCloseQuery refuses, so the window
// stays during the work.
void TTypwahlForm::closeEvent(QCloseEvent* e) {
  if (FormCloseQuery())
    QDialog::closeEvent(e);
  else
    e->ignore();
}

void TTypwahlForm::MTTimerTimer() {
  // Each tick first runs the regular timer routine when the global form pointer is set, or just
  // the receive pump, keeping that work going while this dialog holds the modal loop.
  if (Quorvex) {
    Quorvex->TimerBusy = 0;
    Quorvex->SystemTimerTimer();
  } else {
    ReceivePump();
  }
  // The progress box is shown here, one tick after Prepare created it.
  if (progressBoxDue && progressBox) {
    progressBoxDue = 0;
    progressBox->ProgressBar1->show();
    progressBox->show();
  }
  switch (MTState) {
    case 2: Prepare(); break;
    case 3: SendNext(); break;
    case 4: WaitForReply(); break;
    case 5: LoadTypeParameters(); break;
    case 6: StoreLanguageAndMarkUsed(); break;
    case 8:
      MoveListToDone();
      // Cancel moves the list and finishes in the same tick, because state 9 is checked after the
      // switch.
      MTState = 9;
      break;
    default: break;
  }
  // Checked after the switch, so any step that sets 9 finishes in the same tick.
  if (MTState == 9) Finish();
}

void TTypwahlForm::Prepare() {
  MachineSysFileName.clear();
  MachineParamFileName.clear();
  MachinePictureName.clear();
  const int item = CBMaschine->currentIndex();
  // Item 0 cannot reach here with OK disabled. Item 1, Standard, skips the command list and goes
  // straight to state 5 with no type file names set.
  if (item <= 1) {
    ShowProfileDefault();
    MTState = 5;
    return;
  }
  delete progressBox;
  // A new box replaces any box left from before, and it is shown on the next tick.
  progressBox = new TFahrMeldung(nullptr);
  progressBox->ImageStop->hide();
  progressBox->ImageStopRot->hide();
  progressBox->Label1->setText(QString::fromStdString(GetText(6, 19)));
  progressBoxDue = 1;
  // CC is kept here because the type's parameter file, loaded in state 5, may overwrite it.
  rememberedCC = ParamTable[P::CC].value;
  std::string text;
  ReadFileBytes(MachineTypeFile(), text);
  const std::vector<std::string> lines = MachineTypeListLines(text);
  // The combo index minus the two fixed items gives the list line. For example, index 4 reads the
  // third line.
  const size_t line = static_cast<size_t>(item - 2);
  const MachineTypeEntry entry = line < lines.size() ? ParseMachineTypeLine(lines[line]) : MachineTypeEntry{};
  // The list is read again here. If the line no longer gives the chosen name, nothing is sent and
  // only the parameter step runs.
  if (entry.name.empty() || QString::fromStdString(entry.name) != CBMaschine->currentText()) {
    MTState = 5;
    return;
  }
  ProtocolLine(entry.name);
  if (Quorvex) {
    Quorvex->ProfileName = QString::fromStdString(entry.name);
    Quorvex->ShowProfileText(Quorvex->ProfileName);
  }
  MachineSysFileName = entry.sysFile;
  MachineParamFileName = entry.paramFile;
  MachinePictureName = entry.pictureFile;
  // Without a system file, or when it cannot be read, no commands are sent and state 5 loads
  // parameters.
  MTState = !MachineSysFileName.empty() && BuildCommandList(ExeDir + MachineSysFileName) ? 3 : 5;
}

bool TTypwahlForm::BuildCommandList(const std::string& sysFile) {
  std::string text;
  if (!ReadFileBytes(sysFile, text)) return false;
  // The list starts with "@M0\r" and the reset lines, followed by each system-file line's commands
  // for this controller variant.
  MTCommandList = {"@M0\r"};
  for (const std::string& line : MachineTypeResetLines()) MTCommandList.push_back(line);
  for (const std::string& line : SplitLines(text))
    for (const std::string& command : MachineTypeCommands(line, ControllerVariant == 0)) {
      // Commands longer than kCoreLineLength plus one are left out, and the first 40 characters of
      // their line are logged.
      if (command.size() > kCoreLineLength + 1) {
        ProtocolLine("*** Machine type line too long: " + line.substr(0, 40));
        continue;
      }
      MTCommandList.push_back(command);
    }
  MTCommandCount = static_cast<int32_t>(MTCommandList.size());
  // Appended after counting, so "#W\r" is sent but not counted in the progress percentage.
  MTCommandList.push_back("#W\r");
  MTCommandIndex = 0;
  return true;
}

void TTypwahlForm::SendNext() {
  ReplyReceived = 0;
  // ReplyReceived is cleared just before sending, so WaitForReply waits for a reply that comes
  // after this command.
  TQuorvex::ControllerChannel.SendString(MTCommandList[static_cast<size_t>(MTCommandIndex)].c_str());
  if (progressBox) {
    if (progressBox->ProgressBar1->value() > 99) progressBox->ProgressBar1->setValue(0);
    // For example, index 30 of 120 counted commands gives 25 percent. The closing command reaches
    // 100, and min caps anything above.
    const int percent = MTCommandCount > 0 ? static_cast<int>(std::lround(100.0 * MTCommandIndex / MTCommandCount)) : 0;
    progressBox->ProgressBar1->setValue(std::min(percent, 100));
  }
  // The send time, used for the reply timeout in WaitForReply.
  waitTick = Tick;
  MTState = 4;
}

void TTypwahlForm::WaitForReply() {
  if (!ReplyReceived) {
    // A controller that stops answering ends the selection; the list stays for the next start.
    const int32_t limit = ParamTable[P::TOP].value;
    // A TOP value of 0 or less disables the timeout. Otherwise, with TOP at 500, the selection
    // ends once more than 500 ticks pass without a reply.
    if (limit > 0 && Tick - waitTick > limit) {
      ProtocolLine("*** Machine type: no reply");
      ShowError(100);
      MTState = 9;
    }
    return;
  }
  ++MTCommandIndex;
  // After the reply to the last command, "#W\r", the parameters load next.
  MTState = static_cast<size_t>(MTCommandIndex) < MTCommandList.size() ? 3 : 5;
}

void TTypwahlForm::LoadTypeParameters() {
  const std::string file = ExeDir + MachineParamFileName;
  // A missing or unreadable parameter file skips loading, but the language step still runs.
  if (!MachineParamFileName.empty() && FileReadable(file)) {
    LoadParamFiles(file);
    // CC goes back to its value from before the selection, whatever the file held.
    ParamTable[P::CC].value = rememberedCC;
  }
  MTState = 6;
}

void TTypwahlForm::StoreLanguageAndMarkUsed() {
  // A combo with no selection returns -1, so the language is clamped to 0.
  const int language = std::max(0, CBSprache->currentIndex());
  ParamTable[P::TX].value = language;
  SetLanguage(language);
  if (Quorvex) LoadTexte(Quorvex);
  // Saves the table, now holding the type's values and the language, before the list is moved
  // aside, so the next start no longer offers the selection.
  SaveParamFiles("");
  MoveListToDone();
  MTState = 9;
}

void TTypwahlForm::Finish() {
  // The timer stops, the progress box is deleted and the state returns to 0.
  MTTimer->SetEnabled(false);
  delete progressBox;
  progressBox = nullptr;
  ProtocolLine("SelectMachineType End");
  MTState = 0;
  ZustandOp(POP, 0);
  // CommandOp 2, the default profile text, the profile selection "0" and the stored last profile
  // "default" are set whichever path led here, including cancel and the reply timeout.
  CommandOp = 2;
  ShowProfileDefault();
  if (Quorvex) Quorvex->SelectAllProfileItems(QStringLiteral("0"));
  RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, "default");
  // Set just before done(), whose override ends the dialog only when FormCloseQuery agrees.
  closeAllowed_ = 1;
  done(QDialog::Accepted);
}
