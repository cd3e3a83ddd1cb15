// Starting the loaded job: the range check, the reference decision and the start values.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Homing.h"
#include "preview/JobLimits.h"
#include "run/JobStartValues.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"
#include "ui/main/MainKeyState.h"
#include "ui/main/Quorvex.h"
#include "run/JobRun.h"
#include "run/dialogs/Startab.h"
#include "ui/aux/FileListWindow.h"
#include "ui/touch/FNewQuorvex.h"
#include "app/ModalForms.h"
#include "components/VarEdit.h"
#include <QRadioButton>
#include <cmath>

// DecideReference reads these flags. The plain start uses all true, the start-from dialog all
// false, and the single step true, true, false, false.
struct TQuorvex::StartKind {
  bool refJobSkips;        // a job run that homes by itself needs no question
  bool settlesFourthAxis;  // No, or no switches, counts the tangential axis as settled
  bool handwheel;          // the handwheel may answer the question (classic design)
  bool guard;              // No and Cancel set the dialog guard
};

namespace {
// Unlike the Prm of the placement commands, this returns a copy, so writes go through ParamTable
// directly.
int32_t Prm(int p) { return ParamTable[p].value; }

// True when the job run state is what ZustandOp reports for REQUEST or for REQLAST, so a second
// start is refused while one is on the stack.
bool JobRunOnStack() { return ZustandOp(REQUEST, 0) == ZsJobRun || ZustandOp(REQLAST, 0) == ZsJobRun; }

// One static instance is shared by every plain start.
const TQuorvex::StartKind* PlainStart() {
  static const TQuorvex::StartKind kind{true, true, true, true};
  return &kind;
}
}  // namespace

// CheckJobLimits yields one code. Only the row with that code asks, and only if the code is at
// most highestCode and the row's parameter is non-zero. The result is true when nothing was asked
// or the answer was Ok: code 6 with highestCode 5 asks nothing and returns true.
bool TQuorvex::AskJobLimits(int32_t highestCode) {
  struct Row {
    int32_t code;
    int param;
    int32_t textId;
    const char* line;
  };
  static const Row rows[] = {{1, P::AC, 71, "Exceed workpiece area"},
                             {2, P::MBC, 87, "Exceed machine dimension"},
                             {3, P::MBC, 88, "Exceed Z to negative"},
                             {4, P::AC, 89, "Exceed workpiece area Z"},
                             {5, P::MBC, 90, "Exceed machine dimension Z"},
                             {6, P::MBC, 90, "Exceed machine dimension Z-"}};
  const int32_t code = CheckJobLimits();
  int32_t answer = QuestionOk;
  for (const Row& row : rows) {
    if (row.code != code || code > highestCode || !Prm(row.param)) continue;
    auto* box = new TFrage(this);
    Frage = box;
    box->LFrage->setText(QString::fromStdString(GetText(6, row.textId)));
    ProtocolLine(row.line);
    answer = box->Ask(10);
    // The safety height then just reaches the table.
    if (code == 3 && answer == QuestionOk) {
      // For example, UZ 5000 and ABNZ 1200 store a TLIFT of 3800, which is then logged.
      const int32_t lift = Prm(P::UZ) - Prm(P::ABNZ);
      ParamTable[P::TLIFT].value = lift;
      LogParamChange(338, 0, lift);
    }
    // Codes are unique in the table, so at most one question is shown; the box is freed and Frage
    // is cleared before the loop goes on.
    delete box;
    Frage = nullptr;
  }
  return answer == QuestionOk;
}

// Runs the same emergency-stop and limit checks as a start, but pushes no state.
bool TQuorvex::CheckBereiche() {
  if (EmergencyStopActive()) {
    ShowError(214);
    return false;
  }
  return AskJobLimits(6);
}

