/*
 * Builds one lamp picture per colour and paints whichever of the two the ColorTemp flag selects;
 * blinking swaps between them on a timer. CreateLedBitmap draws LampPicture twice and flood-fills
 * its lime face with the true colour into entry 0 and the false colour into entry 1. ChangeValue
 * and ChangeBlink decide whether the blink timer runs, and each tick goes through BlinkStep, which
 * flips ColorTemp, repaints and passes the tick on to OnTimer. The colour setters pause blinking,
 * rebuild both pictures and then restore the old blink setting.
 */
#include "components/AutoLed.h"

#include <QMouseEvent>
#include <QPainter>

#include <vector>

#include "components/PixelCanvas.h"

namespace {
const QRgb kLime = qRgb(0, 255, 0);

// Every pixel of exactly the seed's colour connected to it (left, right, up, down) takes colour.
void FloodFill(QImage& img, int sx, int sy, QRgb colour) {
  // A seed outside the image leaves the image unchanged.
  if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) return;
  const QRgb target = img.pixel(sx, sy);
  // The seen mask stops revisits; without it, a fill colour equal to the target colour would push
  // the same pixels forever.
  std::vector<uint8_t> seen(size_t(img.width()) * img.height(), 0);
  std::vector<QPoint> todo{QPoint(sx, sy)};
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height()) continue;
    uint8_t& s = seen[size_t(p.y()) * img.width() + p.x()];
    if (s || img.pixel(p) != target) continue;
    s = 1;
    // The alpha byte is forced to full so the filled pixels are opaque.
    img.setPixel(p, colour | 0xFF000000u);
    todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
  }
}
}  // namespace

QImage TAutoLed::LampPicture() {
  constexpr int n = 22;
  QImage img(n, n, QImage::Format_RGB32);
  img.fill(qRgb(192, 192, 192));
  PixelCanvas c(&img);
  c.Line(0, n - 1, 0, 0, qRgb(255, 255, 255));
  c.LineTo(n - 1, 0, qRgb(255, 255, 255));
  c.Line(n - 1, 0, n - 1, n - 1, qRgb(0, 128, 0));
  c.LineTo(-1, n - 1, qRgb(0, 128, 0));
  // This lime face is the region FloodFill later recolours; the seed (11, 11) lies inside it, and
  // the black outline bounds the fill.
  c.FillEllipse(3, 3, 20, 20, kLime);
  c.EllipseOutline(3, 3, 20, 20, qRgb(0, 0, 0));
  // Highlight towards the upper left, shade towards the lower right, just inside the rim.
  c.Arc(4, 4, 19, 19, 11, 0, 0, 11, qRgb(255, 255, 255));
  c.Arc(4, 4, 19, 19, 11, 22, 22, 11, qRgb(128, 128, 128));
  // These white highlight pixels are not lime, so the fill leaves them white.
  c.Pixel(7, 7, qRgb(255, 255, 255));
  c.Pixel(8, 7, qRgb(255, 255, 255));
  c.Pixel(7, 8, qRgb(255, 255, 255));
  return img;
}

TAutoLed::TAutoLed(QWidget* AOwner) : QWidget(AOwner) {
  resize(22, 22);
  // True selects the false-colour picture, so a new lamp starts off.
  ColorTemp = true;
  CreateLedBitmap();
}

TAutoLed::~TAutoLed() {
  ResetLedTimer();
  FreeLedBitmap();
}

void TAutoLed::CreateLedBitmap() {
  FreeLedBitmap();
  // Each fill starts from a fresh picture, so its target is always the lime face.
  fLedBitmap[0] = LampPicture();
  fLedBitmap[1] = LampPicture();
  FloodFill(fLedBitmap[0], 11, 11, fTrueColor.rgb());
  FloodFill(fLedBitmap[1], 11, 11, fFalseColor.rgb());
}

void TAutoLed::FreeLedBitmap() {
  fLedBitmap[0] = QImage();
  fLedBitmap[1] = QImage();
}

// Turning off stops the timer before showing the false colour, so no later tick can flip the lamp
// back on.
void TAutoLed::ChangeValue(bool v) {
  if (v == fValue) return;
  fValue = v;
  if (v) {
    SetToTrueColor();
    if (fBlink) SetLedTimer();
  } else {
    ResetLedTimer();
    SetToFalseColor();
  }
}

void TAutoLed::ChangeBlink(bool v) {
  if (v == fBlink) return;
  // The steady picture for the current value is shown first, so a lamp stopped mid-blink does not
  // stay on the flipped picture.
  if (fValue)
    SetToTrueColor();
  else
    SetToFalseColor();
  fBlink = v;
  if (v && fValue)
    SetLedTimer();
  else
    ResetLedTimer();
}

void TAutoLed::SetTrueColor(const QColor& v) {
  if (v == fTrueColor) return;
  // Blinking is paused while the pictures are rebuilt, and ChangeBlink(true) then starts a fresh
  // timer.
  const bool blink = fBlink;
  if (blink) ChangeBlink(false);
  fTrueColor = v;
  CreateLedBitmap();
  ChangeBlink(blink);
  update();
}

void TAutoLed::SetFalseColor(const QColor& v) {
  if (v == fFalseColor) return;
  const bool blink = fBlink;
  if (blink) ChangeBlink(false);
  fFalseColor = v;
  CreateLedBitmap();
  ChangeBlink(blink);
  update();
}

void TAutoLed::SetInterval(int32_t v) {
  fInterval = v;
  // TClockTimer starts a new interval from now when it is written while running.
  if (fLedTimer) fLedTimer->SetInterval(v);
}

void TAutoLed::SetToTrueColor() {
  ColorTemp = false;
  repaint();
}

void TAutoLed::SetToFalseColor() {
  ColorTemp = true;
  repaint();
}

void TAutoLed::SetLedTimer() {
  // The early return keeps a single timer; blinking starts on the true-colour picture, so the
  // first tick shows the false colour.
  if (fLedTimer) return;
  ColorTemp = false;
  update();
  fLedTimer = new TClockTimer(this);
  fLedTimer->SetInterval(fInterval);
  fLedTimer->OnTimer = [this](QObject* timer) { BlinkStep(timer); };
  fLedTimer->SetEnabled(true);
}

void TAutoLed::ResetLedTimer() {
  if (!fLedTimer) return;
  // The timer may be the one calling: it goes once the event loop has left it.
  fLedTimer->SetEnabled(false);
  // With the callback cleared, a tick already queued cannot reach BlinkStep on this lamp.
  fLedTimer->OnTimer = nullptr;
  fLedTimer->deleteLater();
  fLedTimer = nullptr;
}

void TAutoLed::BlinkStep(QObject* timer) {
  ColorTemp = !ColorTemp;
  repaint();
  if (OnTimer) OnTimer(timer);
}

void TAutoLed::paintEvent(QPaintEvent*) {
  const QImage& shown = fLedBitmap[ColorTemp ? 1 : 0];
  if (shown.isNull()) return;
  QPainter(this).drawImage(rect(), shown);
}

void TAutoLed::enterEvent(QEnterEvent*) {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TAutoLed::leaveEvent(QEvent*) {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TAutoLed::mouseReleaseEvent(QMouseEvent* e) {
  // Only a left-button release inside the lamp counts as a click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}
