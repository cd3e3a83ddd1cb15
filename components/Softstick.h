#pragma once
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>

class QWidget;
class QPixmap;

// A virtual joystick drawn on one picture: the operator presses in the inner half, drags,
// and each axis gets a deflection (p − c) × 1000 / c from the picture's centre; the release
// sends 0. Knob and stick are drawn inverting, so drawing them again removes them and the
// background is never redrawn.
class TSoftstick : public QObject {
  Q_OBJECT
 public:
  // Pad: X and Y (axes 1 and 2, Y positive upwards); Upright: Z (axis 3, positive
  // downwards); Across: the fourth axis (axis 4).
  enum class Shape { Pad, Upright, Across };
  using SpeedSink = std::function<void(int32_t axis, int32_t deflection, int32_t level)>;
  using ShowPicture = std::function<void(const QPixmap& picture)>;

  TSoftstick(QWidget* picture, Shape shape, ShowPicture show, SpeedSink speed);

  // The silver background, the inverted cross and the knob at the centre.
  void Draw(int knobRadius, const QColor& background = Qt::white);

  // Mouse input in the picture's coordinates; true when the press started a drag.
  bool Press(Qt::MouseButton button, QPoint at);
  void Move(QPoint at);
  void Release();

  // Read at each event: the stick takes input (the fourth axis exists), the X and Y locks
  // of the pad, the speed level.
  std::function<bool()> Enabled;
  std::function<bool()> LockX, LockY;
  std::function<int32_t()> Level;
  // After each knob change: the knob and whether a drag runs.
  std::function<void(QPoint knob, bool dragging)> OnChange;

  QPoint Knob() const { return knob_; }
  QPoint Centre() const;
  bool Dragging() const { return dragging_; }
  const QImage& Canvas() const { return canvas_; }
  static int32_t Deflection(int p, int c) { return (p - c) * 1000 / (c > 0 ? c : 1); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Accepts() const { return !Enabled || Enabled(); }
  bool InZone(QPoint at) const;
  // Moves the knob (and its stick) from where it is to the point, inverting.
  void MoveKnob(QPoint to);
  void SendSpeeds(int32_t level);
  void Show();

  QWidget* picture_;
  Shape shape_;
  ShowPicture show_;
  SpeedSink speed_;
  QImage canvas_;
  QPoint knob_;
  int radius_ = 5;
  bool dragging_ = false;
};
