#pragma once
#include <QPixmap>
#include <QSize>
#include <QString>

// The touch window's button pictures, drawn by the program: one symbol per button, on a face
// that tells the picture's role apart.
enum class PictureRole { Normal, Highlight, Grey, Paused };

// The role of a stack picture by its name's suffix ("Enabled", "Disabled", "DisabledMenue",
// "Rot"); any other name is the normal picture.
PictureRole RoleOfPicture(const QString& name);

QPixmap DrawTouchPicture(const QString& glyph, QSize size, PictureRole role);
