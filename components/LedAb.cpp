/*
 * Draws the lamp pictures in code and shows one of them in a widget. LedBitmap stacks filled
 * ellipses into a 14-pixel square for each known number. TLED_AB turns its colour into the number
 * of its lit picture. SetLedState shows either that number or the dark 1000 through Load, which
 * resizes the widget to the picture and repaints it.
 */
#include "components/LedAb.h"

#include <QPainter>

#include "components/PixelCanvas.h"

namespace {
constexpr int kSize = 14;

// Blends each channel with integer division: percentB 25, a 200 and b 0 give (200*75 + 0*25)/100 =
// 150.
QRgb Mix(QRgb a, QRgb b, int percentB) {
  const auto ch = [&](int x, int y) { return (x * (100 - percentB) + y * percentB) / 100; };
  return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}
}  // namespace

QImage TLED_AB::LedBitmap(int id) {
  QRgb face;
  switch (id) {
    case 1000: face = qRgb(72, 76, 72); break;
    case 1001: face = qRgb(250, 250, 250); break;
    case 1002: face = qRgb(0, 96, 255); break;
    case 1003: face = qRgb(0, 230, 0); break;
    case 1004: face = qRgb(255, 32, 32); break;
    case 1005: face = qRgb(255, 224, 0); break;
    default: return QImage();
  }
  QImage img(kSize, kSize, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  PixelCanvas c(&img);
  // The dark ring comes first, then the face darkened by a quarter, then the face itself; each is
  // smaller, so the earlier ones stay visible as an edge.
  c.FillEllipse(0, 0, kSize, kSize, qRgb(40, 40, 40));
  c.FillEllipse(1, 1, kSize - 1, kSize - 1, Mix(face, qRgb(0, 0, 0), 25));
  c.FillEllipse(2, 2, kSize - 3, kSize - 3, face);
  // A glint towards the upper left.
  c.FillEllipse(3, 3, 7, 7, Mix(face, qRgb(255, 255, 255), 55));
  c.Pixel(4, 4, qRgb(255, 255, 255));
  return img;
}

TLED_AB::TLED_AB(QWidget* owner) : QWidget(owner) {
  ledBitmapId_ = 1003;
  ledColor_ = srGreen;
  // Loads the dark picture so the widget has its picture and size from the start.
  SetLedState(false);
}

void TLED_AB::SetLedState(bool on) {
  ledState_ = on;
  Load(on ? ledBitmapId_ : 1000);
}

void TLED_AB::SetLedColor(TLEDColor colour) {
  ledColor_ = colour;
  switch (colour) {
    case srGreen: ledBitmapId_ = 1003; break;
    case srRed: ledBitmapId_ = 1004; break;
    case srBlue: ledBitmapId_ = 1002; break;
    case srYellow: ledBitmapId_ = 1005; break;
    default: ledBitmapId_ = 1001; break;
  }
  // Re-applies the current state, so a lit lamp changes colour at once; any other colour value
  // gets picture 1001.
  SetLedState(ledState_);
}

void TLED_AB::Load(int id) {
  shownId_ = id;
  picture_ = LedBitmap(id);
  resize(picture_.size());  // sized to its picture
  update();
}

void TLED_AB::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, picture_); }
