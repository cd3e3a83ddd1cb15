#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

// The job-run dialog, in the least form the touch window drives: its restart, continue and
// stop buttons, its progress and override labels and its single-step box.
class TPlottenPanel : public QDialog {
  Q_OBJECT
 public:
  explicit TPlottenPanel(QWidget* parent = nullptr);
  ~TPlottenPanel() override;

  QPushButton *ResetBtn = nullptr, *WeiterBtn = nullptr, *StopBtn = nullptr;
  QPushButton *BtnFOPlus = nullptr, *BtnFOMinus = nullptr, *BtnSOPlus = nullptr, *BtnSOMinus = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label4 = nullptr, *Label6 = nullptr;
  QCheckBox* CBEinzelschritt = nullptr;

  // Restarts the job (counted for the caller); the first "Fortsetzen" pauses the job, in
  // single steps it runs the next step, otherwise a further press requests the resume.
  void ResetBtnClick();
  void WeiterBtnClick();
  // Cancels the running job; the touch window's senders get their own protocol lines, and its
  // own Stop button first shows the touch window's pause when a resume is possible.
  void StopBtnClick(QObject* sender);
  // The four override buttons' handler: the sender tells which request the run gets.
  void BtnFOMinusClick(QObject* sender);
  // The last override request (feed -1/+1, spindle -2/+2), taken by the job run.
  int32_t OverrideKeyRequest = 0;
  int32_t RestartCount = 0;
  int32_t StepCount = 0;
  uint8_t ResumeRequested = 0;
};

// The job-run dialog, null when no job is in progress.
extern TPlottenPanel* PlottenPanel;
// The job run is paused; the work offset the running job selected.
extern int32_t JobPaused;
extern int32_t JobWorkOffset;
// The job runs in single steps.
extern uint8_t SingleStepMode;