// The preparation is pushed last, so that it runs first and the job follows when it pops.
void TQuorvex::DecideReference(const StartKind& kind) {
  // The work offset slot and the repeat count are taken now, so changes made during the question
  // do not reach this run.
  JobStartResetFlag = 0;
  StartWorkOffsetSlot = ActiveWorkOffset;
  RepeatRunsLeft = Prm(P::PRGW);
  const bool tangentialUnhomed = TangentialOn && Prm(P::SCHNENA) == 1 && !FourthAxisHomed;
  // The run is pushed directly when the machine is homed, the controller is offline, or the kind
  // lets REFJOB skip the question. An unhomed tangential axis (TangentialOn, SCHNENA 1, fourth
  // axis not homed) always forces the paths below.
  if ((MachineHomed || ControllerOffline || (kind.refJobSkips && Prm(P::REFJOB))) && !tangentialUnhomed) {
    ZustandOp(PUSH, ZsJobRun);
    return;
  }
  // With no homing switches, a command stage with CommandOp 1 is pushed above the run, so it runs
  // before the job.
  if (!HomingAvailable) {
    ProtocolLine("No reference switches");
    if (kind.settlesFourthAxis) FourthAxisHomed = 1;
    ZustandOp(PUSH, ZsJobRun);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    return;
  }
  // The handwheel may answer only when the kind allows it and the touch UI is off. Its answer mode
  // 2 lasts only for the Ask, and the flags are cleared before and after.
  const bool handwheel = kind.handwheel && !TouchUiActive;
  auto* box = new TFrage(this);
  Frage = box;
  // The question state covers only the dialog and is popped before the follow-up states are pushed
  // in its place.
  ZustandOp(PUSH, ZsQuestion);
  // With FORCEHOM set, the dialog's second button is disabled.
  if (Prm(P::FORCEHOM)) box->B2Frage->setEnabled(false);
  if (handwheel) {
    HandwheelAnswerMode = 2;
    ClearHandwheelAnswerFlags();
  }
  const int32_t answer = box->Ask(3);
  if (handwheel) HandwheelAnswerMode = 0;
  ZustandOp(POP, 0);
  // Ok pushes homing above the run, so homing runs first. Answers other than Ok and No push
  // nothing, so no job starts.
  if (answer == QuestionOk) {
    ZustandOp(PUSH, ZsJobRun);
    ZustandOp(PUSH, ZsHoming);
  } else if (answer == QuestionNo) {
    if (kind.guard) {
      GuardTick = Tick;
      DialogGuard = 1;
    }
    if (kind.settlesFourthAxis) FourthAxisHomed = 1;
    ProtocolLine("Reject reference move");
    if (!RehomingPossible && Prm(P::MBC)) WarnUnreferenced();
    ZustandOp(PUSH, ZsJobRun);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
  } else if (kind.guard) {
    GuardTick = Tick;
    DialogGuard = 1;
  }
  delete box;
  Frage = nullptr;
  if (handwheel) {
    HandwheelAnswerMode = 0;
    ClearHandwheelAnswerFlags();
  }
}

// The order is emergency stop, limits, a run already on the stack, the start log line, the open
// guard and then the reference decision; each early return pushes nothing.
void TQuorvex::StartChecked(const StartKind& kind) {
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  if (!AskJobLimits(6)) return;
  if (JobRunOnStack()) return;
  // The shortcut value is cleared once logged, so a later start from the menu logs as a menu
  // start.
  if (LastShortCutKey == 114) {
    LastShortCutKey = 0;
    ProtocolLine("Jobstart F3");
  } else {
    ProtocolLine("Jobstart Menu/Speedbutton");
  }
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  DecideReference(kind);
}

// A start is ignored while axes move. A due firmware update pushes its prompt instead of starting,
// and active set-position or move-to-point modes have their click handlers called first.
void TQuorvex::Start1Click() {
  if (AxesMoving) return;
  if (FirmwareUpdateDue) {
    ZustandOp(PUSH, ZsFirmwarePrompt);
    return;
  }
  if (SetPositionMode) posbtnClick();
  if (MoveToPointMode) movebtnClick();
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  JobStartSingleStep = 0;
  StartChecked(*PlainStart());
}

