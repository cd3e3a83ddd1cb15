/*
 * Paints a softstick pad into an image: a silver disc or bar on the background, a cross-hair
 * through the centre and an empty knob circle there. The image receives the finished pixmap, and
 * the centre is returned.
 */
#include "components/SoftstickPad.h"

#include <QPainter>
#include <QPixmap>

#include "components/Image.h"

QPoint DrawSoftstickPad(TImage* image, SoftstickPadShape shape, int knobRadius, const QColor& background) {
  // At least 8×8, so the halves and quarters below stay above zero.
  const QSize size = image->size().expandedTo(QSize(8, 8));
  QPixmap picture(size);
  picture.fill(background);
  QPainter p(&picture);
  p.setBrush(QColor(192, 192, 192));
  p.setPen(Qt::black);
  const int w = size.width(), h = size.height();
  if (shape == SoftstickPadShape::Round)
    p.drawEllipse(0, 0, w - 1, h - 1);
  else if (shape == SoftstickPadShape::Upright)
    p.drawRect(w / 4, 0, w / 2, h - 1);
  else
    p.drawRect(0, h / 4, w - 1, h / 2);
  // With a black pen this raster op inverts every pixel it covers, so the cross-hair shows on pad
  // and background alike.
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(w / 2, 0, w / 2, h);
  p.drawLine(0, h / 2, w, h / 2);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPoint(w / 2, h / 2), knobRadius, knobRadius);
  p.end();
  image->SetPicture(picture);
  return QPoint(w / 2, h / 2);
}
