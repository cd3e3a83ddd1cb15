#pragma once
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>

class QLabel;
class QWidget;
class QPixmap;

// A virtual joystick on one picture: a press in the middle half of the picture starts a
// drag, and the knob's distance from the centre becomes a deflection (p − c) × 1000 / c per
// axis, passed on at each move; the release passes 0. The same stick serves the manual
// dialog, the classic window's left panel and the touch window.
class TSoftstick : public QObject {
  Q_OBJECT
 public:
  // Pad: X and Y (axes 1 and 2, Y positive upwards); Upright: Z (axis 3, positive
  // downwards); Across: the fourth axis (axis 4).
  enum class Shape { Pad, Upright, Across };
  using SpeedSink = std::function<void(int32_t axis, int32_t deflection, int32_t level)>;
  using ShowPicture = std::function<void(const QPixmap& picture)>;

  TSoftstick(QWidget* picture, Shape shape, ShowPicture show, SpeedSink speed);

  // A window's three sticks on its XY, Z and fourth-axis pictures, feeding one sink and
  // reading the window's level and holds; the fourth axis's takes input only while
  // fourthAxis() is true.
  struct Wiring {
    std::function<void(QWidget* picture, const QPixmap& p)> show;
    SpeedSink speed;
    std::function<int32_t()> level;
    std::function<bool()> holdX, holdY, fourthAxis;
  };
  static void MakeSet(TSoftstick* (&sticks)[3], QWidget* xy, QWidget* z, QWidget* fourth, const Wiring& wiring);

  // The silver pad or band with the cross-hair, and the knob at the centre.
  void Draw(int knobRadius, const QColor& background = Qt::white);

  // Mouse input in the picture's coordinates; true when the press started a drag.
  bool Press(Qt::MouseButton button, QPoint at);
  void Move(QPoint at);
  void Release();

  // Read at each event: the stick takes input (the fourth axis exists), the pad keeps its
  // last x (HoldX) or its last y (HoldY), the speed level.
  std::function<bool()> Enabled;
  std::function<bool()> HoldX, HoldY;
  std::function<int32_t()> Level;
  // After each knob change: the knob and whether a drag runs.
  std::function<void(QPoint knob, bool dragging)> OnChange;

  QPoint Knob() const { return knob_; }
  QPoint Centre() const;
  bool Dragging() const { return dragging_; }
  // The picture as shown: pad, cross-hair, rod and knob.
  const QImage& Canvas() const { return canvas_; }
  static int32_t Deflection(int p, int c) { return (p - c) * 1000 / (c > 0 ? c : 1); }

  // The pad's axis locks on their labels: a click on one axis's letter holds the other axis
  // (its label grey, lower case) and frees the first; a second click frees it again. At most
  // one axis is held.
  static void ToggleHold(int32_t& hold, QLabel* holdLabel, char holdLetter, int32_t& other, QLabel* otherLabel,
                         char otherLetter);
  // Frees both axes, their labels black and upper case.
  static void ReleaseHolds(int32_t& holdX, int32_t& holdY, QLabel* xLabel, QLabel* yLabel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Accepts() const { return !Enabled || Enabled(); }
  bool InZone(QPoint at) const;
  void MoveKnob(QPoint to);
  void SendSpeeds(int32_t level);
  // Paints the picture from the background, the rod and the knob where they are now.
  void Render();

  QWidget* picture_;
  Shape shape_;
  ShowPicture show_;
  SpeedSink speed_;
  QImage background_;
  QImage canvas_;
  QPoint knob_;
  int radius_ = 5;
  bool dragging_ = false;
};