namespace {
// A percentage of the dialog in hundredths.
int32_t Hundredths(TVarEdit* field) {
  // Rounded to the nearest hundredth: an entry of 45.678 gives lround(4567.8) = 4568.
  return static_cast<int32_t>(std::lround(field->GetErgebnis().toDouble() * 100.0));
}

void TakeStartFrom(const Tstartab& d) {
  // Both are reset first, so a dialog confirmed with no radio checked leaves mode 0, and
  // Startab1Click then starts nothing.
  StartFromMode = StartFromValue = 0;
  if (d.RadioButton1->isChecked()) {
    ProtocolLine("Jobstart Menu Start ab...(1)");
    StartFromMode = 1;
    // The whole job is no start point: 100 % and above start just before its end.
    StartFromValue = Hundredths(d.VarEdit1);
    // For example, 100 % gives 10000, which is clamped to 9990.
    if (StartFromValue >= 10000) StartFromValue = 9990;
  } else if (d.RadioButton2->isChecked()) {
    ProtocolLine("Jobstart Menu Start ab...(2)");
    StartFromMode = 2;
    // The start line is the selected list index plus one, taken from the touch window's NC list
    // when that window is active and otherwise from the file list.
    StartFromValue = (TouchUiActive && FNewQuorvex ? FNewQuorvex->GetNcListIndex() : GetFileListIndex()) + 1;
  } else if (d.RadioButton3->isChecked()) {
    ProtocolLine("Jobstart Menu Start ab...(3)");
    StartFromMode = 3;
    StartFromValue = Hundredths(d.VarEdit2);
  } else if (d.RadioButton4->isChecked()) {
    ProtocolLine("Jobstart Menu Start ab...(4)");
    StartFromMode = 4;
    StartFromValue = d.VarEdit3->GetErgebnis().toInt();
  }
}
}  // namespace

void TQuorvex::Startab1Click() {
  if (FirmwareUpdateDue) {
    ZustandOp(PUSH, ZsFirmwarePrompt);
    return;
  }
  JobStartSingleStep = 0;
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  // highestCode is 5 here, so a limit code of 6 asks nothing on this path.
  if (!AskJobLimits(5) || JobRunOnStack()) return;
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  auto* dialog = new Tstartab(this);
  // With no commands counted in the job, the third and fourth start modes and their fields are
  // disabled.
  if (GetJobCommandCount() == 0)
    for (QWidget* w : std::initializer_list<QWidget*>{dialog->RadioButton3, dialog->RadioButton4, dialog->VarEdit2,
                                                      dialog->VarEdit3})
      w->setEnabled(false);
  ZustandOp(PUSH, ZsQuestion);
  const int result = ShowModalForm(dialog);
  ZustandOp(POP, 0);
  if (result == Tstartab::mrOk) TakeStartFrom(*dialog);
  delete dialog;
  if (result != Tstartab::mrOk || StartFromMode == 0) return;
  // StartChecked is bypassed because its checks ran above. With all flags false, REFJOB never
  // skips the question, No leaves the fourth axis unsettled, the handwheel cannot answer and no
  // guard is set.
  static const StartKind kind{false, false, false, false};
  DecideReference(kind);
}

void TQuorvex::StartEinzelschritt1Click() {
  if (FirmwareUpdateDue) {
    ZustandOp(PUSH, ZsFirmwarePrompt);
    return;
  }
  // The single-step flag is set only outside 3D printing, and a plain start clears it again.
  if (!Printing3DActive) JobStartSingleStep = 1;
  static const StartKind kind{true, true, false, false};
  StartChecked(kind);
}

void TQuorvex::CBEinzelschrittClick() {
  if (!CBEinzelschritt) return;
  if (CBEinzelschritt->isChecked()) {
    JobStartSingleStep = 1;
    CBEinzelschritt->setEnabled(true);
  } else {
    JobStartSingleStep = 0;
    CBEinzelschritt->setEnabled(false);
  }
}

// The question state is pushed for the span of the dialog, so the stack shows a question while it
// is open.
void TQuorvex::WarnUnreferenced() {
  ZustandOp(PUSH, ZsQuestion);
  AskOwnQuestion(this, 35);
  ZustandOp(POP, 0);
}
