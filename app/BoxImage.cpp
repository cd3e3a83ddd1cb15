/*
 * Builds a square picture from a standard style icon and turns mouse presses, entering and leaving
 * into signals. PairWithLitTwin uses the enter and leave signals to swap a picture with its twin.
 */
#include "app/BoxImage.h"

#include <QMouseEvent>

TBoxImage::TBoxImage(QWidget* parent, const char* name, int left, int top, int size,
                     QStyle::StandardPixmap picture)
    : QLabel(parent) {
  setObjectName(QString::fromLatin1(name));
  setProperty("VclClass", QStringLiteral("TImage"));
  setGeometry(left, top, size, size);
  setAlignment(Qt::AlignCenter);
  setScaledContents(true);
  setPixmap(style()->standardIcon(picture).pixmap(size, size));
}

void TBoxImage::SetTakesFocus(bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); }

void TBoxImage::mousePressEvent(QMouseEvent* e) {
  // Only the left button counts as a click, and the press is still passed on to QLabel.
  if (e->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(e);
}

void TBoxImage::enterEvent(QEnterEvent* e) {
  emit entered();
  QLabel::enterEvent(e);
}

void TBoxImage::leaveEvent(QEvent* e) {
  emit left();
  QLabel::leaveEvent(e);
}

void PairWithLitTwin(TBoxImage* picture, TBoxImage* twin) {
  QObject::connect(picture, &TBoxImage::entered, twin, [picture, twin] {
    picture->hide();
    twin->show();
  });
  QObject::connect(twin, &TBoxImage::left, picture, [picture, twin] {
    picture->show();
    twin->hide();
  });
}
