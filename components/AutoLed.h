#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

#include "components/ClockTimer.h"
#include "components/ComponentEvents.h"

// A round lamp that shows TrueColor while Value is set and FalseColor otherwise, and blinks by
// itself while it is on and Blink is set. It only shows prepared pictures.
class TAutoLed : public QWidget {
  Q_OBJECT
 public:
  explicit TAutoLed(QWidget* AOwner = nullptr);
  ~TAutoLed() override;

  const QColor& TrueColor() const { return fTrueColor; }
  void SetTrueColor(const QColor& v);
  const QColor& FalseColor() const { return fFalseColor; }
  void SetFalseColor(const QColor& v);
  bool Blink() const { return fBlink; }
  void ChangeBlink(bool v);
  bool Value() const { return fValue; }
  void ChangeValue(bool v);
  int32_t Interval() const { return fInterval; }
  void SetInterval(int32_t v);

  TNotifyEvent OnTimer;  // sender: the blink timer
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnClick;

  void CreateLedBitmap();
  void FreeLedBitmap();
  void SetToTrueColor();
  void SetToFalseColor();
  void SetLedTimer();
  void ResetLedTimer();

  // The blink timer while the lamp blinks, else nullptr.
  TClockTimer* LedTimer() const { return fLedTimer; }
  // False: the true-colour picture is selected; true: the false-colour one.
  bool ColorTempSelected() const { return ColorTemp; }
  // Entry 0 in the true colour, entry 1 in the false colour.
  const QImage& LedBitmap(int entry) const { return fLedBitmap[entry]; }

  // The lamp picture: 22 × 22, whose lit face is the lime region around (11, 11).
  static QImage LampPicture();

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void BlinkStep(QObject* timer);

  QImage fLedBitmap[2];
  TClockTimer* fLedTimer = nullptr;
  QColor fTrueColor{0, 255, 0};
  QColor fFalseColor{192, 192, 192};
  bool fBlink = true;
  int32_t fInterval = 1000;
  bool fValue = false;
  bool ColorTemp = true;
};
