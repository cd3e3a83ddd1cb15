#pragma once
#include <QImage>
#include <QWidget>

enum TLEDColor : int { srGreen = 0, srRed = 1, srBlue = 2, srYellow = 3 };

// A picture of a lamp, lit in one of four colours or dark, sized to its picture.
class TLED_AB : public QWidget {
  Q_OBJECT
 public:
  explicit TLED_AB(QWidget* owner = nullptr);

  void SetLedState(bool on);
  bool LEDState() const { return ledState_; }
  void SetLedColor(TLEDColor colour);
  TLEDColor LEDColor() const { return ledColor_; }
  int LedBitmapId() const { return ledBitmapId_; }

  // The number of the bitmap shown and the picture itself.
  int ShownBitmapId() const { return shownId_; }
  const QImage& Picture() const { return picture_; }

  // The program's lamp bitmaps 1000 (dark) to 1005; an empty picture for any other number.
  static QImage LedBitmap(int id);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Load(int id);

  bool ledState_ = false;
  TLEDColor ledColor_ = srGreen;
  int ledBitmapId_ = 1003;
  int shownId_ = 0;
  QImage picture_;
};
