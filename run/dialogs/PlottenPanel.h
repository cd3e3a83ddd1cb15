#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class TImage;

// The job-run dialog beside the main window while a job runs: progress, the feed and spindle
// overrides, Continue, Restart, Stop and single step. With the left job panel or the touch
// interface the same commands come from other controls that call these handlers, so they
// are the run's command entry points.
class TPlottenPanel : public QDialog {
  Q_OBJECT
 public:
  explicit TPlottenPanel(QWidget* owner = nullptr);
  ~TPlottenPanel() override;

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label4 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr;
  QPushButton *BtnFOMinus = nullptr, *BtnFOPlus = nullptr, *BtnSOPlus = nullptr, *BtnSOMinus = nullptr;
  QPushButton *WeiterBtn = nullptr, *ResetBtn = nullptr, *StopBtn = nullptr;
  QCheckBox* CBEinzelschritt = nullptr;
  QFrame *PanelStop = nullptr, *PanelStart = nullptr, *PanelReset = nullptr;
  TImage *ImageLeftJobStopEnabled = nullptr, *ImageLeftJobAbbruch = nullptr, *ImageLeftJobAbbruchEnabled = nullptr,
         *ImageLeftJobStop = nullptr;
  TImage *ImageLeftJobPauseEnabled = nullptr, *ImageLeftJobPause = nullptr, *ImageLeftJobStartEnabled = nullptr,
         *ImageLeftJobStart = nullptr, *ImageLeftJobStartDisabled = nullptr;
  TImage *ImageReset = nullptr, *ImageResetDisabled = nullptr, *ImageResetEnabled = nullptr;
  QTimer* SetInvisible = nullptr;

  // sender: the clicked control, or the dialog when another handler calls it.
  void StopBtnClick(QObject* sender);
  void BtnFOMinusClick(QObject* sender);
  void WeiterBtnClick();
  void ResetBtnClick();
  void CBEinzelschrittClick();
  void BtnSOPlusMouseDown();
  void BtnSOMinusMouseDown();
  void BtnSOPlusMouseUp();
  void SetInvisibleTimer();
  // A key of the dialog (a virtual-key number); true when it is consumed.
  bool FormKeyDown(int key);
  void FormKeyUp(int key);
  // A key pressed in any control of the dialog, before the control sees it; true: handled.
  bool ChildKey(int key);

  // The run mark: the dialog belongs to an open run; cleared when the dialog closes.
  uint8_t RunMark = 0;
  // Set by Stop in the classic interface; the dialog closes only then.
  uint8_t ClosePermission = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void FormCreate();
  void BuildControls();
  void BindHover(TImage* plain, TImage* lit, TImage* keepWhileVisible);
  void ChildKeyStandard(int key, bool& handled);
  void ChildKeyNumPad(int key, bool& handled);
};

// The job-run dialog, null when no job is in progress.
extern TPlottenPanel* PlottenPanel;
