#pragma once
#include <QMainWindow>
#include <QString>
#include <cstdint>

class QLabel;
class QStatusBar;
class TVarEdit;

// The classic main window.
class TQuorvex : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQuorvex(QWidget* parent = nullptr);
  ~TQuorvex() override;

 protected:
  void showEvent(QShowEvent* event) override;

 public:

  // Position, speed and spindle readouts of the left panel and of the left job panel.
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;
  QLabel *LeftJobPanelRPosX = nullptr, *LeftJobPanelRPosY = nullptr, *LeftJobPanelRPosZ = nullptr,
         *LeftJobPanelRPos4 = nullptr;
  QLabel *lVorchubGeschwindigkeit = nullptr, *lSpindelDrehzahl = nullptr;
  QWidget* pLeft = nullptr;
  // The collet pictures: closed, and open.
  QLabel *Spannzangebtn = nullptr, *SpannzangebtnEnabled = nullptr;
  // The six work offsets G54..G59 (millimetres).
  TVarEdit *vNull1X = nullptr, *vNull1Y = nullptr, *vNull1Z = nullptr, *vNull14 = nullptr;
  TVarEdit *vNull2X = nullptr, *vNull2Y = nullptr, *vNull2Z = nullptr, *vNull24 = nullptr;
  TVarEdit *vNull3X = nullptr, *vNull3Y = nullptr, *vNull3Z = nullptr, *vNull34 = nullptr;
  TVarEdit *vNull4X = nullptr, *vNull4Y = nullptr, *vNull4Z = nullptr, *vNull44 = nullptr;
  TVarEdit *vNull5X = nullptr, *vNull5Y = nullptr, *vNull5Z = nullptr, *vNull54 = nullptr;
  TVarEdit *vNull6X = nullptr, *vNull6Y = nullptr, *vNull6Z = nullptr, *vNull64 = nullptr;
  // The file status bar: panel 0 the job file, panel 1 the machine profile.
  QStatusBar* FileStatusBar = nullptr;
  QLabel* FileStatusBarPanels[2] = {nullptr, nullptr};
  QString ProfileName;
  // The position labels show machine instead of workpiece coordinates.
  uint8_t ShowsMachineCoordinates = 0;

 private:
  void CreateReadoutControls();
};

// The left side panel pLeft is shown.
extern uint8_t LeftPanelShown;
// Set by the creation before its first parameter load, cleared by the first show.
extern uint8_t StartupLoading;
// The active work offset G54..G59 (0..5) and the copy of UX, UY, UZ taken when it was chosen.
extern int32_t ActiveWorkOffset;
extern int32_t ActiveZeroX, ActiveZeroY, ActiveZeroZ;

extern TQuorvex* Quorvex;
