#pragma once
#include <QWidget>
#include <cstdint>

class QLabel;
class QTabWidget;

// The position display: every axis in machine and in workpiece coordinates, in large digits.
// The window holds no logic for the numbers; UpdatePositionDisplay writes its labels.
class TPosInfo : public QWidget {
  Q_OBJECT
 public:
  explicit TPosInfo(QWidget* parent = nullptr);
  ~TPosInfo() override;

  // The two one-tab page controls: machine coordinates on top, workpiece coordinates below.
  QTabWidget *MachinePage = nullptr, *WorkpiecePage = nullptr;
  QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr;  // machine letters
  QLabel *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;  // workpiece letters
  QLabel *PosX = nullptr, *PosY = nullptr, *PosZ = nullptr, *Pos4 = nullptr;      // machine
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;  // workpiece

  // Colours the pages for a window style number: above 16 the application takes the plain
  // "Windows" style; 2, 3, 7, 10, 11 and 13 are dark; the rest keep the design colours.
  void ApplyStyle(int32_t style);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTabWidget* CreatePage(const char* name, const char* caption, int tag, int top, QLabel** letters,
                         QLabel** values, const char* const* letterNames, const char* const* valueNames);
  static void SetPageColour(QTabWidget* page, const QColor& colour);
};

// Null while the window is closed.
extern TPosInfo* PosInfo;
// The position display window is open.
extern uint8_t PositionDisplayShown;

// (Re)creates and shows the window at its stored place, filled with the machine position.
void ShowPositionDisplay();
void ClosePositionDisplay();
// Gives the position display the fourth axis's letter (by X4PROG) when the machine has one;
// callers follow ShowPositionDisplay with it.
void ShowFourthAxisLetter();
