#pragma once
#include <QImage>
#include <QString>

// The program's own bitmaps of the touch function buttons, normal and negative ("_Neg"),
// each in its size and colour depth.
struct BitmapResource {
  QImage image;
  int bitsPerPixel = 0;
};

// The bitmap by its name, matched without regard to case; nullptr when there is none.
const BitmapResource* FindBitmapResource(const QString& name);
