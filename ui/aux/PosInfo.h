#pragma once
#include <QWidget>
#include <cstdint>

class QLabel;

// The position display: every axis in machine and in workpiece coordinates. The window
// holds no logic for the numbers; UpdatePositionDisplay writes its labels.
class TPosInfo : public QWidget {
  Q_OBJECT
 public:
  explicit TPosInfo(QWidget* parent = nullptr);
  ~TPosInfo() override;

  QLabel *PosX = nullptr, *PosY = nullptr, *PosZ = nullptr, *Pos4 = nullptr;      // machine
  QLabel *RPosX = nullptr, *RPosY = nullptr, *RPosZ = nullptr, *RPos4 = nullptr;  // workpiece
  QLabel *Label13 = nullptr, *Label19 = nullptr;  // the letter of the fourth axis, twice
};

// Null while the window is closed.
extern TPosInfo* PosInfo;
// The position display window is open.
extern uint8_t PositionDisplayShown;
