/*
 * Builds the shared controls of the auxiliary dialogs: hover-swapped picture buttons painted from
 * the style's standard icons, hidden OK and Cancel buttons, the Arial font, and the borderless
 * sizing used in the touch window.
 */
#include "ui/aux/DialogControls.h"

#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include "components/Image.h"

namespace {
// Paints a face of the given size: light blue with a blue frame when highlighted, otherwise grey.
// The icon is centred at three quarters of the shorter side; 40x32 gives a 24-pixel icon at (8,
// 4), and max keeps it at least 1 pixel.
QPixmap PicturePainted(int glyph, bool highlight, QSize size, const QStyle* style) {
  QPixmap face(size);
  face.fill(highlight ? QColor(0xcf, 0xe3, 0xff) : QColor(0xe8, 0xe8, 0xe8));
  QPainter p(&face);
  p.setPen(highlight ? QColor(0x3a, 0x78, 0xc8) : QColor(0x90, 0x90, 0x90));
  // Shrinks the frame by one pixel so its right and bottom edges fall inside the pixmap.
  p.drawRect(face.rect().adjusted(0, 0, -1, -1));
  const int side = std::max(1, std::min(size.width(), size.height()) * 3 / 4);
  const QPixmap icon = style->standardIcon(static_cast<QStyle::StandardPixmap>(glyph)).pixmap(side, side);
  p.drawPixmap((size.width() - side) / 2, (size.height() - side) / 2, side, side, icon);
  return face;
}
}  // namespace

void MakeDialogPicturePair(TImage*& plain, TImage*& twin, QWidget* parent, const QString& name, int glyph,
                           const QRect& place, std::function<void()> action) {
  // Pass 0 builds the plain picture and pass 1 the highlighted twin, named with "Enabled" added;
  // both take the same place and action.
  for (int lit = 0; lit < 2; ++lit) {
    TImage*& image = lit ? twin : plain;
    image = new TImage(parent);
    image->setObjectName(lit ? name + QStringLiteral("Enabled") : name);
    image->setProperty("VclClass", QStringLiteral("TImage"));
    image->setGeometry(place);
    image->SetPicturePainter(
        [parent, glyph, lit](QSize size) { return PicturePainted(glyph, lit, size, parent->style()); });
    image->OnClick = [action](QObject*) { action(); };
  }
  twin->hide();
  // A copy of the twin pointer is captured, not the caller's reference, which may not outlive this
  // call.
  TImage* const t = twin;
  plain->OnMouseEnter = [t](QObject*) {
    t->show();
    t->raise();
  };
  twin->OnMouseLeave = [t](QObject*) { t->hide(); };
}

void MakeHiddenOkCancel(QPushButton*& ok, QPushButton*& cancel, QWidget* parent, std::function<void()> okAction,
                        std::function<void()> cancelAction) {
  ok = new QPushButton(QStringLiteral("OK"), parent);
  ok->setObjectName("bOK");
  ok->hide();
  cancel = new QPushButton(QStringLiteral("Cancel"), parent);
  cancel->setObjectName("bCancel");
  cancel->hide();
  // The parent is the connections' context, so they end when the parent is destroyed.
  QObject::connect(ok, &QPushButton::clicked, parent, std::move(okAction));
  QObject::connect(cancel, &QPushButton::clicked, parent, std::move(cancelAction));
}

QFont ArialPixels(int pixels) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(pixels);
  return f;
}

QSize FitToBottomPanel(QWidget* form, const QWidget* bottomPanel) {
  form->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // The size is the bottom panel's width and its lower edge; a panel 500 wide at y 300 and 60 high
  // gives 500x360.
  const QSize size(bottomPanel->width(), bottomPanel->y() + bottomPanel->height());
  form->resize(size);
  return size;
}
